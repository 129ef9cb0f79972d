#include "view/qt/qpainter_canvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace orvia::view {

QColor ToQColor(Colour colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

QPainterCanvas::QPainterCanvas(QPainter& painter) : painter_(painter) {
    painter_.resetTransform();
    ApplyPen();
    painter_.setBrush(Qt::NoBrush);
    ApplyFont();
}

QPointF QPainterCanvas::Map(Point p) const {
    const Point d = Transform().ToDevice(p);
    return {d.x, d.y};
}

QRectF QPainterCanvas::Map(const Rect& r) const {
    // A y-up transform swaps top and bottom; Qt wants them ordered.
    return QRectF(Map(Point{r.left, r.top}), Map(Point{r.right, r.bottom})).normalized();
}

double QPainterCanvas::DeviceScale() const {
    const double s = std::abs(Transform().scaleY);
    return s > 0 ? s : 1;
}

void QPainterCanvas::ApplyPen() {
    if (pen_.style == PenStyle::Null) {
        painter_.setPen(Qt::NoPen);
        return;
    }
    QPen pen(ToQColor(pen_.colour));
    // Width 0 is the device's thinnest line, as a hairline stays on paper.
    pen.setWidthF(pen_.width <= 0 ? 0 : pen_.width * std::abs(Transform().scaleX));
    pen.setStyle(pen_.style == PenStyle::Dash ? Qt::DashLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
}

void QPainterCanvas::ApplyFont() {
    QFont f(QString::fromStdString(font_.name));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font_.height * DeviceScale()))));
    f.setBold(font_.bold);
    f.setItalic(font_.italic);
    painter_.setFont(f);
    fontScale_ = DeviceScale();
}

void QPainterCanvas::RefreshFont() {
    if (fontScale_ != DeviceScale()) ApplyFont();
}

void QPainterCanvas::SetPen(const Pen& pen) {
    pen_ = pen;
    ApplyPen();
}

void QPainterCanvas::SetBrush(const Brush& brush) {
    painter_.setBrush(brush.null ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush.colour)));
}

void QPainterCanvas::SetFont(const Font& font) {
    font_ = font;
    ApplyFont();
}

void QPainterCanvas::SetTextColour(Colour colour) { textColour_ = colour; }

void QPainterCanvas::SetTextAlign(TextAlign align) { align_ = align; }

void QPainterCanvas::DrawLine(Point a, Point b) {
    ApplyPen();  // the transform may have changed since the pen was set
    painter_.drawLine(Map(a), Map(b));
}

void QPainterCanvas::DrawPolyline(const std::vector<Point>& points) {
    if (points.size() < 2) return;
    ApplyPen();
    QPolygonF poly;
    poly.reserve(static_cast<qsizetype>(points.size()));
    for (const Point& p : points) poly << Map(p);
    painter_.drawPolyline(poly);
}

void QPainterCanvas::DrawPolygon(const std::vector<Point>& points) {
    if (points.size() < 2) return;
    ApplyPen();
    QPolygonF poly;
    poly.reserve(static_cast<qsizetype>(points.size()));
    for (const Point& p : points) poly << Map(p);
    painter_.drawPolygon(poly);
}

void QPainterCanvas::DrawRectangle(const Rect& r) {
    ApplyPen();
    painter_.drawRect(Map(r));
}

void QPainterCanvas::DrawImage(const Rect& target, const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
        return;
    const QImage picture(image.rgb.data(), image.width, image.height, image.width * 3, QImage::Format_RGB888);
    // Map() orders the corners; a picture hung downwards on a y-up page
    // still has its first row at the top.
    painter_.drawImage(Map(target), picture);
}

void QPainterCanvas::DrawEllipse(const Rect& bounds) {
    ApplyPen();
    painter_.drawEllipse(Map(bounds));
}

void QPainterCanvas::DrawArc(const Rect& bounds, double startDegrees, double sweepDegrees) {
    ApplyPen();
    // Qt counts sixteenths of a degree, counter-clockwise on the output,
    // which is the canvas's own sense whichever way logical y runs.
    painter_.drawArc(Map(bounds), static_cast<int>(std::lround(startDegrees * 16)),
                     static_cast<int>(std::lround(sweepDegrees * 16)));
}

void QPainterCanvas::DrawText(Point at, const std::string& text, double angleDegrees) {
    if (text.empty()) return;
    RefreshFont();
    const QString s = QString::fromStdString(text);
    const QFontMetricsF fm(painter_.font(), painter_.device());
    const double w = fm.horizontalAdvance(s);
    double dx = 0;
    if (align_.h == HAlign::Centre) dx = -w / 2;
    if (align_.h == HAlign::Right) dx = -w;
    double dy = 0;  // from the reference point down to the baseline
    if (align_.v == VAlign::Top) dy = fm.ascent();
    if (align_.v == VAlign::Bottom) dy = -fm.descent();

    const QPointF d = Map(at);
    painter_.save();
    painter_.setPen(ToQColor(textColour_));
    painter_.translate(d);
    // The canvas's angle turns counter-clockwise on the output; the
    // device's y runs down, so Qt's rotation takes the negated angle.
    if (angleDegrees != 0) painter_.rotate(-angleDegrees);
    painter_.drawText(QPointF(dx, dy), s);
    painter_.restore();
}

void QPainterCanvas::SetClip(const Rect& r) { painter_.setClipRect(Map(r)); }

void QPainterCanvas::ClearClip() { painter_.setClipping(false); }

Point QPainterCanvas::TextExtent(const std::string& text) {
    RefreshFont();
    const QFontMetricsF fm(painter_.font(), painter_.device());
    const double s = DeviceScale();
    return {fm.horizontalAdvance(QString::fromStdString(text)) / s, fm.height() / s};
}

}  // namespace orvia::view
