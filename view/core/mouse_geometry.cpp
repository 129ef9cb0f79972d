/*
 * Turns a cursor point in room coordinates into changes of the model, and finds which object lies
 * nearest to it. The luminaire drags snap the cursor to the nearest step, then write the selected
 * luminaire and copy its new position or axis into the system's own fields, so the two stay in
 * step. The searches offer one distance per grid or array position to a Nearest, which remembers
 * the index of the best. No state is kept here between calls; everything lives in the model
 * objects passed in.
 */
#include "view/core/mouse_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace orvia::view {
namespace {

using model::CLampSystem;
using model::COneLampSystem;
using model::CWorkSystem;

CVector Add(const CVector& a, const CVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
CVector Mul(double s, const CVector& a) { return {s * a.x, s * a.y, s * a.z}; }

// A whole number of steps; the small allowance keeps a value that is
// already on the grid from dropping a step through rounding of v / step.
constexpr double kGridTolerance = 1e-9;

// NaN fails the comparison and infinity the second test, so the snapping functions divide only by
// a finite positive step.
bool UsableStep(double step) { return step > 0 && std::isfinite(step); }

// Gives null when nothing is selected or the index no longer fits the list, so callers must test
// the result. The pointer goes into the Luminaires vector and holds only until that vector is
// resized.
COneLampSystem* SelectedLuminaire(CLampSystem& s) {
    if (s.SelectedLuminaire < 0 || static_cast<std::size_t>(s.SelectedLuminaire) >= s.Luminaires.size()) {
        return nullptr;
    }
    return &s.Luminaires[static_cast<std::size_t>(s.SelectedLuminaire)];
}

double Distance(const Projection& pr, const CVector& a, const CVector& b, bool inPlane) {
    // PlaneDistance takes its coordinates in pairs per axis, not point after point.
    if (inPlane) return pr.PlaneDistance(a.x, b.x, a.y, b.y, a.z, b.z);
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The best distance starts at 1e6 and only a strictly smaller one wins.
struct Nearest {
    // Anything at a distance of 1e6 or more is therefore never chosen, and index stays -1 if
    // nothing nearer is offered.
    double best = 1e6;
    int index = -1;
    void Offer(double d, int i) {
        if (d < best) {
            best = d;
            index = i;
        }
    }
};

}  // namespace

double SnapNearest(double v, double step) {
    if (!UsableStep(step)) return v;
    // Adding a half before floor sends halves upwards on both sides of 0: with step 0.25, 0.375
    // gives 0.5 and -0.375 gives -0.25.
    return std::floor(v / step + 0.5 + kGridTolerance) * step;
}

double SnapDown(double v, double step) {
    if (!UsableStep(step)) return v;
    // Without the allowance 0.3 with step 0.1 would divide to just under 3 and drop to 0.2. Floor
    // goes towards minus infinity, so -0.3 with step 0.25 becomes -0.5.
    return std::floor(v / step + kGridTolerance) * step;
}

CVector SnapNearest(const CVector& v, double step) {
    return {SnapNearest(v.x, step), SnapNearest(v.y, step), SnapNearest(v.z, step)};
}

CVector SnapDown(const CVector& v, double step) { return {SnapDown(v.x, step), SnapDown(v.y, step), SnapDown(v.z, step)}; }

DragMode ChooseDragMode(bool ctrl, bool shift) {
    // Must be tested before ctrl alone, which would otherwise also catch this case. Shift without
    // ctrl is a plain move.
    if (ctrl && shift) return DragMode::MoveKeepingAim;
    if (ctrl) return DragMode::Aim;
    return DragMode::Move;
}

Rect BandRect(Point press, Point mouse, Point scroll) {
    // Min and max order the corners whichever way the band is pulled: press (50, 80), mouse (20,
    // 100) and scroll (0, 200) give 20, 280, 50, 300.
    return {std::min(press.x, mouse.x) + scroll.x, std::min(press.y, mouse.y) + scroll.y,
            std::max(press.x, mouse.x) + scroll.x, std::max(press.y, mouse.y) + scroll.y};
}

double AimDepth(const model::CRoom& room, int viewCode) {
    switch (viewCode) {
        case kViewWall1: case kViewWall3: return room.Width;
        case kViewWall2: case kViewWall4: return room.Length;
        default: return room.Height;
    }
}

CVector LampDragReference(const CLampSystem& system, bool irregular) {
    if (irregular && system.SelectedLuminaire >= 0 &&
        static_cast<std::size_t>(system.SelectedLuminaire) < system.Luminaires.size()) {
        return system.Luminaires[static_cast<std::size_t>(system.SelectedLuminaire)].Position;
    }
    return system.Origin;
}

CVector DragMoveLampSystem(CLampSystem& system, const CVector& cursor, double step) {
    const CVector s = SnapNearest(cursor, step);
    // With no valid selection only the system origin moves.
    if (COneLampSystem* l = SelectedLuminaire(system)) l->Position = s;
    system.Origin = s;
    return s;
}

std::optional<CVector> DragAimLampSystem(CLampSystem& system, const CVector& cursor, double step) {
    if (system.GeneralOrientation != 1) return std::nullopt;
    COneLampSystem* l = SelectedLuminaire(system);
    if (l == nullptr) return std::nullopt;
    // The drag keeps the luminaire where it is, so the origin is brought to its position rather
    // than to the cursor.
    system.Origin = l->Position;
    const CVector aim = SnapNearest(cursor, step);
    const CVector axis = model::VectorDifference(aim, l->Position);
    // An axis of length 0 has no direction: stored, it would break the
    // photometry and every later aiming conversion.
    if (model::VectorLength(axis) <= 1e-9) return std::nullopt;
    // The rotation has to be read from the old pair of axes before either is overwritten;
    // RotationToC0Axis then rebuilds the C0 axis around the new direction with that same rotation.
    const double rotation = model::AnglesFromAxes(l->OpticalAxis, l->C0Axis).Rotation;
    l->OpticalAxis = axis;
    l->C0Axis = model::RotationToC0Axis(axis, rotation);
    system.OpticalAxis = l->OpticalAxis;
    system.C0Axis = l->C0Axis;
    return aim;
}

CVector AxisFloorPoint(const COneLampSystem& l) {
    const CVector& p = l.Position;
    const CVector& a = l.OpticalAxis;
    // Follows the axis from the luminaire down to z = 0: position (2, 3, 4) with axis (1, 0, -2)
    // gives (4, 3, 0). The threshold keeps the division away from a z component near 0.
    if (std::abs(a.z) > 0.001) return {p.x - a.x * p.z / a.z, p.y - a.y * p.z / a.z, 0};
    return a;
}

CVector DragMoveKeepingAim(CLampSystem& system, const CVector& cursor, double step) {
    const CVector s = SnapNearest(cursor, step);
    COneLampSystem* l = SelectedLuminaire(system);
    system.Origin = s;
    if (l == nullptr) return s;
    // Must be taken before the position changes, since the floor point depends on the old position
    // and axis.
    const CVector target = AxisFloorPoint(*l);
    l->Position = s;
    const CVector towards = model::VectorDifference(target, s);
    // Moved onto the aim point itself: no direction to keep, keep the axis.
    if (model::VectorLength(towards) > 1e-9) l->OpticalAxis = model::VectorScale(100, model::UnitVector(towards));
    system.OpticalAxis = l->OpticalAxis;
    return s;
}

CVector DragMoveOrigin(CVector& origin, const CVector& cursor, double step) {
    origin = SnapDown(cursor, step);
    return origin;
}

// Goes one level deep: an area surrounding one that is moved here does not follow in turn. The new
// origin is read from the argument, not from the room's entry at movedIndex.
void MoveLinkedWorkSystems(model::CRoom& room, int movedIndex, const CWorkSystem& moved) {
    for (std::size_t a = 0; a < room.WorkSystems.size(); ++a) {
        // The moved area itself is passed over, so an area naming itself as surrounded is not
        // shifted by its own offset.
        if (static_cast<int>(a) == movedIndex) continue;
        CWorkSystem& w = room.WorkSystems[a];
        if (w.AreaKind == model::kAreaKindSurroundings && w.SurroundedArea == movedIndex)
            w.Origin = Add(moved.Origin, w.SurroundOffset);
    }
}

void TogglePoint(model::CPointCalc& point) { point.Excluded = point.Excluded == 1 ? 0 : 1; }

int ToggleBandPoints(CWorkSystem& area, const Projection& pr, const CVector& c1, const CVector& c2) {
    int flipped = 0;
    for (int i = 0; i < area.Count1; ++i) {
        for (int k = 0; k < area.Count2; ++k) {
            // Points are stored with k running fastest: with Count2 = 4, i = 2 and k = 1 give
            // index 9. NearestPoint returns indices in the same order, so both must change
            // together.
            const std::size_t idx =
                static_cast<std::size_t>(i) * static_cast<std::size_t>(area.Count2) + static_cast<std::size_t>(k);
            // The point list may be shorter than Count1 times Count2; grid positions without a
            // stored point are neither flipped nor counted.
            if (idx >= area.Points.size()) continue;
            const CVector p = Add(area.Origin, Add(Mul(i, area.Edge1), Mul(k, area.Edge2)));
            if (!pr.IsInViewRange(p.x, c1.x, c2.x, p.y, c1.y, c2.y, p.z, c1.z, c2.z)) continue;
            TogglePoint(area.Points[idx]);
            ++flipped;
        }
    }
    return flipped;
}

int NearestPoint(const CWorkSystem& area, const Projection& pr, const CVector& cursor) {
    Nearest n;
    for (int i = 0; i < area.Count1; ++i) {
        for (int k = 0; k < area.Count2; ++k) {
            const CVector p = Add(area.Origin, Add(Mul(i, area.Edge1), Mul(k, area.Edge2)));
            n.Offer(Distance(pr, p, cursor, true), i * area.Count2 + k);
        }
    }
    // The search runs over grid positions, not stored points. If the nearest position has no
    // stored point the answer is -1, not the next nearest.
    if (n.index >= 0 && static_cast<std::size_t>(n.index) >= area.Points.size()) return -1;
    return n.index;
}

int NearestLuminaire(const CLampSystem& system, const Projection& pr, const CVector& cursor, bool inViewPlane) {
    Nearest n;
    for (std::size_t i = 0; i < system.Luminaires.size(); ++i) {
        // Uses the luminaires' own positions, whereas NearestLampSystem works from origin and
        // spacings.
        n.Offer(Distance(pr, system.Luminaires[i].Position, cursor, inViewPlane), static_cast<int>(i));
    }
    return n.index;
}

int NearestObstacleSystem(const model::CRoom& room, const Projection& pr, double px, double py) {
    Nearest n;
    for (std::size_t s = 0; s < room.XSystems.size(); ++s) {
        const model::CXSystem& xs = room.XSystems[s];
        // The same pixel means a different room point at each depth, so the cursor is converted
        // anew for every system.
        const CVector cursor = pr.ScreenToRoomAt(px, py, xs.Origin);
        for (int i = 0; i < xs.Count1; ++i) {
            for (int j = 0; j < xs.Count2; ++j) {
                const CVector p = Add(xs.Origin, Add(Mul(i, xs.Spacing1), Mul(j, xs.Spacing2)));
                // Each array position is offered under the system's index, so a system wins by its
                // closest element. One with a count of 0 offers nothing and cannot be found.
                n.Offer(Distance(pr, p, cursor, true), static_cast<int>(s));
            }
        }
    }
    return n.index;
}

int NearestTaskArea(const model::CRoom& room, const Projection& pr, double px, double py) {
    Nearest n;
    for (std::size_t a = 0; a < room.WorkSystems.size(); ++a) {
        const CWorkSystem& w = room.WorkSystems[a];
        const CVector cursor = pr.ScreenToRoomAt(px, py, w.Origin);
        for (int i = 0; i < w.Count1; ++i) {
            for (int k = 0; k < w.Count2; ++k) {
                const CVector p = Add(w.Origin, Add(Mul(i, w.Edge1), Mul(k, w.Edge2)));
                // Offers the area's index, not the point's, so a large area is found by a click
                // near any of its grid positions and not just near its origin.
                n.Offer(Distance(pr, p, cursor, true), static_cast<int>(a));
            }
        }
    }
    return n.index;
}

int NearestLampSystem(const model::CRoom& room, const Projection& pr, double px, double py) {
    Nearest n;
    for (std::size_t s = 0; s < room.LampSystems.size(); ++s) {
        const CLampSystem& ls = room.LampSystems[s];
        const CVector cursor = pr.ScreenToRoomAt(px, py, ls.Origin);
        for (int i = 0; i < ls.Count1; ++i) {
            for (int j = 0; j < ls.Count2; ++j) {
                // The Luminaires list is not consulted, so a system is found through its counts
                // and spacings even if that list is empty.
                const CVector p = Add(ls.Origin, Add(Mul(i, ls.Spacing1), Mul(j, ls.Spacing2)));
                n.Offer(Distance(pr, p, cursor, true), static_cast<int>(s));
            }
        }
    }
    return n.index;
}

}  // namespace orvia::view
