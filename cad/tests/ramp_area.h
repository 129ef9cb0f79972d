#pragma once
// A task area for isoline tests: a 5 x 3 grid from the room's corner,
// 1 m apart, at 0.85 m, whose illuminance rises by 100 lx a metre along x.
#include <string>
#include <utility>
#include <vector>

#include "model/work_system.h"

namespace orvia::cad::test {

inline model::CWorkSystem RampArea(std::vector<std::string> levels) {
    model::CWorkSystem a;
    a.Origin = {0, 0, 0.85};
    a.Edge1 = {1, 0, 0};
    a.Edge2 = {0, 1, 0};
    a.Count1 = 5;
    a.Count2 = 3;
    a.Points.resize(15);
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 3; ++k) a.Points[static_cast<std::size_t>(i * 3 + k)].Eh = 100.0 * i;
    a.ViewSettings.IzoE = std::move(levels);
    return a;
}

}  // namespace orvia::cad::test
