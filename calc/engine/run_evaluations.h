#pragma once
// The evaluations of a point calculation run (maintenance factor, road
// luminance, UGR, GR and TI) bound to what the program has at hand: the
// document's services, the data folder and the host. The shell and
// orvia-tool calc both build them here, so that both runs compute alike.
#include <string>

#include "calc/calc_services.h"
#include "calc/evaluations/evaluation_env.h"
#include "platform/host.h"

namespace orvia::calc {

// The obstruction test of the direct component for the evaluations: the
// room's obstacle boxes are prepared once per evaluation and shared by its
// worker threads; a ray through an obstacle keeps that obstacle's
// transmittance.
ObstructionFactory ObstacleSceneObstruction();

// services and the hosts in `host` must outlive the evaluations. dataFolder
// holds "KVX_Z.dat", "KVX-PI.dat", "KVX_JV<n>.dat" and "kvx_str.dat" (the
// application's data folder). threads 0 uses every core.
EvaluationEnv MakeRunEvaluationEnv(CalcServices& services, const std::string& dataFolder, const Host& host,
                                   unsigned threads = 0);
CalcEvaluations MakeRunEvaluations(CalcServices& services, const std::string& dataFolder, const Host& host,
                                   unsigned threads = 0);

}  // namespace orvia::calc
