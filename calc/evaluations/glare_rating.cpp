#include "calc/evaluations/glare_rating.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "calc/evaluations/eval_strings.h"
#include "calc/evaluations/grid_points.h"
#include "calc/evaluations/row_continuation.h"
#include "calc/evaluations/veiling_sum.h"

namespace orvia::calc {
namespace {

using model::CVector;

constexpr int kIlluminanceCode = 94;
constexpr double kScreeningAngle = 20;  // the vehicle roof hides luminaires above this elevation

// Mean initial illuminance of the first task area as the environment of
// GR; nothing (after the message) when that area cannot serve.
std::optional<double> EnvironmentLuminance(const model::CRoom& room, const EvaluationEnv& env) {
    const model::CWorkSystem* first = room.WorkSystems.empty() ? nullptr : &room.WorkSystems.front();
    double sum = 0;
    int counted = 0;
    if (first) {
        for (const auto& p : first->Points) {
            if (p.Excluded == 1) continue;
            sum += p.EnDirectInitial + p.EnReflectedInitial;
            ++counted;
        }
    }
    if (!first || first->QuantityCode != kIlluminanceCode || counted == 0 || !(first->Reflectance >= 0.0001)) {
        ShowEvalError(env, kIdsGrNoEnvironment);
        return std::nullopt;
    }
    return first->Reflectance * (sum / counted) * 0.011140848334220358;  // 0.035 / pi
}

void MarkNotComputed(model::CWorkSystem& area) {
    const std::size_t directions = area.ViewCount > 0 ? static_cast<std::size_t>(area.ViewCount) : 0;
    for (auto& p : area.Points) {
        p.GRByDirection.assign(directions, kNotComputed);
        p.GR = kNotComputed;
    }
}

std::vector<CVector> Directions(const model::CWorkSystem& area) {
    std::vector<CVector> v;
    for (int k = 0; k < area.ViewCount; ++k)
        v.push_back(ViewingDirection(area.ViewAzimuth + k * area.ViewStep, area.ViewElevation));
    return v;
}

}  // namespace

bool CalcGlareRating(const model::CRoom& room, model::CWorkSystem& area, const EvaluationEnv& env) {
    if (!env.services) return false;
    const auto lve = EnvironmentLuminance(room, env);
    if (!lve) return false;
    const std::vector<CVector> directions = Directions(area);
    if (!(*lve > 0)) {
        MarkNotComputed(area);
        if (!directions.empty()) area.ViewDirection = directions.back();
        return true;
    }
    const auto systems = PrepareSystems(room.LampSystems, *env.services);
    if (!systems) return false;
    const PathTransmittance transmittance =
        !room.XSystems.empty() && env.obstruction ? env.obstruction(room) : PathTransmittance{};
    const VeilingOptions options{&transmittance, true};
    const double lveTerm = std::pow(*lve, 0.9);

    const GridPoints grid(area);
    const RunOutcome outcome =
        ForEachPoint(grid.Count(), env.threads, env.host.busy, [&](std::size_t i, const StopSignal& stop) {
            const CVector eye = grid.Position(i);
            std::vector<double> ratings;
            double highest = 0;
            for (const CVector& view : directions) {
                const auto sum = VeilingSum(*systems, eye, view, options, &stop);
                if (!sum) return true;  // stopped; the point keeps its values
                const double gr = *sum > 0.000001 ? 27 + 24 * std::log10(10 * *sum / lveTerm) : 0;
                if (gr < 0) {
                    ratings.push_back(0);
                    continue;
                }
                ratings.push_back(gr);
                if (gr > highest) highest = gr;
            }
            area.Points[i].GRByDirection = std::move(ratings);
            area.Points[i].GR = highest;
            return true;
        });
    if (!directions.empty()) area.ViewDirection = directions.back();
    return outcome == RunOutcome::Completed;
}

model::CLampSystem ExtendedForThresholdIncrement(const model::CLampSystem& system) {
    model::CLampSystem copy = system;
    if (const std::optional<RowAxis> row = RowAlongTheRoad(system)) {
        // Whole spacings only, so the added luminaires continue the real row;
        // compared as a real number before it becomes a count.
        const double k = std::floor(kRowReach / model::VectorLength(row->spacing));
        if (k >= 1 && k < 1e6) {
            int& count = row->index == 1 ? copy.Count1 : copy.Count2;
            count += 2 * static_cast<int>(k);
            copy.Origin = model::VectorDifference(copy.Origin, model::VectorScale(k, row->spacing));
        }
    }
    ExpandToLuminaires(copy);
    return copy;
}

bool CalcThresholdIncrement(const model::CRoom& room, model::CWorkSystem& area, const EvaluationEnv& env,
                            int centreColumn) {
    if (!env.services) return false;
    double lav = area.MeanValues[13];
    if (std::abs(area.EffectiveMaintenanceFactor) > 0.001) lav /= area.EffectiveMaintenanceFactor;
    if (!(lav > 0.001) || room.LampSystems.empty()) {
        area.TI = kNotComputed;
        return true;
    }
    const double h = room.LampSystems.front().Origin.z;

    std::vector<model::CLampSystem> luminaires;
    for (const auto& system : room.LampSystems) {
        if (system.Excluded == 1) continue;
        luminaires.push_back(system.Irregular == 0 ? ExtendedForThresholdIncrement(system) : system);
    }
    const auto systems = PrepareSystems(luminaires, *env.services);
    if (!systems) return false;

    const double offset = 2.75 * (h - 1.5) + 0.5 * area.Edge1.x;
    // The observer stands on the lane's centre line, the grid column the
    // longitudinal uniformity is taken on (the last column of a narrower grid).
    const int column = std::max(0, std::min(centreColumn, area.Count2 - 1));
    const double across = column * area.Edge2.y;
    const double travel = area.RoadDirection == 1 ? 1.0 : -1.0;
    const CVector view = model::UnitVector({travel, 0, -std::tan(model::DegToRad(1))});
    const DriverScreen screen{{travel, 0, 0}, kRowReach, kScreeningAngle};
    const VeilingOptions options{nullptr, false, &screen};
    const double scale = 65 / std::pow(lav, 0.8) * 10;
    // One observer a grid row, each on its own worker; the highest is taken
    // after all have finished, so the result is the same on any thread count.
    const std::size_t rows = area.Count1 > 0 ? static_cast<std::size_t>(area.Count1) : 0;
    std::vector<double> byRow(rows, 0);
    const RunOutcome outcome =
        ForEachPoint(rows, env.threads, env.host.busy, [&](std::size_t i, const StopSignal& stop) {
            // The driver comes toward the row: before it in the direction of travel.
            const CVector eye{area.Origin.x + static_cast<double>(i) * area.Edge1.x - travel * offset,
                              area.Origin.y + across, 1.5};
            const auto sum = VeilingSum(*systems, eye, view, options, &stop);
            if (sum && *sum > 0.000001) byRow[i] = scale * *sum;
            return true;
        });
    if (outcome != RunOutcome::Completed) return false;
    if (rows > 0) area.ViewDirection = view;
    area.TI = std::max(0.0, rows > 0 ? *std::max_element(byRow.begin(), byRow.end()) : 0.0);
    return true;
}

}  // namespace orvia::calc
