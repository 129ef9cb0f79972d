#pragma once
// The drawing's luminaire photometry taken from the document's luminaire
// cache. A drawing never shows a message: a luminaire that cannot be had
// draws without a body, and the message belongs to the command that needs
// the luminaire.
#include <set>
#include <utility>

#include "document/document.h"
#include "view/core/luminaire_source.h"

namespace orvia::view {

class DocumentLuminaireSource : public LuminaireSource {
public:
    explicit DocumentLuminaireSource(document::COrviaDoc& doc) : doc_(doc) {}

    std::optional<LuminaireBody> Body(const model::CLampSystem& system) const override;
    double Intensity(const model::CLampSystem& system, double c, double gamma) const override;
    std::string TypeLabel(const model::CLampSystem& system) const override;

    // Luminaires that failed to load are not asked for again on every
    // paint; after the model or the databases changed they are retried.
    void ForgetMissing() { missing_.clear(); }

private:
    const luminaires::CLuminaire* Find(const model::CLampSystem& system) const;

    document::COrviaDoc& doc_;
    mutable std::set<std::pair<int, int>> missing_;
};

}  // namespace orvia::view
