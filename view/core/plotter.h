#pragma once
// The pen-position primitives through which all 2D room drawing goes: move
// to and line to a room point, a line by a device offset, text at a room
// point. Consecutive line segments are handed to the canvas as one
// polyline, so that recordings and device output stay compact.
#include <string>
#include <vector>

#include "view/core/canvas.h"
#include "view/core/projection.h"

namespace orvia::view {

class Plotter {
public:
    Plotter(Canvas& canvas, const Projection& projection) : canvas_(canvas), projection_(projection) {}
    ~Plotter() { Flush(); }
    Plotter(const Plotter&) = delete;
    Plotter& operator=(const Plotter&) = delete;

    Canvas& canvas() { Flush(); return canvas_; }

    void SetPen(const Pen& pen);
    void MoveTo3d(double x, double y, double z);
    void LineTo3d(double x, double y, double z);
    void MoveTo3d(const CVector& p) { MoveTo3d(p.x, p.y, p.z); }
    void LineTo3d(const CVector& p) { LineTo3d(p.x, p.y, p.z); }
    void MoveTo(Point p);
    void LineTo(Point p);
    void LineToRelative(double dx, double dy);
    Point Current() const { return current_; }
    // Text at the projected room point, in the canvas's font and alignment.
    void TextOut3d(double x, double y, double z, const std::string& text);
    void TextOut3d(const CVector& p, const std::string& text) { TextOut3d(p.x, p.y, p.z, text); }

    // Hands the pending polyline to the canvas.
    void Flush();

private:
    Canvas& canvas_;
    const Projection& projection_;
    Point current_;
    std::vector<Point> path_;
    bool havePen_ = false;
    Pen pen_;
};

}  // namespace orvia::view
