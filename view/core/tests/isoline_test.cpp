/*
 * Checks the isoline engine on small grids whose lines can be worked out by hand, and the helpers
 * that format, colour and parse levels. A grid is loaded from plain values or from a task area,
 * levels equal to grid values are moved out of the way if needed, and a level is then traced. A
 * traced line is a list of crossing indexes, which CrossingA and CrossingB turn into grid
 * coordinates and ToRoom into a room position.
 */
#include "view/core/isoline_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "view/core/isoline_drawing.h"

namespace orvia::view {
namespace {

// A grid of columns x rows with unit steps from (0, 0); value(i, k).
template <class F>
void LoadGrid(IsolineEngine& e, int columns, int rows, F value, std::vector<int> flags = {}) {
    // Values go in row by row, so point (i, k) has index k * columns + i, and the flags use the
    // same layout.
    std::vector<double> v;
    for (int k = 0; k < rows; ++k) {
        for (int i = 0; i < columns; ++i) v.push_back(value(i, k));
    }
    // A returned error would fail the test. A fatal assertion leaves only this helper, so the
    // calling test would still carry on.
    ASSERT_FALSE(e.LoadValues(columns, rows, v, flags, 0, 0, 1, 1));
}

TEST(Isolines, DiamondGivesOneClosedLine) {
    IsolineEngine e;
    LoadGrid(e, 5, 5, [](int i, int k) { return 4.0 - (std::abs(i - 2) + std::abs(k - 2)); });
    const auto lines = e.TracePolylines(2.5);
    // The level lies between distance 1 (value 3) and distance 2 (value 2) from the centre. Each
    // of the 4 points at distance 1 has 3 neighbours at distance 2, giving 12 crossings; the line
    // has 13 entries because its start is repeated.
    ASSERT_EQ(e.CrossingCount(), 12);
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<int>& l = lines[0];
    EXPECT_EQ(l.size(), 13u);
    EXPECT_EQ(l.front(), l.back()) << "a closed isoline returns to its start";
    for (int c : l) {
        const double d = std::abs(e.CrossingA(c) - 2) + std::abs(e.CrossingB(c) - 2);
        EXPECT_NEAR(d, 1.5, 1e-9);
    }
}

TEST(Isolines, RampGivesOneOpenLineFromTheBoundary) {
    IsolineEngine e;
    LoadGrid(e, 5, 3, [](int i, int) { return 100.0 * i; });
    const auto lines = e.TracePolylines(150);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 3u);
    // 150 lies halfway between columns 1 and 2, once in each of the three rows.
    for (int c : lines[0]) EXPECT_DOUBLE_EQ(e.CrossingA(c), 1.5);
    EXPECT_DOUBLE_EQ(e.CrossingB(lines[0].front()), 0);
    EXPECT_DOUBLE_EQ(e.CrossingB(lines[0].back()), 2);
}

TEST(Isolines, LevelEqualToGridValuesMakesNoFalseRings) {
    IsolineEngine e;
    LoadGrid(e, 5, 3, [](int i, int) { return 100.0 * i; });
    // Must come after loading and before tracing, as it changes the loaded values that equal a
    // level.
    e.AvoidLevels({200});
    const auto lines = e.TracePolylines(200);
    ASSERT_EQ(lines.size(), 1u) << "the line runs along the column of equal values";
    ASSERT_EQ(lines[0].size(), 3u);
    for (int c : lines[0]) EXPECT_NEAR(e.CrossingA(c), 2, 1e-6);
    // Value takes the row first, then the column: this is column 2, loaded as 200.
    EXPECT_NEAR(e.Value(1, 2), 200, 1e-6) << "the value moves only just above the level";
}

TEST(Isolines, SwitchedOffPointStopsTheLine) {
    IsolineEngine e;
    std::vector<int> flags(15, 0);
    flags[1 * 5 + 1] = 1;  // point i = 1 of row 1
    LoadGrid(e, 5, 3, [](int i, int) { return 100.0 * i; }, flags);
    const auto lines = e.TracePolylines(150);
    // The crossing in row 1 needs the switched-off point and is lost. Those in rows 0 and 2 can no
    // longer be joined, so each becomes a line of one point.
    EXPECT_EQ(e.CrossingCount(), 2);
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& l : lines) EXPECT_EQ(l.size(), 1u);
}

TEST(Isolines, AreaGridFollowsThePlaneAndReversedEdges) {
    model::CWorkSystem area;
    area.PlaneCode = 115;  // vertical YZ: y along the first axis, z along the second
    area.Origin = {2, 4, 0};
    area.Edge1 = {0, -1, 0};
    area.Edge2 = {0, 0, 1};
    area.Count1 = 5;
    area.Count2 = 3;
    // A task area stores its points with the second index running fastest, unlike the row order of
    // LoadGrid.
    for (int i = 0; i < 5; ++i) {
        for (int k = 0; k < 3; ++k) {
            model::CPointCalc p;
            p.Eh = 100.0 * i;
            area.Points.push_back(p);
        }
    }
    IsolineEngine e;
    ASSERT_FALSE(e.Load(area));
    // Read from its far end the ramp falls along the first axis: the first
    // boundary start is refused by the orientation test, and the line is
    // drawn from its other end, reaching that start last.
    const auto lines = e.TracePolylines(150);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 1u);
    ASSERT_EQ(lines[1].size(), 3u);
    EXPECT_EQ(lines[1].back(), lines[0].front());
    for (int c : lines[1]) {
        const CVector p = e.ToRoom(e.CrossingA(c), e.CrossingB(c));
        EXPECT_DOUBLE_EQ(p.x, 2);
        EXPECT_DOUBLE_EQ(p.y, 2.5);  // 4 - 1.5
    }
}

TEST(Isolines, AreaTooLargeIsRefusedWithAMessage) {
    model::CWorkSystem area;
    // One more than the limit. The engine must stay empty after the refusal, hence the check for 0
    // columns.
    area.Count1 = 1025;
    area.Count2 = 2;
    IsolineEngine e;
    const auto error = e.Load(area);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "Maximální počet bodů v řadě 1024 !");
    EXPECT_EQ(e.Columns(), 0);
}

TEST(Isolines, LabelsColoursAndLevelText) {
    // Larger levels get fewer decimals: two for 0.5, one for 5 and none for 500.
    EXPECT_EQ(IsolineLabel(0.5), "0.50");
    EXPECT_EQ(IsolineLabel(5), "5.0");
    EXPECT_EQ(IsolineLabel(500), "500");
    // A difference of 0.00005 either way still counts as equal to the limit, while 0.1 does not.
    EXPECT_EQ(IsolinePenRole(499.99995, 500), PenRole::Level2);
    EXPECT_EQ(IsolinePenRole(500, 500), PenRole::Level2);
    EXPECT_EQ(IsolinePenRole(500.00005, 500), PenRole::Level2);
    EXPECT_EQ(IsolinePenRole(499.9, 500), PenRole::Level1);
    EXPECT_EQ(IsolinePenRole(500.1, 500), PenRole::Level3);
    EXPECT_EQ(ParseLevel("12.5"), 12.5);
    // Leading blanks are skipped and reading stops at the first character that is not part of the
    // number; a text without a number gives 0.
    EXPECT_EQ(ParseLevel(" 7x"), 7);
    EXPECT_EQ(ParseLevel("abc"), 0);
    EXPECT_EQ(ParseLevel("1,5"), 1) << "a decimal comma ends the number";
}

}  // namespace
}  // namespace orvia::view
