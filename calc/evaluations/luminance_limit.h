#pragma once
// Luminance-limit glare method: the luminaire's luminance at 45..85 degrees
// from the vertical, in two viewing directions, against limit curves set by
// the room's glare-limitation class and the system's illuminance.
#include <array>

#include "calc/evaluations/evaluation_env.h"
#include "model/room.h"

namespace orvia::calc {

// Limits (cd/m2) at 45, 55, 65, 75 and 85 degrees of curve family 0 or 1 for
// a glare-limitation class (1..4, any other counts as 4) and illuminance E.
std::array<double, 5> LimitCurve(int family, int glareLimitClass, double illuminance);

// Fills the system's CutOffAngle0/1, LimitLuminaireLuminances,
// LimitLuminances, LimitPassFlags, LimitMethodApplied and LimitVerdict.
// A room whose ceiling or walls reflect too little or that is too small, and
// a luminaire without stated luminances, are refused (LimitMethodApplied 0).
// With logSteps (the document's LuminanceLimitMethod) the steps and the
// verdict go to the calculation log. A luminaire has luminous sides when its
// luminous height exceeds 30 mm. Returns false only when the luminaire or
// light source cannot be loaded, the outputs then as they were.
bool CalcLuminanceLimitGlare(const model::CRoom& room, model::CLampSystem& system, bool logSteps,
                             const EvaluationEnv& env);

}  // namespace orvia::calc
