/*
 * Answers the calculation engine's lookups from the document: the document first resolves the
 * system, and only on success is the index kept in that system used to return a pointer into the
 * document's cache.
 */
#include "document/calc_adapter.h"

namespace orvia::document {

const luminaires::CLuminaire* DocumentCalcServices::GetSystemLuminaire(model::CLampSystem& system,
                                                                       int show) {
    if (!doc_.GetSystemLuminaire(system, show)) return nullptr;
    return &doc_.LuminaireCache[static_cast<std::size_t>(system.LuminaireIndex)];
}

const luminaires::CLamp* DocumentCalcServices::GetSystemLamp(model::CLampSystem& system, int show) {
    if (!doc_.GetSystemLamp(system, show)) return nullptr;
    return &doc_.LampCache[static_cast<std::size_t>(system.LampIndex)];
}

// OnSaveDocument reports success as 1; any other result counts as failure.
bool DocumentCalcServices::SaveProject() {
    if (doc_.PathName().empty()) return doc_.DocHost().SaveProjectAs();
    return doc_.OnSaveDocument(doc_.PathName()) == 1;
}

}  // namespace orvia::document
