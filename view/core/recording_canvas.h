#pragma once
// A canvas that writes every primitive as one line of text, for tests that
// compare a drawing with a stored golden list instead of with pixels.
//
// Coordinates are recorded in logical units as the drawing code passed
// them; numbers are written without depending on the C locale. Pen, brush,
// font, colour and alignment changes are recorded only when they change
// something, so that a golden list reads as the drawing's content.
#include <string>
#include <vector>

#include "view/core/canvas.h"

namespace orvia::view {

class RecordingCanvas : public Canvas {
public:
    const std::vector<std::string>& Lines() const { return lines_; }
    // All lines, each ended by a line feed.
    std::string Text() const;
    void Clear() { lines_.clear(); }

    void SetPen(const Pen& pen) override;
    void SetBrush(const Brush& brush) override;
    void SetFont(const Font& font) override;
    void SetTextColour(Colour colour) override;
    void SetTextAlign(TextAlign align) override;

    void DrawLine(Point a, Point b) override;
    void DrawPolyline(const std::vector<Point>& points) override;
    void DrawPolygon(const std::vector<Point>& points) override;
    void DrawRectangle(const Rect& r) override;
    void DrawEllipse(const Rect& bounds) override;
    void DrawArc(const Rect& bounds, double startDegrees, double sweepDegrees) override;
    void DrawText(Point at, const std::string& text, double angleDegrees = 0) override;

    void DrawImage(const Rect& target, const Image& image) override;

    void SetClip(const Rect& r) override;
    void ClearClip() override;

    // A fixed, font-size-based estimate: 0.6 x height per character.
    Point TextExtent(const std::string& text) override;

    // Number text used in the lines: whole numbers without decimals, others
    // with up to three.
    static std::string Number(double v);

private:
    void Add(std::string line) { lines_.push_back(std::move(line)); }

    std::vector<std::string> lines_;
    bool havePen_ = false;
    Pen pen_;
    bool haveBrush_ = false;
    Brush brush_;
    bool haveFont_ = false;
    Font font_;
    bool haveTextColour_ = false;
    Colour textColour_ = 0;
    bool haveAlign_ = false;
    TextAlign align_;
};

}  // namespace orvia::view
