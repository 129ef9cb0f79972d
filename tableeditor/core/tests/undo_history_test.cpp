/*
 * Checks how a view's actions turn into a history list with a marker for the present, and how
 * choosing an entry undoes or redoes up to it. A separate test covers the companion sheet, which
 * gives grid columns their description, type, decimals and choices. The history texts come from
 * the current language pack, a global that the fixture sets and then clears.
 */
#include "tableeditor/core/undo_history.h"

#include <gtest/gtest.h>

#include "tableeditor/core/tests/tabulo_test_support.h"

#include "tableeditor/core/companion_sheet.h"
#include "tableeditor/core/language_pack.h"

namespace tabulo {
namespace {

using testing::Letters;

class UndoHistoryTest : public ::testing::Test {
protected:
    // Short made-up strings keep the expected texts apart from the wording of the shipped packs.
    void SetUp() override {
        LanguagePack pack;
        pack.strings = {{1104, " (group)"}, {1106, "insert %d"},   {1107, "delete %d"}, {1110, "%s->%s"},
                        {1111, "(e)"},      {1112, "(e)"},         {1190, "<now>"},     {1196, "rows %d-%d (%d)"},
                        {1386, "%d in all"}, {1387, "%d %s %s"},   {1388, "step"},      {1389, "steps"},
                        {1390, "steps!"},    {1384, "forward"},    {1385, "back"}};
        SetCurrentPack(pack);
    }
    void TearDown() override { SetCurrentPack(LanguagePack()); }
};

TEST_F(UndoHistoryTest, EntriesMarkerAndChoosingTheFirst) {
    TableView v;
    v.Fill(Letters({"A", "B", "C"}));
    // Grid rows and columns count from 1 here, so this changes the A that Letters put at 0, 0.
    v.SetCellText(1, 1, "X");
    v.DeleteRows(2, 3);  // a group: one entry
    v.InsertRow(2);
    v.SetCellText(2, 1, "Y");
    v.Undo();  // one action in the redo part
    const HistoryEntries h = BuildHistory(v, "Styl");
    // Three entries are done, so the marker stands at index 3 and the undone edit follows it. The
    // "(e)" stands for the empty cell text.
    EXPECT_EQ(h.texts, (std::vector<std::string>{"A->X", "rows 2-3 (2) (group)", "insert 2", "<now>", "(e)->Y"}));
    EXPECT_EQ(h.present, 3);

    // From the marker at 3 to entry 0 makes 3 steps back, which undoes that entry as well. The
    // count of actions is passed separately, because a group is one entry but may hold several
    // actions.
    const HistoryChoice first = DescribeChoice(0, h.present, 5, static_cast<int>(v.Actions().size()));
    EXPECT_TRUE(first.okEnabled);
    EXPECT_FALSE(first.toFirstEnabled);
    EXPECT_EQ(first.summary, "3 steps back");
    EXPECT_EQ(DescribeChoice(3, 3, 5, 7).summary, "7 in all");
    EXPECT_EQ(DescribeChoice(4, 3, 5, 7).summary, "1 step forward");

    StepToEntry(v, h, 0);
    EXPECT_EQ(v.CurrentIndex(), -1);
    EXPECT_EQ(v.Grid().ColumnTexts(1), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(v.Modified());
    const HistoryEntries all = BuildHistory(v, "Styl");
    EXPECT_EQ(all.present, 0);
    // With everything undone the marker is at 0, so the last entry redoes all of it, including the
    // edit undone earlier.
    StepToEntry(v, all, static_cast<int>(all.texts.size()) - 1);  // redo everything
    EXPECT_EQ(v.Grid().ColumnTexts(1), (std::vector<std::string>{"X", "Y"}));
}

TEST(CompanionSheet, DescriptionTypeAndChoices) {
    TableData lamps;
    lamps.AddColumn("Power", CColumnInfo(kTypeText, 255, kDefaultDecimals));
    lamps.AddColumn("Name", CColumnInfo(kTypeText, 255, kDefaultDecimals));
    lamps.SetText(0, 0, "58.25");
    TableData info;
    info.AddColumn("Power", CColumnInfo(kTypeText, 255, kDefaultDecimals));
    // Each value goes into the row after the last: first the description, then type and decimals,
    // then the choices, whose blank cells are dropped.
    for (const char* v : {"Power in W", "dbDouble;3", "", "10", "20", ""}) info.SetText(info.RowCount(), 0, v);
    EXPECT_EQ(CompanionTableName("Lamps$"), "LampsInfo$");

    // Description, type and decimals apply either way; choices are given only to an editable grid.
    for (bool readOnly : {false, true}) {
        TableView view;
        view.Fill(lamps);
        ApplyCompanionSheet(info, view.Grid(), readOnly);
        const auto power = view.Grid().Descriptor(1);
        EXPECT_EQ(power->type, kTypeDouble);
        EXPECT_EQ(power->decimals, 3);
        EXPECT_EQ(power->description, "Power in W");
        EXPECT_EQ(power->choices, readOnly ? std::vector<std::string>{} : (std::vector<std::string>{"10", "20"}));
        EXPECT_EQ(view.Grid().Descriptor(2)->type, kTypeText);  // no companion column
    }
    // A column that has its decimals keeps them.
    TableView own;
    // With 1 in place of kDefaultDecimals, the 3 from the companion sheet must not replace it.
    lamps.columns[0].decimals = 1;
    own.Fill(lamps);
    ApplyCompanionSheet(info, own.Grid(), false);
    EXPECT_EQ(own.Grid().Descriptor(1)->decimals, 1);
}

}  // namespace
}  // namespace tabulo
