/*
 * Gathers a run's services, data folder, host and thread count into one environment, together with
 * a factory that turns a room into a ray-transmittance function.
 */
#include "calc/engine/run_evaluations.h"

#include <memory>

#include "calc/engine/obstacle_scene.h"
#include "calc/evaluations/calc_evaluations_factory.h"

namespace orvia::calc {

ObstructionFactory ObstacleSceneObstruction() {
    return [](const model::CRoom& room) -> PathTransmittance {
        // The returned function shares ownership of the scene, so the prepared obstacles live as
        // long as any copy of it.
        auto scene = std::make_shared<const ObstacleScene>(room);
        if (scene->Empty()) return {};
        return [scene](const model::CVector& source, const model::CVector& target) {
            // A zero result discards t and gives 1.0, full transmittance; otherwise a t of 0.4 is
            // returned as 0.4.
            double t = 1;
            // Tolerant and with no system left out, as for the direct light.
            return scene->IsPathObstructed(source, target, t, 1, -1) != 0 ? t : 1.0;
        };
    };
}

EvaluationEnv MakeRunEvaluationEnv(CalcServices& services, const std::string& dataFolder, const Host& host,
                                   unsigned threads) {
    EvaluationEnv env;
    env.services = &services;
    env.dataFolder = dataFolder;
    env.host = host;
    // No scene is built here; that waits until the factory is called with a room.
    env.obstruction = ObstacleSceneObstruction();
    env.threads = threads;
    return env;
}

CalcEvaluations MakeRunEvaluations(CalcServices& services, const std::string& dataFolder, const Host& host,
                                   unsigned threads) {
    return MakeCalcEvaluations(MakeRunEvaluationEnv(services, dataFolder, host, threads));
}

}  // namespace orvia::calc
