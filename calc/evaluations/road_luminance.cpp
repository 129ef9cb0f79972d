/*
 * Computes the luminance an observer sees at the points of a road grid by summing the luminaires'
 * contributions through a road-surface table. Regular rows are first continued beyond their ends
 * on a copy of the room's systems, which is then prepared on the calling thread. Worker threads
 * only read that prepared data, the table and the transmittance function, and each writes to the
 * point it was given.
 */
#include "calc/evaluations/road_luminance.h"

#include <algorithm>

#include "calc/data/road_table.h"
#include "calc/evaluations/eval_strings.h"
#include "calc/evaluations/grid_points.h"
#include "calc/evaluations/point_runner.h"
#include "calc/evaluations/prepared_systems.h"
#include "calc/evaluations/row_continuation.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::calc {
namespace {

using model::CVector;
using model::VectorDifference;

// Drops the height so that angles between such vectors are measured in plan.
CVector Horizontal(const CVector& v) { return {v.x, v.y, 0}; }

// Luminance at one point; nothing when the stop signal was raised.
std::optional<double> PointLuminance(const std::vector<PreparedSystem>& systems, const LoadedRoadTable& road,
                                     const PathTransmittance& transmittance, const CVector& p,
                                     const CVector& observer, const StopSignal& stop) {
    double l = 0;
    // The direction of view across the point: beta is 0 for a luminaire
    // straight beyond the point as the observer sees it (the specular side
    // of the road-surface tables) and 180 for one straight behind it.
    const CVector viewAcross = Horizontal(VectorDifference(p, observer));
    for (const auto& sys : systems) {
        // The terms shared by the system's luminaires, gathered once outside the inner loop.
        const double factor = sys.uncertaintyFactor * sys.maintenanceFactor * sys.flux * road.q0 * 0.000001;
        for (const auto& lum : sys.luminaires) {
            // Tested per luminaire so that a long point ends soon; the partial sum is dropped and
            // not returned.
            if (stop.load(std::memory_order_relaxed)) return std::nullopt;
            const double h = lum.position.z - p.z;
            // A luminaire level with or below the point cannot light it from above, and skipping
            // it also keeps h from being a zero divisor below.
            if (h <= 1e-9) continue;
            double t = 1;
            if (transmittance) {
                t = transmittance(lum.position, p);
                // A practically blocked path is skipped before the costlier intensity and table
                // lookups.
                if (t <= 1e-5) continue;
            }
            const IntensityAngles ang = AnglesOfRay(lum.frame, VectorDifference(p, lum.position));
            const double intensity = sys.luminaire.GetIntensity(ang.c, ang.gamma);
            // Tangent of the angle from the vertical, not from the optical axis as in ang.gamma,
            // so tilting a luminaire does not change it. A luminaire 12 m away and 8 m up gives
            // 1.5.
            const double tanGamma = HorizontalDistance(lum.position, p) / h;
            const double beta = model::VectorAngle(Horizontal(VectorDifference(lum.position, p)), viewAcross);
            const double r = InterpolateRoadTable(road.table, beta, tanGamma);
            // Divided by the height squared and not the slant distance squared, because the
            // reduced coefficient of road-surface tables already contains the cosine terms.
            l += intensity / (h * h) * r * t * factor;
        }
    }
    return l;
}

// The room's systems with each regular row continued beyond its ends as
// far as it lights the grid; the log names what is counted.
std::vector<model::CLampSystem> CountedSystems(const model::CRoom& room, const GridPoints& grid, LogHost* log) {
    std::vector<model::CLampSystem> systems = room.LampSystems;
    for (model::CLampSystem& system : systems) {
        if (system.Excluded == 1) continue;
        // Counted before the continuation is appended, so the log shows the room's own luminaires
        // and the added ones separately.
        const long own = static_cast<long>(std::count_if(system.Luminaires.begin(), system.Luminaires.end(),
                                                         [](const model::COneLampSystem& l) { return l.Off != 1; }));
        std::vector<model::COneLampSystem> added = RowContinuation(system, grid);
        double from = 0, to = 0;
        // Shared by both loops, so the range spans own and added luminaires. Without it the
        // initial 0 would count as a position, and a row from 20 to 80 would be logged as starting
        // at 0.
        bool first = true;
        for (const auto& one : system.Luminaires) {
            if (one.Off == 1) continue;
            from = first ? one.Position.x : std::min(from, one.Position.x);
            to = first ? one.Position.x : std::max(to, one.Position.x);
            first = false;
        }
        for (const auto& one : added) {
            from = first ? one.Position.x : std::min(from, one.Position.x);
            to = first ? one.Position.x : std::max(to, one.Position.x);
            first = false;
        }
        if (log) {
            log->AddLine(Format(LoadString(kIdsRoadLuminairesCounted).c_str(), system.Name.c_str(), own,
                                static_cast<long>(added.size()), from, to));
        }
        // Appended last, since the continuation has to be derived from the original row alone.
        system.Luminaires.insert(system.Luminaires.end(), added.begin(), added.end());
    }
    return systems;
}

}  // namespace

bool CalcRoadLuminance(const model::CRoom& room, model::CWorkSystem& area, const EvaluationEnv& env) {
    if (!env.host.messages || !env.services) return false;
    const auto road = LoadRoadTable(env.dataFolder, room.RoadSurfaceClass, *env.host.messages);
    if (!road) return false;
    const GridPoints grid(area);
    // The extended systems are a temporary; preparation copies what it needs, so nothing refers to
    // them afterwards.
    const auto systems = PrepareSystems(CountedSystems(room, grid, env.host.log), *env.services);
    if (!systems) return false;
    // Stays empty without obstacles or an obstruction provider, and light then reaches the points
    // undiminished.
    const PathTransmittance transmittance =
        !room.XSystems.empty() && env.obstruction ? env.obstruction(room) : PathTransmittance{};

    const RunOutcome outcome =
        ForEachPoint(grid.Count(), env.threads, env.host.busy, [&](std::size_t i, const StopSignal& stop) {
            model::CPointCalc& point = area.Points[i];
            // An excluded point keeps whatever luminance it had; true lets the run go on.
            if (point.Excluded == 1) return true;
            const auto l = PointLuminance(*systems, *road, transmittance, grid.Position(i), area.CameraPoint, stop);
            // A stopped point keeps its old value too. It still returns true, since false would
            // turn the user's stop into a failure.
            if (l) point.RoadLuminance = *l;
            return true;
        });
    // Stopped and failed runs both give false, though points finished by then keep their new
    // luminances.
    return outcome == RunOutcome::Completed;
}

}  // namespace orvia::calc
