/*
 * Paints either a luminaire's intensity curve or its picture into one widget. Each Show method
 * drops the content it replaces, stores its own and asks for a repaint, so a curve and a picture
 * are never held together. paintEvent works from what is stored and scales it to the widget's size
 * at that moment, so resizing needs no call from the owner. A double click is handed to the
 * callback, if one is set.
 */
#include "dialogs/luminaire_preview.h"

#include <QMouseEvent>
#include <QPainter>

#include "dialogs/core/intensity_curve.h"
#include "dialogs/core/selection_choices.h"

namespace dlg = orvia::dialogs;

LuminairePreview::LuminairePreview(QWidget* parent) : QWidget(parent) {
    setObjectName("p1057");
    setMinimumSize(160, 140);
}

void LuminairePreview::ShowNothing() {
    curve_.reset();
    picture_ = QImage();
    update();
}

void LuminairePreview::ShowCurve(const orvia::luminaires::CLuminaire& luminaire) {
    picture_ = QImage();
    curve_ = luminaire;
    update();
}

void LuminairePreview::ShowPicture(const QImage& picture, bool keepAspect) {
    curve_.reset();
    picture_ = picture;
    keepAspect_ = keepAspect;
    update();
}

void LuminairePreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (!picture_.isNull()) {
        const dlg::PreviewRect at =
            dlg::PreviewPictureRect(width(), height(), picture_.width(), picture_.height(), keepAspect_);
        p.drawImage(QRect(at.left, at.top, at.width, at.height), picture_);
        return;
    }
    if (!curve_) return;
    const dlg::CurvePicture picture = dlg::IntensityCurvePicture(&*curve_, width(), height());
    // Each polyline is drawn by itself, so no stroke joins the end of one to the start of the
    // next. The grid goes first and the planes are painted over it.
    auto draw = [&p](const std::vector<dlg::Polyline>& lines, const QColor& colour) {
        p.setPen(colour);
        for (const dlg::Polyline& line : lines) {
            QPolygonF poly;
            for (const dlg::CurvePoint& pt : line) poly << QPointF(pt.x, pt.y);
            p.drawPolyline(poly);
        }
    };
    draw(picture.grid, palette().windowText().color());
    draw(picture.planes0, QColor(0, 0, 255));
    draw(picture.planes90, QColor(0, 168, 38));
}

void LuminairePreview::mouseDoubleClickEvent(QMouseEvent* event) {
    if (onDoubleClick) onDoubleClick();
    event->accept();
}
