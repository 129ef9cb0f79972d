/*
 * Binds one evaluation environment to the set of hooks that the calculation driver calls, so the
 * driver need not know about data folders, hosts or thread counts.
 */
#include "calc/evaluations/calc_evaluations_factory.h"

#include "calc/evaluations/glare_rating.h"
#include "calc/evaluations/maintenance_factor.h"
#include "calc/evaluations/road_luminance.h"
#include "calc/evaluations/ugr.h"

namespace orvia::calc {

CalcEvaluations MakeCalcEvaluations(const EvaluationEnv& env) {
    CalcEvaluations e;
    // Captured by value, as in each hook below: the hooks outlive this call, and a later change to
    // the caller's env does not reach them.
    e.maintenanceFactor = [env](model::CRoom& room, model::CLampSystem& system) {
        return CalcMaintenanceFactor(room, system, env);
    };
    e.roadLuminance = [env](const model::CRoom& room, model::CWorkSystem& area) {
        return CalcRoadLuminance(room, area, env);
    };
    e.ugr = [env](const model::CRoom& room, model::CWorkSystem& area) { return CalcUGR(room, area, env); };
    e.glareRating = [env](const model::CRoom& room, model::CWorkSystem& area) {
        return CalcGlareRating(room, area, env);
    };
    e.thresholdIncrement = [env](const model::CRoom& room, model::CWorkSystem& area, int centreColumn) {
        return CalcThresholdIncrement(room, area, env, centreColumn);
    };
    return e;
}

}  // namespace orvia::calc
