#pragma once
// A small office for the view tests: 6 x 4 x 3 m, one regular luminaire
// system of 3 x 2 luminaires, one desk obstacle and one task area of 6 x 4
// points with computed illuminances.
#include "model/room.h"
#include "view/core/luminaire_source.h"

namespace orvia::view::testing {

model::CRoom MakeOfficeRoom();

// A rectangular luminaire of 0.6 x 0.6 x 0.08 m with a cosine intensity;
// systems without a database record have none (as a missing workbook).
class FakeLuminaires : public LuminaireSource {
public:
    int shape = 0;
    std::optional<LuminaireBody> Body(const model::CLampSystem& system) const override;
    double Intensity(const model::CLampSystem& system, double c, double gamma) const override;
    std::string TypeLabel(const model::CLampSystem& system) const override;
};

}  // namespace orvia::view::testing
