#include "calc/evaluations/road_luminance.h"

#include "calc/data/road_table.h"
#include "calc/evaluations/grid_points.h"
#include "calc/evaluations/point_runner.h"
#include "calc/evaluations/prepared_systems.h"

namespace orvia::calc {
namespace {

using model::CVector;
using model::VectorDifference;

CVector Horizontal(const CVector& v) { return {v.x, v.y, 0}; }

// Luminance at one point; nothing when the stop signal was raised.
std::optional<double> PointLuminance(const std::vector<PreparedSystem>& systems, const LoadedRoadTable& road,
                                     const PathTransmittance& transmittance, const CVector& p,
                                     const CVector& observer, const StopSignal& stop) {
    double l = 0;
    const CVector toObserver = Horizontal(VectorDifference(observer, p));
    for (const auto& sys : systems) {
        const double factor = sys.uncertaintyFactor * sys.maintenanceFactor * sys.flux * road.q0 * 0.000001;
        for (const auto& lum : sys.luminaires) {
            if (stop.load(std::memory_order_relaxed)) return std::nullopt;
            const double h = lum.position.z - p.z;
            if (h <= 1e-9) continue;
            double t = 1;
            if (transmittance) {
                t = transmittance(lum.position, p);
                if (t <= 1e-5) continue;
            }
            const IntensityAngles ang = AnglesOfRay(lum.frame, VectorDifference(p, lum.position));
            const double intensity = sys.luminaire.GetIntensity(ang.c, ang.gamma);
            const double tanGamma = HorizontalDistance(lum.position, p) / h;
            const double beta = model::VectorAngle(Horizontal(VectorDifference(lum.position, p)), toObserver);
            const double r = InterpolateRoadTable(road.table, beta, tanGamma);
            l += intensity / (h * h) * r * t * factor;
        }
    }
    return l;
}

}  // namespace

bool CalcRoadLuminance(const model::CRoom& room, model::CWorkSystem& area, const EvaluationEnv& env) {
    if (!env.host.messages || !env.services) return false;
    const auto road = LoadRoadTable(env.dataFolder, room.RoadSurfaceClass, *env.host.messages);
    if (!road) return false;
    const auto systems = PrepareSystems(room.LampSystems, *env.services);
    if (!systems) return false;
    const PathTransmittance transmittance =
        !room.XSystems.empty() && env.obstruction ? env.obstruction(room) : PathTransmittance{};

    const GridPoints grid(area);
    const RunOutcome outcome =
        ForEachPoint(grid.Count(), env.threads, env.host.busy, [&](std::size_t i, const StopSignal& stop) {
            model::CPointCalc& point = area.Points[i];
            if (point.Excluded == 1) return true;
            const auto l = PointLuminance(*systems, *road, transmittance, grid.Position(i), area.CameraPoint, stop);
            if (l) point.RoadLuminance = *l;
            return true;
        });
    return outcome == RunOutcome::Completed;
}

}  // namespace orvia::calc
