/*
 * Turns grid edges and luminaire axes into unit vectors, and limits a grid's point count to what
 * its array holds.
 */
#include "calc/engine/grid_geometry.h"

#include <algorithm>

namespace orvia::calc {

model::CVector GridNormal(const model::CWorkSystem& grid) {
    if (grid.NormalFromEdges == 1) {
        model::CVector n = model::UnitVector(model::CrossProduct(grid.Edge1, grid.Edge2));
        if (n.z < 0) n = {-n.x, -n.y, -n.z};
        return n;
    }
    return model::UnitVector(grid.Normal);
}

int GridPointCount(const model::CWorkSystem& grid) {
    if (grid.Count1 <= 0 || grid.Count2 <= 0) return 0;
    // Multiplied in 64 bits, since two large int counts could overflow before the clamp; the
    // result fits an int because Count1 * Count2 is cut to the array's size.
    const long long n = static_cast<long long>(grid.Count1) * grid.Count2;
    return static_cast<int>(std::min<long long>(n, static_cast<long long>(grid.Points.size())));
}

PhotometricFrame MakePhotometricFrame(const model::CVector& c0Axis, const model::CVector& opticalAxis) {
    PhotometricFrame f;
    f.u0 = model::UnitVector(c0Axis);
    f.uo = model::UnitVector(opticalAxis);
    f.u90 = model::UnitVector(model::CrossProduct(f.u0, f.uo));
    return f;
}

}  // namespace orvia::calc
