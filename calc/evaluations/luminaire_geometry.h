#pragma once
// The luminaire frame and the (C, gamma) angles of a direction in it, as the
// direct component uses them, so that every evaluation reads the same
// intensity for the same ray; the viewing directions of the glare ratings.
#include "model/geometry.h"

namespace orvia::calc {

// u0: unit C0 axis, uo: unit optical axis, u90 = unit(u0 x uo), along which
// the luminous length lies.
struct LuminaireFrame {
    model::CVector u0;
    model::CVector uo;
    model::CVector u90;
};

LuminaireFrame MakeLuminaireFrame(const model::CVector& opticalAxis, const model::CVector& c0Axis);

struct IntensityAngles {
    double c = 0;      // 0..360 degrees, 0 along the C0 axis, 90 along u90
    double gamma = 0;  // 0..180 degrees from the optical axis
};

// Angles of the ray that leaves the luminaire along `ray`. A ray along the
// optical axis has C = 0.
IntensityAngles AnglesOfRay(const LuminaireFrame& frame, const model::CVector& ray);

// Unit viewing direction at a whole-degree azimuth (from +x toward +y) and
// elevation above the horizontal; exactly +-90 degrees look straight up or
// down.
model::CVector ViewingDirection(int azimuth, int elevation);

// Distance of two points in the horizontal plane (z ignored).
double HorizontalDistance(const model::CVector& a, const model::CVector& b);

}  // namespace orvia::calc
