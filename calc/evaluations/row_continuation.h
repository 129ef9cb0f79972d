#pragma once
// The luminaires that a regular row of a road stands for beyond its ends:
// a road is computed on a stretch of a longer row, and the surface of that
// stretch is lit by the masts before and after it too.
#include <vector>

#include "calc/evaluations/grid_points.h"
#include "model/lamp_system.h"

namespace orvia::calc {

// How far a row is taken to go on beyond its ends, in metres, and how far
// ahead a driver sees luminaires: the road stretch computed is part of a
// longer road (EN 13201-3).
inline constexpr double kRowReach = 500;

// The luminaires of a regular system continued by whole spacings (Spacing1)
// before its first and after its last luminaire, aimed as the system, as
// long as they stand within `heights` mounting heights (horizontally) of at
// least one point of the grid, and no further than 500 m: EN 13201-3 counts
// every luminaire within five mounting heights of a field point. None for an
// irregular system or a spacing of 0.
std::vector<model::COneLampSystem> RowContinuation(const model::CLampSystem& system, const GridPoints& grid,
                                                   double heights = 5);

}  // namespace orvia::calc
