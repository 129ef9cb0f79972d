/*
 * Collects line segments into a pending path and passes it to the canvas when the pen moves,
 * changes or writes text. Flushing first keeps the canvas calls in drawing order.
 */
#include "view/core/plotter.h"

namespace orvia::view {

void Plotter::SetPen(const Pen& pen) {
    // Setting the same pen again does not split the polyline; havePen_ makes the first call go
    // through even if it equals the default pen.
    if (havePen_ && pen == pen_) return;
    Flush();
    havePen_ = true;
    pen_ = pen;
    canvas_.SetPen(pen);
}

void Plotter::MoveTo(Point p) {
    Flush();
    current_ = p;
}

void Plotter::LineTo(Point p) {
    // A new path starts at the current position.
    if (path_.empty()) path_.push_back(current_);
    path_.push_back(p);
    current_ = p;
}

void Plotter::MoveTo3d(double x, double y, double z) { MoveTo(projection_.Project({x, y, z})); }

void Plotter::LineTo3d(double x, double y, double z) { LineTo(projection_.Project({x, y, z})); }

void Plotter::LineToRelative(double dx, double dy) { LineTo({current_.x + dx, current_.y + dy}); }

void Plotter::TextOut3d(double x, double y, double z, const std::string& text) {
    Flush();
    canvas_.DrawText(projection_.Project({x, y, z}), text);
}

void Plotter::Flush() {
    if (path_.size() == 2) {
        canvas_.DrawLine(path_[0], path_[1]);
    } else if (path_.size() > 2) {
        canvas_.DrawPolyline(path_);
    }
    path_.clear();
}

}  // namespace orvia::view
