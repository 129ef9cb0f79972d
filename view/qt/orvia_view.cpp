// The view's life, its paint and the resolution of the current room.
#include "view/qt/orvia_view.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include "view/core/scene3d.h"
#include "view/core/view_string_ids.h"
#include "platform/string_table.h"
#include "view/qt/gl_renderer.h"
#include "view/qt/qpainter_canvas.h"
#include "view/qt/view_document_settings.h"

using namespace orvia;
using namespace orvia::view;

namespace {
COrviaView* g_view = nullptr;
}  // namespace

COrviaView::COrviaView(document::COrviaDoc& doc, ViewFrame* frame, QWidget* parent)
    : QAbstractScrollArea(parent), doc_(doc), frame_(frame != nullptr ? *frame : nullFrame_), luminaires_(doc) {
    g_view = this;
    setFrameShape(QFrame::NoFrame);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(false);
    viewport()->setCursor(Qt::ArrowCursor);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

CGLRenderer* COrviaView::Renderer() {
    // Made on first use: a window holding an OpenGL widget composes all its
    // painting through OpenGL, which a view that stays 2D need not pay for.
    if (gl_ == nullptr) {
        // The 3D picture lies over the 2D viewport; the mouse goes through
        // it to the view's own handlers.
        gl_ = new CGLRenderer([this](GlSink& sink) { BuildScene(sink); }, viewport());
        gl_->setAttribute(Qt::WA_TransparentForMouseEvents);
        gl_->hide();
        gl_->setGeometry(viewport()->rect());
        connect(gl_, &CGLRenderer::ContextFailed, this, &COrviaView::OnOpenGLFailed);
    }
    return gl_;
}

COrviaView::~COrviaView() {
    if (g_view == this) g_view = nullptr;
}

COrviaView* COrviaView::Instance() { return g_view; }

model::CRoom* COrviaView::CurrentRoom() {
    std::vector<model::CRoom>& rooms = doc_.Rooms();
    if (roomIndex_ < 0 || static_cast<std::size_t>(roomIndex_) >= rooms.size()) return nullptr;
    return &rooms[static_cast<std::size_t>(roomIndex_)];
}

model::CViewSettings* COrviaView::SettingsOf(model::CRoom& room) {
    return settingsOverride_ != nullptr ? settingsOverride_ : &room.CurrentViewSettings();
}

model::CViewSettings* COrviaView::CurrentViewSettings() {
    if (settingsOverride_ != nullptr) return settingsOverride_;
    model::CRoom* room = CurrentRoom();
    return room != nullptr ? &room->CurrentViewSettings() : nullptr;
}

void COrviaView::SetCurrentViewSettings(model::CViewSettings* settings) {
    settingsOverride_ = settings;
    viewport()->update();
}

Selection COrviaView::SelectionOf(const TreeSelection& tree) const {
    Selection s;
    if (tree.isFolder || tree.elementIndex < 0) return s;
    switch (tree.folder) {
        case TreeFolder::LampSystems: s.lampSystem = tree.elementIndex; break;
        case TreeFolder::TaskAreas: s.workSystem = tree.elementIndex; break;
        case TreeFolder::Obstacles: s.xSystem = tree.elementIndex; break;
        default: break;
    }
    return s;
}

EditedObjects COrviaView::EditedObjects() {
    orvia::view::EditedObjects e;
    if (LampSystemEditor* l = frame_.OpenLampSystemEditor()) e.lampSystem = &l->WorkingSystem();
    if (TaskAreaEditor* t = frame_.OpenTaskAreaEditor()) e.workSystem = &t->WorkingArea();
    if (ObstacleEditor* o = frame_.OpenObstacleEditor()) e.xSystem = &o->WorkingSystem();
    return e;
}

int COrviaView::UpdateCurrentRoom() {
    roomIndex_ = -1;
    const TreeSelection tree = frame_.CurrentTreeSelection();
    if (tree.roomIndex < 0 || static_cast<std::size_t>(tree.roomIndex) >= doc_.Rooms().size()) return 0;
    roomIndex_ = tree.roomIndex;
    modelSelection_ = SelectionOf(tree);
    return 1;
}

void COrviaView::Redraw(int resetCamera, int updateModelview) {
    // The calculation may report from its own thread; the view's state
    // and its widgets belong to the view's thread.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, resetCamera, updateModelview] { Redraw(resetCamera, updateModelview); },
            Qt::QueuedConnection);
        return;
    }
    if (UpdateCurrentRoom() == 0) return;
    // The model or the databases may have changed: luminaires that could
    // not be had are asked for again.
    luminaires_.ForgetMissing();
    model::CRoom* room = CurrentRoom();
    model::CViewSettings* settings = CurrentViewSettings();
    if (room != nullptr && settings != nullptr) {
        if (resetCamera != 0) ResetCamera(*settings, UpdateSceneBounds(room), room->Origin);
        if (updateModelview != 0 && gl_ != nullptr) gl_->SetModelview(ModelviewMatrix(*settings));
    }
    // The scene list is compiled on every redraw, also while the 2D
    // drawing shows, so that switching to 3D shows the current model.
    Sync3D(true);
    viewport()->update();
}

bool COrviaView::Showing3D() const { return gl_ != nullptr && gl_->isVisible(); }

void COrviaView::BuildScene(GlSink& sink) {
    const model::CRoom* room = CurrentRoom();
    if (room == nullptr) return;
    SceneInput in;
    in.room = room;
    in.settings = SettingsOf(*CurrentRoom());
    in.selectedObstacleSystem = modelSelection_.xSystem;
    in.cylIncrement = doc_.Settings.CylIncrement;
    in.luminaires = &luminaires_;
    DrawScene(sink, in);
}

void COrviaView::Sync3D(bool rebuild) {
    const model::CViewSettings* settings = CurrentRoom() != nullptr ? CurrentViewSettings() : nullptr;
    const bool want = roomShown_ && !glFailed_ && settings != nullptr && settings->DrawOgl == 1;
    if (!want && gl_ == nullptr) return;
    if (want && gl_ == nullptr) {
        Renderer();
        if (settings != nullptr) gl_->SetModelview(ModelviewMatrix(*settings));
    }
    if (want != gl_->isVisible()) {
        gl_->setGeometry(viewport()->rect());
        gl_->setVisible(want);
        // A context that could not be made shows as an invalid widget once
        // it was asked to paint; the view then goes on in 2D.
        if (want) QTimer::singleShot(0, this, [this] { if (!gl_->Failed() && !gl_->isValid()) OnOpenGLFailed(); });
    }
    if (rebuild) gl_->BuildDisplayList();
}

void COrviaView::OnOpenGLFailed() {
    if (glFailed_) return;
    glFailed_ = true;
    if (gl_ != nullptr) gl_->hide();
    emit OpenGLUnavailable(QString::fromStdString(LoadString(kIdsOpenGLUnavailable)));
    viewport()->update();
}

int COrviaView::ToggleOpenGL() {
    if (UpdateCurrentRoom() == 0) return 0;
    model::CViewSettings* s = CurrentViewSettings();
    s->DrawOgl = s->DrawOgl == 1 ? 0 : 1;
    Redraw(1, 1);
    return 1;
}

int COrviaView::Toggle3D() {
    if (UpdateCurrentRoom() == 0) return 0;
    model::CViewSettings* s = CurrentViewSettings();
    if (s == nullptr) return 0;
    s->Draw3D = s->Draw3D == 1 ? 0 : 1;
    Redraw(0, 1);
    return 1;
}

bool COrviaView::OpenGLToggleChecked() {
    if (glFailed_ || UpdateCurrentRoom() == 0) return false;
    const model::CViewSettings* s = CurrentViewSettings();
    return s != nullptr && s->DrawOgl == 1;
}

void COrviaView::SetViewCode(int code) {
    if (CurrentViewSettings() == nullptr) UpdateCurrentRoom();
    model::CViewSettings* s = CurrentViewSettings();
    if (s == nullptr) return;
    s->ViewCode = code;
    Redraw(1, 1);
}

QPoint COrviaView::ScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void COrviaView::SetScrollSizes(QSize sizes) {
    scrollSizes_ = sizes;
    UpdateScrollBars();
}

void COrviaView::UpdateScrollBars() {
    const QSize client = viewport()->size();
    const QSize total = scrollSizes_.isEmpty() ? client : scrollSizes_;
    horizontalScrollBar()->setRange(0, std::max(0, total.width() - client.width()));
    horizontalScrollBar()->setPageStep(client.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, total.height() - client.height()));
    verticalScrollBar()->setPageStep(client.height());
    verticalScrollBar()->setSingleStep(20);
}

void COrviaView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    if (!roomShown_) {
        PaintSplash(painter);
        return;
    }
    Paint2D(painter);
}

void COrviaView::PaintSplash(QPainter& painter) {
    const QString path = QCoreApplication::applicationDirPath() + "/Orvia.bmp";
    if (!QFileInfo::exists(path)) return;
    const QPixmap splash(path);
    if (splash.isNull()) return;
    const QSize client = viewport()->size();
    // A picture larger than the window is centred as well and cut at the edges.
    painter.drawPixmap((client.width() - splash.width()) / 2, (client.height() - splash.height()) / 2, splash);
}

void COrviaView::Paint2D(QPainter& painter) {
    projection_.reset();
    const TreeSelection tree = frame_.CurrentTreeSelection();
    if (tree.roomIndex < 0) return;
    roomIndex_ = tree.roomIndex;
    // A paint that arrives while a calculation or an edit changes the
    // rooms finds an index past the array: nothing is drawn then.
    const model::CRoom* room = ResolvePaintRoom(doc_.Rooms(), roomIndex_);
    if (room == nullptr) return;
    const model::CViewSettings* settings =
        settingsOverride_ != nullptr ? settingsOverride_ : &room->CurrentViewSettings();
    // The 3D picture is the OpenGL renderer's; the 2D drawing stays out of it.
    if (settings->DrawOgl == 1 && !glFailed_) return;

    const QSize client = viewport()->size();
    ViewDrawRequest req;
    if (doc_.FitToWindow != 0 || scrollSizes_.isEmpty()) {
        SetScrollSizes(client);
        storedSizes_ = client;
        fitClient_ = client;
        req.viewport.right = client.width();
        req.viewport.bottom = client.height();
        doc_.FitToWindow = 0;
    } else {
        req.viewport.right = scrollSizes_.width();
        req.viewport.bottom = scrollSizes_.height();
    }
    req.roomIndex = roomIndex_;
    req.settings = settings;
    req.drawingSelection = SelectionOf(tree);
    req.modelSelection = modelSelection_;
    req.edited = EditedObjects();
    req.doc = FillViewDocumentSettings(doc_);
    req.luminaires = &luminaires_;
    req.overlay.aimingPreview = aimingPreview_;
    req.overlay.previewStart = previewStart_;
    req.overlay.previewEnd = previewEnd_;
    req.overlay.band = bandActive_;
    req.overlay.bandRect = bandRect_;

    QPainterCanvas canvas(painter);
    const QPoint scroll = ScrollPosition();
    canvas.SetTransform({1, 1, -static_cast<double>(scroll.x()), -static_cast<double>(scroll.y())});
    projection_ = DrawView2D(canvas, doc_.Rooms(), req, isolines_);
}

void COrviaView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (gl_ != nullptr) gl_->setGeometry(viewport()->rect());
    UpdateScrollBars();
}

void COrviaView::scrollContentsBy(int, int) { viewport()->update(); }
