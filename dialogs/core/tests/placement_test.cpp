/*
 * Checks how an array of luminaires is laid out in a rectangular room and turned into single
 * luminaires. The layout functions work out spacings from counts, counts from spacings, or both
 * counts from one total, and GeneratePlacements then builds the list from the origin, spacings and
 * counts held in a lamp system. A limit of 1023 in one direction applies along the way, and
 * generation checks it before it touches the list. The last test checks the dialog's texts, which
 * come before any of this.
 */
#include <gtest/gtest.h>

#include "dialogs/core/dialog_string_ids.h"
#include "dialogs/core/placement.h"

namespace orvia::dialogs {
namespace {

using model::CLampSystem;
using model::CVector;

constexpr double kL = 10, kW = 6;  // the 10 m x 6 m room of the cases

TEST(Placement, ByCountsCentredAndFromTheOrigin) {
    CountLayout a;
    ASSERT_TRUE(LayoutByCounts(kL, kW, true, 5, 3, 0, 0, a).ok());
    // 10 m shared by 5 luminaires gives 2 m, and the first stands half a spacing from the wall, at
    // 1 m. The walls therefore get half the distance that lies between two luminaires.
    EXPECT_DOUBLE_EQ(a.spacing1x, 2);
    EXPECT_DOUBLE_EQ(a.spacing2y, 2);
    EXPECT_DOUBLE_EQ(a.originX, 1);
    EXPECT_DOUBLE_EQ(a.originY, 1);
    EXPECT_EQ(a.total, 15);
    // A count of 1 centres that direction with spacing 0.
    CountLayout b;
    ASSERT_TRUE(LayoutByCounts(kL, kW, true, 1, 1, 0, 0, b).ok());
    EXPECT_DOUBLE_EQ(b.originX, 5);
    EXPECT_DOUBLE_EQ(b.originY, 3);
    EXPECT_DOUBLE_EQ(b.spacing1x, 0);
    // Not centred: origin x 1, four luminaires, the last at the far wall.
    CountLayout c;
    ASSERT_TRUE(LayoutByCounts(kL, kW, false, 4, 1, 1, 0.5, c).ok());
    // (10 - 1) / (4 - 1) = 3: three gaps between four luminaires fill the room from the origin to
    // the far wall.
    EXPECT_DOUBLE_EQ(c.spacing1x, 3);
    EXPECT_DOUBLE_EQ(c.originX + 3 * c.spacing1x, 10);
    // With one luminaire in this direction and no centring, the given origin stays as it is.
    EXPECT_DOUBLE_EQ(c.originY, 0.5);
}

TEST(Placement, BySpacings) {
    SpacingLayout a;
    ASSERT_TRUE(LayoutBySpacings(kL, kW, true, 3, 2, 0, 0, a).ok());
    EXPECT_EQ(a.count1, 3);
    EXPECT_DOUBLE_EQ(a.originX, 2);  // (10 - 2 x 3) / 2
    // 6 / 2 = 3 luminaires span 4 m, which leaves 1 m at either wall.
    EXPECT_EQ(a.count2, 3);
    EXPECT_DOUBLE_EQ(a.originY, 1);
    EXPECT_EQ(a.total, 9);
    SpacingLayout b;
    ASSERT_TRUE(LayoutBySpacings(kL, kW, false, 3, 0, 1, 1, b).ok());
    EXPECT_EQ(b.count1, 4);  // (10 - 1) / 3 + 1
    // A spacing of 0 does not fail the layout: the flag is set, the count falls back to 1 and the
    // Status stays ok.
    EXPECT_TRUE(b.badSpacing2);
    EXPECT_EQ(b.count2, 1);
    EXPECT_DOUBLE_EQ(b.originX, 1);
}

TEST(Placement, DistributeSplitsInTheRatioOfTheSides) {
    struct Case {
        long asked, c1, c2, shown;
    };
    // The total shown is the product of the two counts, not the number asked for: 10 becomes 4 x 2
    // and shows 8. Zero is accepted and gives an empty array.
    for (const Case& c : {Case{12, 4, 3, 12}, Case{10, 4, 2, 8}, Case{1, 1, 1, 1}, Case{0, 0, 0, 0}}) {
        Distribution d;
        ASSERT_TRUE(Distribute(c.asked, kL, kW, d).ok()) << c.asked;
        EXPECT_EQ(d.count1, c.c1) << c.asked;
        EXPECT_EQ(d.count2, c.c2) << c.asked;
        EXPECT_EQ(d.total, c.shown) << c.asked;
    }
}

TEST(Placement, OversizedArraysAndRoomsWithoutAPlanAreRefused) {
    Distribution d;
    EXPECT_EQ(Distribute(12, 0, kW, d).MessageId(), kIdsRoomWithoutPlan);
    EXPECT_EQ(Distribute(12, kL, 0, d).MessageId(), kIdsRoomWithoutPlan);
    // In the ratio 10 to 6, two million would need roughly 1826 by 1095, so both directions exceed
    // 1023.
    EXPECT_EQ(Distribute(2000000, kL, kW, d).MessageId(), kIdsTooManyLuminaires);
    CountLayout c;
    EXPECT_EQ(LayoutByCounts(kL, kW, true, 1024, 1, 0, 0, c).MessageId(), kIdsTooManyLuminaires);
    EXPECT_TRUE(LayoutByCounts(kL, kW, true, 1023, 1, 0, 0, c).ok());
    SpacingLayout s;
    // 1 mm spacing along 10 m would mean about ten thousand luminaires in a row.
    EXPECT_EQ(LayoutBySpacings(kL, kW, true, 0.001, 1, 0, 0, s).MessageId(), kIdsTooManyLuminaires);
    // The message names the limit.
    EXPECT_NE(CheckCounts(5000, 1).Message().find("1023"), std::string::npos);

    CLampSystem system;
    // 100000 x 100000 is ten thousand million, more than a 32-bit int holds, so the counts have to
    // be checked one by one before they are multiplied.
    system.Count1 = 100000;
    system.Count2 = 100000;
    system.Luminaires.resize(3);
    EXPECT_FALSE(GeneratePlacements(system, 1).ok());
    EXPECT_EQ(system.Luminaires.size(), 3u);  // nothing allocated, nothing lost
}

TEST(Placement, GenerationKeepsExclusionsAndDimmingFactorsByIndex) {
    CLampSystem s;
    s.Origin = {1, 1, 3};
    s.Spacing1 = {2, 0, 0};
    s.Spacing2 = {0, 2, 0};
    s.Count1 = 2;
    s.Count2 = 3;
    s.OpticalAxis = {1, 0, -1};
    ASSERT_TRUE(GeneratePlacements(s, 3).ok());
    ASSERT_EQ(s.Luminaires.size(), 6u);
    // Luminaire 4 is row 1, column 1.
    EXPECT_EQ(s.Luminaires[4].Position, (CVector{3, 3, 3}));
    // The axis is copied as given and not scaled to length 1.
    EXPECT_EQ(s.Luminaires[4].OpticalAxis, (CVector{1, 0, -1}));
    for (const auto& one : s.Luminaires) EXPECT_EQ(one.ModeFactors, (std::vector<double>{1, 1, 1}));

    s.Count1 = 2;
    s.Count2 = 2;
    ASSERT_TRUE(GeneratePlacements(s, 1).ok());
    s.Luminaires[3].Off = 1;
    s.Luminaires[3].ModeFactors = {0.5};
    // A second lighting mode that switches luminaire 1 off.
    s.Luminaires[1].ModeFactors = {1.0, 0.0};
    // Going from one mode to two appends 1.0 to the lists that are too short, so {0.5} becomes
    // {0.5, 1.0}. Luminaire 1 already has two factors and keeps its 0.0.
    ASSERT_TRUE(GeneratePlacements(s, 2).ok());
    EXPECT_EQ(s.Luminaires[3].Off, 1);
    EXPECT_EQ(s.Luminaires[3].ModeFactors, (std::vector<double>{0.5, 1.0}));
    EXPECT_EQ(s.Luminaires[1].ModeFactors, (std::vector<double>{1.0, 0.0}));
    const CLampSystem once = s;
    ASSERT_TRUE(GeneratePlacements(s, 2).ok());
    EXPECT_EQ(s, once) << "a rebuild of an unchanged layout changes nothing";
    // The layout grows: the luminaires that remain keep what they had.
    s.Count1 = 3;
    s.Count2 = 3;
    ASSERT_TRUE(GeneratePlacements(s, 2).ok());
    ASSERT_EQ(s.Luminaires.size(), 9u);
    // Kept by index, not by place. An index is row times Count2 plus column, so luminaire 3 was
    // row 1, column 1 in the 2 x 2 array and is row 1, column 0 in the 3 x 3 one; its exclusion
    // moves with it.
    EXPECT_EQ(s.Luminaires[3].Off, 1);
    EXPECT_EQ(s.Luminaires[1].ModeFactors, (std::vector<double>{1.0, 0.0}));
    for (std::size_t k = 4; k < 9; ++k) {
        EXPECT_EQ(s.Luminaires[k].Off, 0) << k;
        EXPECT_EQ(s.Luminaires[k].ModeFactors, (std::vector<double>{1.0, 1.0})) << k;
    }

    s.Count1 = 0;
    ASSERT_TRUE(GeneratePlacements(s, 1).ok());
    EXPECT_TRUE(s.Luminaires.empty());
}

TEST(Placement, IrregularSystemMovesOnlyAnExistingCurrentLuminaire) {
    CLampSystem s;
    s.Irregular = 1;
    s.Luminaires.resize(3);
    s.SelectedLuminaire = 1;
    s.Origin = {4, 5, 2};
    // An irregular system has no array to build: the origin is written to the selected luminaire
    // as its position, and the list keeps its size.
    ASSERT_TRUE(GeneratePlacements(s, 1).ok());
    EXPECT_EQ(s.Luminaires[1].Position, (CVector{4, 5, 2}));
    EXPECT_EQ(s.Luminaires[0].Position, (CVector{0, 0, -1}));
    // An index past the end, like index 0 on the empty list below, is accepted and moves nothing.
    s.SelectedLuminaire = 7;
    EXPECT_TRUE(GeneratePlacements(s, 1).ok());
    s.Luminaires.clear();
    s.SelectedLuminaire = 0;
    EXPECT_TRUE(GeneratePlacements(s, 1).ok());
}

TEST(Placement, CentreUsesThePlanExtentOfBothSpacings) {
    CLampSystem s;
    s.Count1 = 3;
    s.Count2 = 2;
    s.Spacing1 = {2, 0.5, 0};
    s.Spacing2 = {0, 3, 0};
    s.Origin.z = 2.8;
    // In x the array spans 2 x 2 = 4 m, so it starts at (10 - 4) / 2 = 3. In y both spacings add
    // up, 2 x 0.5 + 1 x 3 = 4 m, giving (6 - 4) / 2 = 1. The height is kept.
    EXPECT_EQ(CentredOrigin(kL, kW, s), (CVector{3, 1, 2.8}));
}

TEST(Placement, OkRefusesAnArrayThatCannotBeWithTheFieldNamed) {
    LayoutTexts good;
    good.lengths = {"1500", "1333", "2800", "3000", "0", "0", "0", "2667", "0"};
    good.enabled.fill(true);
    good.count1 = "4";
    good.count2 = "3";
    ASSERT_TRUE(CheckLayoutTexts(good, true).ok());
    const struct {
        std::size_t field;  // 9: count 1, 10: count 2
        const char* text;
        bool general;
        const char* message;  // nullptr: taken
    } cases[] = {
        {0, "abc", false, "Chybná hodnota: Souřadnice X !"},
        {3, "-1", false, "Chybná hodnota: Rozteč 1 X !"},
        {3, "-1", true, nullptr},
        {7, "0", false, nullptr},
        {9, "1024", false, "Nejvýše 1023 svítidel v jednom směru !"},
        {9, "0", false, "Chybná hodnota: Počet 1 !"},
        {10, "2.5", false, "Chybná hodnota: Počet 2 !"},
    };
    for (const auto& c : cases) {
        // Starts from the valid texts again, so a refusal can come from the one field changed
        // here.
        LayoutTexts texts = good;
        texts.generalSpacing = c.general;
        if (c.field < 9) texts.lengths[c.field] = c.text;
        if (c.field == 9) texts.count1 = c.text;
        if (c.field == 10) texts.count2 = c.text;
        const Status s = CheckLayoutTexts(texts, true);
        EXPECT_EQ(s.ok(), c.message == nullptr) << c.text;
        if (c.message != nullptr) {
            EXPECT_EQ(s.Message(), c.message) << c.text;
        }
    }
    // An irregular system has no counts to read.
    LayoutTexts irregular = good;
    irregular.count1 = "x";
    // The text is no number, but with the counts disabled it is not read and cannot cause a
    // refusal.
    irregular.countsEnabled = false;
    EXPECT_TRUE(CheckLayoutTexts(irregular, true).ok());
}

}  // namespace
}  // namespace orvia::dialogs
