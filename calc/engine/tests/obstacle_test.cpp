#include "calc/engine/obstacle_scene.h"

#include <gtest/gtest.h>

#include "calc/engine/direct_component.h"
#include "calc/engine/tests/synthetic_luminaires.h"

namespace orvia::calc {
namespace {

model::CXSystem Box(const model::CVector& origin, const model::CVector& size, double transmittance = 0) {
    model::CXSystem x;
    x.Origin = origin;
    x.LengthVector = {size.x, 0, 0};
    x.WidthVector = {0, size.y, 0};
    x.HeightVector = {0, 0, size.z};
    x.Transmittance = transmittance;
    return x;
}

TEST(Obstruction, ReportsTheFirstSystemHitWithItsOwnTransmittance) {
    model::CRoom room = test::EmptyRoom(10, 10, 3);
    room.XSystems.push_back(Box({4, 4, 0}, {1, 1, 1}, 0.5));
    room.XSystems.push_back(Box({4, 4, 1.5}, {1, 1, 0.5}, 0.2));
    const ObstacleScene scene(room);
    double t = -1;
    EXPECT_EQ(scene.IsPathObstructed({0, 0, 2.9}, {9, 9, 2.9}, t, 1, -1), 0);
    EXPECT_EQ(t, 1);  // nothing hit: full transmission
    EXPECT_EQ(scene.IsPathObstructed({4.5, 4.5, 3}, {4.5, 4.5, 0.5}, t, 1, -1), 1);
    EXPECT_EQ(t, 0.5);  // the first system in array order, with its own value
    EXPECT_EQ(scene.IsPathObstructed({4.5, 4.5, 3}, {4.5, 4.5, 1.2}, t, 1, -1), 2);
    EXPECT_EQ(t, 0.2);
    // A face is never shaded by its own system.
    EXPECT_EQ(scene.IsPathObstructed({3, 4.5, 0.5}, {6, 4.5, 0.5}, t, 1, 10), 0);
    EXPECT_EQ(scene.IsPathObstructed({3, 4.5, 1.7}, {6, 4.5, 1.7}, t, 1, 11), 0);
    EXPECT_EQ(scene.IsPathObstructed({3, 4.5, 1.7}, {6, 4.5, 1.7}, t, 1, 10), 2);

    room.XSystems[1].Raster = 1;
    room.XSystems[0].Excluded = 1;
    EXPECT_EQ(ObstacleScene(room).IsPathObstructed({4.5, 4.5, 3}, {4.5, 4.5, 0.5}, t, 1, -1), 0);
}

TEST(Obstruction, FaceBordersToleranceAndThinEdges) {
    const model::CVector c{0, 0, 0}, e1{1, 0, 0}, e2{0, 1, 0};
    EXPECT_EQ(SegmentHitsFace(c, e1, e2, {0.5, 0.5, -1}, {0, 0, 2}, 0), 2);
    EXPECT_EQ(SegmentHitsFace(c, e1, e2, {1.0, 0.5, -1}, {0, 0, 2}, 0), 0);  // on the border
    EXPECT_EQ(SegmentHitsFace(c, e1, e2, {0.5, 0.5, 1}, {0, 0, 2}, 0), 1);   // beyond the segment
    EXPECT_EQ(SegmentHitsFace(c, e1, e2, {0.5, 0.5, -1}, {1, 0, 0}, 0), 0);  // parallel
    // Ending on the face: a hit when strict, none when tolerant.
    EXPECT_EQ(SegmentHitsFace(c, e1, e2, {0.5, 0.5, -1}, {0, 0, 1.00005}, 0), 2);
    EXPECT_EQ(SegmentHitsFace(c, e1, e2, {0.5, 0.5, -1}, {0, 0, 1.00005}, 1), 0);

    model::CRoom room = test::EmptyRoom(10, 10, 3);
    room.XSystems.push_back(Box({4, 4, 0}, {1, 1, 0.04}));
    room.MinDimArray = 0.05;
    double t = 0;
    // Only the top and bottom faces remain, and the ray crosses the sides.
    EXPECT_EQ(ObstacleScene(room).IsPathObstructed({3, 4.5, 0.02}, {6, 4.5, 0.02}, t, 1, -1), 0);
    EXPECT_EQ(ObstacleScene(room).IsPathObstructed({4.5, 4.5, 1}, {4.5, 4.5, -1}, t, 1, -1), 1);
}

// Where two faces of a box meet, the box is closed: a ray through that
// edge (or corner) is stopped, although each face alone leaves its border
// open. A face edge that no other face shares stays open.
TEST(Obstruction, RaysThroughTheEdgesOfABoxAreBlocked) {
    model::CRoom room = test::EmptyRoom(10, 10, 3);
    room.XSystems.push_back(Box({1, 4, 0}, {1, 1, 1}));
    const ObstacleScene scene(room);
    const struct {
        model::CVector source, target;
        int expected;
    } rays[] = {
        {{2.5, 4.5, 2}, {1.5, 4.5, 0}, 1},      // through the top edge x = 2, z = 1
        {{0.5, 4.5, 2}, {1.5, 4.5, 0}, 1},      // through the top edge x = 1
        {{2.5, 5.5, 2}, {1.5, 4.5, 0}, 1},      // through the corner (2, 5, 1)
        {{2.5, 4.5, 0.5}, {0.5, 4.5, 0.5}, 1},  // straight across, for comparison
        {{2.5, 4.5, 1.0001}, {0.5, 4.5, 1.0001}, 0},  // just over the top
    };
    for (const auto& r : rays) {
        double t = -1;
        EXPECT_EQ(scene.IsPathObstructed(r.source, r.target, t, 1, -1), r.expected)
            << r.source.x << " " << r.source.y << " " << r.source.z;
    }
    // A box flattened below MinDimArray keeps only its top and bottom: their
    // edges are shared with no face left, so a ray touching one passes.
    room.XSystems[0] = Box({1, 4, 0}, {1, 1, 0.04});
    room.MinDimArray = 0.05;
    double t = 0;
    EXPECT_EQ(ObstacleScene(room).IsPathObstructed({2.5, 4.5, 0.08}, {1.5, 4.5, 0}, t, 1, -1), 0);
}

// The floor under a box gets no direct light, even from a luminaire whose
// rays to the floor points pass exactly through the box's top edge.
TEST(Obstruction, TheFloorUnderABoxStaysDark) {
    model::CRoom room = test::EmptyRoom(10, 10, 3);
    room.XSystems.push_back(Box({1, 4, 0}, {1, 1, 1}));
    room.LampSystems.push_back(test::DownlightSystem({{2.5, 4.5, 2}}));
    // Eight points along x = 1.5 under the box: every ray leaves the box
    // through its edge x = 2, z = 1.
    model::CWorkSystem floor = test::HorizontalArea({1.5, 4.0625, 0}, 1, 8, 0.125);
    luminaires::CLuminaire point = test::Isotropic(100);
    PhotometryTable table{{&point, 10000}};
    const ObstacleScene scene(room);
    WorkerPool pool(1);
    ClearGridResults(floor);
    ASSERT_EQ(CalcDirectComponent(room, floor, 0, {&table, &scene, &pool, {}}), StepResult::Done);
    for (const model::CPointCalc& p : floor.Points) EXPECT_EQ(p.EnDirect, 0);
}

TEST(PointInObstacle, InsideOutsideRasterAndUserExclusions) {
    model::CRoom room = test::EmptyRoom(10, 10, 3);
    room.XSystems.push_back(Box({4, 4, 0}, {1, 1, 1}));
    EXPECT_EQ(IsPointInObstacle(room, {4.5, 4.5, 0.5}), 1);
    EXPECT_EQ(IsPointInObstacle(room, {5.5, 4.5, 0.5}), 0);
    room.XSystems[0].Raster = 1;
    EXPECT_EQ(IsPointInObstacle(room, {4.5, 4.5, 0.5}), 0);
    room.XSystems[0].Raster = 0;

    room.WorkSystems.push_back(test::HorizontalArea({4.25, 4.25, 0.5}, 4, 1, 0.5));
    room.WorkSystems[0].Points[3].Excluded = 1;  // switched off by the user, outside every box
    auto skipped = test::HorizontalArea({4.25, 4.25, 0.5}, 1, 1, 0.5, "B");
    skipped.SkipPointTest = 1;
    room.WorkSystems.push_back(skipped);
    TestPointsInObstacles(room);
    const auto& p = room.WorkSystems[0].Points;
    EXPECT_EQ(p[0].Excluded, 1);
    EXPECT_EQ(p[1].Excluded, 1);
    EXPECT_EQ(p[2].Excluded, 0);
    EXPECT_EQ(p[3].Excluded, 0);  // the test resets it; SkipPointTest keeps a user's choice
    EXPECT_EQ(room.WorkSystems[1].Points[0].Excluded, 0);
}

}  // namespace
}  // namespace orvia::calc
