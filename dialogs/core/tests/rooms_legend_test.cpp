// The rooms legend: its rows, write-back, clipboard text and CAD commands.
#include <gtest/gtest.h>

#include "dialogs/core/rooms_legend.h"
#include "document/fake_document.h"
#include "platform/format.h"

namespace orvia::dialogs {
namespace {

class RoomsLegend : public ::testing::Test, protected document::FakeDocument {
protected:
    model::CRoom& AddRoom(const std::string& number, const std::string& name) {
        doc_->Rooms().emplace_back();
        model::CRoom& room = doc_->Rooms().back();
        room.RoomNumber = number;
        room.Name = name;
        room.WorkSystems.clear();
        return room;
    }
};

TEST_F(RoomsLegend, RowsOfRoomsAndTheirResults) {
    model::CRoom& office = AddRoom("1.05", "Kancelář 1.05");
    office.ResultsValid = 1;
    model::CWorkSystem desk;
    desk.Name = "Stůl";
    desk.QuantityCode = 94;
    desk.Count1 = 2;
    desk.Count2 = 1;
    desk.Points.resize(2);
    desk.Points[0].EhZPlus = 400;
    desk.Points[1].EhZPlus = 600;
    model::CWorkSystem glare = desk;
    glare.Name = "UGR";
    glare.QuantityCode = 89;
    model::CWorkSystem off = desk;
    off.Excluded = 1;
    office.WorkSystems = {desk, glare, off};
    AddRoom("1.06", "Chodba").Excluded = 1;
    AddRoom("1.07", "Sklad");  // no results: its row alone

    const std::vector<LegendRow> rows = BuildLegendRows(*doc_);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].cells[0], "1.05");
    EXPECT_EQ(rows[0].area, -1);
    EXPECT_EQ(rows[1].cells[2], "Stůl");
    EXPECT_FALSE(rows[1].cells[3].empty());
    EXPECT_TRUE(rows[1].cells[6].empty());
    // The glare row shows its value in the last column only.
    EXPECT_EQ(rows[2].cells[2], "UGR");
    EXPECT_TRUE(rows[2].cells[3].empty() && rows[2].cells[4].empty() && rows[2].cells[5].empty());
    EXPECT_EQ(rows[3].cells[2], "Sklad");

    const std::string text = LegendClipboardText(rows);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "M.č.\tNorma\tNázev\tEm [lx]\tRovnoměrnost\tZ\tUGR/GR\n");
    // A point in a name becomes a comma; the room number keeps its point.
    EXPECT_NE(text.find("1.05\t\tKancelář 1,05\t"), std::string::npos);
}

// Opening the legend changes nothing in the project: neither the uncalculated
// example office (whose task areas once lost their maintenance factor) nor a
// calculated room whose statistics the legend recomputes to show them.
TEST_F(RoomsLegend, ShowingTheRowsLeavesTheProjectAsItWas) {
    ASSERT_TRUE(doc_->Project.Load(ORVIA_SOURCE_DIR "/examples/office-and-outdoor.orv").ok());
    ASSERT_FALSE(doc_->Rooms().empty());
    ASSERT_EQ(doc_->Rooms()[0].ResultsValid, 0);
    model::CRoom& calculated = AddRoom("2.01", "Zasedačka");
    calculated.ResultsValid = 1;
    model::CWorkSystem desk;
    desk.Name = "Stůl";
    desk.QuantityCode = 94;
    desk.Count1 = 2;
    desk.Count2 = 1;
    desk.Points.resize(2);
    desk.Points[0].Eh = 400;
    desk.Points[1].Eh = 600;
    calculated.WorkSystems = {desk};
    const std::vector<std::uint8_t> before = doc_->Project.Store(doc_->Project.OpenTime);

    const std::vector<LegendRow> rows = BuildLegendRows(*doc_);

    EXPECT_TRUE(doc_->Project.Store(doc_->Project.OpenTime) == before) << "the legend changed the project";
    EXPECT_EQ(doc_->IsModified(), 0);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().cells[2], "Stůl");
    EXPECT_EQ(StrToDouble(rows.back().cells[3]), 500.0);  // the mean of 400 and 600, computed for the legend
}

TEST_F(RoomsLegend, EditedNamesReachTheDocument) {
    model::CRoom& room = AddRoom("1", "A");
    room.WorkSystems.resize(1);
    LegendRow roomRow{0, -1, {}};
    LegendRow areaRow{0, 0, {}};
    EXPECT_TRUE(ApplyLegendEdit(*doc_, roomRow, 1, "Kancelář"));
    EXPECT_EQ(room.RoomNumberSuffix, "Kancelář");
    EXPECT_EQ(doc_->IsModified(), 1);
    EXPECT_TRUE(ApplyLegendEdit(*doc_, areaRow, 2, "Stůl 2"));
    EXPECT_EQ(room.WorkSystems[0].Name, "Stůl 2");
    EXPECT_FALSE(ApplyLegendEdit(*doc_, areaRow, 0, "9"));  // a task area has no number
    EXPECT_FALSE(ApplyLegendEdit(*doc_, roomRow, 3, "500"));  // values are only shown
}

TEST(RoomsLegendCad, CommandsAtScaleFifty) {
    std::vector<LegendRow> rows(1);
    rows[0].cells[0] = "1.01";
    rows[0].cells[2] = "Kancelář\nA\x01";  // control characters become blanks
    const std::vector<std::string> c = LegendCadCommands(rows, 50, 1000, 2000, false);
    ASSERT_EQ(c.size(), 1u + 7 + 1 + 2 + 1 + 6);
    EXPECT_EQ(c[0], "_-layer _n KVX_LUMINAIRES\n_s KVX_LUMINAIRES\n\n");
    EXPECT_EQ(c[1], "_-mtext 1000,1897 _h 100 @750,400 M.č.\r\r");
    EXPECT_EQ(c[8], "_line 900,2050 @7850,0\n\n");
    EXPECT_EQ(c[9], "_-mtext 1000,1547 _h 100 @750,400 1.01\r\r");
    EXPECT_EQ(c[10], "_-mtext 2700,1547 _h 100 @2000,400 Kancelář A \r\r");
    // One row: the frame is 18 S deep, from (900, 2450), 7850 wide.
    EXPECT_EQ(c[11], "_line 900,2450 @7850,0 @0,-900 @-7850,0 _c\n");
    EXPECT_EQ(c[12], "_line 1750,2450 @0,-900\n\n");
    EXPECT_EQ(LegendCadCommands({}, 50, 0, 0, true)[0], "_layer _n KVX_LUMINAIRES\n_s KVX_LUMINAIRES\n\n");
}

}  // namespace
}  // namespace orvia::dialogs
