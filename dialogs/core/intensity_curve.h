#pragma once
// The selection page's preview of a luminaire's intensity curve: two
// circles and radii every 30 degrees, then the C0/C180 curve (blue) and
// the C90/C270 curve (green) through gamma 0, 5, ..., 180, each at radius
// R x I / Imax. A luminaire whose maximum intensity is 0 (no table) gets
// only the circles and radii.
#include <vector>

#include "luminaires/luminaire.h"

namespace orvia::dialogs {

struct CurvePoint {
    double x = 0;
    double y = 0;
};
using Polyline = std::vector<CurvePoint>;

struct CurvePicture {
    std::vector<Polyline> grid;    // the circles and the radii
    std::vector<Polyline> planes0; // C0 and C180 (blue)
    std::vector<Polyline> planes90;// C90 and C270 (green)
};

CurvePicture IntensityCurvePicture(const luminaires::CLuminaire* luminaire, int width, int height);

}  // namespace orvia::dialogs
