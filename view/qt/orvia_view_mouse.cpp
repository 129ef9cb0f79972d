// The view's mouse: dragging and aiming luminaire systems, moving
// obstacle systems and task areas, the rubber band and the double click
// that switch calculation points, scrolling with the middle button and
// moving the 3D camera.
#include <QMouseEvent>
#include <QScrollBar>

#include "platform/format.h"
#include "view/qt/orvia_view.h"

#include "view/qt/gl_renderer.h"

using namespace orvia;
using namespace orvia::view;

namespace {

// Mouse events become edits of the working object of whichever editor is open, through a small
// state machine. A left press arms it, the first move picks a drag mode or starts the band,
// further moves go to DragStep, and the release finishes the band or starts a calculation before
// ClearMouseState resets everything. Points pass from the window through Scrolled and the
// projection into room coordinates, so these edits need projection_ to be set. Middle button moves
// bypass this and change only the scroll position or the 3D camera.
bool Differs(const model::CVector& a, const model::CVector& b) { return a.x != b.x || a.y != b.y || a.z != b.z; }

// The order tilt, heading, rotation matches the table columns from 4 on, where DragLampSystem
// writes these texts.
std::vector<std::string> AngleTexts(const model::COneLampSystem& l) {
    const model::AimingAngles a = model::AnglesFromAxes(l.OpticalAxis, l.C0Axis);
    return {Format("%1.1lf", a.Tilt), Format("%1.1lf", a.Heading), Format("%1.1lf", a.Rotation)};
}

// The result is null when the index is negative or past the end, so callers test the pointer
// instead of the index. It points into the vector and holds only until that is resized.
model::COneLampSystem* SelectedLuminaire(model::CLampSystem& s) {
    if (s.SelectedLuminaire < 0 || static_cast<std::size_t>(s.SelectedLuminaire) >= s.Luminaires.size()) {
        return nullptr;
    }
    return &s.Luminaires[static_cast<std::size_t>(s.SelectedLuminaire)];
}

}  // namespace

// Projections work on the whole drawing, not on its visible part: a pointer at x 40 with the bar
// at 100 gives 140.
Point COrviaView::Scrolled(QPoint client) const {
    const QPoint scroll = ScrollPosition();
    return {static_cast<double>(client.x() + scroll.x()), static_cast<double>(client.y() + scroll.y())};
}

CoordinateTexts COrviaView::FormatCoordinates(const model::CVector& v) const {
    return {doc_.FormatLength(v.x), doc_.FormatLength(v.y), doc_.FormatLength(v.z)};
}

void COrviaView::UpdateLinkedSystems() {
    if (linkedSystemsUpdater_) linkedSystemsUpdater_();
}

void COrviaView::MarkDragChange() {
    // A moved object leaves the shown results describing the old model.
    if (model::CRoom* room = CurrentRoom()) {
        room->ResultsValid = 0;
        room->SurfaceResultsValid = 0;
    }
    doc_.SetModifiedFlag(1);
    dragChanged_ = true;
}

// Both the end of a drag and the end of a band come through here. It wipes dragMode_ and
// bandActive_, so a caller that still depends on them has to read them first.
void COrviaView::ClearMouseState() {
    leftArmed_ = false;
    dragMode_ = DragMode::None;
    dragChanged_ = false;
    bandActive_ = false;
    aimingPreview_ = false;
    viewport()->setCursor(Qt::ArrowCursor);
    viewport()->setMouseTracking(false);
    // The grab held the mouse through the drag so that a release anywhere,
    // also outside the view, ends it.
    if (QWidget::mouseGrabber() == viewport()) viewport()->releaseMouse();
}

void COrviaView::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // pressPoint_ stays put as the fixed corner of the band.
        lastPoint_ = pressPoint_ = pos;
        leftArmed_ = true;
        // Moves without a button reach the view only while it tracks the
        // mouse; one of them ends a drag whose release was lost.
        viewport()->setMouseTracking(true);
    } else if (event->button() == Qt::MiddleButton) {
        lastPoint_ = pressPoint_ = pos;
        // Together with pressPoint_ this is the start from which MiddleMove works out the 2D
        // scroll position.
        pressScroll_ = ScrollPosition();
    }
    // Accepted, so that the view keeps the moves and the release.
    event->accept();
}

void COrviaView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    OnMouseMove(event->position().toPoint(), event->buttons(), event->modifiers());
}

void COrviaView::OnMouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys) {
    model::CRoom* room = CurrentRoom();
    model::CViewSettings* settings = room != nullptr ? CurrentViewSettings() : nullptr;
    // Without a room or its settings there is nothing to move, and the armed state is left as it
    // is.
    if (settings == nullptr) return;
    // In 3D only the middle button acts; left drags and the band belong to the 2D drawing.
    if (Showing3D()) {
        if (buttons & Qt::MiddleButton) MiddleMove(pos, keys);
        return;
    }
    // A left release that never reached the view (the grab was taken away)
    // still ends the drag: a drag never outlives the button.
    if ((leftArmed_ || dragMode_ != DragMode::None) && !(buttons & Qt::LeftButton)) {
        // Returning here keeps this same move from starting or continuing another action after the
        // drag has ended.
        OnLButtonUp(pos);
        return;
    }
    if (buttons & Qt::MiddleButton) {
        MiddleMove(pos, keys);
        return;
    }
    // While a calculation runs the model is not to be touched.
    if (Busy()) return;
    const bool left = (buttons & Qt::LeftButton) != 0;
    // The band is tested before the drag modes, because Shift also takes part in ChooseDragMode.
    // With a task area editor open, Shift therefore draws a band and does not arm a drag.
    if (leftArmed_ && left && roomShown_ && (keys & Qt::ShiftModifier) && frame_.OpenTaskAreaEditor() != nullptr) {
        const QPoint scroll = ScrollPosition();
        bandRect_ = BandRect({static_cast<double>(pressPoint_.x()), static_cast<double>(pressPoint_.y())},
                             {static_cast<double>(pos.x()), static_cast<double>(pos.y())},
                             {static_cast<double>(scroll.x()), static_cast<double>(scroll.y())});
        bandActive_ = true;
        viewport()->update();
        return;
    }
    if (dragMode_ != DragMode::None) {
        DragStep(pos);
        return;
    }
    // This move only arms the drag, and DragStep runs from the next one on. A click without
    // movement therefore takes no undo step and moves nothing.
    if (leftArmed_ && left && roomShown_) ArmDrag(keys);
}

void COrviaView::ArmDrag(Qt::KeyboardModifiers keys) {
    viewport()->setCursor(Qt::SizeAllCursor);
    model::CRoom* room = CurrentRoom();
    if (LampSystemEditor* lamp = frame_.OpenLampSystemEditor(); lamp != nullptr && room != nullptr) {
        // The order matters: the page's entries go to the room first and the room is pushed for
        // undo second, so undoing the drag does not also lose what was typed before it.
        lamp->ApplyActivePageToRoom();
        doc_.PushUndo(*room);
        lamp->EnableUndo();
    }
    // The mode is chosen once from the keys held now. Letting go of Ctrl or Shift later does not
    // turn a running aim into a move.
    dragMode_ = ChooseDragMode(keys & Qt::ControlModifier, keys & Qt::ShiftModifier);
    dragChanged_ = false;
    // ClearMouseState releases this grab, so every way out of a drag has to pass through it.
    viewport()->grabMouse(Qt::SizeAllCursor);
}

void COrviaView::DragStep(QPoint mouse) {
    viewport()->setCursor(Qt::SizeAllCursor);
    if (!projection_) return;
    // One object moves per step, and the order of the tests decides which: a luminaire system
    // before an obstacle system, and that before a task area.
    if (LampSystemEditor* lamp = frame_.OpenLampSystemEditor()) {
        DragLampSystem(*lamp, mouse);
    } else if (dragMode_ != DragMode::Move) {
        // Aiming needs a luminaire system.
    } else if (ObstacleEditor* obstacle = frame_.OpenObstacleEditor()) {
        DragOrigin(obstacle->WorkingSystem().Origin, mouse,
                   [obstacle](const CoordinateTexts& t) { obstacle->ShowOrigin(t); });
    } else if (TaskAreaEditor* area = frame_.OpenTaskAreaEditor()) {
        model::CWorkSystem& w = area->WorkingArea();
        DragOrigin(w.Origin, mouse, [area](const CoordinateTexts& t) { area->ShowOrigin(t); });
        // Runs after DragOrigin so that the linked areas follow the origin as just moved.
        if (model::CRoom* room = CurrentRoom()) MoveLinkedWorkSystems(*room, area->AreaIndex(), w);
    }
    viewport()->update();
}

// Shared by obstacle systems and task areas. The origin is changed in place through the reference
// and then shown by the callback, which hides the type of the editor.
void COrviaView::DragOrigin(model::CVector& origin, QPoint mouse,
                            const std::function<void(const CoordinateTexts&)>& show) {
    const Point p = Scrolled(mouse);
    const model::CVector before = origin;
    // A screen point has only two coordinates, so the present origin goes along as the reference
    // point for the third.
    const model::CVector cursor = projection_->ScreenToRoomAt(p.x, p.y, origin);
    DragMoveOrigin(origin, cursor, doc_.Settings.DimIncrement);
    show(FormatCoordinates(origin));
    // A step can leave the origin where it was; the results then stay valid and the document is
    // not marked.
    if (Differs(before, origin)) MarkDragChange();
}

// Each mode follows the same path: map the pointer to the room, change the working system, refresh
// the editor, regenerate the placements, then update the linked systems. The editor calls come
// after the change because they show or build on the new values.
void COrviaView::DragLampSystem(LampSystemEditor& editor, QPoint mouse) {
    const Projection& pr = *projection_;
    model::CLampSystem& sys = editor.WorkingSystem();
    const double step = doc_.Settings.DimIncrement;
    const Point p = Scrolled(mouse);
    // Table rows count from 1: luminaire 0 is row 1. With nothing selected (-1) this gives 0, but
    // the cells are written only when SelectedLuminaire finds one.
    const int row = sys.SelectedLuminaire + 1;
    const model::CVector originBefore = sys.Origin;

    if (dragMode_ == DragMode::Move) {
        const model::CVector reference = LampDragReference(sys, editor.IrregularChecked());
        const model::CVector s = DragMoveLampSystem(sys, pr.ScreenToRoomAt(p.x, p.y, reference), step);
        editor.ShowCoordinates(FormatCoordinates(s));
        editor.GeneratePlacements();
        if (editor.IrregularPageActive() && SelectedLuminaire(sys) != nullptr) {
            editor.SetIrregularCells(row, 1, {doc_.FormatLength(s.x), doc_.FormatLength(s.y), doc_.FormatLength(s.z)});
        }
        UpdateLinkedSystems();
        if (Differs(originBefore, sys.Origin)) MarkDragChange();
        return;
    }

    if (dragMode_ == DragMode::Aim) {
        if (sys.GeneralOrientation != 1) return;
        model::CRoom* room = CurrentRoom();
        if (room == nullptr) return;
        model::CVector cursor;
        // Leaving here or at the empty result below skips the whole step: editor, preview and
        // modified flag stay as they were.
        if (!pr.ScreenToRoom(p.x, p.y, AimDepth(*room, pr.viewCode), cursor.x, cursor.y, cursor.z)) return;
        const std::optional<model::CVector> aim = DragAimLampSystem(sys, cursor, step);
        if (!aim) return;
        editor.SetAxisByVector();
        editor.ShowLuminairePosition();
        editor.GeneratePlacements();
        aimingPreview_ = true;
        // The preview runs from the aimed point to the system's origin.
        previewStart_ = *aim;
        previewEnd_ = sys.Origin;
        if (editor.IrregularPageActive()) {
            if (const model::COneLampSystem* l = SelectedLuminaire(sys)) editor.SetIrregularCells(row, 4, AngleTexts(*l));
        }
        UpdateLinkedSystems();
        // Aiming turns the system, which a comparison of origins would not show, so each completed
        // aim step counts as a change.
        MarkDragChange();
        return;
    }

    // Move keeping the aim.
    const model::CVector reference = LampDragReference(sys, editor.IrregularChecked());
    const model::CVector s = DragMoveKeepingAim(sys, pr.ScreenToRoomAt(p.x, p.y, reference), step);
    editor.SetAxisByVector();
    editor.SetC0AxisPerpendicular();
    editor.ShowLuminairePosition();
    editor.GeneratePlacements();
    aimingPreview_ = true;
    previewStart_ = s;
    previewEnd_ = sys.Origin;
    if (editor.IrregularPageActive()) {
        if (const model::COneLampSystem* l = SelectedLuminaire(sys)) {
            // Position and angles go out as one run of six cells from column 1: three lengths,
            // then three angles, which puts the angles in column 4 as in the aiming mode.
            std::vector<std::string> cells{doc_.FormatLength(s.x), doc_.FormatLength(s.y), doc_.FormatLength(s.z)};
            for (std::string& a : AngleTexts(*l)) cells.push_back(std::move(a));
            editor.SetIrregularCells(row, 1, cells);
        }
    }
    UpdateLinkedSystems();
    if (Differs(originBefore, sys.Origin)) MarkDragChange();
}

void COrviaView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        OnLButtonUp(pos);
    } else if (event->button() == Qt::MiddleButton) {
        OnMButtonUp(pos);
    }
}

void COrviaView::OnMButtonUp(QPoint release) {
    viewport()->setCursor(Qt::ArrowCursor);
    viewport()->update();
    lastPoint_ = release;
}

void COrviaView::OnLButtonUp(QPoint release) {
    lastPoint_ = release;
    // Only a real drag starts the calculation; a click leaves dragMode_ at None. The state is
    // cleared first, so the grab and the drag are over before the calculation begins.
    if (doc_.Header().ImmediateCalc == 1 && dragMode_ != DragMode::None) {
        ClearMouseState();
        if (LampSystemEditor* lamp = frame_.OpenLampSystemEditor()) {
            model::CRoom* room = CurrentRoom();
            const int index = modelSelection_.lampSystem;
            if (room != nullptr && index >= 0 && static_cast<std::size_t>(index) < room->LampSystems.size()) {
                // The drag changed the editor's working system, so it is copied to the room before
                // the calculation starts. The index is checked first because the selection may be
                // negative or past the end.
                room->LampSystems[static_cast<std::size_t>(index)] = lamp->WorkingSystem();
            }
            frame_.StartPointCalculationKeepingPanesDisabled();
        }
    }
    // Tested before the ClearMouseState below, which would drop the band unseen. After an
    // immediate calculation the flag is already false and this does nothing.
    if (bandActive_) FinishBand(release);
    ClearMouseState();
    viewport()->update();
}

// Any two opposite corners will do for the band. Both are mapped at the area's own origin, so they
// can be compared with its points. If the editor has closed or a calculation runs, the band is
// dropped without switching anything.
void COrviaView::FinishBand(QPoint release) {
    TaskAreaEditor* editor = frame_.OpenTaskAreaEditor();
    if (editor == nullptr || !projection_ || Busy()) return;
    model::CWorkSystem& area = editor->WorkingArea();
    const Point a = Scrolled(pressPoint_);
    const Point b = Scrolled(release);
    const model::CVector c1 = projection_->ScreenToRoomAt(a.x, a.y, area.Origin);
    const model::CVector c2 = projection_->ScreenToRoomAt(b.x, b.y, area.Origin);
    // Points switched by hand are not to be switched back by the check of
    // points inside obstacles before the next calculation.
    if (CurrentRoom() != nullptr && doc_.Header().TestPoints == 1) doc_.Header().TestPoints = 0;
    ToggleBandPoints(area, *projection_, c1, c2);
}

void COrviaView::MiddleMove(QPoint mouse, Qt::KeyboardModifiers keys) {
    model::CRoom* room = CurrentRoom();
    model::CViewSettings* settings = room != nullptr ? CurrentViewSettings() : nullptr;
    if (settings == nullptr) return;
    if (Showing3D()) {
        const model::CVector centre = SceneCentre(UpdateSceneBounds(room), room->Origin);
        // The shift is counted from the previous move, not from the press: from x 100 to 103 the
        // camera pans by 3. Without the update of lastPoint_ below, earlier shifts would be added
        // again on every move.
        const Camera3D moved = Pan3D({settings->Eye, settings->Target}, settings->ViewCode, mouse.x() - lastPoint_.x(),
                                     mouse.y() - lastPoint_.y(), (keys & Qt::ShiftModifier) != 0, centre);
        settings->Eye = moved.eye;
        settings->Target = moved.target;
        gl_->BuildDisplayList();
        gl_->SetModelview(ModelviewMatrix(*settings));
        lastPoint_ = mouse;
        // The camera change marks the document as modified but leaves the results valid, since no
        // object moved.
        doc_.SetModifiedFlag(1);
        viewport()->update();
        return;
    }
    viewport()->setCursor(Qt::SizeAllCursor);
    const IntPoint to = MiddleScroll({pressScroll_.x(), pressScroll_.y()}, {pressPoint_.x(), pressPoint_.y()},
                                     {mouse.x(), mouse.y()});
    horizontalScrollBar()->setValue(to.x);
    verticalScrollBar()->setValue(to.y);
    // Read back, clamped by the bars: the next move scrolls on from here
    // by the whole distance again, so the drawing keeps moving.
    pressScroll_ = ScrollPosition();
    viewport()->update();
}

void COrviaView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    OnLButtonDblClk(event->position().toPoint(), event->modifiers());
}

void COrviaView::OnLButtonDblClk(QPoint mouse, Qt::KeyboardModifiers keys) {
    // The projection is tested here for DoubleClickWithoutEditor too, which uses it without a
    // check of its own.
    if (Busy() || !projection_) return;
    const Projection& pr = *projection_;
    const Point p = Scrolled(mouse);
    if (TaskAreaEditor* editor = frame_.OpenTaskAreaEditor()) {
        model::CWorkSystem& area = editor->WorkingArea();
        if (CurrentRoom() != nullptr && doc_.Header().TestPoints == 1) doc_.Header().TestPoints = 0;
        const int index = NearestPoint(area, pr, pr.ScreenToRoomAt(p.x, p.y, area.Origin));
        // A negative index means that no point was found.
        if (index >= 0) TogglePoint(area.Points[static_cast<std::size_t>(index)]);
        viewport()->update();
        return;
    }
    if (LampSystemEditor* editor = frame_.OpenLampSystemEditor()) {
        model::CLampSystem& sys = editor->WorkingSystem();
        const model::CVector cursor = pr.ScreenToRoomAt(p.x, p.y, sys.Origin);
        // The keys are compared as a whole: Shift alone selects and no key at all switches. Ctrl
        // with Shift, for example, does neither.
        if (keys == Qt::ShiftModifier) {
            const int index = NearestLuminaire(sys, pr, cursor, true);
            if (index < 0) return;
            sys.SelectedLuminaire = index;
            editor->SetIrregularChecked(true);
            const model::COneLampSystem& l = sys.Luminaires[static_cast<std::size_t>(index)];
            // The system takes over the position and axes of the chosen luminaire, so that the
            // next drag and the editor's fields start from that luminaire.
            sys.Origin = l.Position;
            sys.OpticalAxis = l.OpticalAxis;
            sys.C0Axis = l.C0Axis;
            editor->ShowCoordinates(FormatCoordinates(l.Position));
            editor->ShowLuminairePosition();
            if (editor->IrregularPageActive()) editor->FocusIrregularRow(index + 1);
            viewport()->update();
        } else if (keys == Qt::NoModifier) {
            const int index = NearestLuminaire(sys, pr, cursor, false);
            if (index < 0) return;
            model::COneLampSystem& l = sys.Luminaires[static_cast<std::size_t>(index)];
            // The value 1 becomes 0 and any other value becomes 1.
            l.Off = l.Off == 1 ? 0 : 1;
            int on = 0;
            // Counted afresh over the list instead of adjusted by one: with five luminaires and
            // one off, the count is 4.
            for (const model::COneLampSystem& each : sys.Luminaires) on += each.Off == 1 ? 0 : 1;
            sys.LuminaireCount = on;
            editor->ShowSwitchedOnCount(on);
            viewport()->update();
        }
        return;
    }
    // An open obstacle editor makes a double click do nothing.
    if (frame_.OpenObstacleEditor() == nullptr) DoubleClickWithoutEditor(mouse);
}

// The folder selected in the tree is searched first. When it yields no obstacle system or task
// area, the search falls through to the luminaire systems, which also serve every other folder. A
// hit only emits the request with room, folder and index; nothing is changed here.
void COrviaView::DoubleClickWithoutEditor(QPoint mouse) {
    const TreeSelection tree = frame_.CurrentTreeSelection();
    const model::CRoom* room = ResolvePaintRoom(doc_.Rooms(), tree.roomIndex);
    if (room == nullptr) return;
    const Projection& pr = *projection_;
    const Point p = Scrolled(mouse);
    if (tree.folder == TreeFolder::Obstacles) {
        const int index = NearestObstacleSystem(*room, pr, p.x, p.y);
        if (index >= 0) {
            emit PropertiesRequested(tree.roomIndex, static_cast<int>(TreeFolder::Obstacles), index);
            return;
        }
    } else if (tree.folder == TreeFolder::TaskAreas) {
        const int index = NearestTaskArea(*room, pr, p.x, p.y);
        if (index >= 0) {
            emit PropertiesRequested(tree.roomIndex, static_cast<int>(TreeFolder::TaskAreas), index);
            return;
        }
    }
    const int index = NearestLampSystem(*room, pr, p.x, p.y);
    if (index >= 0) emit PropertiesRequested(tree.roomIndex, static_cast<int>(TreeFolder::LampSystems), index);
}
