/*
 * Turns a luminaire's intensity table into polylines in picture coordinates, centred in the given
 * width and height. The grid comes first and needs no luminaire; the four half-plane curves follow
 * only when there is a maximum to scale by.
 */
#include "dialogs/core/intensity_curve.h"

#include <algorithm>
#include <cmath>

#include "model/geometry.h"

namespace orvia::dialogs {
namespace {

Polyline Circle(double cx, double cy, double r) {
    Polyline line;
    // Runs to 360 inclusive, so the last point meets the first and the line closes.
    for (int a = 0; a <= 360; a += 5) {
        const double t = model::DegToRad(a);
        line.push_back({cx + r * std::sin(t), cy + r * std::cos(t)});
    }
    return line;
}

// One plane pair: C (to the right) and C + 180 (to the left).
Polyline Curve(const luminaires::CLuminaire& l, int c, double side, double cx, double cy, double r) {
    // Gamma 0 points to larger y; side is 1 or -1 and mirrors x. With r 95, half the maximum at
    // gamma 90 lies 47.5 beside the centre. The caller ensures MaxIntensity is above 0.
    Polyline line;
    for (int gamma = 0; gamma <= 180; gamma += 5) {
        const double rho = r * l.Intensity[c][gamma] / l.MaxIntensity;
        const double t = model::DegToRad(gamma);
        line.push_back({cx + side * rho * std::sin(t), cy + rho * std::cos(t)});
    }
    return line;
}

}  // namespace

CurvePicture IntensityCurvePicture(const luminaires::CLuminaire* luminaire, int width, int height) {
    CurvePicture picture;
    const int cx = width / 2;
    const int cy = height / 2;
    // Integer arithmetic, so the multiplication goes first: for 200 x 100, 50 * 95 / 100 gives 47.
    const int r = std::min(cx, cy) * 95 / 100;
    picture.grid.push_back(Circle(cx, cy, r));
    picture.grid.push_back(Circle(cx, cy, r / 2));
    for (int a = 0; a < 360; a += 30) {
        const double t = model::DegToRad(a);
        picture.grid.push_back({{double(cx), double(cy)}, {cx + r * std::sin(t), cy + r * std::cos(t)}});
    }
    // Without a maximum there is nothing to scale by: only the grid.
    if (luminaire == nullptr || luminaire->MaxIntensity <= 0) return picture;
    picture.planes0 = {Curve(*luminaire, 0, 1, cx, cy, r), Curve(*luminaire, 180, -1, cx, cy, r)};
    picture.planes90 = {Curve(*luminaire, 90, 1, cx, cy, r), Curve(*luminaire, 270, -1, cx, cy, r)};
    return picture;
}

}  // namespace orvia::dialogs
