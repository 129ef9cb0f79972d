// The room view under a real (virtual) display: run with xvfb-run -a.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include "document/document.h"
#include "document/fake_document.h"
#include "platform/gui_environment.h"
#include "platform/qt/tests/qt_app.h"
#include "view/core/camera3d.h"
#include "view/core/mouse_geometry.h"
#include "view/core/scene3d.h"
#include "view/core/tests/office_room.h"
#include "view/qt/gl_renderer.h"
#include "view/qt/orvia_view.h"
#include "view/qt/qpainter_canvas.h"
#include "view/qt/render_view_image.h"
#include "view/qt/view_fakes.h"

namespace orvia::view {
namespace {

// The office after a calculation: point values on the working plane (from
// the shared office helper) and inter-reflected values on the floor grid,
// which the view shades.
model::CRoom CalculatedOffice() {
    // No calculation runs here: the results are written by hand so that every test starts from the
    // same known values.
    model::CRoom room = testing::MakeOfficeRoom();
    model::CWorkSystem floor;
    floor.SurfaceKind = 5;
    // With the edges as steps between points, the 12 by 8 grid runs from 0.25 to 5.75 in x and
    // from 0.25 to 3.75 in y: the centres of half-metre cells covering the 6 x 4 floor.
    floor.Origin = {0.25, 0.25, 0};
    floor.Edge1 = {0.5, 0, 0};
    floor.Edge2 = {0, 0.5, 0};
    floor.Count1 = 12;
    floor.Count2 = 8;
    floor.Reflectance = 0.3;
    floor.Colour = Rgb(230, 200, 150);
    for (int i = 0; i < floor.Count1; ++i) {
        // The inner index runs fastest, so point (i, k) lies at i * Count2 + k. The direct values
        // rise from 100 at (0, 0) to 100 + 330 + 70 = 500 at (11, 7), which gives the shading a
        // range to show.
        for (int k = 0; k < floor.Count2; ++k) {
            model::CPointCalc p;
            p.EnDirect = 100 + 30 * i + 10 * k;
            p.EnReflected = 40;
            floor.Points.push_back(p);
        }
    }
    room.Modes[0].Surfaces = {floor};
    // Set by hand along with the values; the luminaire drag test later expects this flag to drop
    // to 0.
    room.SurfaceResultsValid = 1;
    return room;
}

// Gives each test a fresh document with the calculated office in room 0 and a recording frame in
// place of the main window. Tests hold their view, and any fake editors declared before it, as
// locals, so the view goes first, then the editors, then the frame that points to them.
class ViewGuiTest : public ::testing::Test, protected document::FakeDocument {
protected:
    ViewGuiTest() : document::FakeDocument(1700000000) {}

    static void SetUpTestSuite() { EnsureQtApp(); }

    void SetUp() override {
        // A skip in SetUp leaves this function at once and keeps the test body from running, so
        // nothing below is needed for it.
        if (!HasUsableDisplay()) GTEST_SKIP() << "no display; run under xvfb-run -a";
        luminaires::CLuminaire& l = loader_.AddLuminaire(1, 7);
        l.Length = 0.6;
        l.Width = 0.6;
        l.Height = 0.08;
        doc_->Rooms() = {CalculatedOffice()};
        // Cleared last, so that a later IsModified() tells of the test's own actions and not of
        // this preparation.
        doc_->SetModifiedFlag(0);
    }

    // A shown view of the office's plan, painted once so that the mouse
    // has a projection to map points back with.
    std::unique_ptr<COrviaView> MakeView() {
        // The first paint takes its room from the frame, so tests set frame.selection before they
        // call this. Later changes to the frame still reach the view, which asks it again.
        auto view = std::make_unique<COrviaView>(*doc_, &frame);
        view->resize(640, 480);
        view->SetRoomShown();
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->Redraw(0, 1);
        // repaint() paints before it returns, unlike update(), so the projection can be checked on
        // the next line.
        view->viewport()->repaint();
        EXPECT_TRUE(view->LastProjection().has_value());
        return view;
    }

    static void Mouse(COrviaView& view, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                      Qt::KeyboardModifiers keys = Qt::NoModifier) {
        // Events go straight to the viewport and are handled before sendEvent returns, so a test
        // can check the outcome at once. As in Qt, button is the one that changed (none for a
        // move) and held is the state after the event, so a release no longer lists its own
        // button.
        QWidget* target = view.viewport();
        QMouseEvent e(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, keys);
        QApplication::sendEvent(target, &e);
    }

    // A left-button drag from one client point to another in three moves.
    static void Drag(COrviaView& view, QPoint from, QPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier,
                     QPoint release = QPoint(-1, -1)) {
        Mouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, keys);
        Mouse(view, QEvent::MouseMove, from + QPoint(2, 2), Qt::NoButton, Qt::LeftButton, keys);
        Mouse(view, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton, keys);
        Mouse(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, keys);
        // The default (-1, -1) stands for "release where the last move ended", so a release at
        // exactly that point can't be requested.
        Mouse(view, QEvent::MouseButtonRelease, release == QPoint(-1, -1) ? to : release, Qt::LeftButton,
              Qt::NoButton, keys);
    }

    static QPoint Pixel(const COrviaView& view, const model::CVector& p) {
        // The projection gives positions on the whole scrolled drawing; subtracting the scroll
        // position makes them viewport pixels. The casts drop the fraction, so a result can be
        // almost a pixel off. The view must have been painted with a valid room, since the
        // projection is used without a check.
        const Point d = view.LastProjection()->Project(p);
        return QPoint(static_cast<int>(d.x), static_cast<int>(d.y)) - view.ScrollPosition();
    }

    model::CRoom& Room() { return doc_->Rooms()[0]; }

    RecordingViewFrame frame;
};

// Distinct colours and the share of pixels that are neither white nor black.
struct ImageSummary {
    // A blank white image gives colours = 1 and coloured = 0.
    std::size_t colours = 0;
    int coloured = 0;
};

ImageSummary Summarise(const QImage& image) {
    std::set<QRgb> colours;
    ImageSummary s;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte; without it opaque white would read 0xFFFFFFFF and
            // never equal the constants compared below. Greys from smoothed edges count as
            // coloured.
            const QRgb c = image.pixel(x, y) & 0xFFFFFF;
            colours.insert(c);
            if (c != 0xFFFFFF && c != 0) ++s.coloured;
        }
    }
    s.colours = colours.size();
    return s;
}

TEST_F(ViewGuiTest, CalculatedOfficeIsDrawnWithShadingAndIsolinesInEveryView) {
    const QString dir = ORVIA_VIEW_IMAGE_DIR;
    ASSERT_TRUE(QDir().mkpath(dir));
    // The view codes are consecutive, so counting from the floor to the fourth wall visits them
    // all. Each picture is saved before it is judged, which leaves it on disk even when a check
    // fails.
    for (int code = kViewFloor; code <= kViewWall4; ++code) {
        const QImage image = RenderViewToImage(*doc_, 0, code, QSize(800, 600));
        const QString path = dir + QString("/office-%1.png").arg(code);
        ASSERT_TRUE(image.save(path)) << path.toStdString();
        const ImageSummary s = Summarise(image);
        // White paper and black lines alone would give two colours, so more than eight needs
        // shading or isolines.
        EXPECT_GT(s.colours, 8u) << "view " << code;
        EXPECT_GT(s.coloured, 800) << "view " << code;
    }
    // The plan shows the whole picture: shaded floor cells in the floor's
    // dimmed colour, and the isolines in their level colours.
    const QImage plan = RenderViewToImage(*doc_, 0, kViewFloor, QSize(800, 600));
    int shaded = 0, green = 0, blue = 0, red = 0;
    for (int y = 0; y < plan.height(); ++y) {
        for (int x = 0; x < plan.width(); ++x) {
            const QColor c = plan.pixelColor(x, y);
            // The floor's colour (230, 200, 150) keeps its order red > green > blue when dimmed.
            // The pure isoline colours can't pass: (255, 0, 0), for one, has green equal to blue.
            if (c.red() > c.green() && c.green() > c.blue() && c.blue() > 60) ++shaded;
            if (c == QColor(0, 255, 0)) ++green;
            if (c == QColor(0, 0, 255)) ++blue;
            if (c == QColor(255, 0, 0)) ++red;
        }
    }
    // About 2 % of the 480,000 pixels, far more than lines or lettering in a similar tint would
    // cover.
    EXPECT_GT(shaded, 10000);
    EXPECT_GT(green, 50) << "the isoline below the limit";
    EXPECT_GT(blue + red, 50) << "the isolines at and above the limit";

    EXPECT_EQ(Summarise(RenderViewToImage(*doc_, 3, kViewFloor, QSize(64, 64))).colours, 1u)
        << "a room index past the rooms draws nothing";
}

TEST_F(ViewGuiTest, CanvasMapsPointsItselfAndKeepsColoursByteOrder) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The enclosing block ends the painter before the pixels are read back.
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        // A report page: 0.1 mm units, y up, 10 dots per mm, origin at the
        // bottom-left corner of the image.
        canvas.SetTransform(CanvasTransform::TenthMmYUp(10, 0, 200));
        canvas.SetPen({PenStyle::Null, 0, 0});
        canvas.SetBrush(Brush::Solid(Rgb(255, 0, 0)));
        // At 10 dots per mm a 0.1 mm unit is one pixel, so y = 0 to 50 becomes device rows 200 to
        // 150. The probe at (20, 180) falls inside this square, while (20, 20) stays white; a
        // mapping with y down would swap the two.
        canvas.DrawPolygon({{0, 0}, {50, 0}, {50, 50}, {0, 50}});
        canvas.SetBrush(Brush::Solid(Rgb(0, 0, 255)));
        // Logical y 150 to 200 becomes device rows 50 to 0, so the probe at (120, 20) lies inside.
        // The colours are asked for as Rgb(255, 0, 0) and Rgb(0, 0, 255), so swapped red and blue
        // bytes would fail both probes.
        canvas.DrawRectangle({100, 200, 150, 150});  // top and bottom in either order
        // The height is that of the font's line and not of the letters' ink: an accent and a
        // descender don't change it.
        EXPECT_NEAR(canvas.TextExtent("Áj").y, canvas.TextExtent("x").y, 1e-9);
    }
    EXPECT_EQ(image.pixelColor(20, 180), QColor(255, 0, 0)) << "y up: the first square sits at the bottom";
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(120, 20), QColor(0, 0, 255));
}

// The same text through a y-down and a y-up mapping to the same device
// point gives the same pixels: the canvas never mirrors text.
TEST_F(ViewGuiTest, TextIsUprightWhicheverWayLogicalYRuns) {
    auto draw = [](const CanvasTransform& t, Point at) {
        QImage image(200, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        canvas.SetTransform(t);
        canvas.SetFont({"DejaVu Sans", 40, false, false});
        canvas.SetTextColour(Rgb(0, 0, 0));
        canvas.SetTextAlign({HAlign::Left, VAlign::Top});
        canvas.DrawText(at, "Lp");
        // Ended explicitly so that the image is complete, with no painter active on it, when it is
        // returned.
        painter.end();
        return image;
    };
    const QImage down = draw(CanvasTransform::Identity(), {20, 30});
    // With scale -1 and offset 120, y = 90 lands at 120 - 90 = 30, the same device point (20, 30)
    // as in the first picture.
    const QImage up = draw({1, -1, 0, 120}, {20, 90});
    // Two blank images would be equal too, so the comparison below needs this check first.
    EXPECT_GT(Summarise(down).colours, 1u) << "something was written";
    EXPECT_EQ(down, up);
}

TEST_F(ViewGuiTest, LuminaireDragMovesBySnappedStepAndMarksResultsStale) {
    FakeLampSystemEditor editor;
    editor.working = Room().LampSystems[0];
    // With room and systemIndex set, the fake's ApplyActivePageToRoom really copies the working
    // system into the document's room.
    editor.room = &Room();
    editor.systemIndex = 0;
    frame.lampEditor = &editor;
    frame.selection = {0, TreeFolder::LampSystems, false, 0};
    auto view = MakeView();
    ASSERT_EQ(Room().ResultsValid, 1);

    const QPoint from = Pixel(*view, editor.working.Origin);
    // Slightly off the round values on purpose: snapping has to turn 2.02 and 1.51 into 2.0 and
    // 1.5, and it also absorbs the fraction lost in Pixel().
    const QPoint to = Pixel(*view, {2.02, 1.51, 2.9});
    Drag(*view, from, to);

    const model::CVector moved = editor.working.Origin;
    EXPECT_NEAR(moved.x, 2.0, 1e-9);
    EXPECT_NEAR(moved.y, 1.5, 1e-9);
    EXPECT_NEAR(moved.z, 2.9, 1e-9) << "the system keeps its depth";
    // The fake's GeneratePlacements just logs its call, so the luminaire's position must have been
    // moved along with the origin by the view itself.
    EXPECT_EQ(editor.working.Luminaires[0].Position.x, moved.x);
    // The editor is shown the length in millimetres: 2.0 m becomes "2000".
    EXPECT_EQ(editor.coordinates[0], "2000");
    EXPECT_EQ(Room().ResultsValid, 0);
    EXPECT_EQ(Room().SurfaceResultsValid, 0);
    EXPECT_EQ(doc_->IsModified(), 1);
    // The drag sends three moves but may push a single snapshot, so one undo takes back the whole
    // drag.
    EXPECT_EQ(doc_->UndoStack.size(), 1u) << "one snapshot before the drag";
    // Stops here if fewer calls were logged, since the next lines index up to 2. The order counts:
    // the sheet's system goes into the room first, undo is enabled next, and the placements are
    // then rebuilt for the moved system.
    ASSERT_GE(editor.calls.size(), 3u);
    EXPECT_EQ(editor.calls[0], "ApplyActivePageToRoom");
    EXPECT_EQ(editor.calls[1], "EnableUndo");
    EXPECT_EQ(editor.calls[2], "GeneratePlacements");
    EXPECT_EQ(view->ActiveDrag(), DragMode::None);
    EXPECT_TRUE(frame.calls.empty()) << "no calculation without \"Okamžitý výpočet\"";

    // With the immediate calculation on, the release stores the working
    // system in the room and starts the calculation.
    doc_->Header().ImmediateCalc = 1;
    view->UpdateCurrentRoom();
    Drag(*view, Pixel(*view, editor.working.Origin), Pixel(*view, {3.0, 1.5, 2.9}));
    // The drag starts at x = 2.0, so a room that had merely received the sheet's state from before
    // the drag would still hold 2.0. Finding 3.0 shows that the end position was stored.
    EXPECT_NEAR(Room().LampSystems[0].Origin.x, 3.0, 1e-9);
    EXPECT_EQ(frame.calls, std::vector<std::string>{"StartPointCalculation"});
}

TEST_F(ViewGuiTest, ReleaseOutsideTheViewEndsTheDrag) {
    FakeLampSystemEditor editor;
    // editor.room stays null, so here the fake's ApplyActivePageToRoom logs its call and writes
    // nothing.
    editor.working = Room().LampSystems[0];
    frame.lampEditor = &editor;
    frame.selection = {0, TreeFolder::LampSystems, false, 0};
    auto view = MakeView();
    const QPoint from = Pixel(*view, editor.working.Origin);
    Mouse(*view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Mouse(*view, QEvent::MouseMove, from + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(view->ActiveDrag(), DragMode::Move);
    // While the viewport grabs the mouse, Qt sends it events from outside its area too; that is
    // how a release beyond the edge can reach it.
    EXPECT_EQ(QWidget::mouseGrabber(), view->viewport()) << "the drag holds the mouse";
    Mouse(*view, QEvent::MouseButtonRelease, QPoint(-200, -200), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(view->ActiveDrag(), DragMode::None);
    // A grab left behind would keep mouse events from every other widget.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

    // A release that never arrived: the next move without the button ends it.
    const model::CVector before = editor.working.Origin;
    // This drag repeats the held move to from + 30, which is where the first drag had put the
    // system. An x equal to before therefore means that the buttonless moves to 60 and 90 had no
    // effect.
    Mouse(*view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Mouse(*view, QEvent::MouseMove, from + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
    Mouse(*view, QEvent::MouseMove, from + QPoint(60, 0), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(view->ActiveDrag(), DragMode::None);
    Mouse(*view, QEvent::MouseMove, from + QPoint(90, 40), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(editor.working.Origin.x, before.x) << "the system no longer follows the mouse";
}

TEST_F(ViewGuiTest, AimDragNeverStoresAZeroAxis) {
    FakeLampSystemEditor editor;
    editor.working = Room().LampSystems[0];
    editor.working.GeneralOrientation = 1;
    editor.working.Luminaires[0].Position = {1, 1, 3};  // aims from the ceiling's depth
    frame.lampEditor = &editor;
    frame.selection = {0, TreeFolder::LampSystems, false, 0};
    auto view = MakeView();
    const QPoint at = Pixel(*view, {1, 1, 3});
    // Aiming at the luminaire's own position gives no direction.
    Drag(*view, at + QPoint(40, 0), at, Qt::ControlModifier);
    // The aim vector at the end of this drag would be zero, so an axis longer than 0.5 must be an
    // earlier usable one that was kept.
    const model::CVector axis = editor.working.Luminaires[0].OpticalAxis;
    EXPECT_GT(model::VectorLength(axis), 0.5);
    Drag(*view, at, Pixel(*view, {3, 1, 3}), Qt::ControlModifier);
    const model::CVector aimed = editor.working.Luminaires[0].OpticalAxis;
    // The axis is the vector from luminaire to target, not scaled to length 1: from x = 1 to x = 3
    // it is about 2. The bound of 1.5 leaves room for pixel truncation, yet a unit vector would
    // fail it.
    EXPECT_GT(aimed.x, 1.5) << "aimed towards +x";
    EXPECT_GT(model::VectorLength(aimed), 0.5);
}

TEST_F(ViewGuiTest, RubberBandTogglesThePointsInside) {
    FakeTaskAreaEditor editor;
    // A copy, so the room's own area stays as it was and serves as the reference for the origin
    // check below.
    editor.working = Room().WorkSystems[0];
    frame.taskAreaEditor = &editor;
    frame.selection = {0, TreeFolder::TaskAreas, false, 0};
    auto view = MakeView();
    // The switch must be on at the start, or finding it at 0 after the band would prove nothing.
    ASSERT_EQ(doc_->Header().TestPoints, 1);
    // Around the points i = 0..2 along x and k = 0..1 along y.
    const QPoint a = Pixel(*view, {0.3, 0.3, 0.85});
    const QPoint b = Pixel(*view, {2.7, 1.7, 0.85});
    // Shift turns the drag into a selection band. The events are sent one by one instead of
    // through Drag() so that BandActive() can be checked while the button is still down.
    Mouse(*view, QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    Mouse(*view, QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(view->BandActive());
    Mouse(*view, QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_FALSE(view->BandActive());

    // A reference to the editor's copy, so the change made by the double click further down is
    // seen through it as well.
    const model::CWorkSystem& area = editor.working;
    for (int i = 0; i < area.Count1; ++i) {
        for (int k = 0; k < area.Count2; ++k) {
            // The band holds 3 x 2 = 6 points, which go from 0 to 1. The loops visit the whole
            // grid, so a point switched outside the band fails too.
            const bool inside = i <= 2 && k <= 1;
            EXPECT_EQ(area.Points[static_cast<std::size_t>(i * area.Count2 + k)].Excluded, inside ? 1 : 0)
                << i << "," << k;
        }
    }
    EXPECT_EQ(doc_->Header().TestPoints, 0) << "switched points are not checked against obstacles";
    EXPECT_EQ(editor.working.Origin.x, Room().WorkSystems[0].Origin.x) << "a band moves nothing";

    // A double click switches the nearest point back.
    Mouse(*view, QEvent::MouseButtonDblClick, Pixel(*view, {0.55, 0.45, 0.85}), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(area.Points[0].Excluded, 0);
}

TEST_F(ViewGuiTest, NothingMovesWhileTheDocumentIsBusy) {
    FakeLampSystemEditor lamp;
    lamp.working = Room().LampSystems[0];
    frame.lampEditor = &lamp;
    frame.selection = {0, TreeFolder::LampSystems, false, 0};
    auto view = MakeView();
    // Set after MakeView(), so the view already has a projection and the drags below are stopped
    // by the busy flag, not by a lack of one.
    doc_->Busy = 1;
    const model::CVector before = lamp.working.Origin;
    Drag(*view, Pixel(*view, before), Pixel(*view, {3, 2, 2.9}));
    EXPECT_EQ(lamp.working.Origin.x, before.x);
    EXPECT_EQ(lamp.working.Origin.y, before.y);
    EXPECT_TRUE(lamp.calls.empty());
    EXPECT_EQ(Room().ResultsValid, 1);
    EXPECT_EQ(doc_->IsModified(), 0);
    EXPECT_TRUE(doc_->UndoStack.empty());

    // The view asks the frame for its open editors, so from here on the task-area editor is the
    // one it finds.
    frame.lampEditor = nullptr;
    FakeTaskAreaEditor area;
    area.working = Room().WorkSystems[0];
    frame.taskAreaEditor = &area;
    Drag(*view, Pixel(*view, {0.3, 0.3, 0.85}), Pixel(*view, {2.7, 1.7, 0.85}), Qt::ShiftModifier);
    Mouse(*view, QEvent::MouseButtonDblClick, Pixel(*view, {0.5, 0.5, 0.85}), Qt::LeftButton, Qt::LeftButton);
    // Had both the band and the double click worked, the nearest point would be back at 0, but the
    // others in the band would still read 1. That is why all points are checked.
    for (const model::CPointCalc& p : area.working.Points) EXPECT_EQ(p.Excluded, 0);
}

TEST_F(ViewGuiTest, DoubleClickWithoutEditorAsksForTheNearestObjectsProperties) {
    frame.selection = {0, TreeFolder::Obstacles, true, -1};
    auto view = MakeView();
    QSignalSpy spy(view.get(), &COrviaView::PropertiesRequested);
    Mouse(*view, QEvent::MouseButtonDblClick, Pixel(*view, {5, 3, 2.9}), Qt::LeftButton, Qt::LeftButton);
    // An assertion, because the lines below index the first signal. Its second argument is the
    // folder and its third the object's index.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][1].toInt(), static_cast<int>(TreeFolder::Obstacles)) << "under the obstacle folder, even far away";
    EXPECT_EQ(spy[0][2].toInt(), 0);

    // With no folder selected the kind has to come from the click itself; close to (1.1, 1) the
    // nearest object is a lamp system. The spy keeps the earlier signal, hence a count of 2.
    frame.selection = {0, TreeFolder::None, false, -1};
    Mouse(*view, QEvent::MouseButtonDblClick, Pixel(*view, {1.1, 1, 2.9}), Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[1][1].toInt(), static_cast<int>(TreeFolder::LampSystems));
}

TEST_F(ViewGuiTest, PaintsNothingForARoomPastTheArrayAndRedrawIsPostedFromOtherThreads) {
    frame.selection = {0, TreeFolder::None, false, -1};
    auto view = MakeView();
    frame.selection.roomIndex = 4;  // a calculation replaced the rooms under the tree
    view->viewport()->repaint();
    EXPECT_FALSE(view->LastProjection().has_value());
    // This failed update also leaves the current room index at -1, the value the thread check
    // below starts from.
    EXPECT_EQ(view->UpdateCurrentRoom(), 0);

    frame.selection.roomIndex = 0;
    // Off the GUI thread Redraw may only post its work. The join shows that the call returns
    // without waiting for the event loop, and the index then stays -1 until processEvents() runs
    // the posted redraw here.
    std::thread worker([&] { view->Redraw(0, 1); });
    worker.join();
    EXPECT_EQ(view->CurrentRoomIndex(), -1) << "not run on the calculation's thread";
    QCoreApplication::processEvents();
    EXPECT_EQ(view->CurrentRoomIndex(), 0);
}

// Whether a pixel near (x, y) has the colour test's shade.
bool NearPixel(const QImage& image, QPointF at, const std::function<bool(QColor)>& test) {
    // A line may be rasterised a pixel or so from its computed place, so a 5 x 5 block around the
    // point is searched.
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint p(static_cast<int>(at.x()) + dx, static_cast<int>(at.y()) + dy);
            // The bounds test comes first because pixelColor() is not valid outside the image, and
            // a point near the border reaches over it.
            if (image.rect().contains(p) && test(image.pixelColor(p))) return true;
        }
    }
    return false;
}

// A blend with white lifts red and green together: half blue, half white is about (128, 128, 255)
// and is rejected. A match needs a pixel that is mostly line.
bool IsBlue(QColor c) { return c.blue() > 150 && c.red() < 100 && c.green() < 100; }

TEST_F(ViewGuiTest, ThreeDPictureShowsTheRoomBoxWhereTheCameraPutsIt) {
    frame.selection = {0, TreeFolder::None, false, -1};
    Room().CurrentViewSettings().FillAreas = 0;  // the wireframe room instead of the shaded surfaces
    auto view = MakeView();
    ASSERT_EQ(view->ToggleOpenGL(), 1);
    // The OpenGL widget is set up and painted from the event loop, so this and the next waits let
    // events run until the state is reached or the time limit fails the test.
    QTRY_VERIFY(view->Showing3D());
    CGLRenderer* gl = view->Renderer();
    QTRY_VERIFY(gl->isValid());
    ASSERT_FALSE(gl->Failed());
    QTRY_VERIFY(gl->ListBuilds() > 0);
    // A reference into the document, so the wheel's change to the eye shows through it later. For
    // a 6 x 4 plan and a height of 3 the eye is expected near 3 + 5 = 8.
    const model::CViewSettings& s = Room().CurrentViewSettings();
    // The camera was placed for the plan of the 6 x 4 x 3 office: above its centre.
    EXPECT_NEAR(s.Eye.z, 3 + (6 + 4) / 2.0, 1.0);

    const QImage image = gl->grabFramebuffer();
    ASSERT_FALSE(image.isNull());
    ASSERT_TRUE(QDir().mkpath(ORVIA_VIEW_IMAGE_DIR));
    image.save(QString(ORVIA_VIEW_IMAGE_DIR) + "/office-3d.png");
    EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::white));
    // The test computes the same matrices as the renderer to predict where a room point appears.
    // The sizes come from the grabbed image, since on a scaled display the framebuffer has more
    // pixels than the widget's logical size.
    const Matrix4 projection = ProjectionMatrix(AspectRatio(image.width(), image.height()));
    const Matrix4 modelview = ModelviewMatrix(s);
    // The middle of the room's upper long edge (z = 3, y = 0) is drawn blue.
    const auto edge = ProjectToWindow(projection, modelview, {3, 0, 3}, image.width(), image.height());
    ASSERT_TRUE(edge);
    EXPECT_TRUE(NearPixel(image, {(*edge)[0], (*edge)[1]}, IsBlue));
    // Halfway between that edge and the centre there is nothing but white.
    const auto inside = ProjectToWindow(projection, modelview, {3, 1, 1.5}, image.width(), image.height());
    ASSERT_TRUE(inside);
    EXPECT_FALSE(NearPixel(image, {(*inside)[0], (*inside)[1]}, IsBlue));

    // A wheel notch moves the eye 2 m towards the floor and compiles the scene again.
    const double eyeZ = s.Eye.z;
    // Like eyeZ, a value taken before the event; s.Eye.z itself changes with the wheel.
    const int builds = gl->ListBuilds();
    // Qt counts the wheel in eighths of a degree, so 120 is one notch of 15 degrees.
    QWheelEvent wheel(QPointF(10, 10), view->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_DOUBLE_EQ(s.Eye.z, eyeZ - 2.0);
    // Exactly one more: the notch must rebuild the scene, but not twice.
    EXPECT_EQ(gl->ListBuilds(), builds + 1);
    EXPECT_EQ(gl->Modelview().m, ModelviewMatrix(s).m);

    // Back to 2D: the picture goes and the view is painted in 2D again.
    ASSERT_EQ(view->ToggleOpenGL(), 1);
    EXPECT_FALSE(view->Showing3D());
    view->SetViewCode(kViewWall2);
    // Changing the view code lets the repaint follow from the event loop, so the projection is
    // polled; has_value() guards the access after it.
    QTRY_VERIFY(view->LastProjection().has_value() && view->LastProjection()->viewCode == kViewWall2);
}

TEST_F(ViewGuiTest, OffscreenRenderLeavesTheScreensCameraAndListAlone) {
    frame.selection = {0, TreeFolder::None, false, -1};
    auto view = MakeView();
    ASSERT_EQ(view->ToggleOpenGL(), 1);
    CGLRenderer* gl = view->Renderer();
    QTRY_VERIFY(gl->ListBuilds() > 0);
    // A copy, not a reference: it has to keep the old camera for the comparison after the
    // off-screen render.
    const model::CViewSettings before = Room().CurrentViewSettings();
    const Matrix4 modelview = gl->Modelview();
    const int builds = gl->ListBuilds();

    // A report page of its own: another view code, its own camera.
    model::CViewSettings page = before;
    page.ViewCode = kViewWall2;
    // Called after the view code is set, so the page gets a camera for the second wall while the
    // room keeps its own.
    ResetCamera(page, UpdateSceneBounds(&Room()), Room().Origin);
    SceneInput in;
    in.room = &Room();
    in.settings = &page;
    in.luminaires = nullptr;
    const QImage image = RenderScene(in, 400, 300, AspectRatio(400, 300));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(400, 300));
    EXPECT_GT(Summarise(image).coloured, 1000) << "the shaded surfaces of the calculated office";

    EXPECT_EQ(Room().CurrentViewSettings(), before);
    EXPECT_EQ(gl->Modelview().m, modelview.m);
    // Compared before the next grab, which paints the widget again.
    EXPECT_EQ(gl->ListBuilds(), builds);
    // The screen's context still draws.
    const QImage screen = gl->grabFramebuffer();
    // grabFramebuffer() renders in the widget's own context, so coloured pixels show that the
    // off-screen render left that context usable.
    EXPECT_GT(Summarise(screen).coloured, 1000);
}

TEST_F(ViewGuiTest, WithoutAnOpenGLContextTheViewStaysIn2D) {
    frame.selection = {0, TreeFolder::None, false, -1};
    auto view = MakeView();
    QSignalSpy unavailable(view.get(), &COrviaView::OpenGLUnavailable);
    ASSERT_EQ(view->ToggleOpenGL(), 1);
    // The failure is simulated by emitting the renderer's signal by hand, so the test also works
    // on a machine where OpenGL is available.
    emit view->Renderer()->ContextFailed();  // as a driver without OpenGL 2.1 reports it
    ASSERT_EQ(unavailable.count(), 1);
    EXPECT_FALSE(unavailable.at(0).at(0).toString().isEmpty());
    EXPECT_FALSE(view->Showing3D());
    EXPECT_FALSE(view->OpenGLToggleEnabled());
    EXPECT_FALSE(view->OpenGLToggleChecked());
    view->viewport()->repaint();
    EXPECT_TRUE(view->LastProjection().has_value()) << "the plan is drawn although the settings ask for 3D";
    EXPECT_EQ(Room().CurrentViewSettings().DrawOgl, 1) << "the project keeps its own switch";
}

TEST_F(ViewGuiTest, ZoomAndViewCommands) {
    frame.selection = {0, TreeFolder::None, false, -1};
    auto view = MakeView();
    const QSize fitted = view->ScrollSizes();
    EXPECT_EQ(fitted, view->viewport()->size()) << "a new project fits the window";
    view->OnZoomIn();
    // Zooming multiplies by 1.3 in whole numbers and drops the fraction: a width of 638 gives 8294
    // / 10 = 829. The expected size is computed the same way to match to the pixel.
    EXPECT_EQ(view->ScrollSizes(), QSize(fitted.width() * 13 / 10, fitted.height() * 13 / 10));
    view->OnZoomOut();
    // Fitting must return to the viewport's size whatever size the zoom steps have left.
    view->OnFitToWindow();
    EXPECT_EQ(view->ScrollSizes(), view->viewport()->size());
    view->SetViewCode(kViewWall2);
    EXPECT_EQ(Room().CurrentViewSettings().ViewCode, kViewWall2);
    // The projection dates from the last paint, so the view is painted now to pick up the new view
    // code.
    view->viewport()->repaint();
    ASSERT_TRUE(view->LastProjection().has_value());
    EXPECT_EQ(view->LastProjection()->viewCode, kViewWall2);

    view->OnEnableMainPanes();
    // The whole list is compared, so the zoom and view commands above must not have called the
    // frame's logged methods.
    EXPECT_EQ(frame.calls, std::vector<std::string>{"EnableMainPanes"});
}

}  // namespace
}  // namespace orvia::view
