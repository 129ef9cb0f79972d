/*
 * Computes new picture sizes, scroll positions and camera points from mouse input. The functions
 * keep no state: the caller passes the old values and stores the results. The 2D part works in
 * whole pixels, the 3D part in room coordinates with an axis chosen by the view code.
 */
#include "view/core/zoom_pan.h"

#include "view/core/projection.h"

namespace orvia::view {

// Multiplying first matters, since 13 / 10 alone is 1 in integers.
IntSize ZoomIn(IntSize s) { return {s.cx * 13 / 10, s.cy * 13 / 10}; }

IntSize ZoomOut(IntSize s) { return {s.cx * 10 / 13, s.cy * 10 / 13}; }

WheelResult Wheel2D(IntSize sizes, int delta, IntPoint old, IntSize stored, IntPoint pointer) {
    WheelResult r;
    r.sizes = delta > 0 ? IntSize{sizes.cx * 11 / 10, sizes.cy * 11 / 10}
                        : IntSize{sizes.cx * 10 / 11, sizes.cy * 10 / 11};
    // A stored size of 0 cannot scale a position; the pointer is used then.
    r.position.x = old.x > 0 && stored.cx != 0 ? old.x * r.sizes.cx / stored.cx : pointer.x;
    r.position.y = old.y > 0 && stored.cy != 0 ? old.y * r.sizes.cy / stored.cy : pointer.y;
    // One scrolled axis is enough, even if the other took the pointer position.
    r.scroll = old.x > 0 || old.y > 0;
    return r;
}

model::CVector Wheel3DEye(const model::CVector& eye, int viewCode, int delta, double step) {
    // A forward turn moves the eye deeper into the view; an unknown view code leaves it where it
    // is.
    const double s = delta > 0 ? -step : step;
    model::CVector e = eye;
    switch (viewCode) {
        case kViewFloor: e.z += s; break;
        case kViewCeiling: e.z -= s; break;
        case kViewWall1: e.y += s; break;
        case kViewWall2: e.x -= s; break;
        case kViewWall3: e.y -= s; break;
        case kViewWall4: e.x += s; break;
        default: break;
    }
    return e;
}

Camera3D Pan3D(const Camera3D& camera, int viewCode, int dx, int dy, bool orbit, const model::CVector& centre) {
    // Twenty pixels of mouse travel move the camera by one unit.
    const double a = 0.05 * dx;
    const double b = 0.05 * dy;
    model::CVector d;
    switch (viewCode) {
        case kViewFloor: d = {-a, b, 0}; break;
        case kViewCeiling: d = {a, b, 0}; break;
        case kViewWall1: d = {a, 0, b}; break;
        case kViewWall2: d = {0, a, b}; break;
        case kViewWall3: d = {-a, 0, b}; break;
        case kViewWall4: d = {0, -a, b}; break;
        default: break;
    }
    Camera3D r = camera;
    r.eye = {r.eye.x + d.x, r.eye.y + d.y, r.eye.z + d.z};
    r.target = orbit ? centre : model::CVector{r.target.x + d.x, r.target.y + d.y, r.target.z + d.z};
    return r;
}

IntPoint MiddleScroll(IntPoint stored, IntPoint press, IntPoint mouse) {
    // The picture follows the mouse: dragging 10 pixels right lowers the scroll position by 10.
    return {stored.x + (press.x - mouse.x), stored.y + (press.y - mouse.y)};
}

}  // namespace orvia::view
