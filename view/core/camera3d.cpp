/*
 * Places the camera for a standard view and carries world points through to window pixels.
 * ResetCamera derives Eye and Target from the scene box, ModelviewMatrix turns them into a look-at
 * matrix, and ProjectToWindow combines such a matrix with a projection. ResetCamera and
 * ModelviewMatrix both choose by ViewCode, so it must be set before either runs.
 */
#include "view/core/camera3d.h"

#include <cmath>

#include "model/geometry.h"

namespace orvia::view {

using model::CVector;

namespace {

// The range test relies on the six view codes being consecutive.
bool IsStandardView(int code) { return code >= kViewFloor && code <= kViewWall4; }

// Closer than this the eye has no direction to look in (metres).
constexpr double kSameEyeAndTarget = 1e-9;

}  // namespace

Matrix4 IdentityMatrix() {
    Matrix4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0;
    return r;
}

// Applied to a column vector, the product performs b first and then a, so the projection goes on
// the left.
Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, c);
            r.m[static_cast<std::size_t>(c * 4 + row)] = s;
        }
    }
    return r;
}

Matrix4 LookAtMatrix(const CVector& eye, const CVector& target, const CVector& up) {
    const CVector f = model::UnitVector(model::VectorDifference(target, eye));
    // The eye must differ from the target and up must not be parallel to f, or there is no
    // sideways direction to compute.
    const CVector s = model::UnitVector(model::CrossProduct(f, up));
    const CVector u = model::CrossProduct(s, f);
    Matrix4 r = IdentityMatrix();
    r.m[0] = s.x, r.m[4] = s.y, r.m[8] = s.z;
    r.m[1] = u.x, r.m[5] = u.y, r.m[9] = u.z;
    r.m[2] = -f.x, r.m[6] = -f.y, r.m[10] = -f.z;
    // These move the eye to the origin. The third has no minus sign because the matrix's z axis is
    // -f.
    r.m[12] = -model::DotProduct(s, eye);
    r.m[13] = -model::DotProduct(u, eye);
    r.m[14] = model::DotProduct(f, eye);
    return r;
}

Matrix4 PerspectiveMatrix(double fovyDegrees, double aspect, double zNear, double zFar) {
    // Half the angle in radians: 60 degrees gives 1 / tan(30 degrees), about 1.732.
    const double f = 1.0 / std::tan(fovyDegrees * M_PI / 360.0);
    Matrix4 r;
    r.m[0] = f / aspect;
    r.m[5] = f;
    r.m[10] = (zFar + zNear) / (zNear - zFar);
    // Makes the resulting w equal to -z, the depth in front of the eye, which ProjectToWindow
    // tests and divides by.
    r.m[11] = -1.0;
    r.m[14] = 2.0 * zFar * zNear / (zNear - zFar);
    return r;
}

double AspectRatio(int cx, int cy) { return cy == 0 ? static_cast<double>(cx) : static_cast<double>(cx) / cy; }

Matrix4 ProjectionMatrix(double aspect) {
    return PerspectiveMatrix(kFieldOfViewDegrees, aspect, kNearPlane, kFarPlane);
}

CVector CameraUp(int viewCode) {
    // These two views look along z, so an up vector along z would make the cross product in
    // LookAtMatrix zero.
    if (viewCode == kViewFloor || viewCode == kViewCeiling) return {0, 1, 0};
    if (IsStandardView(viewCode)) return {0, 0, 1};
    return {};
}

void ResetCamera(model::CViewSettings& s, const SceneBox& box, const CVector& o) {
    const CVector m{box.min.x + o.x, box.min.y + o.y, box.min.z + o.z};
    const CVector M{box.max.x + o.x, box.max.y + o.y, box.max.z + o.z};
    const CVector c{(m.x + M.x) / 2, (m.y + M.y) / 2, (m.z + M.z) / 2};
    const double ex = M.x - m.x, ey = M.y - m.y, ez = M.z - m.z;
    // The eye stands outside the box by half the sum of the two extents across the view, plus d.
    // For the floor view of a 6 x 4 x 3 box with its minimum at zero and Perspective 10, d is 1
    // and the eye's z is 3 + 5 + 1 = 9.
    const double d = s.Perspective * 0.1;
    switch (s.ViewCode) {
    case kViewFloor:
        s.Eye = {c.x, c.y, M.z + (ex + ey) / 2 + d}, s.Target = {c.x, c.y, m.z};
        break;
    case kViewCeiling:
        s.Eye = {c.x, c.y, m.z - ((ex + ey) / 2 + d)}, s.Target = {c.x, c.y, M.z};
        break;
    case kViewWall1:
        s.Eye = {c.x, M.y + (ex + ez) / 2 + d, c.z}, s.Target = {c.x, m.y, c.z};
        break;
    case kViewWall2:
        s.Eye = {m.x - ((ey + ez) / 2 + d), c.y, c.z}, s.Target = {M.x, c.y, c.z};
        break;
    case kViewWall3:
        s.Eye = {c.x, m.y - ((ex + ez) / 2 + d), c.z}, s.Target = {c.x, M.y, c.z};
        break;
    case kViewWall4:
        s.Eye = {M.x + (ey + ez) / 2 + d, c.y, c.z}, s.Target = {m.x, c.y, c.z};
        break;
    default:
        break;
    }
}

bool CameraLooksNowhere(const model::CViewSettings& s) {
    return model::VectorLength(model::VectorDifference(s.Eye, s.Target)) < kSameEyeAndTarget;
}

Matrix4 ModelviewMatrix(const model::CViewSettings& s) {
    if (!IsStandardView(s.ViewCode)) return IdentityMatrix();
    return LookAtMatrix(s.Eye, s.Target, CameraUp(s.ViewCode));
}

int WheelAccumulator::Add(int delta) {
    // Three deltas of 50 return 0, 0 and 1, leaving 30 pending.
    pending_ += delta;
    const int notches = pending_ / 120;  // truncates towards zero: partial notches keep their sign
    pending_ -= notches * 120;
    return notches;
}

CVector SceneCentre(const SceneBox& box, const CVector& o) {
    return {(box.min.x + box.max.x) / 2 + o.x, (box.min.y + box.max.y) / 2 + o.y, (box.min.z + box.max.z) / 2 + o.z};
}

std::optional<std::array<double, 2>> ProjectToWindow(const Matrix4& projection, const Matrix4& modelview,
                                                     const CVector& p, int w, int h) {
    const Matrix4 t = Multiply(projection, modelview);
    const double x = t(0, 0) * p.x + t(0, 1) * p.y + t(0, 2) * p.z + t(0, 3);
    const double y = t(1, 0) * p.x + t(1, 1) * p.y + t(1, 2) * p.z + t(1, 3);
    const double wc = t(3, 0) * p.x + t(3, 1) * p.y + t(3, 2) * p.z + t(3, 3);
    if (wc <= 0) return std::nullopt;
    const double nx = x / wc, ny = y / wc;
    // Maps -1..1 to the window with y flipped: in 800 x 600, (0.5, 0.5) becomes (600, 150). Points
    // outside the window are still returned.
    return std::array<double, 2>{(nx + 1) / 2 * w, (1 - ny) / 2 * h};
}

}  // namespace orvia::view
