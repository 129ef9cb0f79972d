#pragma once
// Glare rating GR of outdoor work areas and threshold increment TI of road
// lighting.
#include "calc/evaluations/evaluation_env.h"
#include "model/room.h"

namespace orvia::calc {

// GR = 27 + 24 log10(Lvl / Lve^0.9) for every point and viewing direction of
// the area, Lvl = 10 x the veiling sum, Lve from the reflectance and mean
// initial illuminance of the room's first task area (which must be a
// horizontal-illuminance area with points and a reflectance, else an error
// message and false). When that area has no light at all (mean 0) the
// environment luminance is 0 and GR is undefined: every point and
// direction gets kNotComputed and the result is true.
// Writes GRByDirection and GR (the highest) of each point and the last
// direction as the area's ViewDirection. False also when a luminaire cannot
// be loaded or the stop flag was raised.
bool CalcGlareRating(const model::CRoom& room, model::CWorkSystem& area, const EvaluationEnv& env);

// TI = 65 / Lav^0.8 x 10 x veiling sum, the highest over observers 1.5 m
// high at each grid row, shifted against the direction of travel by
// 2.75 (H - 1.5) + half a grid step
// (H the mounting height of the room's first system), on the lane's centre
// line (grid column `centreColumn`: a lane area spans its whole carriageway,
// three columns a lane), looking 1 degree down along the road. Only the
// luminaires ahead up to 500 m and below the 20-degree screening plane of
// the vehicle roof count (EN 13201-3). Regular rows along the road are
// extended by whole spacings up to 500 m either way, so the added luminaires
// stand where the real row would put them. Lav is the area's mean road luminance, made
// initial by its effective maintenance factor.
// TI is kNotComputed when Lav is 0.001 or less, or the room has no
// luminaire system. False only when a luminaire cannot be loaded or the stop
// flag was raised.
bool CalcThresholdIncrement(const model::CRoom& room, model::CWorkSystem& area, const EvaluationEnv& env,
                            int centreColumn = 1);

// A regular system extended for TI along the road: k = whole part of 500 /
// spacing more luminaires before the row and as many after it, by the index
// that runs along the road (RowAlongTheRoad; no change where there is
// none), expanded into single luminaires.
model::CLampSystem ExtendedForThresholdIncrement(const model::CLampSystem& system);

}  // namespace orvia::calc
