/*
 * Builds roads from a design and compares the resulting room with numbers worked out by hand. The
 * design comes either ready made from a helper or from dialog texts that are read and checked
 * first, and the builder turns it into areas, luminaires and lines. In the room, x runs along the
 * road and y across it, with a strip of surroundings before the first carriageway. The last test
 * appends such a room to a project and checks that the tree follows.
 */
#include "app/core/road_generator.h"

#include <gtest/gtest.h>

#include "app/core/tests/project_fixture.h"

namespace orvia::shell {
namespace {

using model::CRoom;

// The real lane counts equal the whole ones here, so the width is (right + left) * 3.5 + 2 * 2
// metres. Fractional lanes are covered by the test of the dialog entries.
RoadDesign Road(int right, int left, bool luminance, bool staggered = false) {
    RoadDesign d;
    d.lanesRight = right;
    d.lanesLeft = left;
    d.lanesRightReal = right;
    d.lanesLeftReal = left;
    d.laneWidth = 3.5;
    d.surroundings = 2;
    d.divider = 0;
    d.spacing = 30;
    d.height = 8;
    d.luminance = luminance;
    d.staggered = staggered;
    return d;
}

TEST(RoadGeneratorTest, IlluminanceRoadOfTwoLanes) {
    const CRoom room = BuildRoadRoom(Road(1, 1, false));
    // Five spacings of 30 m and 1 m at either end make 152; across, two lanes of 3.5 m and two
    // strips of 2 m make 11.
    EXPECT_DOUBLE_EQ(room.Length, 152);
    EXPECT_DOUBLE_EQ(room.Width, 11);
    EXPECT_DOUBLE_EQ(room.Height, 8);
    EXPECT_EQ(room.Name, "Vozovka");
    EXPECT_EQ(room.CalcJ, 0);
    // The lane counts stay 0 without luminance, although the road has two lanes.
    EXPECT_EQ(room.LanesA, 0);
    EXPECT_EQ(room.LanesB, 0);
    ASSERT_EQ(room.WorkSystems.size(), 4u);
    for (const auto& a : room.WorkSystems) {
        EXPECT_EQ(a.QuantityCode, 94) << a.Name;
        EXPECT_EQ(a.Count1, 10) << a.Name;
        EXPECT_EQ(a.Points.size(), static_cast<std::size_t>(a.Count1 * a.Count2)) << a.Name;
    }
    const auto& first = room.WorkSystems[0];
    EXPECT_EQ(first.Name, "Jízdní pás doprava (dolní)");
    // The grid lies between the third pole at 61 and the fourth at 91. Ten points 3 m apart start
    // half a step in: 61 + 1.5 = 62.5.
    EXPECT_DOUBLE_EQ(first.Origin.x, 62.5);
    // Half of a third of the lane width, measured from the kerb at y = 2.
    EXPECT_NEAR(first.Origin.y, 2 + 3.5 / 6, 1e-12);
    EXPECT_DOUBLE_EQ(first.CameraPoint.x, 1);
    // The middle of the first lane, 2 + 1.75.
    EXPECT_DOUBLE_EQ(first.CameraPoint.y, 3.75);
    EXPECT_DOUBLE_EQ(first.CameraPoint.z, 1.5);
    const auto& second = room.WorkSystems[1];
    // The opposite carriageway is viewed from the far end, 1 m inside the length of 152, and from
    // its own middle: 2 + 3.5 + 1.75 = 7.25.
    EXPECT_DOUBLE_EQ(second.CameraPoint.x, 151);
    EXPECT_DOUBLE_EQ(second.CameraPoint.y, 7.25);
    EXPECT_EQ(second.RoadDirection, 0);
    EXPECT_EQ(room.WorkSystems[2].Name, "Okolí vozovky");

    const auto& lamps = room.LampSystems.front();
    ASSERT_EQ(lamps.Luminaires.size(), 6u);
    // The poles run from 1 to 151 and so leave 1 m free at both ends.
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(lamps.Luminaires[static_cast<std::size_t>(i)].Position.x, 1 + 30 * i);
    // The row stands at the kerb of the first carriageway (y = U), at the
    // mounting height, aimed down with C0 along the road and C90 towards it.
    EXPECT_EQ(lamps.Origin, (model::CVector{1, 2, 8}));
    EXPECT_EQ(lamps.OpticalAxis, (model::CVector{0, 0, -1}));
    EXPECT_NEAR(lamps.C0Axis.x, 1, 1e-12);
    EXPECT_NEAR(lamps.C0Axis.y, 0, 1e-12);
    EXPECT_EQ(lamps.Rotation, 0);
    for (const auto& l : lamps.Luminaires) {
        EXPECT_DOUBLE_EQ(l.Position.y, 2);
        EXPECT_DOUBLE_EQ(l.Position.z, 8);
        EXPECT_EQ(l.C0Axis, lamps.C0Axis);
    }
    // No luminaire chosen: the row's stays unchosen.
    EXPECT_EQ(lamps.LuminaireRecord, model::CLampSystem().LuminaireRecord);

    // Lines: one edge line each at U and U + 2W, one dashed centre line of 30 dashes.
    ASSERT_EQ(room.XSystems.size(), 3u);
    EXPECT_EQ(room.XSystems[0].Count2, 1);
    EXPECT_DOUBLE_EQ(room.XSystems[0].Origin.y, 2);
    EXPECT_DOUBLE_EQ(room.XSystems[1].Origin.y, 2 + 7);
    EXPECT_EQ(room.XSystems[2].Count1, 30);
    EXPECT_DOUBLE_EQ(room.XSystems[2].Spacing1.x, 152.0 / 30);
    EXPECT_DOUBLE_EQ(room.XSystems[2].Origin.y, 2 + 3.5);
    for (const auto& x : room.XSystems) EXPECT_EQ(x.InCalculation, 0);
}

// With luminance the lanes get areas of their own between the carriageways and the surroundings.
// The checks by index below rely on that order.
TEST(RoadGeneratorTest, LuminanceRoadHasLaneAreasInOrder) {
    const CRoom room = BuildRoadRoom(Road(2, 1, true));
    std::vector<std::string> names;
    for (const auto& a : room.WorkSystems) names.push_back(a.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Jízdní pás doprava (dolní)", "Jízdní pás doleva (horní)",
                                               "Jízdní pruh doprava 1", "Jízdní pruh doprava 2",
                                               "Jízdní pruh doleva 1", "Okolí vozovky", "Okolí vozovky"}));
    // The viewpoints move over by one lane width: 3.75, 7.25 and 10.75, the last being 2 + 2 * 3.5
    // + 1.75 in the left lane.
    EXPECT_DOUBLE_EQ(room.WorkSystems[2].CameraPoint.y, 3.75);
    EXPECT_DOUBLE_EQ(room.WorkSystems[3].CameraPoint.y, 7.25);
    EXPECT_DOUBLE_EQ(room.WorkSystems[4].CameraPoint.y, 10.75);
    EXPECT_EQ(room.WorkSystems[2].CalcTI, 1);
    EXPECT_EQ(room.WorkSystems[0].QuantityCode, 141);
    // LanesB counts the lanes to the right and LanesA those to the left; 2 and 1 lanes keep the
    // two from being confused.
    EXPECT_EQ(room.LanesB, 2);
    EXPECT_EQ(room.LanesA, 1);
    EXPECT_EQ(room.CalcJ, 1);
}

// A spacing of 36 gives 12 rows 3 m apart, and 31 gives 10 rows 3.1 m apart, so the first point
// lies 1.55 in. A staggered road is three spacings long instead of five, 3 * 30 + 2 = 92, and its
// grid starts after the first spacing: 1 + 30 + 1.5 = 32.5.
TEST(RoadGeneratorTest, GridRowsAndStaggeredLength) {
    struct Case {
        double spacing;
        bool staggered;
        int rows;
        double length, x0;
    } cases[] = {
        {30, false, 10, 152, 62.5}, {36, false, 12, 182, 1 + 72 + 1.5}, {31, false, 10, 157, 1 + 62 + 1.55},
        {30, true, 10, 92, 32.5},
    };
    for (const Case& c : cases) {
        RoadDesign d = Road(1, 1, false, c.staggered);
        d.spacing = c.spacing;
        const CRoom room = BuildRoadRoom(d);
        EXPECT_EQ(room.WorkSystems[0].Count1, c.rows) << c.spacing;
        EXPECT_DOUBLE_EQ(room.Length, c.length) << c.spacing;
        EXPECT_NEAR(room.WorkSystems[0].Origin.x, c.x0, 1e-12) << c.spacing;
    }
}

TEST(RoadGeneratorTest, DialogEntriesAreReadAndChecked) {
    RoadDesignTexts t;
    t.lanesRight = "2";
    t.lanesLeft = "0.5";
    t.laneWidth = "3500";
    t.divider = "0";
    t.surroundings = "2000";
    t.spacing = "30000";
    t.height = "8000";
    RoadDesign d;
    // With true the lengths are read as millimetres, so "3500" becomes 3.5 m; the loop below
    // passes false and gives metres.
    ASSERT_TRUE(ReadRoadDesign(t, true, d));
    EXPECT_DOUBLE_EQ(d.laneWidth, 3.5);
    EXPECT_EQ(d.lanesRight, 2);
    EXPECT_EQ(d.lanesLeft, 0);            // counts no lanes
    EXPECT_DOUBLE_EQ(d.lanesLeftReal, 0.5);  // but widens the road by half a lane
    const CRoom room = BuildRoadRoom(d);
    EXPECT_DOUBLE_EQ(room.Width, 2.5 * 3.5 + 4);
    // One carriageway and the two strips of surroundings.
    EXPECT_EQ(room.WorkSystems.size(), 3u) << "no area over the second carriageway";

    struct Bad {
        // Besides a plain 0, a spacing as small as 0,000005 counts as zero. For the right side 1.5
        // lanes are refused, although 0.5 is accepted on the left.
        const char* field;
        const char* text;
        int id;
    } bad[] = {{"spacing", "0,000005", kIdsZeroValue}, {"height", "0", kIdsZeroValue},
               {"lanesRight", "0", kIdsLanesAtLeastOne}, {"lanesRight", "-1", kIdsLanesAtLeastOne},
               {"lanesRight", "1.5", kIdsLanesAtLeastOne}};
    for (const Bad& b : bad) {
        // Starts from valid entries and spoils one field, so the message can only come from that
        // field.
        RoadDesignTexts m = t;
        m.spacing = "30";
        m.height = "8";
        m.laneWidth = "3,5";
        m.surroundings = "2";
        (std::string(b.field) == "spacing" ? m.spacing : std::string(b.field) == "height" ? m.height : m.lanesRight) =
            b.text;
        RoadDesign unchanged;
        const Status s = ReadRoadDesign(m, false, unchanged);
        EXPECT_FALSE(s) << b.field << " " << b.text;
        EXPECT_EQ(s.MessageId(), b.id) << b.field << " " << b.text;
    }
    EXPECT_EQ(LoadString(kIdsZeroValue), "Nulová hodnota");
}

class RoadCommandTest : public test::ProjectFixture {};

TEST_F(RoadCommandTest, RoadJoinsTheEndOfTheProject) {
    const std::size_t before = doc->Rooms().size();
    EXPECT_EQ(AddRoad(*ctx, Road(1, 1, false)), CommandResult::Done);
    ASSERT_EQ(doc->Rooms().size(), before + 1);
    EXPECT_EQ(doc->Rooms().back().Name, "Vozovka");
    EXPECT_EQ(doc->IsModified(), 1);
    // Indices start at 0, so the old count is the index of the new room, which becomes the current
    // one.
    EXPECT_EQ(tree.CurrentRoomIndex(), static_cast<int>(before));
    EXPECT_EQ(test::TreeMismatch(tree, doc->Rooms()), "");
}

}  // namespace
}  // namespace orvia::shell
