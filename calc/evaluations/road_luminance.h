#pragma once
// Luminance of a dry road surface at the points of a task area, seen from
// the area's observer, from the reduced luminance coefficients r(beta,
// tan gamma) of the room's road-surface class ("KVX_JV<class>.dat").
#include "calc/evaluations/evaluation_env.h"
#include "model/room.h"

namespace orvia::calc {

// L = sum of I(C, gamma) x r(beta, tan gamma) / h^2 over the switched-on
// luminaires, with the system's uncertainty and maintenance factors, the
// flux and Q0 of the class. The intensity is looked up over the full C range
// in each luminaire's own frame (its optical and C0 axes), as for the
// illuminance; tan gamma is the horizontal distance over the height h of the
// luminaire above the point, and beta the angle between the horizontal
// direction from the point to the luminaire and the horizontal direction of
// view from the observer (CameraPoint) through the point: 0 when the
// luminaire stands beyond the point, 180 when it stands behind it (the
// convention the tables are written in). A regular row also counts with its
// continuation beyond its ends, by whole spacings, as far as five mounting
// heights from the grid (the stretch computed is part of a longer road); the
// log gets one line per system with what was counted. A luminaire not above
// the point lights no road surface there. Points with Excluded 1 are left as
// they are.
// Returns false when the table is missing or unusable, a luminaire cannot be
// loaded (after a message) or the stop flag was raised.
bool CalcRoadLuminance(const model::CRoom& room, model::CWorkSystem& area, const EvaluationEnv& env);

}  // namespace orvia::calc
