#include "calc/engine/reflected_component.h"

#include <atomic>
#include <cmath>
#include <vector>

#include "calc/engine/grid_geometry.h"

namespace orvia::calc {

using model::CVector;

namespace {

double ElementArea(const model::CWorkSystem& s) {
    return model::VectorLength(model::CrossProduct(s.Edge1, s.Edge2));
}

double CosDegrees(double theta) { return std::cos(model::DegToRad(theta)); }

// A source surface prepared for the rays of one target.
struct Source {
    const model::CWorkSystem* grid;
    CVector u1, u2, normal;
    double len1, len2;
    // Per element: area x (reflected + direct) x reflectance / pi, maintained and initial.
    std::vector<double> maintained, initial;
};

std::vector<Source> CollectSources(const model::CRoom& room, const model::CWorkSystem& target, int mode) {
    std::vector<Source> sources;
    if (mode < 0 || static_cast<std::size_t>(mode) >= room.Modes.size()) return sources;
    for (const model::CWorkSystem& s : room.Modes[static_cast<std::size_t>(mode)].Surfaces) {
        if (s.Name == target.Name || s.Reflected == 0) continue;
        // A surface facing the same way as the target cannot light it.
        if (target.NormalFromEdges == 0 && model::DotProduct(target.Normal, s.Normal) > 0.001) continue;
        Source src{&s,
                   model::UnitVector(s.Edge1),
                   model::UnitVector(s.Edge2),
                   model::UnitVector(s.Normal),
                   model::VectorLength(s.Edge1),
                   model::VectorLength(s.Edge2),
                   {},
                   {}};
        const double scale = ElementArea(s) * s.Reflectance * kInvPi;
        const int n = GridPointCount(s);
        src.maintained.resize(static_cast<std::size_t>(n));
        src.initial.resize(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) {
            const model::CPointCalc& p = s.Points[static_cast<std::size_t>(k)];
            src.maintained[static_cast<std::size_t>(k)] = scale * (p.EnReflected + p.EnDirect);
            src.initial[static_cast<std::size_t>(k)] = scale * (p.EnReflectedInitial + p.EnDirectInitial);
        }
        sources.push_back(std::move(src));
    }
    return sources;
}

std::vector<CVector> ViewDirections(const model::CWorkSystem& target) {
    std::vector<CVector> dirs;
    for (int k = 0; k < target.ViewCount; ++k) {
        const double azimuth = model::DegToRad(target.ViewAzimuth + k * target.ViewStep);
        const int elevation = target.ViewElevation;
        if (elevation == 90) {
            dirs.push_back({0, 0, 1});
        } else if (elevation == -90) {
            dirs.push_back({0, 0, -1});
        } else {
            dirs.push_back(model::UnitVector(
                {std::cos(azimuth), std::sin(azimuth), std::tan(model::DegToRad(elevation))}));
        }
    }
    return dirs;
}

struct TargetInfo {
    CVector normal;
    double normalLength;
    CVector camera;
    bool directional;  // a task area: directional values and viewing directions too
    std::vector<CVector> views;
    double surfaceFactor;  // the room-surface maintenance factor
    double delPom;
};

void ReflectedAtPoint(const TargetInfo& ti, const std::vector<Source>& sources, const ObstacleScene& obstacles,
                      const std::atomic<bool>& stop, const CVector& p, model::CPointCalc& pt) {
    double sum1 = 0;
    double sum2 = 0;
    double spherical = 0;
    if (ti.directional) pt.EvByDirection.assign(ti.views.size(), 0.0);
    const CVector toCamera = model::VectorDifference(ti.camera, p);
    const double cameraLength = model::VectorLength(toCamera);
    for (const Source& src : sources) {
        const model::CWorkSystem& g = *src.grid;
        const int skipCode = g.SurfaceNumber;
        for (int m = 0; m < g.Count1; ++m) {
            for (int n = 0; n < g.Count2; ++n) {
                const std::size_t k = static_cast<std::size_t>(m) * static_cast<std::size_t>(g.Count2) +
                                      static_cast<std::size_t>(n);
                if (k >= src.maintained.size()) continue;
                const double emitM = src.maintained[k];
                const double emitI = src.initial[k];
                // An element that emits nothing adds nothing: skipping it
                // changes no sum.
                if (emitM == 0 && emitI == 0) continue;
                const CVector q0 = GridPoint(g, m, n);
                const double d = model::PointDistance(q0, p);
                if (d <= 0.001) continue;
                const double q1 = src.len1 / d * ti.delPom + 1.5;
                const double q2 = src.len2 / d * ti.delPom + 1.5;
                if (!(q1 < 101) || !(q2 < 101) || q1 < 1 || q2 < 1) continue;
                const long n1 = static_cast<long>(q1);
                const long n2 = static_cast<long>(q2);
                if (stop.load(std::memory_order_relaxed)) return;
                const double dl = src.len1 / n1;
                const double dw = src.len2 / n2;
                const CVector first = model::VectorDifference(
                    model::VectorDifference(q0, model::VectorScale(0.5 * (n1 - 1) * dl, src.u1)),
                    model::VectorScale(0.5 * (n2 - 1) * dw, src.u2));
                const double parts = static_cast<double>(n1 * n2);
                for (long a = 1; a <= n1; ++a) {
                    for (long b = 1; b <= n2; ++b) {
                        const double sa = (a - 1) * dl;
                        const double sb = (b - 1) * dw;
                        const CVector r{first.x + sa * src.u1.x + sb * src.u2.x,
                                        first.y + sa * src.u1.y + sb * src.u2.y,
                                        first.z + sa * src.u1.z + sb * src.u2.z};
                        const double d2 = model::PointDistance(r, p);
                        if (d2 <= 0.00001) continue;
                        const CVector ray = model::VectorDifference(p, r);
                        // The target behind or in the plane of the source.
                        if (model::DotProduct(src.normal, ray) < 0.0001) continue;
                        double t = 1;
                        if (!obstacles.Empty() && obstacles.IsPathObstructed(r, p, t, 1, skipCode) != 0 &&
                            t <= 0.00001) {
                            continue;
                        }
                        const double cosTheta = CosDegrees(model::VectorAngle(ray, src.normal));
                        const double spread = cosTheta / (d2 * d2) / parts;
                        const double c1 = emitM * spread * ti.surfaceFactor * t;
                        const double c2 = emitI * spread * t;
                        const double rayLength = model::VectorLength(ray);
                        const double cn = AbsCos(ti.normal, ti.normalLength, ray, rayLength);
                        if (ti.directional) {
                            const double cx = std::fabs(ray.x) / rayLength;
                            const double cy = std::fabs(ray.y) / rayLength;
                            const double cz = std::fabs(ray.z) / rayLength;
                            (ray.x >= 0 ? pt.EvXPlus : pt.EvXMinus) += c1 * cx;
                            (ray.y >= 0 ? pt.EvYPlus : pt.EvYMinus) += c1 * cy;
                            (ray.z >= 0 ? pt.EhZPlus : pt.Eh) += c1 * cz;
                            pt.Ecyl += c1 * std::sqrt(cx * cx + cy * cy) * kInvPi;
                            (model::DotProduct(ti.normal, ray) >= 0 ? pt.EnPlus : pt.EnMinus) += c1 * cn;
                            if (model::DotProduct(toCamera, ray) < 0) {
                                pt.Ecamera += c1 * AbsCos(toCamera, cameraLength, ray, rayLength);
                            }
                            spherical += c1;
                            if (c2 > 0) {
                                for (std::size_t v = 0; v < ti.views.size(); ++v) {
                                    const CVector& w = ti.views[v];
                                    if (model::DotProduct(w, ray) < 0) {
                                        const double e = AbsCos(w, model::VectorLength(w), ray, rayLength) * c2;
                                        pt.EvByDirection[v] += e;
                                        pt.EvReflectedDirections += e;
                                    }
                                }
                            }
                        }
                        sum1 += cn * c1;
                        sum2 += cn * c2;
                    }
                }
            }
        }
    }
    if (sum1 > 0) pt.EnReflected = sum1;
    if (sum2 > 0) pt.EnReflectedInitial = sum2;
    if (ti.directional) pt.Esph += 0.25 * spherical;
}

}  // namespace

double ElementContribution(const model::CWorkSystem& source, int k, double theta) {
    const model::CPointCalc& p = source.Points[static_cast<std::size_t>(k)];
    return ElementArea(source) * CosDegrees(theta) * (p.EnReflected + p.EnDirect) * source.Reflectance * kInvPi;
}

double SurfaceElementContribution(const model::CWorkSystem& source, int k, double theta) {
    const model::CPointCalc& p = source.Points[static_cast<std::size_t>(k)];
    return ElementArea(source) * CosDegrees(theta) * (p.EnReflectedInitial + p.EnDirectInitial) *
           source.Reflectance * kInvPi;
}

StepResult CalcReflectedComponent(const model::CRoom& room, model::CWorkSystem& target, int mode,
                                  const GridStepContext& context) {
    if (target.Excluded == 1) return StepResult::Done;
    TargetInfo ti;
    ti.normal = GridNormal(target);
    ti.normalLength = model::VectorLength(ti.normal);
    ti.camera = target.CameraPoint;
    ti.directional = target.NormalFromEdges == 1;
    if (ti.directional) ti.views = ViewDirections(target);
    ti.surfaceFactor = room.RoomSurfaceMaintenanceFactor;
    ti.delPom = room.DelPom;
    const std::vector<Source> sources = CollectSources(room, target, mode);
    const int count = GridPointCount(target);
    const std::atomic<bool>& stop = context.pool->StopFlag();
    const std::function<bool(int)> body = [&](int k) {
        ReflectedAtPoint(ti, sources, *context.obstacles, stop, GridPoint(target, k / target.Count2, k % target.Count2),
                         target.Points[static_cast<std::size_t>(k)]);
        return true;
    };
    const StepResult result = context.pool->Run(count, body, context.poll);
    if (!ti.views.empty() && count > 0) target.ViewDirection = ti.views.back();
    return result;
}

}  // namespace orvia::calc
