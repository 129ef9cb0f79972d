#pragma once
// The task area of the value-table tests: 3 x 2 points from (1, 2) m,
// 0.5 m apart, the point k holding the entered value 10 k.
#include <cstddef>

#include "model/work_system.h"

namespace orvia::dialogs::test {

inline model::CWorkSystem Grid3x2() {
    model::CWorkSystem area;
    area.Origin = {1.0, 2.0, 0.75};
    area.Edge1 = {0.5, 0, 0};
    area.Edge2 = {0, 0.5, 0};
    area.Count1 = 3;
    area.Count2 = 2;
    area.Points.resize(6);
    for (int k = 0; k < 6; ++k) area.Points[static_cast<std::size_t>(k)].EnteredValue = 10.0 * k;
    return area;
}

}  // namespace orvia::dialogs::test
