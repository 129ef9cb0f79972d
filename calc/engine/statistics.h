#pragma once
// Minimum, mean and maximum of every quantity of every task area, the
// uniformities and the effective maintenance factor; for road projects also
// the lanes folded into their carriageways and the threshold increment.
// UGR, GR and TI that are "not computed" (kNotComputed) are left out of the
// minima, means and maxima; when no point of an area has a computed rating,
// its three values are "not computed" as well.
#include <functional>

#include "model/room.h"

namespace orvia::calc {

inline constexpr double kNoMinimum = 1e10;

// Threshold increment of a road task area (it reads the area's mean road
// luminance and effective maintenance factor), the observer on the grid
// column `centreColumn` (the lane's centre line); with an empty function no
// TI is computed.
using ThresholdIncrementFn =
    std::function<bool(const model::CRoom& room, model::CWorkSystem& area, int centreColumn)>;

// The main value of a point: Eh, with the area's daylight as its display
// settings ask.
double MainValue(const model::CWorkSystem& area, const model::CPointCalc& point);

// Whether the room's statistics are those of a road: a road project, lane
// counts left by the road generator, or a road-luminance task area.
bool HoldsRoad(const model::CRoom& room, int projectType);

// False when a threshold increment could not be computed (a luminaire that
// cannot be loaded): that area's TI is "not computed", the rest is done.
// TI is computed for the areas with CalcTI of a room that holds a road; every
// other area's TI is "not computed", never a value left by an earlier run.
bool CalcStatistics(model::CRoom& room, int projectType, const ThresholdIncrementFn& thresholdIncrement = {});

}  // namespace orvia::calc
