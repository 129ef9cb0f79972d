#pragma once
// The evaluations bundled for the calculation driver.
#include "calc/calc_services.h"
#include "calc/evaluations/evaluation_env.h"

namespace orvia::calc {

// Hooks for maintenance factor, road luminance, UGR, GR and TI that all use
// `env` (copied; its services and host must outlive the hooks).
CalcEvaluations MakeCalcEvaluations(const EvaluationEnv& env);

}  // namespace orvia::calc
