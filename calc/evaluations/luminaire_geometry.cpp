/*
 * Builds a luminaire's unit frame from its aiming axes and reads a ray in it as C and gamma. Cross
 * products against the optical axis leave only the ray's sideways part, so C does not depend on
 * gamma.
 */
#include "calc/evaluations/luminaire_geometry.h"

#include <cmath>

namespace orvia::calc {

using model::CrossProduct;
using model::CVector;
using model::DotProduct;
using model::UnitVector;
using model::VectorAngle;

LuminaireFrame MakeLuminaireFrame(const CVector& opticalAxis, const CVector& c0Axis) {
    LuminaireFrame f;
    f.u0 = UnitVector(c0Axis);
    f.uo = UnitVector(opticalAxis);
    f.u90 = UnitVector(CrossProduct(f.u0, f.uo));
    return f;
}

IntensityAngles AnglesOfRay(const LuminaireFrame& frame, const CVector& ray) {
    IntensityAngles a;
    a.gamma = VectorAngle(ray, frame.uo);
    const CVector k = CrossProduct(ray, frame.uo);
    a.c = VectorAngle(frame.u90, k);
    // The angle alone cannot tell the two sides apart, so the sign of the triple product does: a
    // ray along -u90 gives k = u0, 90 degrees and a positive product, hence C = 270.
    if (DotProduct(CrossProduct(frame.u90, k), frame.uo) > 0) a.c = 360 - a.c;
    return a;
}

CVector ViewingDirection(int azimuth, int elevation) {
    if (elevation == 90) return {0, 0, 1};
    if (elevation == -90) return {0, 0, -1};
    const double az = model::DegToRad(azimuth);
    return UnitVector({std::cos(az), std::sin(az), std::tan(model::DegToRad(elevation))});
}

double HorizontalDistance(const CVector& a, const CVector& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace orvia::calc
