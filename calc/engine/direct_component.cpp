#include "calc/engine/direct_component.h"

#include <cmath>
#include <vector>

#include "calc/engine/grid_geometry.h"

namespace orvia::calc {

using model::CVector;

namespace {

// One switched-on luminaire of the mode, with what its rays need.
struct LightSource {
    CVector position;
    PhotometricFrame frame;
    const luminaires::CLuminaire* luminaire;
    double factor;  // dimming factor of the mode
    double length, width;
    double flux, uncertainty, maintenance;
};

std::vector<LightSource> CollectSources(const model::CRoom& room, int mode, const PhotometryTable& photometry) {
    std::vector<LightSource> sources;
    for (std::size_t s = 0; s < room.LampSystems.size() && s < photometry.size(); ++s) {
        const model::CLampSystem& system = room.LampSystems[s];
        const SystemPhotometry& ph = photometry[s];
        if (system.Excluded == 1 || ph.luminaire == nullptr) continue;
        const double length = ph.luminaire->LumLength;
        // A round luminaire has no width of its own: it is split as a square.
        const double width = ph.luminaire->LumWidth < 0.00001 ? length : ph.luminaire->LumWidth;
        for (const model::COneLampSystem& one : system.Luminaires) {
            // A luminaire without a factor for this mode is taken at full output.
            const double f = static_cast<std::size_t>(mode) < one.ModeFactors.size()
                                 ? one.ModeFactors[static_cast<std::size_t>(mode)]
                                 : 1.0;
            if (!(f > 0.001) || one.Off == 1) continue;
            sources.push_back({one.Position, MakePhotometricFrame(one.C0Axis, one.OpticalAxis), ph.luminaire, f, length, width,
                               ph.flux, system.UncertaintyFactor, system.MaintenanceFactor});
        }
    }
    return sources;
}

struct PointSums {
    double maintained = 0;
    double initial = 0;
};

// Adds one ray of illuminance e (on a plane normal to it) arriving along d.
inline void AddRay(model::CPointCalc& pt, double e, double eInitial, const CVector& d, double dLength,
                   const CVector& normal, double normalLength, const CVector& toCamera, double cameraLength,
                   PointSums& sums) {
    const double cx = (d.x < 0 ? -d.x : d.x) / dLength;
    const double cy = (d.y < 0 ? -d.y : d.y) / dLength;
    const double cz = (d.z < 0 ? -d.z : d.z) / dLength;
    (d.x >= 0 ? pt.EvXPlus : pt.EvXMinus) += e * cx;
    (d.y >= 0 ? pt.EvYPlus : pt.EvYMinus) += e * cy;
    (d.z >= 0 ? pt.EhZPlus : pt.Eh) += e * cz;
    // Mean vertical illuminance around the point: a small vertical cylinder
    // receives E sin(eps) / pi of a ray at eps from the vertical.
    pt.Ecyl += e * std::sqrt(cx * cx + cy * cy) * kInvPi;
    pt.Esph += e;
    const double cn = AbsCos(normal, normalLength, d, dLength);
    const double nd = normal.x * d.x + normal.y * d.y + normal.z * d.z;
    (nd >= 0 ? pt.EnPlus : pt.EnMinus) += e * cn;
    const double vd = toCamera.x * d.x + toCamera.y * d.y + toCamera.z * d.z;
    if (vd < 0) pt.Ecamera += e * AbsCos(toCamera, cameraLength, d, dLength);
    sums.maintained += e * cn;
    sums.initial += eInitial * cn;
}

// The direct light of every source at one point. False when a luminaire
// cannot be subdivided.
bool DirectAtPoint(const model::CRoom& room, const std::vector<LightSource>& sources, const ObstacleScene& obstacles,
                   const CVector& p, const CVector& normal, const CVector& camera, model::CPointCalc& pt) {
    const double normalLength = model::VectorLength(normal);
    const CVector toCamera = model::VectorDifference(camera, p);
    const double cameraLength = model::VectorLength(toCamera);
    const double delPom = room.DelPom;
    PointSums sums;
    for (const LightSource& src : sources) {
        const double d = model::PointDistance(src.position, p);
        if (!(d > 0.04)) continue;
        const double qL = src.length / d * delPom;
        const double qW = src.width / d * delPom;
        // (long)q + 1 parts; fewer than one part is a broken luminaire.
        if (qL <= -1 || qW <= -1) return false;
        // More than 100 parts: the point is too close, the luminaire is left out.
        if (!(qL < 100) || !(qW < 100)) continue;
        const long nl = static_cast<long>(qL) + 1;
        const long nw = static_cast<long>(qW) + 1;
        const double dl = src.length / nl;
        const double dw = src.width / nw;
        const PhotometricFrame& f = src.frame;
        const CVector first = model::VectorDifference(
            model::VectorDifference(src.position, model::VectorScale(0.5 * (nw - 1) * dw, f.u0)),
            model::VectorScale(0.5 * (nl - 1) * dl, f.u90));
        const double parts = static_cast<double>(nl * nw);
        for (long m = 1; m <= nl; ++m) {
            for (long n = 1; n <= nw; ++n) {
                const double a = (n - 1) * dw;
                const double b = (m - 1) * dl;
                const CVector q{first.x + a * f.u0.x + b * f.u90.x, first.y + a * f.u0.y + b * f.u90.y,
                                first.z + a * f.u0.z + b * f.u90.z};
                const double dq = model::PointDistance(q, p);
                if (!(dq > 0.04)) continue;
                double t = 1;
                if (!obstacles.Empty() && obstacles.IsPathObstructed(q, p, t, 1, -1) != 0 && t <= 0.00001) continue;
                const CVector ray = model::VectorDifference(p, q);
                double c = 0;
                double gamma = 0;
                RayAngles(f, ray, c, gamma);
                const double intensity = src.luminaire->GetIntensity(c, gamma);
                const double base = intensity * src.factor * 0.001 / (dq * dq) / parts * src.uncertainty * t * src.flux;
                // The initial value is summed on its own, so that it stays
                // right when the maintenance factor is 0.
                AddRay(pt, base * src.maintenance, base, ray, model::VectorLength(ray), normal, normalLength,
                       toCamera, cameraLength, sums);
            }
        }
    }
    if (sums.maintained > 0) pt.EnDirect = sums.maintained;
    if (sums.initial > 0) pt.EnDirectInitial = sums.initial;
    pt.Esph *= 0.25;
    return true;
}

}  // namespace

void ClearGridResults(model::CWorkSystem& grid) {
    for (model::CPointCalc& p : grid.Points) {
        p.EvXPlus = p.EvXMinus = p.EvYPlus = p.EvYMinus = 0;
        p.EhZPlus = p.Eh = p.Ecyl = p.Esph = 0;
        p.EnPlus = p.EnMinus = p.Ecamera = 0;
        p.EnDirect = p.EnDirectInitial = 0;
        p.EnReflected = p.EnReflectedInitial = 0;
        p.RoadLuminance = p.UGR = p.EvReflectedDirections = 0;
    }
}

StepResult CalcDirectComponent(const model::CRoom& room, model::CWorkSystem& grid, int mode,
                               const GridStepContext& context) {
    if (grid.Excluded == 1) return StepResult::Done;
    const CVector normal = GridNormal(grid);
    const std::vector<LightSource> sources = CollectSources(room, mode, *context.photometry);
    const int count = GridPointCount(grid);
    const std::function<bool(int)> body = [&](int k) {
        const int i = k / grid.Count2;
        const int j = k % grid.Count2;
        return DirectAtPoint(room, sources, *context.obstacles, GridPoint(grid, i, j), normal, grid.CameraPoint,
                             grid.Points[static_cast<std::size_t>(k)]);
    };
    return context.pool->Run(count, body, context.poll);
}

}  // namespace orvia::calc
