/*
 * Paints a progress bar in layers: the button background, the colour bands taken from the bar
 * model, then the text. The model computes bands and text; this widget turns them into rectangles
 * on each paint event.
 */
#include "tableeditor/color_progress.h"

#include <QPainter>

namespace {
QColor Rgb(std::uint32_t c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }
}  // namespace

ColorProgress::ColorProgress(QWidget* parent) : QWidget(parent) {
    // Qt then leaves the background alone, so paintEvent has to fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumWidth(200);
}

void ColorProgress::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, palette().color(QPalette::Button));
    const bool mirrored = bar_.Style() & tabulo::ProgressBar::kFromRight;
    for (const tabulo::ProgressBar::Band& band : bar_.Gradient(r.width())) {
        // In a width of 100, a band from 0 to 10 starts at 90 when mirrored.
        const int x0 = mirrored ? r.width() - band.to : band.from;
        p.fillRect(QRect(r.left() + x0, r.top(), band.to - band.from, r.height()), Rgb(band.colour));
    }
    const QString text = QString::fromStdString(bar_.ShownText());
    if (text.isEmpty()) return;
    int left = 0;
    int right = 0;
    const bool hasBar = bar_.BarRect(r.width(), left, right);
    // Over the bar the text takes the caption colour, elsewhere the button text's.
    p.setClipRect(r);
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(r, Qt::AlignCenter, text);
    if (hasBar && right > left) {
        // The second pass draws the same text in the same place, so only the part over the bar
        // changes colour.
        p.setClipRect(QRect(r.left() + left, r.top(), right - left, r.height()));
        p.setPen(palette().color(QPalette::HighlightedText));
        p.drawText(r, Qt::AlignCenter, text);
    }
}
