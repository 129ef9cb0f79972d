#pragma once
// The room drawing's canvas over a QPainter: the screen view, images and
// printed pages. The painter keeps an identity transform; every logical
// point is mapped by the canvas's own transform, so a y-up report page
// still gets upright, unmirrored text.
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QStaticText>
#include <map>
#include <unordered_map>
#include <optional>
#include <string>
#include <tuple>

#include "view/core/canvas.h"

namespace orvia::view {

QColor ToQColor(Colour colour);

class QPainterCanvas : public Canvas {
public:
    // The painter must be active and outlive the canvas.
    explicit QPainterCanvas(QPainter& painter);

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

    Point TextExtent(const std::string& text) override;

private:
    QPointF Map(Point p) const;
    QRectF Map(const Rect& r) const;
    // Device units per logical unit, for widths and font sizes.
    double DeviceScale() const;
    void ApplyPen();
    void ApplyFont();
    // Remakes the font when the transform changed since it was made.
    void RefreshFont();

    QPainter& painter_;
    Pen pen_;
    Font font_;
    Colour textColour_ = 0;
    TextAlign align_;
    double fontScale_ = 0;  // the device scale the painter's font was made for
    // Fonts and their metrics, made once each: a report of 10^5 values
    // switches between two fonts for every value and measures each one.
    // Each font also keeps the widths and the laid-out glyphs of the texts
    // it wrote: value tables repeat a few thousand texts many times over,
    // and shaping each anew is most of a long report's time.
    using FontKey = std::tuple<std::string, double, bool, bool, double>;
    struct MadeFont {
        QFont font;
        QFontMetricsF metrics;
        std::unordered_map<std::string, double> widths;
        std::unordered_map<std::string, QStaticText> texts;
    };
    double Width(MadeFont& made, const std::string& text);
    std::map<FontKey, MadeFont> fonts_;
    MadeFont* current_ = nullptr;
};

}  // namespace orvia::view
