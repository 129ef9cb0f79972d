/*
 * Pins the mapping between room metres and output units in both directions, and the integer
 * arithmetic of zoom, wheel and pan. The screen tests fit a bare room into an 800 x 600 viewport
 * through ScreenProjection and compare the result with numbers worked out by hand. Some of them
 * overwrite viewCode after the fit, so the box and viewport stay those of the floor plan and only
 * the choice made per view changes. The print test calls SetupViewport directly because it needs
 * page data.
 */
#include "view/core/projection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "view/core/zoom_pan.h"

namespace orvia::view {
namespace {

model::CRoom EmptyRoom(double l, double w, double h) {
    model::CRoom r;
    r.Length = l;
    r.Width = w;
    r.Height = h;
    return r;
}

// The box is computed first because the viewport fit reads it. The two 0.5 values put the
// vanishing point midway between the viewport edges, which keeps the expected pixels easy to
// derive.
Projection ScreenProjection(const model::CRoom& room, int viewCode, bool perspective) {
    Projection p;
    p.box = UpdateSceneBounds(&room);
    p.viewCode = viewCode;
    p.perspective = perspective;
    ViewportRequest r;
    r.right = 800;
    r.bottom = 600;
    r.textHeight = 12;
    p.viewport = SetupViewport(p.box, viewCode, 0.5, 0.5, r);
    return p;
}

// One half is added and the fraction is then cut off, so negative values move towards zero: -2.7 +
// 0.5 = -2.2 gives -2, where rounding to the nearest integer would give -3.
TEST(Projection, RoundHalfUpTruncatesTowardsZero) {
    EXPECT_EQ(RoundHalfUp(2.5), 3);
    EXPECT_EQ(RoundHalfUp(2.4), 2);
    EXPECT_EQ(RoundHalfUp(-2.7), -2);
    EXPECT_EQ(ScaleLength(5, 1.0), 5);
    EXPECT_EQ(ScaleLength(5, 10.0), 50);
}

TEST(Projection, ScreenViewportOfAPlan) {
    const model::CRoom room = EmptyRoom(10, 5, 3);
    const Projection p = ScreenProjection(room, kViewFloor, true);
    // s = min(760 / 10, 548 / 5) = 76.
    EXPECT_EQ(p.viewport.left, 20);
    // The 10 m length takes 10 * 76 = 760 pixels from the left edge at 20.
    EXPECT_EQ(p.viewport.right, 780);
    // Screen y grows downwards, so y = 0 of the room lies at 580 and y = 5 at 580 - 5 * 76 = 200.
    EXPECT_EQ(p.viewport.firstVertical, 580);
    EXPECT_EQ(p.viewport.secondVertical, 200);
    EXPECT_EQ(p.viewport.vanishX, 400);
    // Midway between the two verticals: (580 + 200) / 2 = 390.
    EXPECT_EQ(p.viewport.vanishY, 390);
}

TEST(Projection, PointsWithAndWithoutDepthPerspective) {
    const model::CRoom room = EmptyRoom(10, 5, 3);
    const Projection on = ScreenProjection(room, kViewFloor, true);
    const Projection off = ScreenProjection(room, kViewFloor, false);
    struct Case {
        CVector p;
        Point withPerspective;
        Point without;
    };
    // With perspective a point moves towards the vanishing point as its depth grows. The far floor
    // corner goes from x = 780 to 665, while the middle of the floor already lies on the vanishing
    // point and stays there.
    const Case cases[] = {
        {{0, 0, 3}, {20, 580}, {20, 580}},      // nearest face: no pull
        // r(-380) is -379: the half-up rounding truncates towards zero.
        {{10, 5, 3}, {780, 201}, {780, 201}},
        {{10, 5, 0}, {665, 259}, {780, 201}},   // floor pulled towards (400, 390)
        {{5, 2.5, 0}, {400, 391}, {400, 391}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(on.Project(c.p), c.withPerspective) << c.p.x << "," << c.p.y << "," << c.p.z;
        EXPECT_EQ(off.Project(c.p), c.without) << c.p.x << "," << c.p.y << "," << c.p.z;
    }
}

// Depth is measured from the face nearest the viewer. For the point (2, 1, 0.5) in a 10 x 5 x 3 m
// room the floor view gives 3 - 0.5 = 2.5 and wall 4 gives 10 - 2 = 8, while walls 2 and 3 take x
// and y directly. An unknown code gives 0.
TEST(Projection, DepthPerViewCode) {
    const model::CRoom room = EmptyRoom(10, 5, 3);
    const CVector p{2, 1, 0.5};
    const std::pair<int, double> cases[] = {{kViewFloor, 2.5}, {kViewCeiling, 0.5}, {kViewWall1, 4},
                                            {kViewWall2, 2},   {kViewWall3, 1},     {kViewWall4, 8}, {42, 0}};
    for (const auto& [code, depth] : cases) {
        Projection pr = ScreenProjection(room, kViewFloor, true);
        pr.viewCode = code;
        EXPECT_DOUBLE_EQ(pr.ViewDepth(p), depth) << code;
    }
}

TEST(Projection, ScreenToRoomInvertsEveryView) {
    const model::CRoom room = EmptyRoom(6, 4, 3);
    const CVector p{3.3, 1.7, 1.2};
    for (int code = kViewFloor; code <= kViewWall4; ++code) {
        for (bool perspective : {true, false}) {
            const Projection pr = ScreenProjection(room, code, perspective);
            const Point d = pr.Project(p);
            double x = 0, y = 0, z = 0;
            // A pixel alone does not fix a point in the room, so the depth of the original point
            // is passed back in. The assertion stops the test before coordinates that were not
            // computed are compared.
            ASSERT_TRUE(pr.ScreenToRoom(d.x, d.y, pr.ViewDepth(p), x, y, z));
            // Up to the whole-pixel truncation of the projection.
            EXPECT_NEAR(x, p.x, 0.03) << code << perspective;
            EXPECT_NEAR(y, p.y, 0.03) << code << perspective;
            EXPECT_NEAR(z, p.z, 0.03) << code << perspective;
        }
    }
    // An unknown view code must be reported by the return value and leave the caller's x as it
    // was.
    Projection unknown = ScreenProjection(room, kViewFloor, true);
    unknown.viewCode = 99;
    double x = 7, y = 7, z = 7;
    EXPECT_FALSE(unknown.ScreenToRoom(10, 10, 1, x, y, z));
    EXPECT_EQ(x, 7);
}

TEST(Projection, WithoutPerspectiveTheDepthArgumentGivesTheDepthCoordinate) {
    const model::CRoom room = EmptyRoom(6, 4, 3);
    const Projection pr = ScreenProjection(room, kViewFloor, false);
    double x = 0, y = 0, z = 0;
    pr.ScreenToRoom(100, 300, 1.0, x, y, z);
    EXPECT_DOUBLE_EQ(z, 2.0);  // dz - depth
}

TEST(Projection, PrintScaleGivesTenthMillimetres) {
    const model::CRoom room = EmptyRoom(10, 5, 3);
    ViewportRequest r;
    r.print = true;
    // At 1:100 a metre is 10 mm on paper, which is 100 units. The 20 mm margin likewise becomes
    // left = 200.
    r.page.scale = 100;
    r.page.leftMargin = 20;
    r.right = 1900;
    r.bottom = 2700;
    r.verticalOffset = 300;
    const Viewport vp = SetupViewport(UpdateSceneBounds(&room), kViewFloor, 0.5, 0.5, r);
    EXPECT_EQ(vp.left, 200);
    EXPECT_EQ(vp.right, 1200);  // 10 m at 1:100 is 1000 units
    // Print y is negative down the page: the upper edge lies at -300, the vertical offset, and the
    // 5 m width adds 500 units below it.
    EXPECT_EQ(vp.firstVertical, -800);
    EXPECT_EQ(vp.secondVertical, -300);
}

// A room without size would put zero in the divisor of the scale. The viewport must collapse to
// zero width, and the origin must still land on the lower left corner at (20, 580).
TEST(Projection, DegenerateBoxGivesNoMirroredViewport) {
    const model::CRoom room = EmptyRoom(0, 0, 0);
    const Projection p = ScreenProjection(room, kViewFloor, true);
    EXPECT_EQ(p.viewport.left, p.viewport.right);
    int x = 0, y = 0;
    p.ProjectPoint(0, 0, 0, x, y);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 580);
}

// Luminaires and obstacles may reach outside the room. The obstacle ends at 6.5 + 1 = 7.5 in x,
// and the luminaire at 2.9 raises the top by 0.5 to 3.4.
TEST(Projection, SceneBoxGrowsWithLuminairesAndObstacles) {
    model::CRoom room = EmptyRoom(6, 4, 3);
    model::CLampSystem ls;
    ls.Luminaires.push_back({});
    ls.Luminaires[0].Position = {1, 1, 2.9};
    room.LampSystems.push_back(ls);
    model::CXSystem outside;
    outside.Origin = {6.5, 0, 0};
    outside.LengthVector = {1, 0, 0};
    outside.WidthVector = {0, 1, 0};
    outside.HeightVector = {0, 0, 1};
    room.XSystems.push_back(outside);
    model::CXSystem excluded = outside;
    excluded.Origin = {-9, 0, 0};
    // Were this obstacle counted, min.x would drop to -9 instead of staying 0.
    excluded.Excluded = 1;
    room.XSystems.push_back(excluded);
    const SceneBox b = UpdateSceneBounds(&room);
    EXPECT_DOUBLE_EQ(b.max.x, 7.5);
    EXPECT_DOUBLE_EQ(b.max.z, 3.4);
    EXPECT_DOUBLE_EQ(b.min.x, 0);
    const SceneBox none = UpdateSceneBounds(nullptr);
    EXPECT_EQ(none.max, CVector{});
}

// Only the two coordinates visible in a view count. The plan uses x and y, so the distance is
// sqrt(9 + 16) = 5; walls 1 and 3 use x and z, wall 2 uses y and z. An unknown code measures in
// space: sqrt(9 + 16 + 144) = 13.
TEST(Projection, PlaneDistanceAndRangeFollowTheView) {
    const model::CRoom room = EmptyRoom(6, 4, 3);
    struct Case {
        int code;
        double distance;
        bool inRange;
    };
    // Points (0,0,0) and (3,4,12); range test of (1,5,1) between them.
    const Case cases[] = {{kViewFloor, 5, false}, {kViewCeiling, 5, false}, {kViewWall1, std::sqrt(153.0), true},
                          {kViewWall2, std::sqrt(160.0), false}, {kViewWall3, std::sqrt(153.0), true},
                          {99, 13, true}};
    for (const Case& c : cases) {
        Projection p = ScreenProjection(room, kViewFloor, true);
        p.viewCode = c.code;
        EXPECT_DOUBLE_EQ(p.PlaneDistance(0, 3, 0, 4, 0, 12), c.distance) << c.code;
        // The bounds come in either order, here 3 to 0 for x and 4 to 0 for y. Since y = 5 is
        // outside, views that show y reject the point; the unknown code accepts it all the same.
        EXPECT_EQ(p.IsInViewRange(1, 3, 0, 5, 4, 0, 1, 0, 12), c.inRange) << c.code;
    }
}

TEST(ZoomPan, ZoomWheelAndPanArithmetic) {
    EXPECT_EQ(ZoomIn({1000, 700}), (IntSize{1300, 910}));
    // 999 grows to 1298 and returns as 998, so zooming in and out again can lose a pixel.
    EXPECT_EQ(ZoomOut(ZoomIn({999, 999})), (IntSize{998, 998}));  // truncation both ways

    const WheelResult atOrigin = Wheel2D({1000, 800}, 120, {0, 0}, {1000, 800}, {33, 44});
    EXPECT_EQ(atOrigin.sizes, (IntSize{1100, 880}));
    EXPECT_FALSE(atOrigin.scroll);
    // The x position scales with the picture, 100 * 909 / 1000 = 90. The y position was 0, so the
    // pointer's 44 is taken instead.
    const WheelResult scrolled = Wheel2D({1000, 800}, -120, {100, 0}, {1000, 800}, {33, 44});
    EXPECT_EQ(scrolled.sizes, (IntSize{909, 727}));
    EXPECT_EQ(scrolled.position, (IntPoint{90, 44}));
    EXPECT_TRUE(scrolled.scroll);

    const CVector eye{1, 2, 10};
    EXPECT_EQ(Wheel3DEye(eye, kViewFloor, 120, 2.0), (CVector{1, 2, 8}));
    // Turning the wheel back moves the eye away from wall 2, which here means towards smaller x: 1
    // - 2 = -1.
    EXPECT_EQ(Wheel3DEye(eye, kViewWall2, -120, 2.0), (CVector{-1, 2, 10}));

    const Camera3D pan = Pan3D({{0, 0, 10}, {0, 0, 0}}, kViewFloor, 20, 10, false, {});
    EXPECT_EQ(pan.eye, (CVector{-1.0, 0.5, 10}));
    EXPECT_EQ(pan.target, (CVector{-1.0, 0.5, 0}));
    // Orbiting still moves the eye but pins the target to the given centre.
    const Camera3D orbit = Pan3D({{0, 0, 10}, {0, 0, 0}}, kViewFloor, 20, 10, true, {3, 2, 1.5});
    EXPECT_EQ(orbit.target, (CVector{3, 2, 1.5}));

    EXPECT_EQ(MiddleScroll({50, 60}, {100, 100}, {90, 120}), (IntPoint{60, 40}));
}

}  // namespace
}  // namespace orvia::view
