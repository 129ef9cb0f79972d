#include "view/qt/qpainter_canvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace orvia::view {
namespace {

// Texts whose width and layout a font keeps: a report's value tables use a
// few thousand; a long run of other texts starts the store afresh.
constexpr std::size_t kTextsKept = 20000;

}  // namespace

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
    const double scale = DeviceScale();
    const FontKey key{font_.name, font_.height, font_.bold, font_.italic, scale};
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        // Zooming makes a new scale each time: keep the store small.
        if (fonts_.size() >= 64) {
            current_ = nullptr;
            fonts_.clear();
        }
        QFont f(QString::fromStdString(font_.name));
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(font_.height * scale))));
        f.setBold(font_.bold);
        f.setItalic(font_.italic);
        it = fonts_.emplace(key, MadeFont{f, QFontMetricsF(f, painter_.device()), {}, {}}).first;
    }
    if (current_ != &it->second) painter_.setFont(it->second.font);
    current_ = &it->second;
    fontScale_ = scale;
}

double QPainterCanvas::Width(MadeFont& made, const std::string& text) {
    auto it = made.widths.find(text);
    if (it != made.widths.end()) return it->second;
    if (made.widths.size() >= kTextsKept) made.widths.clear();
    return made.widths.emplace(text, made.metrics.horizontalAdvance(QString::fromStdString(text))).first->second;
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
    if (current_ != nullptr && font == font_ && fontScale_ == DeviceScale()) return;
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
    const QFontMetricsF& fm = current_->metrics;
    const double w = Width(*current_, text);
    double dx = 0;
    if (align_.h == HAlign::Centre) dx = -w / 2;
    if (align_.h == HAlign::Right) dx = -w;
    double dy = 0;  // from the reference point down to the baseline
    if (align_.v == VAlign::Top) dy = fm.ascent();
    if (align_.v == VAlign::Bottom) dy = -fm.descent();

    const QPointF d = Map(at);
    if (angleDegrees == 0) {
        // Upright text needs no saved painter state, only its colour; its
        // glyphs are laid out once per font and text.
        auto& texts = current_->texts;
        if (texts.size() >= kTextsKept) texts.clear();
        auto it = texts.find(text);
        if (it == texts.end()) {
            QStaticText laid(QString::fromStdString(text));
            laid.setTextFormat(Qt::PlainText);
            laid.setPerformanceHint(QStaticText::AggressiveCaching);
            laid.prepare(QTransform(), current_->font);
            it = texts.emplace(text, std::move(laid)).first;
        }
        const QPen shapes = painter_.pen();
        painter_.setPen(ToQColor(textColour_));
        // A static text is placed by its top left, a line of text by its baseline.
        painter_.drawStaticText(d + QPointF(dx, dy - fm.ascent()), it->second);
        painter_.setPen(shapes);
        return;
    }
    painter_.save();
    painter_.setPen(ToQColor(textColour_));
    painter_.translate(d);
    const QString s = QString::fromStdString(text);
    // The canvas's angle turns counter-clockwise on the output; the
    // device's y runs down, so Qt's rotation takes the negated angle.
    painter_.rotate(-angleDegrees);
    painter_.drawText(QPointF(dx, dy), s);
    painter_.restore();
}

void QPainterCanvas::SetClip(const Rect& r) { painter_.setClipRect(Map(r)); }

void QPainterCanvas::ClearClip() { painter_.setClipping(false); }

Point QPainterCanvas::TextExtent(const std::string& text) {
    RefreshFont();
    const QFontMetricsF& fm = current_->metrics;
    const double s = DeviceScale();
    return {Width(*current_, text) / s, fm.height() / s};
}

}  // namespace orvia::view
