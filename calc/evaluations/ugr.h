#pragma once
// Unified glare rating of a task area, with the position index of
// "KVX-PI.dat" and the background luminance from the inter-reflected
// vertical illuminance per viewing direction.
#include "calc/evaluations/evaluation_env.h"
#include "model/room.h"

namespace orvia::calc {

// For every point and viewing direction of the area: UGR = 8 log10(0.25 S /
// Lb) with S the sum of L^2 w / p^2 over the sub-elements of every
// switched-on luminaire and Lb = Eind / pi, Eind being the point's
// EvByDirection of the direction. Writes UGRByDirection and UGR (the
// highest) of each point, and the last direction as the area's
// ViewDirection.
// A direction without indirect illuminance at the eye (Eind 0, or none
// stored) has no background luminance, so its rating is kNotComputed; a
// point with no rated direction has UGR kNotComputed.
// Returns false when the table cannot be read, a luminaire cannot be
// loaded, a luminaire has no luminous area (CLuminaire::HasLuminousArea:
// the message also goes to the log) or cannot be subdivided (after a
// message), or the stop flag was raised; points done keep their values.
bool CalcUGR(const model::CRoom& room, model::CWorkSystem& area, const EvaluationEnv& env);

}  // namespace orvia::calc
