// Rules of the task-area editor, with values worked by hand.
#include <gtest/gtest.h>

#include "dialogs/core/task_area.h"
#include "platform/common_string_ids.h"

namespace orvia::dialogs {
namespace {

// Sets only the spacings, s1 along x and s2 along y. The tests below also rely on the defaults of
// CWorkSystem: counts of 0, no points and an origin height of 0.75.
model::CWorkSystem Area(double s1, double s2) {
    model::CWorkSystem area;
    area.Edge1 = {s1, 0, 0};
    area.Edge2 = {0, s2, 0};
    return area;
}

// Codes 112 to 117 fold into three kinds, and writing back gives the lowest code of the kind, so
// 113 is stored as 112. Codes outside that range, such as 0 and 118, become General and are stored
// as 0.
TEST(TaskAreaRules, PlaneCodesReadAndWriteBack) {
    struct Case {
        int code;
        PlaneKind kind;
        int stored;
    } cases[] = {{112, PlaneKind::Horizontal, 112}, {113, PlaneKind::Horizontal, 112},
                 {115, PlaneKind::VerticalYZ, 115}, {117, PlaneKind::VerticalYZ, 115},
                 {114, PlaneKind::VerticalXZ, 114}, {116, PlaneKind::VerticalXZ, 114},
                 {0, PlaneKind::General, 0},        {118, PlaneKind::General, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(PlaneKindOfCode(c.code), c.kind) << c.code;
        EXPECT_EQ(PlaneCodeOf(PlaneKindOfCode(c.code)), c.stored) << c.code;
    }
}

// The last argument switches the margin. Without it the given spacing is kept and the row is
// centred; with it the spacing is adjusted so that the first and last points lie 1 m from the
// walls.
TEST(TaskAreaRules, CountsFromSpacingCentreOrKeepOneMetreFromTheWalls) {
    const RoomExtent room{10, 10, 3};
    // 1.5 m across 10 m, margin off: 6 points, (10 - 7.5) / 2 = 1.25 from the wall.
    model::CWorkSystem area = Area(1.5, 1.5);
    // 10 / 1.5 = 6.67 is cut to 6 points, which span 5 intervals, or 7.5 m.
    ASSERT_TRUE(DeriveCountsFromSpacings(area, PlaneKind::Horizontal, room, false).ok());
    EXPECT_EQ(area.Count1, 6);
    EXPECT_EQ(area.Count2, 6);
    EXPECT_DOUBLE_EQ(area.Origin.x, 1.25);
    EXPECT_DOUBLE_EQ(area.Origin.y, 1.25);
    EXPECT_DOUBLE_EQ(area.Origin.z, 0.75);  // the third coordinate stays
    EXPECT_EQ(area.Points.size(), 36u);
    // Margin on: 8 m usable, 5 intervals of 1.6 m, first point at 1 m.
    area = Area(1.5, 1.5);
    // 8 / 1.5 = 5.33 is cut to 5 intervals, which need 6 points, and 8 / 5 gives the new spacing.
    // The area is built anew because the first call has already changed it.
    ASSERT_TRUE(DeriveCountsFromSpacings(area, PlaneKind::Horizontal, room, true).ok());
    EXPECT_EQ(area.Count1, 6);
    EXPECT_DOUBLE_EQ(area.Edge1.x, 1.6);
    EXPECT_DOUBLE_EQ(area.Origin.x, 1.0);
}

// For VerticalYZ, Edge1 keeps only its y part and Edge2 only its z part; the small values in the
// other axes must vanish. The three room sizes differ, so a mixed-up axis would show in the
// counts.
TEST(TaskAreaRules, VerticalPlanesUseTheirOwnAxesAndZeroTheOthers) {
    const RoomExtent room{12, 8, 3};
    model::CWorkSystem area;
    area.Edge1 = {0.3, 2.0, 0.1};
    area.Edge2 = {0.2, 0.4, 1.0};
    ASSERT_TRUE(DeriveCountsFromSpacings(area, PlaneKind::VerticalYZ, room, false).ok());
    EXPECT_EQ(area.Edge1, (model::CVector{0, 2.0, 0}));
    EXPECT_EQ(area.Edge2, (model::CVector{0, 0, 1.0}));
    EXPECT_EQ(area.Count1, 4);  // 8 / 2
    EXPECT_EQ(area.Count2, 3);  // 3 / 1
    // Four points 2 m apart span three intervals, hence the 6; three points 1 m apart span 2 m in
    // height.
    EXPECT_DOUBLE_EQ(area.Origin.y, 1.0);  // (8 - 6) / 2
    EXPECT_DOUBLE_EQ(area.Origin.z, 0.5);  // (3 - 2) / 2
}

// Without a margin the room is divided by the count and half a spacing is left at each wall: 10 /
// 5 = 2 m, first point at 1 m. With a margin, the length between the margins is divided by the
// count less one.
TEST(TaskAreaRules, SpacingsFromCounts) {
    const RoomExtent room{10, 6, 3};
    model::CWorkSystem area = Area(1, 1);
    area.Count1 = 5;
    area.Count2 = 3;
    ASSERT_TRUE(DeriveSpacingsFromCounts(area, PlaneKind::Horizontal, room, false).ok());
    EXPECT_DOUBLE_EQ(area.Edge1.x, 2.0);
    EXPECT_DOUBLE_EQ(area.Edge2.y, 2.0);
    EXPECT_DOUBLE_EQ(area.Origin.x, 1.0);
    EXPECT_DOUBLE_EQ(area.Origin.y, 1.0);
    ASSERT_TRUE(DeriveSpacingsFromCounts(area, PlaneKind::Horizontal, room, true).ok());
    EXPECT_DOUBLE_EQ(area.Edge1.x, 2.0);  // (10 - 2) / 4
    EXPECT_DOUBLE_EQ(area.Edge2.y, 2.0);  // (6 - 2) / 2
    EXPECT_EQ(area.Points.size(), 15u);
}

// A room 2 m long leaves 2 - 2 * 1 = 0 m between the margins, so it is refused. A count of 1 is
// allowed without a margin but not with one, where count - 1 intervals would be zero.
TEST(TaskAreaRules, GridsThatCannotBeAreRefusedNamingTheFieldAndChangeNothing) {
    struct Case {
        const char* what;
        double s1;
        long c1;
        RoomExtent room;
        bool margin;
        // Picks the function under test: true derives counts from the spacing s1, false derives
        // spacings from the count c1.
        bool bySpacing;
        const char* message;
    } cases[] = {
        {"zero spacing", 0.0, 0, {10, 10, 3}, false, true, "Chybná hodnota: Rozteč 1 ! Zadejte číslo větší než 0."},
        {"tiny spacing, margin", 0.00005, 0, {10, 10, 3}, true, true,
         "Chybná hodnota: Rozteč 1 ! Zadejte číslo větší než 0."},
        {"room of 2 m with margin", 1.0, 0, {2, 10, 3}, true, true,
         "Délka místnosti nestačí pro síť bodů 1 m od stěn: musí být větší než 2 m !"},
        {"room without width", 1.0, 0, {10, 0, 3}, false, true, "Šířka místnosti nestačí pro síť bodů !"},
        {"count 1 with margin", 1.0, 1, {10, 10, 3}, true, false,
         "Chybná hodnota: Počet 1 ! Zadejte celé číslo od 2 do 1023."},
        {"count 0", 1.0, 0, {10, 10, 3}, false, false, "Chybná hodnota: Počet 1 ! Zadejte celé číslo od 1 do 1023."},
        {"count -3", 1.0, -3, {10, 10, 3}, false, false,
         "Chybná hodnota: Počet 1 ! Zadejte celé číslo od 1 do 1023."},
        {"count 1024", 1.0, 1024, {10, 10, 3}, false, false,
         "Chybná hodnota: Počet 1 ! Zadejte celé číslo od 1 do 1023."},
        {"room without length", 1.0, 4, {0, 10, 3}, false, false, "Délka místnosti nestačí pro síť bodů !"},
    };
    for (const Case& c : cases) {
        model::CWorkSystem area = Area(c.s1, 1.0);
        area.Count1 = static_cast<std::int32_t>(c.c1);
        area.Count2 = 4;
        // Copied after the counts are set, so the comparison below catches a refused call that had
        // already written some of its results.
        const model::CWorkSystem before = area;
        const Status status = c.bySpacing ? DeriveCountsFromSpacings(area, PlaneKind::Horizontal, c.room, c.margin)
                                          : DeriveSpacingsFromCounts(area, PlaneKind::Horizontal, c.room, c.margin);
        EXPECT_EQ(status.Message(), c.message) << c.what;
        EXPECT_EQ(area, before) << c.what;
    }
}

// Both counts are checked, and 1023 itself is allowed. CheckGridCounts answers 1024 with the
// general row maximum, whereas DeriveSpacingsFromCounts names the field for the same number; a
// count below 1 names the field here too.
TEST(TaskAreaRules, CountsAreCheckedBeforeThePointsAreRebuilt) {
    EXPECT_TRUE(CheckGridCounts(1023, 1023).ok());
    const Status tooMany = CheckGridCounts(1024, 5);
    EXPECT_EQ(tooMany.Message(), "Maximální počet bodů v řadě 1023 !");
    EXPECT_FALSE(CheckGridCounts(5, 1024).ok());
    EXPECT_EQ(CheckGridCounts(5, -3).Message(), "Chybná hodnota: Počet 2 ! Zadejte celé číslo od 1 do 1023.");
    // 0.005 m across 10 m would give 2000 points in a row: refused, nothing rebuilt.
    model::CWorkSystem area = Area(0.005, 1.0);
    const Status refused = DeriveCountsFromSpacings(area, PlaneKind::Horizontal, {10, 10, 3}, false);
    EXPECT_EQ(refused.MessageId(), kIdsTooManyPoints);
    // The count and the points are still at their defaults, so the limit is applied before either
    // is written.
    EXPECT_EQ(area.Count1, 0);
    EXPECT_TRUE(area.Points.empty());
}

// The origin centres the span of the points, which is one interval short of the count: 3 points 2
// m apart span 4 m and give (10 - 4) / 2 = 3, and 5 points 1 m apart give (6 - 4) / 2 = 1.
TEST(TaskAreaRules, CentreInThePlan) {
    model::CWorkSystem area = Area(2.0, 1.0);
    area.Count1 = 3;  // 4 m long
    area.Count2 = 5;  // 4 m wide
    CentreInRoom(area, {10, 6, 3});
    EXPECT_DOUBLE_EQ(area.Origin.x, 3.0);
    EXPECT_DOUBLE_EQ(area.Origin.y, 1.0);
}

// QuantityControlsFor looks up the controls by quantity number, and ApplyQuantityDisplay turns the
// answer into the area's Show switches. For 89 that means UGR and glare marks on and illuminance
// off.
TEST(TaskAreaRules, QuantityDecidesControlsAndDisplay) {
    const QuantityControls ugr = QuantityControlsFor(89);
    EXPECT_TRUE(ugr.directions);
    EXPECT_TRUE(ugr.reflectedForcedOn);
    // A third state beside the 0 of quantity 94 and the 1 of 168. Testing editValues as a boolean
    // would take -1 for true.
    EXPECT_EQ(ugr.editValues, -1);
    model::CWorkSystem area;
    ApplyQuantityDisplay(area, ugr);
    EXPECT_EQ(area.ViewSettings.ShowUGR, 1);
    EXPECT_EQ(area.ViewSettings.ShowE, 0);
    EXPECT_EQ(area.ViewSettings.ShowGlareMarks, 1);
    EXPECT_TRUE(QuantityControlsFor(141).camera);
    EXPECT_EQ(QuantityControlsFor(141).roadLuminance, 1);
    EXPECT_EQ(QuantityControlsFor(168).editValues, 1);
    EXPECT_EQ(QuantityControlsFor(94).editValues, 0);
    EXPECT_FALSE(QuantityControlsFor(94).directions);
}

// The area's spacings and the room position are in metres even when the picked points are in
// millimetres. 5 m / 1 m gives 5 points and 2 m / 0.5 m gives 4. The origin lies half a spacing in
// from the picked corner, less the room position.
TEST(TaskAreaRules, GridFromTwoPickedPoints) {
    model::CWorkSystem area = Area(1.0, 0.5);
    // Millimetre drawing: 5 m by 2 m from (1000, 2000), room at (0.5, 0).
    const PickedGrid mm = GridFromPickedPoints({1000, 2000, 0}, {6000, 4000, 0}, area, {0.5, 0, 0}, true);
    EXPECT_EQ(mm.count1, 5);
    EXPECT_EQ(mm.count2, 4);
    EXPECT_DOUBLE_EQ(mm.originX, 1000 + 500 - 500);
    EXPECT_DOUBLE_EQ(mm.originY, 2000 + 250);
    const PickedGrid m = GridFromPickedPoints({1, 2, 0}, {6, 4, 0}, area, {0, 0, 0}, false);
    EXPECT_EQ(m.count1, 5);
    // The origin comes back in the unit of the drawing: 1 + 0.5 m here, against 1000 + 500 - 500
    // mm above.
    EXPECT_DOUBLE_EQ(m.originX, 1.5);
    // A zero spacing vector gives no count rather than a division by zero.
    EXPECT_EQ(GridFromPickedPoints({0, 0, 0}, {5, 5, 0}, Area(0, 1), {0, 0, 0}, false).count1, 0);
}

// The texts are checked as typed. "1e400" exceeds the range of a double and is refused, and a
// count must be a whole number, so "5,5" and an empty text are refused as well.
TEST(TaskAreaRules, OkRefusesAGridThatCannotBeWithTheFieldNamed) {
    GridTexts good;
    // The position in this list decides which field is named: index 0 is the x coordinate, 3 the x
    // part of spacing 1 and 7 the y part of spacing 2.
    good.lengths = {"1000", "1000", "850", "500", "0", "0", "0", "500", "0", "0", "0", "0"};
    good.enabled.fill(true);
    good.count1 = "10";
    good.count2 = "8";
    ASSERT_TRUE(CheckGridTexts(good, PlaneKind::Horizontal, true).ok());
    const struct {
        std::size_t field;  // 12: count 1, 13: count 2
        const char* text;
        PlaneKind kind;
        const char* message;  // nullptr: taken
    } cases[] = {
        {0, "abc", PlaneKind::Horizontal, "Chybná hodnota: Souřadnice X !"},
        {0, "-2000", PlaneKind::Horizontal, nullptr},  // a grid may start outside the room
        {3, "-1", PlaneKind::Horizontal, "Chybná hodnota: Rozteč 1 X !"},
        {7, "1e400", PlaneKind::Horizontal, "Chybná hodnota: Rozteč 2 Y !"},
        {3, "0", PlaneKind::Horizontal, nullptr},     // zero: one row of points
        {3, "-1", PlaneKind::General, nullptr},       // a direction of a general plane
        {12, "1024", PlaneKind::Horizontal, "Chybná hodnota: Počet 1 ! Zadejte celé číslo od 1 do 1023."},
        {12, "0", PlaneKind::Horizontal, "Chybná hodnota: Počet 1 ! Zadejte celé číslo od 1 do 1023."},
        {12, "-3", PlaneKind::Horizontal, "Chybná hodnota: Počet 1 ! Zadejte celé číslo od 1 do 1023."},
        {13, "5,5", PlaneKind::Horizontal, "Chybná hodnota: Počet 2 ! Zadejte celé číslo od 1 do 1023."},
        {13, "", PlaneKind::Horizontal, "Chybná hodnota: Počet 2 ! Zadejte celé číslo od 1 do 1023."},
    };
    for (const auto& c : cases) {
        GridTexts texts = good;
        // lengths holds 12 entries; the guard keeps 12 and 13, which stand for the counts, from
        // indexing past its end.
        if (c.field < 12) texts.lengths[c.field] = c.text;
        if (c.field == 12) texts.count1 = c.text;
        if (c.field == 13) texts.count2 = c.text;
        const Status s = CheckGridTexts(texts, c.kind, true);
        EXPECT_EQ(s.ok(), c.message == nullptr) << c.text;
        // For an accepted case the message is a null pointer, and comparing a string with that
        // would be undefined behaviour.
        if (c.message != nullptr) {
            EXPECT_EQ(s.Message(), c.message) << c.text;
        }
    }
    // A disabled field is not read.
    GridTexts disabled = good;
    // "x" would be refused if it were read, so acceptance depends on the flag set in the next
    // line.
    disabled.lengths[4] = "x";
    disabled.enabled[4] = false;
    EXPECT_TRUE(CheckGridTexts(disabled, PlaneKind::Horizontal, true).ok());
}

}  // namespace
}  // namespace orvia::dialogs
