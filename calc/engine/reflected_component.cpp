#include "calc/engine/reflected_component.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

#include "calc/engine/grid_geometry.h"

namespace orvia::calc {

using model::CVector;

namespace {

double ElementArea(const model::CWorkSystem& s) {
    return model::VectorLength(model::CrossProduct(s.Edge1, s.Edge2));
}

inline double Dot(const CVector& a, const CVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Whether surface s lights the target at all (the same name, a surface left
// out of the calculation, or one facing the same way as a plane target do not).
bool LightsTarget(const model::CWorkSystem& s, const model::CWorkSystem& target) {
    if (s.Name == target.Name || s.Reflected == 0) return false;
    return !(target.NormalFromEdges == 0 && model::DotProduct(target.Normal, s.Normal) > 0.001);
}

// A source surface prepared for the rays of one target.
struct Source {
    const model::CWorkSystem* grid;
    int index;  // in the mode's list
    CVector u1, u2, normal;
    double len1, len2;
    // How far the sub-elements of an element may lie off its plane through
    // the element centre (0 for edges square to the normal), plus rounding.
    double planeSlack;
    // Per element: area x (reflected + direct) x reflectance / pi, maintained and initial.
    std::vector<double> maintained, initial;
};

Source PrepareSource(const model::CWorkSystem& s, int index) {
    Source src{&s,
               index,
               model::UnitVector(s.Edge1),
               model::UnitVector(s.Edge2),
               model::UnitVector(s.Normal),
               model::VectorLength(s.Edge1),
               model::VectorLength(s.Edge2),
               0,
               {},
               {}};
    src.planeSlack =
        std::fabs(Dot(src.normal, src.u1)) * src.len1 + std::fabs(Dot(src.normal, src.u2)) * src.len2 + 1e-9;
    return src;
}

// The emission of every element of a surface as its points stand now.
void Emission(const model::CWorkSystem& s, std::vector<double>& maintained, std::vector<double>& initial) {
    const double scale = ElementArea(s) * s.Reflectance * kInvPi;
    const int n = GridPointCount(s);
    maintained.resize(static_cast<std::size_t>(n));
    initial.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const model::CPointCalc& p = s.Points[static_cast<std::size_t>(k)];
        maintained[static_cast<std::size_t>(k)] = scale * (p.EnReflected + p.EnDirect);
        initial[static_cast<std::size_t>(k)] = scale * (p.EnReflectedInitial + p.EnDirectInitial);
    }
}

std::vector<Source> CollectSources(const model::CRoom& room, const model::CWorkSystem& target, int mode,
                                   bool withEmission) {
    std::vector<Source> sources;
    if (mode < 0 || static_cast<std::size_t>(mode) >= room.Modes.size()) return sources;
    const auto& surfaces = room.Modes[static_cast<std::size_t>(mode)].Surfaces;
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        if (!LightsTarget(surfaces[i], target)) continue;
        sources.push_back(PrepareSource(surfaces[i], static_cast<int>(i)));
        if (withEmission) Emission(surfaces[i], sources.back().maintained, sources.back().initial);
    }
    return sources;
}

// One ray from a sub-element to the point: r = point - sub-element, |r|^2,
// n . r for the source's unit normal n (|r| cos theta), 1 / parts and the
// obstacles' transmittance. Each user takes the powers of |r| it needs:
// the passes' factors need no square root, and one division serves each
// ray (divisions and roots are most of a ray's cost).
struct Ray {
    CVector r;
    double squared;
    double facing;
    double perPart;
    double transmittance;
};

// 1 / x, and 0 for a zero length (no cosine then, as AbsCos gives).
inline double InverseOrZero(double x) { return x == 0 ? 0 : 1 / x; }

// Calls onRay for every sub-element ray of element (m, n) of the source
// that reaches p. `near` is scratch space for the obstacle boxes the
// element's rays can meet.
template <class OnRay>
void ForEachRay(const Source& src, int m, int n, const CVector& p, double delPom, const ObstacleScene& obstacles,
                std::vector<ObstacleScene::Block>& near, OnRay&& onRay) {
    const model::CWorkSystem& g = *src.grid;
    const CVector q0 = GridPoint(g, m, n);
    const CVector toPoint{p.x - q0.x, p.y - q0.y, p.z - q0.z};
    const double d = std::sqrt(Dot(toPoint, toPoint));
    if (d <= 0.001) return;
    const double q1 = src.len1 / d * delPom + 1.5;
    const double q2 = src.len2 / d * delPom + 1.5;
    if (!(q1 < 101) || !(q2 < 101) || q1 < 1 || q2 < 1) return;
    // Every sub-element lies in the element's plane: a point behind it, or
    // in it, gets nothing from any of them. Only a point within rounding of
    // the plane needs the test ray by ray.
    const double height = Dot(src.normal, toPoint);
    if (height < 0.0001 - src.planeSlack) return;
    const bool testEachRay = height < 0.0001 + src.planeSlack;
    const long n1 = static_cast<long>(q1);
    const long n2 = static_cast<long>(q2);
    const double dl = src.len1 / n1;
    const double dw = src.len2 / n2;
    const double h1 = 0.5 * (n1 - 1) * dl;
    const double h2 = 0.5 * (n2 - 1) * dw;
    const CVector first{(q0.x - h1 * src.u1.x) - h2 * src.u2.x, (q0.y - h1 * src.u1.y) - h2 * src.u2.y,
                        (q0.z - h1 * src.u1.z) - h2 * src.u2.z};
    auto at = [&](double sa, double sb) {
        return CVector{first.x + sa * src.u1.x + sb * src.u2.x, first.y + sa * src.u1.y + sb * src.u2.y,
                       first.z + sa * src.u1.z + sb * src.u2.z};
    };
    near.clear();
    if (!obstacles.Empty()) {
        // Only the boxes that the rays' common bounds reach can stop them.
        constexpr double kMargin = 1e-6;
        double lo[3] = {p.x, p.y, p.z};
        double hi[3] = {p.x, p.y, p.z};
        const double ea = (n1 - 1) * dl, eb = (n2 - 1) * dw;
        for (const CVector& c : {at(0, 0), at(ea, 0), at(0, eb), at(ea, eb)}) {
            const double v[3] = {c.x, c.y, c.z};
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], v[k]);
                hi[k] = std::max(hi[k], v[k]);
            }
        }
        for (int k = 0; k < 3; ++k) {
            lo[k] -= kMargin;
            hi[k] += kMargin;
        }
        obstacles.BoxesNear(lo, hi, g.SurfaceNumber, near);
    }
    const double perPart = 1.0 / static_cast<double>(n1 * n2);
    for (long a = 1; a <= n1; ++a) {
        for (long b = 1; b <= n2; ++b) {
            const CVector r = at((a - 1) * dl, (b - 1) * dw);
            const CVector ray{p.x - r.x, p.y - r.y, p.z - r.z};
            const double squared = Dot(ray, ray);
            if (squared <= 1e-10) continue;  // |r| <= 0.00001
            const double facing = Dot(src.normal, ray);
            // The target behind or in the plane of the source.
            if (testEachRay && facing < 0.0001) continue;
            double t = 1;
            if (!near.empty() && obstacles.IsPathObstructedAmong(near, r, p, t, 1) != 0 && t <= 0.00001) continue;
            onRay(Ray{ray, squared, facing, perPart, t});
        }
    }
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
            dirs.push_back(
                model::UnitVector({std::cos(azimuth), std::sin(azimuth), std::tan(model::DegToRad(elevation))}));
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
    double inverseNormalLength;
    std::vector<double> inverseViewLengths;
    double surfaceFactor;  // the room-surface maintenance factor
    double delPom;
};

// What one point receives, summed apart from its record: neighbouring
// records are written by other threads, and the sums are added to the
// record once, at the end.
struct PointLight {
    double evXPlus = 0, evXMinus = 0, evYPlus = 0, evYMinus = 0, ehZPlus = 0, eh = 0;
    double ecyl = 0, enPlus = 0, enMinus = 0, ecamera = 0, spherical = 0, reflectedDirections = 0;
    double sum1 = 0, sum2 = 0;
    std::vector<double> byDirection;
};

// inverse: 1 / |r|; inverseCamera: 1 / |toCamera| (0 for none).
void AddDirectional(const TargetInfo& ti, const Ray& ray, double inverse, double c1, double c2, double cn,
                    const CVector& toCamera, double inverseCamera, PointLight& l) {
    const CVector& r = ray.r;
    const double cx = std::fabs(r.x) * inverse;
    const double cy = std::fabs(r.y) * inverse;
    const double cz = std::fabs(r.z) * inverse;
    (r.x >= 0 ? l.evXPlus : l.evXMinus) += c1 * cx;
    (r.y >= 0 ? l.evYPlus : l.evYMinus) += c1 * cy;
    (r.z >= 0 ? l.ehZPlus : l.eh) += c1 * cz;
    l.ecyl += c1 * std::sqrt(cx * cx + cy * cy) * kInvPi;
    (Dot(ti.normal, r) >= 0 ? l.enPlus : l.enMinus) += c1 * cn;
    const double towardsCamera = Dot(toCamera, r);
    if (towardsCamera < 0) l.ecamera += c1 * (-towardsCamera * inverseCamera * inverse);
    l.spherical += c1;
    if (c2 > 0) {
        for (std::size_t v = 0; v < ti.views.size(); ++v) {
            const double along = Dot(ti.views[v], r);
            if (along < 0) {
                const double e = -along * ti.inverseViewLengths[v] * inverse * c2;
                l.byDirection[v] += e;
                l.reflectedDirections += e;
            }
        }
    }
}

void StorePointLight(const TargetInfo& ti, PointLight& l, model::CPointCalc& pt) {
    if (ti.directional) {
        pt.EvXPlus += l.evXPlus;
        pt.EvXMinus += l.evXMinus;
        pt.EvYPlus += l.evYPlus;
        pt.EvYMinus += l.evYMinus;
        pt.EhZPlus += l.ehZPlus;
        pt.Eh += l.eh;
        pt.Ecyl += l.ecyl;
        pt.EnPlus += l.enPlus;
        pt.EnMinus += l.enMinus;
        pt.Ecamera += l.ecamera;
        pt.EvReflectedDirections += l.reflectedDirections;
        pt.EvByDirection = std::move(l.byDirection);
        pt.Esph += 0.25 * l.spherical;
    }
    if (l.sum1 > 0) pt.EnReflected = l.sum1;
    if (l.sum2 > 0) pt.EnReflectedInitial = l.sum2;
}

// The reflected light at one point; false when the run is being stopped
// (the point then keeps what it had).
bool ReflectedAtPoint(const TargetInfo& ti, const std::vector<Source>& sources, const ObstacleScene& obstacles,
                      const std::atomic<bool>& stop, const CVector& p, model::CPointCalc& pt) {
    PointLight l;
    if (ti.directional) l.byDirection.assign(ti.views.size(), 0.0);
    const CVector toCamera = model::VectorDifference(ti.camera, p);
    const double inverseCamera = InverseOrZero(model::VectorLength(toCamera));
    std::vector<ObstacleScene::Block> near;
    for (const Source& src : sources) {
        const model::CWorkSystem& g = *src.grid;
        for (int m = 0; m < g.Count1; ++m) {
            for (int n = 0; n < g.Count2; ++n) {
                const std::size_t k =
                    static_cast<std::size_t>(m) * static_cast<std::size_t>(g.Count2) + static_cast<std::size_t>(n);
                if (k >= src.maintained.size()) continue;
                const double emitM = src.maintained[k];
                const double emitI = src.initial[k];
                // An element that emits nothing adds nothing: skipping it
                // changes no sum.
                if (emitM == 0 && emitI == 0) continue;
                if (stop.load(std::memory_order_relaxed)) return false;
                ForEachRay(src, m, n, p, ti.delPom, obstacles, near, [&](const Ray& ray) {
                    const double inverse = 1 / std::sqrt(ray.squared);
                    // cos(theta) / |r|^2 / parts
                    const double spread = ray.facing * inverse * inverse * inverse * ray.perPart;
                    const double c1 = emitM * spread * ti.surfaceFactor * ray.transmittance;
                    const double c2 = emitI * spread * ray.transmittance;
                    const double cn = std::fabs(Dot(ti.normal, ray.r)) * ti.inverseNormalLength * inverse;
                    if (ti.directional) AddDirectional(ti, ray, inverse, c1, c2, cn, toCamera, inverseCamera, l);
                    l.sum1 += cn * c1;
                    l.sum2 += cn * c2;
                });
            }
        }
    }
    StorePointLight(ti, l, pt);
    return true;
}

TargetInfo MakeTargetInfo(const model::CRoom& room, const model::CWorkSystem& target) {
    TargetInfo ti;
    ti.normal = GridNormal(target);
    ti.inverseNormalLength = InverseOrZero(model::VectorLength(ti.normal));
    ti.camera = target.CameraPoint;
    ti.directional = target.NormalFromEdges == 1;
    if (ti.directional) ti.views = ViewDirections(target);
    for (const CVector& w : ti.views) ti.inverseViewLengths.push_back(InverseOrZero(model::VectorLength(w)));
    ti.surfaceFactor = room.RoomSurfaceMaintenanceFactor;
    ti.delPom = room.DelPom;
    return ti;
}

}  // namespace

StepResult CalcReflectedComponent(const model::CRoom& room, model::CWorkSystem& target, int mode,
                                  const GridStepContext& context) {
    if (target.Excluded == 1) return StepResult::Done;
    const TargetInfo ti = MakeTargetInfo(room, target);
    const std::vector<Source> sources = CollectSources(room, target, mode, true);
    const int count = GridPointCount(target);
    const std::atomic<bool>& stop = context.pool->StopFlag();
    const std::function<bool(int)> body = [&](int k) {
        // A point left because of a stop is no failure.
        ReflectedAtPoint(ti, sources, *context.obstacles, stop,
                         GridPoint(target, k / target.Count2, k % target.Count2),
                         target.Points[static_cast<std::size_t>(k)]);
        return true;
    };
    const StepResult result = context.pool->Run(count, body, context.poll);
    if (!ti.views.empty() && count > 0) target.ViewDirection = ti.views.back();
    return result;
}

// ------------------------------------------------------------ transfer

namespace {

// A surface whose rows a pass uses, with what its rays need: its sources
// as indices into the one list of the mode's surfaces (a list of sources
// per target would take surfaces squared times a source's size: 900 MB
// for the faces of 20 x 20 obstacle boxes).
struct TransferTarget {
    std::size_t surface;
    std::size_t firstRow;  // in the run over the rows of every target
    TargetInfo info;
    std::vector<std::uint32_t> sources;
};

bool TakesTransfer(const model::CWorkSystem& t) {
    return t.Reflected != 0 && t.Excluded != 1 && t.NormalFromEdges == 0;
}

}  // namespace

StepResult SurfaceTransfer::Build(const model::CRoom& room, int mode, const GridStepContext& context,
                                  std::size_t budgetBytes) {
    built_ = false;
    offset_.clear();
    surfaceRows_.clear();
    slots_.clear();
    columns_ = PageBuffer();
    factors_ = PageBuffer();
    if (mode < 0 || static_cast<std::size_t>(mode) >= room.Modes.size()) return StepResult::Done;
    const auto& surfaces = room.Modes[static_cast<std::size_t>(mode)].Surfaces;
    std::size_t elements = 0;
    for (const model::CWorkSystem& s : surfaces) {
        offset_.push_back(elements);
        elements += static_cast<std::size_t>(GridPointCount(s));
    }
    if (elements > std::numeric_limits<std::uint32_t>::max()) return StepResult::Done;
    // The slots: every point with every element of its sources, as many
    // rows as the budget holds. The rows that do not fit compute their rays
    // in each pass, so that a room just past the budget costs just a little
    // more than one within it.
    std::vector<TransferTarget> targets;
    std::size_t capacity = 0;
    double bytes = 0;
    constexpr double kPairBytes = sizeof(std::uint32_t) + sizeof(double);
    for (std::size_t ti = 0; ti < surfaces.size(); ++ti) {
        const model::CWorkSystem& target = surfaces[ti];
        surfaceRows_.emplace_back();
        if (!TakesTransfer(target)) continue;
        std::size_t pairs = 0;
        for (const model::CWorkSystem& s : surfaces) {
            if (LightsTarget(s, target)) pairs += static_cast<std::size_t>(GridPointCount(s));
        }
        const double rowBytes = static_cast<double>(pairs) * kPairBytes + static_cast<double>(sizeof(Slot));
        const double rowsLeft = std::floor((static_cast<double>(budgetBytes) - bytes) / rowBytes);
        const int fit = static_cast<int>(std::clamp(rowsLeft, 0.0, static_cast<double>(GridPointCount(target))));
        if (fit == 0 || slots_.size() + static_cast<std::size_t>(fit) >
                            static_cast<std::size_t>(std::numeric_limits<int>::max())) {
            continue;
        }
        targets.push_back({ti, slots_.size(), MakeTargetInfo(room, target), {}});
        surfaceRows_.back() = {slots_.size(), fit};
        for (int k = 0; k < fit; ++k) {
            slots_.push_back({capacity, 0});
            capacity += pairs;
        }
        bytes += fit * rowBytes + static_cast<double>(surfaces.size() * sizeof(std::uint32_t));
    }
    if (slots_.empty()) {
        surfaceRows_.clear();
        return StepResult::Done;
    }
    // The sources in the order CollectSources gives them to each target.
    std::vector<Source> all;
    all.reserve(surfaces.size());
    for (std::size_t i = 0; i < surfaces.size(); ++i) all.push_back(PrepareSource(surfaces[i], static_cast<int>(i)));
    for (TransferTarget& tt : targets) {
        for (std::size_t i = 0; i < surfaces.size(); ++i)
            if (LightsTarget(surfaces[i], surfaces[tt.surface])) tt.sources.push_back(static_cast<std::uint32_t>(i));
    }
    columns_ = PageBuffer(capacity * sizeof(std::uint32_t));
    factors_ = PageBuffer(capacity * sizeof(double));
    if (capacity > 0 && (columns_.Data() == nullptr || factors_.Data() == nullptr)) {
        surfaceRows_.clear();
        slots_.clear();
        return StepResult::Done;
    }

    // The rows of all targets in one run: the threads share out every row
    // of the mode, so no thread waits at the end of a small surface.
    const std::atomic<bool>& stop = context.pool->StopFlag();
    const std::function<bool(int)> body = [&](int row) {
        const auto holder =
            std::upper_bound(targets.begin(), targets.end(), static_cast<std::size_t>(row),
                             [](std::size_t r, const TransferTarget& t) { return r < t.firstRow; }) -
            1;
        const TransferTarget& tt = *holder;
        const model::CWorkSystem& target = surfaces[tt.surface];
        const int k = row - static_cast<int>(tt.firstRow);
        const CVector p = GridPoint(target, k / target.Count2, k % target.Count2);
        Slot& slot = slots_[static_cast<std::size_t>(row)];
        std::uint32_t* column = static_cast<std::uint32_t*>(columns_.Data()) + slot.start;
        double* factors = static_cast<double*>(factors_.Data()) + slot.start;
        std::uint32_t length = 0;
        thread_local std::vector<ObstacleScene::Block> near;
        for (const std::uint32_t source : tt.sources) {
            const Source& src = all[source];
            const model::CWorkSystem& g = *src.grid;
            const std::size_t first = offset_[static_cast<std::size_t>(src.index)];
            if (stop.load(std::memory_order_relaxed)) return true;
            const int held = GridPointCount(g);
            for (int m = 0; m < g.Count1; ++m) {
                for (int n = 0; n < g.Count2 && m * g.Count2 + n < held; ++n) {
                    double factor = 0;
                    // |cos| at the point x cos(theta) / |r|^2 / parts x transmittance:
                    // the cosines' two |r| and the spread's |r|^2 make |r|^4.
                    ForEachRay(src, m, n, p, tt.info.delPom, *context.obstacles, near, [&](const Ray& ray) {
                        factor += std::fabs(Dot(tt.info.normal, ray.r)) * ray.facing * ray.transmittance *
                                  tt.info.inverseNormalLength * ray.perPart / (ray.squared * ray.squared);
                    });
                    if (factor != 0) {
                        column[length] = static_cast<std::uint32_t>(
                            first + static_cast<std::size_t>(m) * static_cast<std::size_t>(g.Count2) +
                            static_cast<std::size_t>(n));
                        factors[length] = factor;
                        ++length;
                    }
                }
            }
        }
        slot.length = length;
        return true;
    };
    const StepResult result = context.pool->Run(static_cast<int>(slots_.size()), body, context.poll);
    if (result != StepResult::Done || stop.load()) {
        surfaceRows_.clear();
        slots_.clear();
        columns_ = PageBuffer();
        factors_ = PageBuffer();
        return result == StepResult::Done ? StepResult::Stopped : result;
    }
    built_ = true;
    return StepResult::Done;
}

StepResult SurfaceTransfer::Pass(const model::CRoom& room, int mode, int index, model::CWorkSystem& target,
                                 const GridStepContext& context) const {
    const SurfaceRows rows = built_ && index >= 0 && static_cast<std::size_t>(index) < surfaceRows_.size()
                                 ? surfaceRows_[static_cast<std::size_t>(index)]
                                 : SurfaceRows{};
    if (rows.count < 0) return CalcReflectedComponent(room, target, mode, context);
    // The emission of every element as the surfaces stand now: those
    // computed earlier in this pass already hold their new values.
    const auto& surfaces = room.Modes[static_cast<std::size_t>(mode)].Surfaces;
    std::vector<double> maintained, initial;
    std::vector<double> m, i;
    for (std::size_t s = 0; s < surfaces.size(); ++s) {
        Emission(surfaces[s], m, i);
        maintained.insert(maintained.end(), m.begin(), m.end());
        initial.insert(initial.end(), i.begin(), i.end());
        // A point array shorter than its counts: the missing elements emit nothing.
        const std::size_t end = s + 1 < offset_.size() ? offset_[s + 1] : maintained.size();
        maintained.resize(end, 0.0);
        initial.resize(end, 0.0);
    }
    const double surfaceFactor = room.RoomSurfaceMaintenanceFactor;
    const int count = GridPointCount(target);
    // The points past the rows the budget held compute their rays.
    const bool someRays = rows.count < count;
    const TargetInfo ti = someRays ? MakeTargetInfo(room, target) : TargetInfo{};
    const std::vector<Source> sources = someRays ? CollectSources(room, target, mode, true) : std::vector<Source>{};
    const std::atomic<bool>& stop = context.pool->StopFlag();
    const std::function<bool(int)> body = [&](int k) {
        if (k >= rows.count) {
            ReflectedAtPoint(ti, sources, *context.obstacles, stop, GridPoint(target, k / target.Count2, k % target.Count2),
                             target.Points[static_cast<std::size_t>(k)]);
            return true;
        }
        double sum1 = 0;
        double sum2 = 0;
        const Slot& slot = slots_[rows.first + static_cast<std::size_t>(k)];
        const std::uint32_t* column = Columns() + slot.start;
        const double* factor = Factors() + slot.start;
        for (std::uint32_t e = 0; e < slot.length; ++e) {
            sum1 += maintained[column[e]] * surfaceFactor * factor[e];
            sum2 += initial[column[e]] * factor[e];
        }
        model::CPointCalc& pt = target.Points[static_cast<std::size_t>(k)];
        if (sum1 > 0) pt.EnReflected = sum1;
        if (sum2 > 0) pt.EnReflectedInitial = sum2;
        return true;
    };
    return context.pool->Run(count, body, context.poll);
}

}  // namespace orvia::calc
