// The view's commands: zoom, fit, the wheel, copy, the context menu and
// the re-enabling of the main panes.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>
#include <cstdlib>

#include "view/qt/orvia_view.h"

#include "view/qt/gl_renderer.h"

using namespace orvia;
using namespace orvia::view;

namespace {


// Resizing the drawing is the common path here: each zoom command, and the wheel in 2D, hands a
// new size to SetScrollSizes, copies the result to storedSizes_ and asks for a repaint. While
// scrollSizes_ is empty, the viewport's own size serves as the starting size. In 3D the wheel
// leaves the sizes alone and moves the eye in the view settings instead. The zoom arithmetic works
// on IntSize, so sizes are converted on the way in and out.
IntSize ToIntSize(QSize s) { return {s.width(), s.height()}; }
QSize ToQSize(IntSize s) { return {s.cx, s.cy}; }

}  // namespace

void COrviaView::OnZoomIn() {
    const QSize base = scrollSizes_.isEmpty() ? viewport()->size() : scrollSizes_;
    SetScrollSizes(ToQSize(ZoomIn(ToIntSize(base))));
    // Kept in step so that the next wheel turn, which passes storedSizes_ to Wheel2D, starts from
    // this zoom and not from an older size.
    storedSizes_ = scrollSizes_;
    viewport()->update();
}

void COrviaView::OnZoomOut() {
    const QSize base = scrollSizes_.isEmpty() ? viewport()->size() : scrollSizes_;
    SetScrollSizes(ToQSize(ZoomOut(ToIntSize(base))));
    storedSizes_ = scrollSizes_;
    viewport()->update();
}

void COrviaView::OnFitToWindow() {
    SetScrollSizes(viewport()->size());
    storedSizes_ = scrollSizes_;
    viewport()->update();
}

void COrviaView::wheelEvent(QWheelEvent* event) {
    model::CViewSettings* settings = CurrentRoom() != nullptr ? CurrentViewSettings() : nullptr;
    const int delta = event->angleDelta().y();
    // A purely horizontal turn has a y delta of 0 and goes to the base class.
    if (settings == nullptr || delta == 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    if (Showing3D()) {
        // High-resolution wheels send parts of a notch: whole notches move the eye.
        const int notches = wheel3D_.Add(delta);
        // Each step starts from the eye the step before left: -2 notches make two calls with -120.
        for (int i = 0; i < std::abs(notches); ++i) {
            settings->Eye = Wheel3DEye(settings->Eye, settings->ViewCode, notches > 0 ? 120 : -120, kWheelStep3D);
        }
        if (notches != 0) {
            gl_->BuildDisplayList();
            gl_->SetModelview(ModelviewMatrix(*settings));
        }
    } else {
        const QSize base = scrollSizes_.isEmpty() ? viewport()->size() : scrollSizes_;
        const QSize stored = storedSizes_.isEmpty() ? base : storedSizes_;
        const QPoint old = ScrollPosition();
        // The pointer in the window, where the drawing goes when it was
        // not scrolled yet (screen coordinates would depend on where the
        // window happens to be).
        const QPoint pointer = event->position().toPoint();
        const WheelResult r = Wheel2D(ToIntSize(base), delta, {old.x(), old.y()}, ToIntSize(stored),
                                      {pointer.x(), pointer.y()});
        SetScrollSizes(ToQSize(r.sizes));
        // The bars clamp a value to their range, so the position is set after the new sizes.
        if (r.scroll) {
            horizontalScrollBar()->setValue(r.position.x);
            verticalScrollBar()->setValue(r.position.y);
        }
        storedSizes_ = scrollSizes_;
    }
    viewport()->update();
    event->accept();
}

void COrviaView::OnEditCopy() {
    if (!roomShown_) return;
    const QPixmap picture = viewport()->grab();
    // On failure the clipboard keeps what it held.
    if (picture.isNull()) {
        QApplication::beep();
        return;
    }
    QApplication::clipboard()->setPixmap(picture);
    viewport()->update();
}

void COrviaView::OnEnableMainPanes() { frame_.EnableMainPanes(); }

void COrviaView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    const bool enabled = ViewCommandsEnabled();
    menu.addAction("&Kopírovat", this, &COrviaView::OnEditCopy)->setEnabled(enabled);
    menu.addSeparator();
    menu.addAction("Přiblížit", this, &COrviaView::OnZoomIn)->setEnabled(enabled);
    menu.addAction("Oddálit", this, &COrviaView::OnZoomOut)->setEnabled(enabled);
    menu.addAction("Na maximum", this, &COrviaView::OnFitToWindow)->setEnabled(enabled);
    menu.exec(event->globalPos());
}
