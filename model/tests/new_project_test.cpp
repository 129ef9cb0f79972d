/*
 * Checks which settings ApplyProjectType writes into a header and a room for interior, outdoor and
 * road projects. Fields are first given values that differ from the expected ones, so the tests
 * show both what is overwritten and what is left alone.
 */
#include <gtest/gtest.h>

#include "model/new_project.h"

namespace orvia::model {
namespace {

TEST(ProjectType, InteriorComputesUgrAndReflections) {
    ProjectHeader header;
    header.PrintStream = 1;
    CRoom room;
    // CalcO and CalcJ start opposite to the expected result, so untouched fields would fail.
    // PrintStream starts at 1 and must survive, unlike in an outdoor project.
    room.CalcO = 0;
    room.CalcJ = 1;
    ApplyProjectType(kProjectInterior, header, room);
    EXPECT_EQ(room.CalcE, 1);
    EXPECT_EQ(room.CalcO, 1);
    EXPECT_EQ(room.CalcJ, 0);
    EXPECT_EQ(room.IndirectCalculation, 1);
    EXPECT_EQ(room.WallsCalc, 1);
    EXPECT_EQ(header.PrintStream, 1);
}

TEST(ProjectType, OutdoorValues) {
    ProjectHeader header;
    header.PrintStream = 1;
    header.PrintStreamTotal = 1;
    header.LuminanceLimitMethod = 1;
    CRoom room;
    ApplyProjectType(kProjectOutdoor, header, room);
    EXPECT_EQ(header.PrintStream, 0);
    EXPECT_EQ(header.PrintStreamTotal, 0);
    EXPECT_EQ(header.LuminanceLimitMethod, 0);
    EXPECT_EQ(room.Name, "Prostor");
    EXPECT_EQ(room.CalcGR, 1);
    EXPECT_EQ(room.CalcO, 0);
    EXPECT_EQ(room.IndirectCalculation, 0);
    EXPECT_EQ(room.WallsCalc, 0);
    EXPECT_EQ(room.CeilingReflectance, 0.01);
    EXPECT_EQ(room.WallReflectance2, 0.01);
    EXPECT_EQ(room.FloorReflectance, 0.3);
    EXPECT_EQ(room.EnvironmentClass, 3);
    // at(0) also requires the default room to have a lamp system, since it throws on an empty
    // list.
    EXPECT_EQ(room.LampSystems.at(0).Origin.z, 0);
}

TEST(ProjectType, RoadsOnlyChangeTheHeader) {
    ProjectHeader header;
    header.PrintStreamTotal = 1;
    CRoom room;
    const CRoom before = room;
    ApplyProjectType(kProjectRoads, header, room);
    EXPECT_EQ(header.PrintStreamTotal, 0);
    EXPECT_EQ(room, before);
}

}  // namespace
}  // namespace orvia::model
