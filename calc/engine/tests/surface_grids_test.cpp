/*
 * Checks how a room's walls, ceiling, floor and obstacles become the element grids of
 * Modes[0].Surfaces. The room tests start from EmptyRoom, set the fields under test, call
 * BuildRoomSurfaces and read the list back. Its order is fixed: walls, ceiling, floor, then
 * obstacle faces, so the tests address surfaces by index. A second call on the same room replaces
 * the list, which lets one test compare several settings.
 */
#include "calc/engine/surface_grids.h"

#include <gtest/gtest.h>

#include "calc/engine/tests/synthetic_luminaires.h"

namespace orvia::calc {
namespace {

using test::EmptyRoom;

TEST(SurfaceGrids, TenBySixByThreeRoomWithOneMetreElements) {
    model::CRoom room = EmptyRoom(10, 6, 3);
    room.Maxdel = 1.0;
    ASSERT_TRUE(BuildRoomSurfaces(room, 0, 0));
    const auto& s = room.Modes[0].Surfaces;
    ASSERT_EQ(s.size(), 6u);
    const char* names[] = {"Stěna 1", "Stěna 2", "Stěna 3", "Stěna 4", "Strop", "Podlaha"};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(s[k].Name, names[k]);
        EXPECT_EQ(s[k].SurfaceKind, k);
        EXPECT_EQ(s[k].SurfaceNumber, k + 1);
        EXPECT_EQ(s[k].NormalFromEdges, 0);
        EXPECT_EQ(s[k].Points.size(), static_cast<std::size_t>(s[k].Count1 * s[k].Count2));
    }
    const model::CWorkSystem& wall1 = s[0];
    EXPECT_EQ(wall1.Count1, 11);
    EXPECT_EQ(wall1.Count2, 4);
    // The 11 elements share the full 10 m, so an edge is 10 / 11 = 0.909 m and stays below Maxdel;
    // in height it is 3 / 4 = 0.75 m.
    EXPECT_NEAR(wall1.Edge1.x, 0.909, 0.0005);
    EXPECT_NEAR(wall1.Edge2.z, 0.75, 1e-12);
    EXPECT_EQ(wall1.Normal, model::CVector(0, 1, 0));
    EXPECT_EQ(s[1].Count1, 7);  // 6 m at 1.0: one element more than the quotient
    EXPECT_EQ(s[1].Normal, model::CVector(-1, 0, 0));
    EXPECT_NEAR(s[1].Origin.x, 10, 1e-12);
    const model::CWorkSystem& ceiling = s[4];
    EXPECT_EQ(ceiling.Count1, 11);
    EXPECT_EQ(ceiling.Count2, 7);
    // Origin is the centre of the first element, not the room corner: half of 10 / 11 is 0.4545
    // and half of 6 / 7 is 0.4286.
    EXPECT_NEAR(ceiling.Origin.x, 0.4545, 0.00005);
    EXPECT_NEAR(ceiling.Origin.y, 0.4286, 0.00005);
    EXPECT_EQ(ceiling.Origin.z, 3);
    EXPECT_EQ(ceiling.Normal, model::CVector(0, 0, -1));
    EXPECT_EQ(ceiling.Reflectance, room.CeilingReflectance);
}

TEST(SurfaceGrids, WallsSwitchRoadsAndElementSize) {
    model::CRoom room = EmptyRoom(10, 6, 3);
    room.WallsCalc = 0;
    BuildRoomSurfaces(room, 0, 0);
    ASSERT_EQ(room.Modes[0].Surfaces.size(), 2u);
    EXPECT_EQ(room.Modes[0].Surfaces[0].Name, "Strop");

    room.WallsCalc = 1;
    BuildRoomSurfaces(room, 0, 2);
    const auto& road = room.Modes[0].Surfaces;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(road[k].Reflected, 0) << k;
    EXPECT_EQ(road[4].Reflected, 1);
    EXPECT_EQ(road[5].Reflected, 1);

    // A zero element size must not end in a division by zero: every surface becomes a single
    // element.
    room.Maxdel = 0;
    BuildRoomSurfaces(room, 0, 0);
    for (const auto& w : room.Modes[0].Surfaces) EXPECT_EQ(w.Count1 * w.Count2, 1) << w.Name;
}

TEST(SurfaceGrids, ElementCountsAreCappedWithAWarningFlag) {
    bool capped = false;
    EXPECT_EQ(ElementCount(1022.5, 1.0, capped), 1023);
    EXPECT_FALSE(capped);
    EXPECT_EQ(ElementCount(5000, 1.0, capped), kMaxElementsPerSide);
    EXPECT_TRUE(capped);
    capped = false;
    EXPECT_EQ(ElementCount(-5, 1.0, capped), 1);
    // The quotient is near 1e305, which no integer type holds, so the cap has to apply before the
    // conversion to int.
    EXPECT_EQ(ElementCount(1e300, 1e-5 * 1.01, capped), kMaxElementsPerSide);

    model::CRoom room = EmptyRoom(3000, 6, 3);
    // False reports the cap, yet the surfaces are still built with the capped count.
    EXPECT_FALSE(BuildRoomSurfaces(room, 0, 0));
    EXPECT_EQ(room.Modes[0].Surfaces[0].Count1, kMaxElementsPerSide);
}

TEST(SurfaceGrids, ObstacleFacesPointOutAndThinEdgesAreDropped) {
    model::CRoom room = EmptyRoom(10, 6, 3);
    model::CXSystem box;
    box.Origin = {1, 1, 0};
    box.LengthVector = {2, 0, 0};
    box.WidthVector = {0, 1, 0};
    box.HeightVector = {0, 0, 1};
    box.InCalculation = 0;
    room.XSystems.push_back(box);
    BuildRoomSurfaces(room, 0, 0);
    const auto& s = room.Modes[0].Surfaces;
    ASSERT_EQ(s.size(), 12u);
    // Faces f and f + 3 are opposite each other: the width, length and height sides at the origin,
    // then their counterparts.
    const model::CVector outward[6] = {{0, -1, 0}, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
    for (int f = 0; f < 6; ++f) {
        const model::CWorkSystem& face = s[6 + f];
        EXPECT_EQ(face.Name, "Překážka 0-" + std::to_string(f + 1));
        EXPECT_EQ(face.Normal, outward[f]) << f;
        EXPECT_EQ(face.SurfaceNumber, 10);
        EXPECT_EQ(face.Reflected, 0);  // not in the calculation: neither computed nor a source
    }

    // The four side faces now have an edge of 0.04, below MinDimArray 0.05, and drop out. Bottom
    // and top measure 2 x 1 and stay, keeping the numbers 3 and 6 in their names.
    room.XSystems[0].HeightVector = {0, 0, 0.04};
    room.MinDimArray = 0.05;
    BuildRoomSurfaces(room, 0, 0);
    ASSERT_EQ(room.Modes[0].Surfaces.size(), 8u);
    EXPECT_EQ(room.Modes[0].Surfaces[6].Name, "Překážka 0-3");
    EXPECT_EQ(room.Modes[0].Surfaces[7].Name, "Překážka 0-6");
}

}  // namespace
}  // namespace orvia::calc
