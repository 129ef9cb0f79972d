/*
 * Tests the mouse geometry: snapping to a length step, dragging lamp systems and obstacles, and
 * finding the object nearest to the cursor. Screen positions are produced by projecting known room
 * points, so a test can go from room to screen and back and compare. Most expected indexes and
 * distances rest on the layout of the example office, so a change to that room changes them too.
 */
#include "view/core/mouse_geometry.h"

#include <gtest/gtest.h>

#include "view/core/tests/office_room.h"

namespace orvia::view {
namespace {

// Uses a perspective projection, in which a screen position fits many room points. Turning it back
// into a room point therefore needs a reference depth.
Projection PlanOf(const model::CRoom& room, int viewCode = kViewFloor) {
    Projection p;
    p.box = UpdateSceneBounds(&room);
    p.viewCode = viewCode;
    p.perspective = true;
    ViewportRequest r;
    r.right = 800;
    r.bottom = 600;
    p.viewport = SetupViewport(p.box, viewCode, 0.5, 0.5, r);
    return p;
}

TEST(Snapping, NearestAndDownWithTheLengthStep) {
    struct Case {
        double v, step, nearest, down;
    };
    // Snapping down goes towards minus infinity, not towards zero: -1.024 / 0.05 is -20.48, which
    // gives -21 steps or -1.05. The 0.3 with step 0.1 case guards against rounding, since the
    // quotient comes out just below 3 in floating point and a bare floor would give 0.2.
    const Case cases[] = {
        {1.024, 0.05, 1.00, 1.00},   {1.026, 0.05, 1.05, 1.00}, {1.049, 0.05, 1.05, 1.00},
        {1.05, 0.05, 1.05, 1.05},    {-1.024, 0.05, -1.00, -1.05}, {-1.026, 0.05, -1.05, -1.05},
        {-0.01, 0.05, 0.0, -0.05},   {0.3, 0.1, 0.3, 0.3},
        {1.234, 0, 1.234, 1.234},    {-1.234, -1, -1.234, -1.234},  // no step: no snapping
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SnapNearest(c.v, c.step), c.nearest, 1e-12) << c.v << " step " << c.step;
        EXPECT_NEAR(SnapDown(c.v, c.step), c.down, 1e-12) << c.v << " step " << c.step;
    }
    const CVector v = SnapNearest(CVector{1.026, -1.026, 2.9}, 0.05);
    EXPECT_NEAR(v.x, 1.05, 1e-12);
    EXPECT_NEAR(v.y, -1.05, 1e-12);
    EXPECT_NEAR(v.z, 2.9, 1e-12);
}

TEST(Snapping, DragModeFollowsTheKeys) {
    EXPECT_EQ(ChooseDragMode(false, false), DragMode::Move);
    EXPECT_EQ(ChooseDragMode(false, true), DragMode::Move);
    EXPECT_EQ(ChooseDragMode(true, false), DragMode::Aim);
    EXPECT_EQ(ChooseDragMode(true, true), DragMode::MoveKeepingAim);
    // The corners may come in any order. They are sorted to x 10..50 and y 40..80, then shifted by
    // the offset of 100 in x.
    EXPECT_EQ(BandRect({50, 40}, {10, 80}, {100, 0}), (Rect{110, 40, 150, 80}));
}

TEST(Dragging, MoveSnapsTheSystemToTheStep) {
    model::CRoom room = testing::MakeOfficeRoom();
    model::CLampSystem& s = room.LampSystems[0];
    const Projection pr = PlanOf(room);
    // The cursor where the point (2.004, 1.496) would project, at the system's depth.
    const Point at = pr.Project({2.004, 1.496, 2.9});
    // The depth has to come from the system itself; at another depth the same pixel would give a
    // different x and y.
    const CVector cursor = pr.ScreenToRoomAt(at.x, at.y, LampDragReference(s, false));
    EXPECT_NEAR(cursor.z, 2.9, 1e-9);
    const CVector moved = DragMoveLampSystem(s, cursor, 0.05);
    EXPECT_NEAR(moved.x, 2.0, 1e-9);
    EXPECT_NEAR(moved.y, 1.5, 1e-9);
    EXPECT_EQ(s.Origin, moved);
    // The origin and the first luminaire must move together.
    EXPECT_EQ(s.Luminaires[0].Position, moved);
}

TEST(Dragging, AimNeverStoresAZeroAxis) {
    model::CLampSystem s = testing::MakeOfficeRoom().LampSystems[0];
    const CVector before = s.Luminaires[0].OpticalAxis;
    EXPECT_FALSE(DragAimLampSystem(s, {2, 2, 0}, 0.05)) << "no general orientation: nothing happens";
    EXPECT_EQ(s.Luminaires[0].OpticalAxis, before);

    s.GeneralOrientation = 1;
    // The target snaps to (1, 1, 2.9), the luminaire's own position, so the axis would have no
    // length and the old one is kept.
    EXPECT_FALSE(DragAimLampSystem(s, {1.01, 0.99, 2.9}, 0.05)) << "aimed at itself";
    EXPECT_EQ(s.Luminaires[0].OpticalAxis, before);

    const auto aim = DragAimLampSystem(s, {3.01, 1.0, 0}, 0.05);
    ASSERT_TRUE(aim);
    EXPECT_NEAR(aim->x, 3.0, 1e-9);
    // The axis is the snapped target minus the position: (3, 1, 0) - (1, 1, 2.9) = (2, 0, -2.9).
    EXPECT_NEAR(s.Luminaires[0].OpticalAxis.x, 2.0, 1e-9);
    EXPECT_NEAR(s.Luminaires[0].OpticalAxis.z, -2.9, 1e-9);
    EXPECT_EQ(s.OpticalAxis, s.Luminaires[0].OpticalAxis);
    EXPECT_EQ(s.Origin, s.Luminaires[0].Position);

    // Moving onto the point it aims at leaves no direction to keep.
    model::CLampSystem k = testing::MakeOfficeRoom().LampSystems[0];
    k.Luminaires[0].Position = {1, 1, 0.5};
    DragMoveKeepingAim(k, {1, 1, 0}, 0.05);
    // The fallback is straight down with length 1; the normal case below stores the axis with
    // length 100.
    EXPECT_EQ(k.Luminaires[0].OpticalAxis, (CVector{0, 0, -1}));
    DragMoveKeepingAim(k, {2, 1, 1}, 0.05);
    EXPECT_NEAR(model::VectorLength(k.Luminaires[0].OpticalAxis), 100, 1e-9);
}

TEST(Dragging, ObstacleOriginSnapsDownAndLinkedAreasFollow) {
    CVector origin;
    // Each coordinate snaps down: 1.049 to 1.00, -0.01 to -0.05 and 0.74 to 0.70.
    DragMoveOrigin(origin, {1.049, -0.01, 0.74}, 0.05);
    EXPECT_NEAR(origin.x, 1.0, 1e-12);
    EXPECT_NEAR(origin.y, -0.05, 1e-12);
    EXPECT_NEAR(origin.z, 0.70, 1e-12);

    model::CRoom room = testing::MakeOfficeRoom();
    model::CWorkSystem surround;
    surround.AreaKind = model::kAreaKindSurroundings;
    surround.SurroundedArea = 0;
    surround.SurroundOffset = {-0.5, -0.5, 0};
    room.WorkSystems.push_back(surround);
    model::CWorkSystem moved = room.WorkSystems[0];
    moved.Origin = {1, 1, 0.85};
    MoveLinkedWorkSystems(room, 0, moved);
    // The new origin of the surrounded area plus the offset: (1, 1, 0.85) + (-0.5, -0.5, 0).
    EXPECT_EQ(room.WorkSystems[1].Origin, (CVector{0.5, 0.5, 0.85}));
}

TEST(HitTests, RubberBandTogglesThePointsInside) {
    model::CRoom room = testing::MakeOfficeRoom();
    model::CWorkSystem& area = room.WorkSystems[0];
    area.Points[0].Excluded = 1;
    const Projection pr = PlanOf(room);
    // Corners around the points x 0.5..1.5, y 0.5..1.5 (four points).
    const int flipped = ToggleBandPoints(area, pr, {0.4, 0.4, 0.85}, {1.6, 1.6, 0.85});
    // Four points run along the second axis, so the band holds indexes 0, 1, 4 and 5. Point 0 was
    // excluded and comes back in, but it counts as flipped like the others.
    EXPECT_EQ(flipped, 4);
    EXPECT_EQ(area.Points[0].Excluded, 0);
    EXPECT_EQ(area.Points[1].Excluded, 1);
    EXPECT_EQ(area.Points[4].Excluded, 1);
    EXPECT_EQ(area.Points[2].Excluded, 0);
    model::CPointCalc odd;
    odd.Excluded = 2;
    TogglePoint(odd);
    EXPECT_EQ(odd.Excluded, 0 + 1) << "anything but 1 becomes 1";
}

TEST(HitTests, NearestObjectsInTheViewPlane) {
    model::CRoom room = testing::MakeOfficeRoom();
    const Projection pr = PlanOf(room);
    struct Case {
        CVector cursor;
        int point;
        int luminaire;
    };
    // The cursor's height of 0 does not matter, as distances are measured in the plan. Point
    // indexes are 4 * i + k, so the last is 4 * 5 + 3 = 23; at the room's centre points 9, 10, 13
    // and 14 tie, as do luminaires 2 and 3.
    const Case cases[] = {
        {{0.6, 0.4, 0}, 0, 0},      // point (0.5, 0.5); luminaire (1, 1)
        {{5.4, 3.6, 0}, 23, 5},     // last point; luminaire (5, 3)
        {{3.0, 2.0, 0}, 9, 2},      // four points and two lamps equally far: the first wins
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestPoint(room.WorkSystems[0], pr, c.cursor), c.point) << c.cursor.x;
        EXPECT_EQ(NearestLuminaire(room.LampSystems[0], pr, c.cursor, true), c.luminaire) << c.cursor.x;
    }
    // Lies over the desk, which covers x 0.2..1.4 and y 2.8..3.6.
    const Point onDesk = pr.Project({0.5, 3.0, 0});
    EXPECT_EQ(NearestObstacleSystem(room, pr, onDesk.x, onDesk.y), 0);
    EXPECT_EQ(NearestTaskArea(room, pr, onDesk.x, onDesk.y), 0);
    EXPECT_EQ(NearestLampSystem(room, pr, onDesk.x, onDesk.y), 0);
    model::CRoom empty;
    // A new room brings a default lamp system, which must go before the search can find nothing.
    empty.LampSystems.clear();
    EXPECT_EQ(NearestLampSystem(empty, pr, 10, 10), -1);
    // The depth is the room's extent along the viewing direction: width 4, length 6 and height 3.
    EXPECT_DOUBLE_EQ(AimDepth(room, kViewWall1), 4);
    EXPECT_DOUBLE_EQ(AimDepth(room, kViewWall4), 6);
    EXPECT_DOUBLE_EQ(AimDepth(room, kViewFloor), 3);
}

}  // namespace
}  // namespace orvia::view
