#pragma once
// Zoom, wheel and pan arithmetic of the room view, as pure functions: the
// window code applies the results to its scroll bars and camera.
#include "model/geometry.h"

namespace orvia::view {

struct IntSize {
    int cx = 0;
    int cy = 0;
    bool operator==(const IntSize&) const = default;
};

struct IntPoint {
    int x = 0;
    int y = 0;
    bool operator==(const IntPoint&) const = default;
};

// Scroll sizes times 13/10 and 10/13, integer arithmetic with the
// multiplication first: zooming in and out need not restore the size.
IntSize ZoomIn(IntSize s);
IntSize ZoomOut(IntSize s);

// The 2D wheel: sizes times 11/10 for a positive delta, 10/11 otherwise;
// each scroll coordinate scales with the size when it is above 0 and
// otherwise takes the pointer's coordinate. The view scrolls only when an
// old coordinate was above 0.
struct WheelResult {
    IntSize sizes;
    IntPoint position;
    bool scroll = false;
};
WheelResult Wheel2D(IntSize sizes, int delta, IntPoint oldPosition, IntSize storedSizes, IntPoint pointer);

// The 3D wheel: the eye moves along the view axis by step, towards the
// room for a positive delta.
model::CVector Wheel3DEye(const model::CVector& eye, int viewCode, int delta, double step);

// A 3D middle-button move of (dx, dy) pixels: the eye shifts 0.05 m a
// pixel in the view's plane; the target follows (pan) or, when orbiting,
// becomes the given scene centre.
struct Camera3D {
    model::CVector eye;
    model::CVector target;
};
Camera3D Pan3D(const Camera3D& camera, int viewCode, int dx, int dy, bool orbit, const model::CVector& sceneCentre);

// Middle-button scrolling: the stored position plus the whole distance from
// the press point, so the drawing keeps scrolling while the mouse is away.
IntPoint MiddleScroll(IntPoint storedPosition, IntPoint press, IntPoint mouse);

}  // namespace orvia::view
