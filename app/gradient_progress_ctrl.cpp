/*
 * Paints a progress bar as colour bands up to the current position, with a centred label on top.
 * The setters store their values and request a repaint; paintEvent derives the fill width, the
 * bands and the label from them each time. Range and position are not checked when set, so they
 * may be set in either order.
 */
#include "app/gradient_progress_ctrl.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

orvia::shell::Rgb ToRgb(const QColor& c) {
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

}  // namespace

CGradientProgressCtrl::CGradientProgressCtrl(QWidget* parent) : QWidget(parent) {
    const QPalette& p = palette();
    const auto caption = ToRgb(p.color(QPalette::Active, QPalette::Highlight));
    // Two equal stops give a plain bar in the highlight colour until SetGradientColors is called.
    stops_ = {caption, caption};
    background_ = p.color(QPalette::Button);
    barText_ = p.color(QPalette::Active, QPalette::HighlightedText);
    backgroundText_ = p.color(QPalette::ButtonText);
    // Qt no longer erases the widget before painting, so paintEvent must cover the whole area
    // itself. Its first fillRect does so, ahead of the early returns.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CGradientProgressCtrl::SetRange(int lower, int upper) {
    lower_ = lower;
    upper_ = upper;
    update();
}

void CGradientProgressCtrl::SetPos(int position) {
    position_ = position;
    update();
}

void CGradientProgressCtrl::SetLabelFormat(const QString& format, orvia::shell::LabelStyle style) {
    // Format and style are cleared together, so a stored style other than None implies a non-empty
    // format.
    if (format.isEmpty() || style == orvia::shell::LabelStyle::None) {
        style_ = orvia::shell::LabelStyle::None;
        format_.clear();
    } else {
        style_ = style;
        format_ = format;
    }
    update();
}

QString CGradientProgressCtrl::LabelText() const {
    return QString::fromStdString(
        orvia::shell::ProgressLabelText(format_.toStdString(), style_, lower_, upper_, position_));
}

void CGradientProgressCtrl::SetGradientColors(std::vector<orvia::shell::Rgb> stops) {
    stops_ = std::move(stops);
    update();
}

void CGradientProgressCtrl::paintEvent(QPaintEvent*) {
    // QWidget painting is double-buffered already, so the bar never flickers.
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    const QRect bar = rect();
    // Out of range leaves the bare background without a label. With lower above upper every
    // position fails one of the two tests.
    if (position_ < lower_ || position_ > upper_) return;
    const int filled = orvia::shell::FilledExtent(bar.width(), lower_, upper_, position_);
    for (const auto& band : orvia::shell::GradientStopBands(stops_, bar.width(), filled)) {
        // band.end is exclusive: a band from 10 to 25 is 15 pixels wide and covers columns 10 to
        // 24.
        painter.fillRect(QRect(bar.left() + band.begin, bar.top(), band.end - band.begin, bar.height()),
                         QColor(band.color.r, band.color.g, band.color.b));
    }
    const QString label = LabelText();
    if (label.isEmpty()) return;
    const QRect filledRect(bar.left(), bar.top(), filled, bar.height());
    const QRect restRect(bar.left() + filled, bar.top(), bar.width() - filled, bar.height());
    // Each pass lays out the whole label in the full bar and lets the clip cut it, so both halves
    // line up. With 80 of 200 pixels filled, the first pass shows columns 0 to 79 and the second
    // 80 to 199, and a letter across the edge changes colour inside.
    auto draw = [&](const QRect& clip, const QColor& color) {
        if (clip.isEmpty()) return;
        painter.save();
        painter.setClipRect(clip);
        painter.setPen(color);
        painter.drawText(bar, Qt::AlignCenter, label);
        painter.restore();
    };
    if (barText_ == backgroundText_) {
        draw(bar, barText_);
    } else {
        draw(filledRect, barText_);
        draw(restRect, backgroundText_);
    }
}
