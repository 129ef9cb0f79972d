// What the task-area and obstacle editors write into the room.
#include <gtest/gtest.h>

#include "dialogs/core/area_editors.h"
#include "dialogs/core/task_area.h"
#include "document/fake_document.h"

namespace orvia::dialogs {
namespace {

// Both result flags start at 1, so a test can tell which of them an editor clears. The two task
// areas, obstacles and modes leave a neighbour beside each edited entry.
class AreaEditors : public ::testing::Test, protected document::FakeDocument {
protected:
    AreaEditors() {
        room_.WorkSystems.resize(2);
        room_.XSystems.resize(2);
        room_.Modes.resize(2);
        room_.ResultsValid = 1;
        room_.SurfaceResultsValid = 1;
    }
    model::CRoom room_;
};

// The point list holds Count1 x Count2 entries, so 3 x 2 gives 6. A count of 0 or 1024 is refused
// and leaves the old list in place, while 1023 is still taken and gives 1023 x 2 = 2046.
TEST_F(AreaEditors, CountsRebuildOnlyWithinRange) {
    model::CWorkSystem area;
    area.Count1 = 3;
    area.Count2 = 2;
    RebuildPoints(area);
    // Typing 1024 on the way: no list of 1024 rows, the old one stays.
    EXPECT_FALSE(SetCountAndRebuild(area, 1, 1024));
    EXPECT_EQ(area.Points.size(), 6u);
    EXPECT_FALSE(SetCountAndRebuild(area, 1, 0));
    EXPECT_TRUE(SetCountAndRebuild(area, 1, 1023));
    EXPECT_EQ(area.Points.size(), 2046u);
}

TEST_F(AreaEditors, TaskAreaOkChecksCountsAndKeepsEnteredResults) {
    model::CWorkSystem copy;
    copy.Name = "Stůl";
    copy.Count1 = 1024;
    copy.Count2 = 1;
    // 1024 is one over the limit. The refusal comes before any write, so slot 1 keeps its empty
    // name and the document stays unmodified.
    const Status refused = FinishTaskAreaEdit(copy, 1, false, room_, *doc_);
    EXPECT_EQ(refused.Message(), "Maximální počet bodů v řadě 1023 !");
    EXPECT_EQ(room_.WorkSystems[1].Name, "");
    EXPECT_EQ(doc_->IsModified(), 0);

    copy.Count1 = 4;
    copy.QuantityCode = 168;  // entered values: the room's flag stays
    ASSERT_TRUE(FinishTaskAreaEdit(copy, 1, false, room_, *doc_).ok());
    EXPECT_EQ(room_.WorkSystems[1].Name, "Stůl");
    EXPECT_EQ(room_.ResultsValid, 1);
    EXPECT_EQ(doc_->IsModified(), 1);
    // Repeating the edit with the flag at 0 shows that it is left untouched. The check above alone
    // would also pass if the editor set the flag to 1.
    room_.ResultsValid = 0;
    ASSERT_TRUE(FinishTaskAreaEdit(copy, 1, false, room_, *doc_).ok());
    EXPECT_EQ(room_.ResultsValid, 0);  // not made current by the edit either

    copy.QuantityCode = 94;
    // The block above left this flag at 0. It has to go back to 1, or the check that the edit
    // clears it would prove nothing.
    room_.ResultsValid = 1;
    copy.ObstacleIndex = 1;
    room_.ViewSettings.HasDaylight = 1;
    ASSERT_TRUE(FinishTaskAreaEdit(copy, 0, true, room_, *doc_).ok());
    EXPECT_EQ(room_.ResultsValid, 0);
    EXPECT_EQ(room_.SurfaceResultsValid, 1);
    EXPECT_EQ(room_.ViewSettings.HasDaylight, 0);
    EXPECT_EQ(room_.WorkSystems[0].ObstacleIndex, 0);
}

// The position in this list matters as well as the code: entry 5 carries 94 and the last entry
// carries 168, the two codes used in the test above.
TEST_F(AreaEditors, QuantityListTextsAndCodes) {
    const std::vector<QuantityEntry> list = TaskAreaQuantities();
    ASSERT_EQ(list.size(), 17u);
    EXPECT_EQ(list[0].text, "Osvětlenost vertikální X+");
    EXPECT_EQ(list[0].code, 126);
    EXPECT_EQ(list[5].text, "Osvětlenost horizontální");
    EXPECT_EQ(list[5].code, 94);
    EXPECT_EQ(list[10].text, "Osvětlenost kamerová");
    EXPECT_EQ(list[16].text, "Zadané hodnoty");
    EXPECT_EQ(list[16].code, 168);
}

// The 18 flags are six vectors of three components, indexed 3 x vector + axis. Width y is
// therefore 3 x 2 + 1 = 7 and spacing 2 y is 3 x 5 + 1 = 16.
TEST(ObstacleRules, ComponentsEnabled) {
    const auto rectangular = ObstacleComponentsEnabled(true, false, false);
    // length x, width y, height z; spacing 1 x and spacing 2 y.
    const std::array<bool, kObstacleComponents> expected = {true, true,  true,  true,  false, false,
                                                            false, true, false, false, false, true,
                                                            true,  false, false, false, true, false};
    EXPECT_EQ(rectangular, expected);
    const auto raster = ObstacleComponentsEnabled(false, true, true);
    // Without a rectangular box the length, width and height vectors, indices 3 to 11, are off,
    // and both spacing vectors are fully open.
    for (int i = 3; i < 12; ++i) EXPECT_FALSE(raster[static_cast<std::size_t>(i)]) << i;
    for (int i = 12; i < 18; ++i) EXPECT_TRUE(raster[static_cast<std::size_t>(i)]) << i;
}

TEST(ObstacleRules, OkRefusesWhatCannotBeAnObstacleWithTheFieldNamed) {
    std::array<std::string, kObstacleComponents> lengths;
    lengths.fill("0");
    const auto enabled = ObstacleComponentsEnabled(true, false, false);
    ASSERT_TRUE(CheckObstacleTexts(lengths, enabled, "1", "1", true).ok());
    lengths[4] = "abc";  // disabled in a rectangular box: not read
    EXPECT_TRUE(CheckObstacleTexts(lengths, enabled, "1", "1", true).ok());
    lengths[3] = "-1600";  // a length vector may point either way
    EXPECT_TRUE(CheckObstacleTexts(lengths, enabled, "1", "1", true).ok());
    // The text has the form of a number but exceeds the range of a double, so it is refused like a
    // malformed one. Index 7 is the y component of the width vector, which the message names.
    lengths[7] = "1e400";
    EXPECT_EQ(CheckObstacleTexts(lengths, enabled, "1", "1", true).Message(), "Chybná hodnota: Vektor šířky Y !");
    // The width must be valid again, otherwise its message would hide the two count refusals that
    // follow.
    lengths[7] = "800";
    EXPECT_EQ(CheckObstacleTexts(lengths, enabled, "0", "1", true).Message(), "Chybná hodnota: Počet 1 !");
    EXPECT_EQ(CheckObstacleTexts(lengths, enabled, "1", "1024", true).Message(), "Chybná hodnota: Počet 2 !");
}

TEST(ObstacleRules, CountsBySpacingAndBoxPick) {
    model::CXSystem raster;
    raster.Spacing1 = {3, 0, 0};
    raster.Spacing2 = {0, 2.5, 0};
    // Counts are rounded down: 20 / 3 = 6.67 gives 6 along x, and 12 / 2.5 = 4.8 gives 4 along y.
    ASSERT_TRUE(ObstacleCountsBySpacing(raster, 20, 12).ok());
    EXPECT_EQ(raster.Count1, 6);
    EXPECT_EQ(raster.Count2, 4);
    raster.Spacing2 = {0.5, 0, 0};  // divides by spacing 2 y = 0
    EXPECT_EQ(ObstacleCountsBySpacing(raster, 20, 12).Message(), "Nulová hodnota");
    EXPECT_EQ(raster.Count2, 4);

    model::CRoom room;
    room.Origin = {1, 2, 0};
    room.Height = 3.2;
    model::CXSystem box;
    // The picks are in millimetres and the room in metres, and the box origin is relative to the
    // room's: 2000 / 1000 - 1 = 1 and 3000 / 1000 - 2 = 1. The second point gives the length 4.5 -
    // 2 = 2.5 and the width 3.8 - 3 = 0.8.
    BoxFromPickedPoints({2000, 3000, 0}, {4500, 3800, 0}, room, true, box);
    EXPECT_EQ(box.Origin, (model::CVector{1, 1, 0}));
    EXPECT_NEAR(box.LengthVector.x, 2.5, 1e-12);
    EXPECT_NEAR(box.WidthVector.y, 0.8, 1e-12);
    EXPECT_EQ(box.HeightVector.z, 3.2);  // points at one height: as high as the room
}

TEST_F(AreaEditors, ObstacleColourAndOk) {
    model::CWorkSystem face;
    face.SurfaceKind = 6;
    face.ObstacleIndex = 1;
    model::CWorkSystem other = face;
    other.ObstacleIndex = 0;
    // In each mode the first surface belongs to obstacle 1 and the second to obstacle 0, so
    // recolouring obstacle 1 must change just the first.
    for (model::CLampState& mode : room_.Modes) mode.Surfaces = {face, other};
    model::CXSystem copy = room_.XSystems[1];
    RecolourObstacle(copy, 1, 0x0000FF, room_, *doc_);
    EXPECT_EQ(room_.Modes[1].Surfaces[0].Colour, 0x0000FFu);
    EXPECT_EQ(room_.Modes[1].Surfaces[1].Colour, 0xFFFFFFu);
    EXPECT_EQ(doc_->IsModified(), 1);

    // Recolouring has already marked the document, so the flag is cleared to let the last check
    // depend on FinishObstacleEdit.
    doc_->SetModifiedFlag(0);
    FinishObstacleEdit(copy, 1, false, room_, *doc_);
    EXPECT_EQ(room_.XSystems[1].Colour, 0x0000FFu);
    // The sum checks both flags at once: 2 means that neither was cleared, 0 below that both were.
    EXPECT_EQ(room_.ResultsValid + room_.SurfaceResultsValid, 2);
    FinishObstacleEdit(copy, 1, true, room_, *doc_);
    EXPECT_EQ(room_.ResultsValid + room_.SurfaceResultsValid, 0);
    EXPECT_EQ(doc_->IsModified(), 1);
}

}  // namespace
}  // namespace orvia::dialogs
