/*
 * Maps room points in metres to integer drawing units for one of six axis-aligned views, and maps
 * drawing positions back to the room. UpdateSceneBounds yields the box, SetupViewport fits it into
 * a window or onto a page, and a Projection holds both results with the view code. ToPlane chooses
 * the axes for the forward direction and ScreenToRoom spells out the inverse of each of its cases,
 * so the two must change together. With perspective on, both directions use DepthPull with the
 * same extents and depth to move points towards the vanishing point.
 */
#include "view/core/projection.h"

#include <algorithm>
#include <cmath>

namespace orvia::view {
namespace {

void Widen(SceneBox& b, const CVector& p) {
    b.min.x = std::min(b.min.x, p.x);
    b.min.y = std::min(b.min.y, p.y);
    b.min.z = std::min(b.min.z, p.z);
    b.max.x = std::max(b.max.x, p.x);
    b.max.y = std::max(b.max.y, p.y);
    b.max.z = std::max(b.max.z, p.z);
}

CVector Add(const CVector& a, const CVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
CVector Mul(double s, const CVector& a) { return {s * a.x, s * a.y, s * a.z}; }

// The horizontal and vertical extents of the box in a view.
void PlaneExtents(int viewCode, const SceneBox& box, double& H, double& V) {
    const double dx = box.max.x - box.min.x;
    const double dy = box.max.y - box.min.y;
    const double dz = box.max.z - box.min.z;
    switch (viewCode) {
        // These pairs must agree with the H and V that ToPlane returns: SetupViewport sizes the
        // drawing by the one and ProjectPoint divides by the other.
        case kViewWall1: case kViewWall3: H = dx; V = dz; return;
        case kViewWall2: case kViewWall4: H = dy; V = dz; return;
        default: H = dx; V = dy; return;
    }
}

// Pull factor of the depth perspective: 0 at depth 0, approaching 1 far
// away. A box without extent in the view's plane gets no pull.
double DepthPull(double extentSum, double depth) {
    // With extents summing to 10, a depth of 10 gives 1 - 100/400 = 0.75. A depth slightly in
    // front of the box gives a negative pull, which pushes the point away from the vanishing
    // point. The result stays below 1, so ScreenToRoom can divide by 1 minus it.
    const double d = depth + extentSum;
    if (extentSum <= 0 || d <= 0) return 0;
    return 1 - extentSum * extentSum / (d * d);
}

// The smaller of the two scale candidates; an extent of 0 gives none, and a
// negative available size gives 0 rather than a mirrored drawing.
double FitScale(double availW, double H, double availH, double V) {
    // -1 stands for "no candidate yet". A 10 by 3 box in 1000 by 600 units gives 100 and 200, so
    // 100 is used; if both extents are 0, the -1 survives and ends as a scale of 0.
    double s = -1;
    if (H > 1e-12) s = availW / H;
    if (V > 1e-12) s = s < 0 ? availH / V : std::min(s, availH / V);
    return std::max(s, 0.0);
}

}  // namespace

bool IsViewCode(int code) { return code >= kViewFloor && code <= kViewWall4; }

int RoundHalfUp(double a) { return static_cast<int>(a + 0.5); }

// The factor is truncated before the multiplication, so 40 at a factor of 1.9 stays 40, and a
// factor between 0 and 1 gives 0.
int ScaleLength(int n, double unitFactor) { return n * static_cast<int>(unitFactor); }

SceneBox UpdateSceneBounds(const model::CRoom* room) {
    SceneBox b;
    if (room == nullptr) return b;
    b.max = {room->Length, room->Width, room->Height};
    for (const model::CXSystem& xs : room->XSystems) {
        if (xs.Excluded == 1) continue;
        for (int j = 0; j < xs.Count1; ++j) {
            for (int k = 0; k < xs.Count2; ++k) {
                const CVector p = Add(xs.Origin, Add(Mul(j, xs.Spacing1), Mul(k, xs.Spacing2)));
                // The three bits of c choose which edge vectors are added: c = 5 is the corner at
                // length plus height. All eight are visited because the vectors may point in any
                // direction, so no single corner is known to be the extreme one.
                for (int c = 0; c < 8; ++c) {
                    CVector q = p;
                    if (c & 1) q = Add(q, xs.LengthVector);
                    if (c & 2) q = Add(q, xs.WidthVector);
                    if (c & 4) q = Add(q, xs.HeightVector);
                    Widen(b, q);
                }
            }
        }
    }
    for (const model::CLampSystem& ls : room->LampSystems) {
        for (const model::COneLampSystem& l : ls.Luminaires) {
            const CVector& p = l.Position;
            Widen(b, p);
            Widen(b, {p.x - 0.5, p.y - 0.5, p.z - 0.5});
            Widen(b, {p.x + 0.5, p.y + 0.5, p.z + 0.5});
        }
    }
    return b;
}

// For a box from 0 to (4, 3, 2.5), kViewWall1 turns the point (1, 0.5, 2) into h = 3 of 4, v = 2
// of 2.5 and depth 2.5. Here h is mirrored because the viewer looks from the far y side. An
// unknown code gives zeros, which ProjectPoint places at the left edge and first vertical.
PlaneCoords ToPlane(int viewCode, const SceneBox& box, double x, double y, double z) {
    const double x0 = box.min.x, y0 = box.min.y, z0 = box.min.z;
    const double dx = box.max.x - x0, dy = box.max.y - y0, dz = box.max.z - z0;
    // The depth takes the raw coordinate, not its offset from the box
    // minimum: stored drawings were made that way.
    switch (viewCode) {
        case kViewFloor: return {x - x0, dx, y - y0, dy, dz - z};
        case kViewCeiling: return {x - x0, dx, dy - (y - y0), dy, z};
        case kViewWall1: return {dx - (x - x0), dx, z - z0, dz, dy - y};
        case kViewWall2: return {dy - (y - y0), dy, z - z0, dz, x};
        case kViewWall3: return {x - x0, dx, z - z0, dz, y};
        case kViewWall4: return {y - y0, dy, z - z0, dz, dx - x};
        default: return {};
    }
}

Viewport SetupViewport(const SceneBox& box, int viewCode, double fx, double fy, const ViewportRequest& r) {
    double H = 0, V = 0;
    PlaneExtents(viewCode, box, H, V);
    Viewport vp;
    const double g = r.verticalOffset;
    // Page units are 0.1 mm, so s counts units per metre of room: at 1:100 it is 100, and a 3 m
    // height takes 300 units. The verticals are negative because page y grows upwards from the
    // top; the box minimum gets the more negative one and so lies lower.
    auto pageRect = [&](double s) {
        const int lm = static_cast<int>(10 * r.page.leftMargin);
        vp.left = lm;
        vp.right = static_cast<int>(s * H) + lm;
        vp.firstVertical = -(static_cast<int>(s * V) + r.verticalOffset);
        vp.secondVertical = -r.verticalOffset;
    };
    if (r.print && r.page.scale > 0) {
        pageRect(10000.0 / r.page.scale);
    } else if (r.print && r.page.scale == 0) {
        const double availW = r.right - 10 * (r.page.leftMargin + r.page.rightMargin) - r.left;
        const double availH = r.bottom - 10 * r.page.bottomMargin - r.top - g;
        pageRect(FitScale(availW, H, availH, V));
    } else {
        // At a unit factor of 1 these 40 units cover the insets of 20 applied on both sides below.
        const int b = ScaleLength(40, r.unitFactor);
        const double availW = r.right - r.left - b;
        const double availH = r.bottom - r.textHeight - r.top - b;
        const double s = FitScale(availW, H, availH, V) * r.displayScale;
        vp.left = r.left + 20;
        vp.right = static_cast<int>(s * H) + r.left + 20;
        vp.firstVertical = r.bottom - 20;
        vp.secondVertical = r.bottom - static_cast<int>(s * V) - 20;
    }
    // The fractions refer to the finished rectangle, so this must follow the branch that sets it.
    // A fy of 0 lies on the edge of the box's vertical minimum, whichever way y runs.
    vp.vanishX = vp.left + static_cast<int>((vp.right - vp.left) * fx);
    vp.vanishY = vp.firstVertical + static_cast<int>((vp.secondVertical - vp.firstVertical) * fy);
    return vp;
}

void Projection::ProjectPoint(double x, double y, double z, int& outX, int& outY) const {
    const PlaneCoords c = ToPlane(viewCode, box, x, y, z);
    const Viewport& w = viewport;
    // A box that is flat in this direction has nothing to divide by; its points all land on the
    // left edge.
    const double sx = c.H > 1e-12 ? (w.right - w.left) / c.H : 0;
    const double sy = c.V > 1e-12 ? static_cast<double>(w.secondVertical - w.firstVertical) / c.V : 0;
    const int X = w.left + RoundHalfUp(sx * c.h);
    // On screen sy is negative, and RoundHalfUp treats the signs differently: an offset of 10.7
    // becomes 11 on a page, while -10.7 becomes -10 on screen.
    const int Y = w.firstVertical + RoundHalfUp(sy * c.v);
    const double k = perspective ? 1 : 0;
    const double G = DepthPull(c.H + c.V, c.E);
    // The pull acts on the already rounded flat position. With X = 100, vanishX = 300 and G =
    // 0.75, the point moves by 150 to 250.
    outX = X + RoundHalfUp(k * G * (w.vanishX - X));
    outY = Y + RoundHalfUp(k * G * (w.vanishY - Y));
}

Point Projection::Project(const CVector& p) const {
    int x = 0, y = 0;
    ProjectPoint(p.x, p.y, p.z, x, y);
    return {static_cast<double>(x), static_cast<double>(y)};
}

double Projection::ViewDepth(const CVector& p) const {
    if (!IsViewCode(viewCode)) return 0;
    return ToPlane(viewCode, box, p.x, p.y, p.z).E;
}

bool Projection::ScreenToRoom(double px, double py, double d, double& x, double& y, double& z) const {
    if (!IsViewCode(viewCode)) return false;
    double H = 0, V = 0;
    PlaneExtents(viewCode, box, H, V);
    const Viewport& w = viewport;
    const double kG = (perspective ? 1 : 0) * DepthPull(H + V, d);
    // Solves px = X + kG * (vanishX - X) for X: 250 with kG = 0.75 and a vanishing point at 300
    // gives (250 - 225) / 0.25 = 100. The division also magnifies the rounding done by
    // ProjectPoint, here four times, so deep points are recovered less exactly.
    const double X = (px - kG * w.vanishX) / (1 - kG);
    const double Y = (py - kG * w.vanishY) / (1 - kG);
    const double u = w.right != w.left ? H * (X - w.left) / (w.right - w.left) : 0;
    const double wv =
        w.secondVertical != w.firstVertical ? V * (Y - w.firstVertical) / (w.secondVertical - w.firstVertical) : 0;
    const double x0 = box.min.x, y0 = box.min.y, z0 = box.min.z;
    const double dx = box.max.x - x0, dy = box.max.y - y0, dz = box.max.z - z0;
    switch (viewCode) {
        case kViewFloor: x = x0 + u; y = y0 + wv; z = dz - d; break;
        case kViewCeiling: x = x0 + u; y = y0 + dy - wv; z = d; break;
        // y comes from dy - d without y0, because ToPlane takes the depth from the raw coordinate.
        // With y from -1 to 3, the point y = 0.5 has depth 4 - 0.5 = 3.5 and returns as 4 - 3.5 =
        // 0.5; adding y0 would break the round trip.
        case kViewWall1: x = x0 + dx - u; y = dy - d; z = z0 + wv; break;
        case kViewWall2: x = d; y = y0 + dy - u; z = z0 + wv; break;
        case kViewWall3: x = x0 + u; y = d; z = z0 + wv; break;
        // Only kViewWall4 gets here, since unknown codes were turned away at the top.
        default: x = dx - d; y = y0 + u; z = z0 + wv; break;
    }
    return true;
}

CVector Projection::ScreenToRoomAt(double px, double py, const CVector& sameDepthAs) const {
    // Starting from the reference point means that an unknown view code, for which ScreenToRoom
    // writes nothing, returns that point unchanged.
    CVector r = sameDepthAs;
    ScreenToRoom(px, py, ViewDepth(sameDepthAs), r.x, r.y, r.z);
    return r;
}

double Projection::PlaneDistance(double x1, double x2, double y1, double y2, double z1, double z2) const {
    const double a = x1 - x2, b = y1 - y2, c = z1 - z2;
    switch (viewCode) {
        case kViewFloor: case kViewCeiling: return std::sqrt(a * a + b * b);
        case kViewWall1: case kViewWall3: return std::sqrt(a * a + c * c);
        case kViewWall2: case kViewWall4: return std::sqrt(b * b + c * c);
        // Without a known plane no axis can be dropped, so this is the full distance in space.
        default: return std::sqrt(a * a + b * b + c * c);
    }
}

namespace {
bool Between(double v, double a, double b) { return (a <= v && v <= b) || (b <= v && v <= a); }
}  // namespace

bool Projection::IsInViewRange(double x, double x1, double x2, double y, double y1, double y2, double z, double z1,
                               double z2) const {
    switch (viewCode) {
        case kViewFloor: case kViewCeiling: return Between(x, x1, x2) && Between(y, y1, y2);
        case kViewWall1: case kViewWall3: return Between(x, x1, x2) && Between(z, z1, z2);
        case kViewWall2: case kViewWall4: return Between(y, y1, y2) && Between(z, z1, z2);
        default: return true;
    }
}

}  // namespace orvia::view
