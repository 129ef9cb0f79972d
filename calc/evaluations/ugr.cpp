#include "calc/evaluations/ugr.h"

#include <cmath>
#include <vector>

#include "calc/data/position_index_table.h"
#include "calc/evaluations/eval_strings.h"
#include "calc/evaluations/grid_points.h"
#include "calc/evaluations/point_runner.h"
#include "calc/evaluations/prepared_systems.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::calc {
namespace {

using model::CrossProduct;
using model::CVector;
using model::DotProduct;
using model::VectorAngle;
using model::VectorDifference;
using model::VectorLength;
using model::VectorScale;
using model::VectorSum;

constexpr double kPi = 3.141592;
constexpr int kMaxParts = 100;

// What the workers share, read only.
struct UgrJob {
    const model::CRoom& room;
    const PositionIndexTable& table;
    const std::vector<PreparedSystem>& systems;
    const PathTransmittance& transmittance;
    CVector normal;
    std::vector<CVector> directions;
};

// Projected area of the luminous box seen along v (from the luminaire to
// the eye): each face turned toward the eye counts with its cosine.
double ProjectedArea(const luminaires::CLuminaire& lum, const LuminaireFrame& f, const CVector& v) {
    const double len = VectorLength(v);
    if (len <= 0) return 0;
    const double c1 = std::abs(DotProduct(f.u0, v)) / len;
    const double c2 = std::abs(DotProduct(f.uo, v)) / len;
    const double c3 = std::abs(DotProduct(f.u90, v)) / len;
    return lum.LumLength * lum.LumHeight * c1 + lum.LumWidth * lum.LumHeight * c3 + lum.LumLength * lum.LumWidth * c2;
}

// Plane normal of the area, never pointing down; vertical when the edges
// span no plane.
CVector AreaNormal(const model::CWorkSystem& area) {
    const CVector n = CrossProduct(area.Edge1, area.Edge2);
    const double len = VectorLength(n);
    if (len < 0.001) return {0, 0, 1};
    CVector u = VectorScale(1 / len, n);
    if (DotProduct(u, {0, 0, 1}) < 0) u = VectorScale(-1, u);
    return u;
}

// Position index of a source at lateral angle phi and vertical angle delta
// (degrees). The table is keyed by T/R and H/R, where R is the distance
// along the line of sight: T/R = tan phi, and H/R = tan |delta| / cos phi,
// since the source's height above the line is seen over its slant distance.
// Behind the observer (phi 90 or more) the index is outside the table.
double PositionIndex(const PositionIndexTable& table, double phi, double delta) {
    const double cosPhi = std::cos(model::DegToRad(phi));
    if (!(cosPhi > 1e-9)) return -1;
    return InterpolatePositionIndex(table, std::tan(model::DegToRad(phi)),
                                    std::tan(model::DegToRad(std::abs(delta))) / cosPhi);
}

// Glare sum of one luminaire at the eye P looking along V. False when the
// luminaire cannot be subdivided.
bool AddLuminaire(const UgrJob& job, const PreparedSystem& sys, const PreparedLuminaire& lum, const CVector& p,
                  const CVector& view, double& sum) {
    const luminaires::CLuminaire& data = sys.luminaire;
    double d = VectorLength(VectorDifference(lum.position, p));
    if (d < 1e-9) d = 1e-9;
    // Compared as reals first: a huge ratio must never reach an integer.
    const double x1 = data.LumLength / d * job.room.DelPom;
    const double x2 = data.LumWidth / d * job.room.DelPom;
    if (!(x1 > -1) || !(x2 > -1)) return false;  // a count below 1
    if (x1 >= kMaxParts || x2 >= kMaxParts) return true;  // too near: more than 100 parts
    const long s1 = static_cast<long>(x1) + 1;
    const long s2 = static_cast<long>(x2) + 1;
    const double dl = data.LumLength / s1;
    const double dw = data.LumWidth / s2;
    const LuminaireFrame& f = lum.frame;
    const CVector first = VectorDifference(
        lum.position, VectorSum(VectorScale((s2 - 1) * dw / 2, f.u0), VectorScale((s1 - 1) * dl / 2, f.u90)));
    const double parts = static_cast<double>(s1) * static_cast<double>(s2);

    for (long r = 1; r <= s1; ++r) {
        for (long c = 1; c <= s2; ++c) {
            const CVector q = VectorSum(first, VectorSum(VectorScale((c - 1) * dw, f.u0), VectorScale((r - 1) * dl, f.u90)));
            double t = 1;
            if (job.transmittance) {
                t = job.transmittance(q, p);
                if (t <= 1e-5) continue;
            }
            const CVector toLum = VectorDifference(q, p);
            const CVector v = VectorDifference(p, q);
            // Seen edge-on, a flat part shows no luminous area and adds nothing.
            const double a = ProjectedArea(data, f, v);
            if (a <= 1e-9) continue;
            const double ae = a / parts;
            double dq = VectorLength(v);
            if (dq < 1e-9) dq = 1e-9;
            const double omega = ae / (dq * dq);
            const IntensityAngles ang = AnglesOfRay(f, v);
            const double intensity = data.GetIntensity(ang.c, ang.gamma);
            const double ls = intensity * sys.flux * 0.001 / parts / ae * t;
            const double phi = VectorAngle(CrossProduct(job.normal, toLum), CrossProduct(job.normal, view));
            const double delta = VectorAngle(view, job.normal) - VectorAngle(toLum, job.normal);
            const double pi = PositionIndex(job.table, phi, delta);
            if (pi > 0.00001) {
                const double term = ls * ls * omega / (pi * pi);
                if (term > 0.000001) sum += term;
            }
        }
    }
    return true;
}

// Rates one point in every direction; false when a luminaire cannot be
// subdivided (the point keeps what it had) or the run is being stopped.
bool RatePoint(const UgrJob& job, const CVector& p, model::CPointCalc& point, const StopSignal& stop) {
    std::vector<double> ratings;
    ratings.reserve(job.directions.size());
    double highest = kNotComputed;
    for (std::size_t k = 0; k < job.directions.size(); ++k) {
        const double eind = k < point.EvByDirection.size() ? point.EvByDirection[k] : 0.0;
        if (!(eind > 0)) {
            ratings.push_back(kNotComputed);
            continue;
        }
        double sum = 0;
        for (const auto& sys : job.systems) {
            for (const auto& lum : sys.luminaires) {
                if (stop) return false;
                if (!AddLuminaire(job, sys, lum, p, job.directions[k], sum)) return false;
            }
        }
        double ugr = sum > 0 ? 8 * std::log10(0.25 * sum * kPi / eind) : 0;
        if (!(ugr > 0.000001)) ugr = 0;
        ratings.push_back(ugr);
        if (ugr > highest) highest = ugr;
    }
    point.UGRByDirection = std::move(ratings);
    point.UGR = highest;
    return true;
}

}  // namespace

bool CalcUGR(const model::CRoom& room, model::CWorkSystem& area, const EvaluationEnv& env) {
    if (!env.host.messages || !env.services) return false;
    const auto table = LoadPositionIndexTable(env.dataFolder, *env.host.messages);
    if (!table) return false;
    const auto systems = PrepareSystems(room.LampSystems, *env.services);
    if (!systems) return false;
    // The loader's stand-in sizes for a missing luminous area would give a
    // 0.1 mm square face and ratings of 70 and more: no rating at all is
    // the honest answer. The log keeps the reason beside the run's end.
    for (const auto& sys : *systems) {
        if (!sys.luminaires.empty() && !sys.luminaire.HasLuminousArea()) {
            const std::string text = Format(LoadString(kIdsZeroLuminousArea).c_str(), sys.name.c_str());
            if (env.host.log) env.host.log->AddLine(text);
            ShowEvalError(env, text);
            return false;
        }
    }

    const PathTransmittance transmittance =
        !room.XSystems.empty() && env.obstruction ? env.obstruction(room) : PathTransmittance{};
    UgrJob job{room, *table, *systems, transmittance, AreaNormal(area), {}};
    for (int k = 0; k < area.ViewCount; ++k)
        job.directions.push_back(ViewingDirection(area.ViewAzimuth + k * area.ViewStep, area.ViewElevation));

    const GridPoints grid(area);
    const RunOutcome outcome =
        ForEachPoint(grid.Count(), env.threads, env.host.busy, [&](std::size_t i, const StopSignal& stop) {
            // A point left because of a stop is no failure.
            return RatePoint(job, grid.Position(i), area.Points[i], stop) || stop.load();
        });
    if (!job.directions.empty()) area.ViewDirection = job.directions.back();

    if (outcome == RunOutcome::Failed) {
        // The only way a point fails: a negative luminous size or ratio.
        ShowEvalError(env, kIdsBadSubdivision);
        return false;
    }
    return outcome == RunOutcome::Completed;
}

}  // namespace orvia::calc
