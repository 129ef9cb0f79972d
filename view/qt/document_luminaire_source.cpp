#include "view/qt/document_luminaire_source.h"

namespace orvia::view {

const luminaires::CLuminaire* DocumentLuminaireSource::Find(const model::CLampSystem& system) const {
    const std::pair<int, int> key{system.LuminaireDatabase, system.LuminaireRecord};
    for (const luminaires::CLuminaire& l : doc_.LuminaireCache) {
        if (l.WorkbookNo == key.first && l.RecordNo == key.second) return &l;
    }
    // While a calculation runs it holds pointers into the cache; growing
    // the cache from a paint in the middle of it would leave them dangling.
    if (doc_.Busy != 0 || missing_.count(key) != 0) return nullptr;
    // Load through a bare system: the drawn system may be a const working
    // copy, and only the two numbers matter to the lookup.
    model::CLampSystem probe;
    probe.LuminaireDatabase = key.first;
    probe.LuminaireRecord = key.second;
    if (doc_.GetSystemLuminaire(probe, 0) != 1) {
        missing_.insert(key);
        return nullptr;
    }
    return &doc_.LuminaireCache[static_cast<std::size_t>(probe.LuminaireIndex)];
}

std::optional<LuminaireBody> DocumentLuminaireSource::Body(const model::CLampSystem& system) const {
    const luminaires::CLuminaire* l = Find(system);
    if (l == nullptr) return std::nullopt;
    return LuminaireBody{l->Length, l->Width, l->Height, l->ShapeFlag};
}

double DocumentLuminaireSource::Intensity(const model::CLampSystem& system, double c, double gamma) const {
    const luminaires::CLuminaire* l = Find(system);
    return l == nullptr ? 0 : l->GetIntensity(c, gamma);
}

std::string DocumentLuminaireSource::TypeLabel(const model::CLampSystem& system) const {
    return doc_.GetLuminaireLampLabel(system);
}

}  // namespace orvia::view
