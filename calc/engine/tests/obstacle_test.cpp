#include "calc/engine/obstacle_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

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

// A system of many boxes answers as the same boxes given one by one (each
// its own system of one box with the same transmittance): blocked or not,
// with the same transmittance, over rays through, along and past the
// grid, by the whole scene and by the boxes near each ray's bounds; and a
// point is inside the grid where it is inside one of the boxes.
TEST(Obstruction, AGridOfBoxesAnswersAsItsBoxesOneByOne) {
    model::CRoom grid = test::EmptyRoom(30, 30, 4);
    model::CXSystem rack = Box({1, 2, 0}, {0.4, 0.3, 1.2}, 0.25);
    rack.Spacing1 = {0.7, 0.1, 0};  // a skewed lattice: the rectangle bounds must still hold
    rack.Spacing2 = {-0.05, 0.6, 0.02};
    rack.Count1 = 23;
    rack.Count2 = 17;
    grid.XSystems.push_back(rack);
    model::CRoom single = grid;
    single.XSystems.clear();
    for (int i = 0; i < rack.Count1; ++i) {
        for (int j = 0; j < rack.Count2; ++j) {
            model::CXSystem one = rack;
            one.Count1 = one.Count2 = 1;
            one.Origin = model::VectorSum(model::VectorSum(rack.Origin, model::VectorScale(i, rack.Spacing1)),
                                          model::VectorScale(j, rack.Spacing2));
            single.XSystems.push_back(one);
        }
    }
    const ObstacleScene many(grid), ones(single);
    std::uint64_t seed = 12345;
    auto next = [&seed](double lo, double hi) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * static_cast<double>(seed >> 11) / 9007199254740992.0;
    };
    int blocked = 0, inside = 0;
    std::vector<ObstacleScene::Block> near;
    for (int k = 0; k < 4000; ++k) {
        // Short and long rays, most of them low enough to meet the boxes.
        const model::CVector a{next(0, 20), next(0, 14), next(0, 1.5)};
        const double reach = k % 2 == 0 ? 2 : 15;
        const model::CVector b{a.x + next(-reach, reach), a.y + next(-reach, reach), next(0, 3)};
        double tm = -1, to = -1;
        const int hitMany = many.IsPathObstructed(a, b, tm, k % 3 == 0 ? 0 : 1, -1);
        const int hitOnes = ones.IsPathObstructed(a, b, to, k % 3 == 0 ? 0 : 1, -1);
        ASSERT_EQ(hitMany != 0, hitOnes != 0) << k;
        ASSERT_EQ(tm, to);
        if (hitMany != 0) {
            ASSERT_EQ(hitMany, 1);
            ++blocked;
        }
        double lo[3] = {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
        double hi[3] = {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
        many.BoxesNear(lo, hi, -1, near);
        double tn = -1;
        ASSERT_EQ(many.IsPathObstructedAmong(near, a, b, tn, k % 3 == 0 ? 0 : 1), hitMany) << k;
        ASSERT_EQ(tn, tm);
        const int in = many.ContainsPoint(a);
        ASSERT_EQ(in, ones.ContainsPoint(a)) << k;
        inside += in;
    }
    // The rays and points meet the grid often enough to show something.
    EXPECT_GT(blocked, 400);
    EXPECT_GT(inside, 40);
    // Its own system never shades a face of the grid.
    double t = -1;
    EXPECT_EQ(many.IsPathObstructed({0, 2.15, 0.5}, {20, 2.15, 0.5}, t, 1, 10), 0);
    EXPECT_EQ(many.IsPathObstructed({0, 2.15, 0.5}, {20, 2.15, 0.5}, t, 1, -1), 1);
}

// Boxes without a spacing between them stand in one place: a million of
// them cost one box.
TEST(Obstruction, BoxesWithoutSpacingAreOneBox) {
    model::CRoom room = test::EmptyRoom(10, 10, 3);
    model::CXSystem stack = Box({4, 4, 0}, {1, 1, 1}, 0.4);
    stack.Count1 = stack.Count2 = 1023;
    room.XSystems.push_back(stack);
    const ObstacleScene scene(room);
    double t = -1;
    EXPECT_EQ(scene.IsPathObstructed({0, 4.5, 0.5}, {9, 4.5, 0.5}, t, 1, -1), 1);
    EXPECT_EQ(t, 0.4);
    EXPECT_EQ(scene.IsPathObstructed({0, 6.5, 0.5}, {9, 6.5, 0.5}, t, 1, -1), 0);
    EXPECT_EQ(scene.ContainsPoint({4.5, 4.5, 0.5}), 1);
}

}  // namespace
}  // namespace orvia::calc
