/*
 * Turns a flat point index into a position on the grid, with the second edge running fastest.
 */
#include "calc/evaluations/grid_points.h"

#include <algorithm>

namespace orvia::calc {

GridPoints::GridPoints(const model::CWorkSystem& area)
    : origin_(area.Origin), edge1_(area.Edge1), edge2_(area.Edge2) {
    if (area.Count1 > 0 && area.Count2 > 0) {
        count2_ = static_cast<std::size_t>(area.Count2);
        count_ = std::min(static_cast<std::size_t>(area.Count1) * count2_, area.Points.size());
    }
}

model::CVector GridPoints::Position(std::size_t index) const {
    // With count2_ = 3, index 7 gives i = 2 and j = 1. count2_ stays 1 for an empty grid, so the
    // division is always defined.
    const double i = static_cast<double>(index / count2_);
    const double j = static_cast<double>(index % count2_);
    return model::VectorSum(origin_, model::VectorSum(model::VectorScale(i, edge1_), model::VectorScale(j, edge2_)));
}

}  // namespace orvia::calc
