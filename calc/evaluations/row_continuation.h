#pragma once
// The luminaires that a regular row of a road stands for beyond its ends:
// a road is computed on a stretch of a longer row, and the surface of that
// stretch is lit by the masts before and after it too.
#include <optional>
#include <vector>

#include "calc/evaluations/grid_points.h"
#include "model/lamp_system.h"

namespace orvia::calc {

// How far a row is taken to go on beyond its ends, in metres, and how far
// ahead a driver sees luminaires: the road stretch computed is part of a
// longer road (EN 13201-3).
inline constexpr double kRowReach = 500;

// The index of a regular array that runs along the road, the x axis of the
// room: 1 (Count1 along Spacing1) or 2 (Count2 along Spacing2).
struct RowAxis {
    int index = 1;
    model::CVector spacing;  // the step between neighbours along the road
    int along = 0;           // luminaires along the road
    int across = 0;          // and across it (the other index)
};

// The index of the array whose spacing lies along x (within 0.06 degrees) and
// that has more than one luminaire along it; when both do, the shorter
// spacing. Nothing for an irregular system, for an array of one luminaire
// along the road (one pole that keeps a spacing), or for a row that does
// not follow the road: such systems are counted as they stand.
std::optional<RowAxis> RowAlongTheRoad(const model::CLampSystem& system);

// The luminaires of a regular row continued along the road by whole spacings
// before its first and after its last luminaire, aimed as the system, as
// long as they stand within `heights` mounting heights (horizontally) of at
// least one point of the grid, and no further than 500 m: EN 13201-3 counts
// every luminaire within five mounting heights of a field point. None where
// RowAlongTheRoad finds no row.
std::vector<model::COneLampSystem> RowContinuation(const model::CLampSystem& system, const GridPoints& grid,
                                                   double heights = 5);

}  // namespace orvia::calc
