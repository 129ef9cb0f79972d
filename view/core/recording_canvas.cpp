/*
 * Writes each drawing call as a keyword followed by its coordinates and collects the lines in call
 * order. The state setters remember their last value and stay silent when it is set again; a flag
 * beside each value makes the first call count even if it equals the default. Clear empties the
 * lines but not this memory, so setting the same pen again after it still records nothing.
 */
#include "view/core/recording_canvas.h"

#include <cmath>

#include "platform/format.h"

namespace orvia::view {
namespace {

std::string ColourText(Colour c) { return Format("#%02X%02X%02X", RedOf(c), GreenOf(c), BlueOf(c)); }

const char* StyleText(PenStyle s) {
    switch (s) {
        case PenStyle::Solid: return "solid";
        case PenStyle::Dash: return "dash";
        case PenStyle::Null: return "null";
    }
    return "?";
}

std::string PointText(Point p) { return RecordingCanvas::Number(p.x) + "," + RecordingCanvas::Number(p.y); }

std::string PointsText(const std::vector<Point>& points) {
    // Each point brings its own leading space, so the keyword is joined directly, as in "polyline
    // 1,2 3,4", and an empty list leaves the keyword alone.
    std::string s;
    for (const Point& p : points) s += " " + PointText(p);
    return s;
}

std::string RectText(const Rect& r) {
    return RecordingCanvas::Number(r.left) + "," + RecordingCanvas::Number(r.top) + " " +
           RecordingCanvas::Number(r.right) + "," + RecordingCanvas::Number(r.bottom);
}

// Counts code points, not bytes: the Czech texts are UTF-8.
std::size_t CharCount(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) {
        // Continuation bytes in UTF-8 have the form 10xxxxxx and are skipped: "Áj" is three bytes
        // but counts as 2.
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

}  // namespace

std::string RecordingCanvas::Number(double v) {
    // Tested first because C libraries differ in how they print a NaN, for instance with a sign.
    if (std::isnan(v)) return "nan";
    const double r = std::round(v);
    // 2.0004 is written as 2, while 2.5 becomes "2.500" below and is cut to 2.5. The test for 0
    // turns a negative zero into a plain one, which would otherwise print as "-0".
    if (std::abs(v - r) < 5e-4) return Format("%.0f", r == 0 ? 0.0 : r);
    std::string s = Format("%.3f", v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    return s;
}

std::string RecordingCanvas::Text() const {
    std::string s;
    for (const std::string& l : lines_) s += l + "\n";
    return s;
}

void RecordingCanvas::SetPen(const Pen& pen) {
    if (havePen_ && pen == pen_) return;
    havePen_ = true;
    pen_ = pen;
    Add(Format("pen %s %s ", StyleText(pen.style), Number(pen.width).c_str()) + ColourText(pen.colour));
}

void RecordingCanvas::SetBrush(const Brush& brush) {
    if (haveBrush_ && brush == brush_) return;
    haveBrush_ = true;
    brush_ = brush;
    Add(brush.null ? std::string("brush null") : "brush " + ColourText(brush.colour));
}

void RecordingCanvas::SetFont(const Font& font) {
    if (haveFont_ && font == font_) return;
    haveFont_ = true;
    font_ = font;
    Add("font \"" + font.name + "\" " + Number(font.height) + (font.bold ? " bold" : "") +
        (font.italic ? " italic" : ""));
}

void RecordingCanvas::SetTextColour(Colour colour) {
    if (haveTextColour_ && colour == textColour_) return;
    haveTextColour_ = true;
    textColour_ = colour;
    Add("textcolour " + ColourText(colour));
}

void RecordingCanvas::SetTextAlign(TextAlign align) {
    if (haveAlign_ && align == align_) return;
    haveAlign_ = true;
    align_ = align;
    // The names are picked by enumerator value, so both arrays must follow the order of the
    // alignment enumerators, and a new enumerator needs an entry here.
    static const char* const h[] = {"left", "centre", "right"};
    static const char* const v[] = {"top", "baseline", "bottom"};
    Add(Format("align %s %s", h[static_cast<int>(align.h)], v[static_cast<int>(align.v)]));
}

void RecordingCanvas::DrawLine(Point a, Point b) { Add("line " + PointText(a) + " " + PointText(b)); }

void RecordingCanvas::DrawPolyline(const std::vector<Point>& points) { Add("polyline" + PointsText(points)); }

void RecordingCanvas::DrawPolygon(const std::vector<Point>& points) { Add("polygon" + PointsText(points)); }

void RecordingCanvas::DrawRectangle(const Rect& r) { Add("rect " + RectText(r)); }

void RecordingCanvas::DrawImage(const Rect& target, const Image& image) {
    Add("image " + std::to_string(image.width) + "x" + std::to_string(image.height) + " " + RectText(target));
}

void RecordingCanvas::DrawEllipse(const Rect& bounds) { Add("ellipse " + RectText(bounds)); }

void RecordingCanvas::DrawArc(const Rect& bounds, double startDegrees, double sweepDegrees) {
    Add("arc " + RectText(bounds) + " " + Number(startDegrees) + " " + Number(sweepDegrees));
}

void RecordingCanvas::DrawText(Point at, const std::string& text, double angleDegrees) {
    std::string line = "text " + PointText(at);
    // An angle of 0 is left out, so unrotated text has the shorter form.
    if (angleDegrees != 0) line += " angle " + Number(angleDegrees);
    Add(line + " \"" + text + "\"");
}

// Clip changes are written on every call, unlike the pen and the other settings above.
void RecordingCanvas::SetClip(const Rect& r) { Add("clip " + RectText(r)); }

void RecordingCanvas::ClearClip() { Add("clip none"); }

Point RecordingCanvas::TextExtent(const std::string& text) {
    // Before the first SetFont the default font's height is used. At height 10, "Áj" measures 0.6
    // * 10 * 2 = 12 by 10; the typeface and bold play no part, so layouts do not depend on
    // installed fonts.
    const double h = haveFont_ ? font_.height : Font{}.height;
    return {0.6 * h * static_cast<double>(CharCount(text)), h};
}

}  // namespace orvia::view
