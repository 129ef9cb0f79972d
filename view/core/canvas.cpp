/*
 * Builds the y-up page mapping and takes device points back to logical ones.
 */
#include "view/core/canvas.h"

namespace orvia::view {

Point CanvasTransform::ToLogical(Point d) const {
    // A zero scale counts as 1 to avoid division by zero.
    const double sx = scaleX != 0 ? scaleX : 1;
    const double sy = scaleY != 0 ? scaleY : 1;
    return {(d.x - offsetX) / sx, (d.y - offsetY) / sy};
}

CanvasTransform CanvasTransform::TenthMmYUp(double dotsPerMm, double originX, double originY) {
    const double s = dotsPerMm / 10.0;
    return {s, -s, originX, originY};
}

}  // namespace orvia::view
