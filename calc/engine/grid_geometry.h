#pragma once
// Geometry of a calculation grid and of a luminaire's photometric frame,
// shared by the direct component, the inter-reflection and the zonal flux.
#include "model/geometry.h"
#include "model/work_system.h"

namespace orvia::calc {

inline constexpr double kInvPi = 0.3183099524062959;  // 1 / 3.141592

// Plane normal of a grid: from the edges (never pointing down) when
// NormalFromEdges is 1, else the given Normal made unit. May be the zero
// vector for a degenerate grid; callers then take no normal component.
model::CVector GridNormal(const model::CWorkSystem& grid);

// Position of point (i, j).
inline model::CVector GridPoint(const model::CWorkSystem& grid, int i, int j) {
    return {grid.Origin.x + i * grid.Edge1.x + j * grid.Edge2.x, grid.Origin.y + i * grid.Edge1.y + j * grid.Edge2.y,
            grid.Origin.z + i * grid.Edge1.z + j * grid.Edge2.z};
}

// Points that the grid really holds: Count1 x Count2, or fewer when the
// point array is shorter.
int GridPointCount(const model::CWorkSystem& grid);

// The unit axes of a luminaire: C0 axis, optical axis, C90 axis.
struct PhotometricFrame {
    model::CVector u0, uo, u90;
};
PhotometricFrame MakePhotometricFrame(const model::CVector& c0Axis, const model::CVector& opticalAxis);

// C and gamma angles (degrees) of a ray leaving the luminaire along d.
inline void RayAngles(const PhotometricFrame& f, const model::CVector& d, double& c, double& gamma) {
    gamma = model::VectorAngle(d, f.uo);
    const model::CVector k = model::CrossProduct(d, f.uo);
    c = model::VectorAngle(f.u90, k);
    if (model::DotProduct(model::CrossProduct(f.u90, k), f.uo) > 0) c = 360 - c;
}

// |a . b| / (|a| |b|), 0 when a is the zero vector.
inline double AbsCos(const model::CVector& a, double lengthA, const model::CVector& b, double lengthB) {
    if (lengthA == 0 || lengthB == 0) return 0;
    const double dot = a.x * b.x + a.y * b.y + a.z * b.z;
    return (dot < 0 ? -dot : dot) / lengthA / lengthB;
}

}  // namespace orvia::calc
