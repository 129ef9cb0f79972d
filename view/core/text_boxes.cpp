/*
 * Computes the device rectangle a text will cover and tests it against the rectangles collected so
 * far. Boxes are comparable only if they come from the same device space.
 */
#include "view/core/text_boxes.h"

#include <cmath>

namespace orvia::view {

Rect TextBoxOf(Canvas& canvas, Point at, const std::string& text, TextAlign align) {
    const CanvasTransform& t = canvas.Transform();
    const Point extent = canvas.TextExtent(text);
    const double w = std::abs(extent.x * t.scaleX);
    // A flipped axis has a negative scale, and abs keeps the size positive.
    const double h = std::abs(extent.y * t.scaleY);
    const Point d = t.ToDevice(at);
    Rect r;
    switch (align.h) {
        case HAlign::Left: r.left = d.x; break;
        case HAlign::Centre: r.left = d.x - w / 2; break;
        case HAlign::Right: r.left = d.x - w; break;
    }
    switch (align.v) {
        case VAlign::Top: r.top = d.y; break;
        case VAlign::Baseline: r.top = d.y - 0.8 * h; break;  // the ascent of a usual font
        case VAlign::Bottom: r.top = d.y - h; break;
    }
    r.right = r.left + w;
    r.bottom = r.top + h;
    return r;
}

bool TextBoxes::Overlaps(const Rect& box) const {
    for (const Rect& b : boxes_) {
        // Strict comparisons let boxes that merely share an edge pass.
        if (box.left < b.right && b.left < box.right && box.top < b.bottom && b.top < box.bottom) return true;
    }
    return false;
}

}  // namespace orvia::view
