#pragma once
// The surface every 2D picture of a room is drawn on: the screen view, an
// image, a printed report page and the recording used by the tests.
//
// Drawing code works in logical units. The canvas owns the mapping from
// logical to device coordinates (CanvasTransform), so the same drawing code
// serves a screen in pixels with y growing downwards and a report page in
// 0.1 mm with y growing upwards. Because the canvas maps points itself
// instead of flipping the painter, text is always written upright and never
// mirrored, whichever way the logical y axis points.
#include <cstdint>
#include <string>
#include <vector>

namespace orvia::view {

// A colour as 0x00BBGGRR (red in the lowest byte).
using Colour = std::uint32_t;

constexpr Colour Rgb(int r, int g, int b) {
    return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool operator==(const Rect&) const = default;
};

enum class PenStyle { Solid, Dash, Null };

// Width in logical units; 0 is the thinnest line the device can draw.
struct Pen {
    PenStyle style = PenStyle::Solid;
    double width = 0;
    Colour colour = 0;
    bool operator==(const Pen&) const = default;
};

struct Brush {
    bool null = true;  // a null brush leaves shapes unfilled
    Colour colour = 0;
    bool operator==(const Brush&) const = default;
    static Brush Solid(Colour c) { return {false, c}; }
    static Brush None() { return {}; }
};

// Height in logical units.
struct Font {
    std::string name = "Arial";
    double height = 12;
    bool bold = false;
    bool italic = false;
    bool operator==(const Font&) const = default;
};

// A picture: width x height pixels of red, green and blue bytes, rows
// from the top down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Baseline, Bottom };

struct TextAlign {
    HAlign h = HAlign::Left;
    VAlign v = VAlign::Top;
    bool operator==(const TextAlign&) const = default;
};

// Logical to device: device = (x * scaleX + offsetX, y * scaleY + offsetY).
// A negative scaleY turns a y-up page into y-down device rows.
struct CanvasTransform {
    double scaleX = 1;
    double scaleY = 1;
    double offsetX = 0;
    double offsetY = 0;

    Point ToDevice(Point p) const { return {p.x * scaleX + offsetX, p.y * scaleY + offsetY}; }
    Point ToLogical(Point d) const;
    // Whether the logical y axis grows upwards on the device.
    bool YUp() const { return scaleY < 0; }

    // Screen pixels, y down.
    static CanvasTransform Identity() { return {}; }
    // A page in 0.1 mm with y up, drawn on a device with dotsPerMm dots per
    // millimetre; logical (0, 0) lands on device (originX, originY).
    static CanvasTransform TenthMmYUp(double dotsPerMm, double originX, double originY);
};

class Canvas {
public:
    virtual ~Canvas() = default;

    const CanvasTransform& Transform() const { return transform_; }
    void SetTransform(const CanvasTransform& t) { transform_ = t; }

    virtual void SetPen(const Pen& pen) = 0;
    virtual void SetBrush(const Brush& brush) = 0;
    virtual void SetFont(const Font& font) = 0;
    virtual void SetTextColour(Colour colour) = 0;
    virtual void SetTextAlign(TextAlign align) = 0;

    virtual void DrawLine(Point a, Point b) = 0;
    virtual void DrawPolyline(const std::vector<Point>& points) = 0;
    // Filled with the brush, outlined with the pen.
    virtual void DrawPolygon(const std::vector<Point>& points) = 0;
    virtual void DrawRectangle(const Rect& r) = 0;
    virtual void DrawEllipse(const Rect& bounds) = 0;
    // Angles in degrees, counter-clockwise on the output from its x axis.
    virtual void DrawArc(const Rect& bounds, double startDegrees, double sweepDegrees) = 0;
    // Text at a logical point with the current alignment; the angle turns it
    // counter-clockwise on the output. The text itself is never mirrored.
    virtual void DrawText(Point at, const std::string& text, double angleDegrees = 0) = 0;

    // The picture stretched over the logical rectangle; its first row goes
    // to the rectangle's top edge.
    virtual void DrawImage(const Rect& target, const Image& image) = 0;

    // Clipping to a logical rectangle; ClearClip lifts it.
    virtual void SetClip(const Rect& r) = 0;
    virtual void ClearClip() = 0;

    // Size of a text in logical units in the current font.
    virtual Point TextExtent(const std::string& text) = 0;

private:
    CanvasTransform transform_;
};

}  // namespace orvia::view
