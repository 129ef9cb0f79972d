#pragma once
// What the drawing needs of a luminaire system's photometry. The document's
// luminaire cache implements it; the drawing asks it without ever showing a
// message: a system whose luminaire cannot be had simply draws no body.
#include <optional>
#include <string>

#include "model/lamp_system.h"

namespace orvia::view {

// Body of a luminaire in metres: the first dimension lies across the C0
// axis, the second along it, the third along the optical axis.
struct LuminaireBody {
    double dim1 = 0;
    double dim2 = 0;
    double dim3 = 0;
    int shape = 0;  // 1 = circular: dim2 is the diameter
};

class LuminaireSource {
public:
    virtual ~LuminaireSource() = default;
    // The body of the system's luminaire; none when it cannot be loaded.
    virtual std::optional<LuminaireBody> Body(const model::CLampSystem& system) const = 0;
    // Intensity in cd per 1000 lm; c and gamma in degrees.
    virtual double Intensity(const model::CLampSystem& system, double c, double gamma) const = 0;
    // The label of the system's luminaire type, for the drawing's texts.
    virtual std::string TypeLabel(const model::CLampSystem& system) const = 0;
};

}  // namespace orvia::view
