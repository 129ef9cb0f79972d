#pragma once
// The room view: the room of the project tree's selection drawn in one of
// six 2D projections, with zoom, scrolling and the mouse that drags
// luminaire systems, obstacle systems and task areas while their editors
// are open. Every change of the model ends with Redraw; the view does not
// repaint on the document's own notifications.
#include <QAbstractScrollArea>
#include <QPoint>
#include <QSize>
#include <functional>
#include <optional>

#include "document/document.h"
#include "view/core/camera3d.h"
#include "view/core/isoline_engine.h"
#include "view/core/mouse_geometry.h"
#include "view/core/view_drawing.h"
#include "view/core/zoom_pan.h"
#include "view/qt/document_luminaire_source.h"
#include "view/qt/view_frame.h"

namespace orvia::view {
class CGLRenderer;
class GlSink;
}  // namespace orvia::view

class COrviaView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // frame nullptr: no window around the view (no selection, no editors).
    COrviaView(orvia::document::COrviaDoc& doc, orvia::view::ViewFrame* frame, QWidget* parent = nullptr);
    ~COrviaView() override;

    // The one view, for the frame, the editors and the report; nullptr while none exists.
    static COrviaView* Instance();

    orvia::document::COrviaDoc& Document() { return doc_; }

    // ---- Room shown: the view paints nothing of a room before this.
    void SetRoomShown() {
        roomShown_ = true;
        Sync3D(false);
        viewport()->update();
    }
    bool RoomShown() const { return roomShown_; }

    // ---- Services for the rest of the program.
    // The redraw after any change of the model or of the view settings.
    // Safe to call from any thread: from another thread it is posted to
    // the view's thread.
    void Redraw(int resetCamera, int updateModelview);
    // Makes the room of the tree's selection current; 1 when there is one.
    int UpdateCurrentRoom();
    // Switches the current settings between the 2D drawing and the 3D
    // picture; 0 when there is no current room.
    int ToggleOpenGL();
    bool OpenGLToggleEnabled() const { return roomShown_ && !glFailed_; }
    bool OpenGLToggleChecked();
    // Switches the depth perspective of the 2D drawing ("3D"); 0 when there
    // is no current room.
    int Toggle3D();
    // Copy, zoom in, zoom out and fit are available once a room was shown.
    bool ViewCommandsEnabled() const { return roomShown_; }

    // The settings the view shows: the view-settings sheet points this at
    // its copy while it is open; nullptr returns to the room's own.
    void SetCurrentViewSettings(orvia::model::CViewSettings* settings);
    orvia::model::CViewSettings* CurrentViewSettings();
    int CurrentRoomIndex() const { return roomIndex_; }
    orvia::model::CRoom* CurrentRoom();
    const orvia::view::Selection& ModelSelection() const { return modelSelection_; }
    // Called when the tree's selection changes.
    void ClearModelSelection() { modelSelection_ = {}; }

    // Systems derived from the dragged one follow it through this hook.
    void SetLinkedSystemsUpdater(std::function<void()> updater) { linkedSystemsUpdater_ = std::move(updater); }

    // ---- Commands.
    // The view-direction commands (floor, ceiling, walls 1-4) give their
    // view code (orvia::view::kViewFloor ...).
    void SetViewCode(int code);
    void OnZoomIn();
    void OnZoomOut();
    void OnFitToWindow();
    void OnEditCopy();
    // Command 155, sent by the modeless editors when they close.
    void OnEnableMainPanes();
    void OnUsedLuminaires() { emit UsedLuminairesRequested(); }

    // ---- State, for the frame and for tests.
    QSize ScrollSizes() const { return scrollSizes_; }
    QPoint ScrollPosition() const;
    // The projection of the last 2D paint, through which the mouse maps points back.
    const std::optional<orvia::view::Projection>& LastProjection() const { return projection_; }
    orvia::view::DragMode ActiveDrag() const { return dragMode_; }
    bool BandActive() const { return bandActive_; }
    // The 3D picture's widget (always there; shown while the current
    // settings ask for 3D and a context could be made).
    orvia::view::CGLRenderer* Renderer();
    bool Showing3D() const;

signals:
    // A double click with no editor open found an object: the frame makes
    // its tree item current and opens its properties.
    void PropertiesRequested(int roomIndex, int folder, int index);
    // Command "Použitá svítidla".
    void UsedLuminairesRequested();
    // No OpenGL context could be made: the view stays in 2D; the text is
    // the line for the log pane.
    void OpenGLUnavailable(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // ---- Drawing.
    void PaintSplash(QPainter& painter);
    void Paint2D(QPainter& painter);
    orvia::view::Selection SelectionOf(const orvia::view::TreeSelection& tree) const;
    orvia::view::EditedObjects EditedObjects();
    orvia::model::CViewSettings* SettingsOf(orvia::model::CRoom& room);
    void SetScrollSizes(QSize sizes);
    // ---- 3D.
    void BuildScene(orvia::view::GlSink& sink);
    void Sync3D(bool rebuild);
    void OnOpenGLFailed();
    void UpdateScrollBars();

    // ---- Mouse.
    // Scrolled client coordinates of a client point.
    orvia::view::Point Scrolled(QPoint client) const;
    bool Busy() const { return doc_.Busy != 0; }
    void OnMouseMove(QPoint mouse, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys);
    void OnMButtonUp(QPoint release);
    void ArmDrag(Qt::KeyboardModifiers keys);
    void DragStep(QPoint mouse);
    void DragLampSystem(orvia::view::LampSystemEditor& editor, QPoint mouse);
    void DragOrigin(orvia::model::CVector& origin, QPoint mouse, const std::function<void(const orvia::view::CoordinateTexts&)>& show);
    void MarkDragChange();
    void OnLButtonUp(QPoint release);
    void FinishBand(QPoint release);
    void ClearMouseState();
    void MiddleMove(QPoint mouse, Qt::KeyboardModifiers keys);
    void OnLButtonDblClk(QPoint mouse, Qt::KeyboardModifiers keys);
    void DoubleClickWithoutEditor(QPoint mouse);
    void UpdateLinkedSystems();
    orvia::view::CoordinateTexts FormatCoordinates(const orvia::model::CVector& v) const;

    orvia::document::COrviaDoc& doc_;
    orvia::view::NullViewFrame nullFrame_;
    orvia::view::ViewFrame& frame_;
    orvia::view::DocumentLuminaireSource luminaires_;
    orvia::view::IsolineEngine isolines_;
    std::function<void()> linkedSystemsUpdater_;
    orvia::view::CGLRenderer* gl_ = nullptr;
    orvia::view::WheelAccumulator wheel3D_;
    bool glFailed_ = false;

    bool roomShown_ = false;
    int roomIndex_ = -1;
    orvia::model::CViewSettings* settingsOverride_ = nullptr;
    orvia::view::Selection modelSelection_;
    std::optional<orvia::view::Projection> projection_;

    // Scroll sizes (the size of the drawing) and the client size of the last fit.
    QSize scrollSizes_;
    QSize storedSizes_;
    QSize fitClient_;

    // Mouse.
    QPoint lastPoint_;
    QPoint pressPoint_;
    QPoint pressScroll_;  // scroll position at the middle button's press
    bool leftArmed_ = false;
    orvia::view::DragMode dragMode_ = orvia::view::DragMode::None;
    bool dragChanged_ = false;  // the drag changed the model once already
    bool bandActive_ = false;
    orvia::view::Rect bandRect_;
    bool aimingPreview_ = false;
    orvia::model::CVector previewStart_;
    orvia::model::CVector previewEnd_;
};
