/*
 * Checks two things that follow from changed options: table cells are formatted anew when the
 * decimals change, and grid colours and lines are turned into a style sheet. The first test fills
 * a view from a small table, rounds it, reads the grid columns and the undo list, rounds again and
 * then undoes. The second works on plain option records, comparing a before and after pair and
 * searching the generated sheet for fragments.
 */
#include "tableeditor/core/options_follow_up.h"

#include <gtest/gtest.h>

#include "tableeditor/core/table_view.h"

namespace tabulo {
namespace {

// New decimals round the floating columns that use the option default:
// Double and Single to "decimals", Currency to "moneyDecimals"; columns
// with their own decimals, whole numbers and texts stay; one undo takes
// the whole table back.
TEST(OptionsFollowUp, NumbersRoundedAnewAsOneGroupPerTable) {
    // Columns are added from 0 here but read from 1 in the grid, so "Flux" is ColumnTexts(1) and
    // "Name" is ColumnTexts(6).
    TableData t;
    t.AddColumn("Flux", CColumnInfo(kTypeDouble, 8, kDefaultDecimals));
    t.AddColumn("Exact", CColumnInfo(kTypeDouble, 8, 3));
    t.AddColumn("Price", CColumnInfo(kTypeCurrency, 8, kDefaultDecimals));
    t.AddColumn("Factor", CColumnInfo(kTypeSingle, 4, kDefaultDecimals));
    t.AddColumn("Count", CColumnInfo(kTypeLong, 4, kDefaultDecimals));
    t.AddColumn("Name", CColumnInfo(kTypeText, 255, kDefaultDecimals));
    const std::vector<std::vector<std::string>> rows = {
        {"1.234567", "1.234567", "1234.56", "0.1", "2.6", "1.5"},
        {"", "2", "-0.06", "x", "7", ""},
    };
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) t.SetText(r, c, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    }
    TableView v;
    v.Fill(t);
    CellFormatContext context;  // "," and a no-break space
    context.decimals = 3;
    context.moneyDecimals = 1;

    // Four cells change: one in Flux (the other is empty), two in Price and one in Factor, where
    // "x" is no number. With the group's begin and end that makes the six actions expected below.
    EXPECT_EQ(RoundNumbersAnew(v, context, "Nové zaokrouhlení čísel"), 4);
    const GridModel& g = v.Grid();
    EXPECT_EQ(g.ColumnTexts(1), (std::vector<std::string>{"1,235", ""}));
    EXPECT_EQ(g.ColumnTexts(2), (std::vector<std::string>{"1.234567", "2"}));
    // The literal is split because a hex escape takes in all hex digits that follow, so "234"
    // would otherwise become part of \xA0.
    EXPECT_EQ(g.ColumnTexts(3), (std::vector<std::string>{"1\xC2\xA0" "234,6", "-0,1"}));
    EXPECT_EQ(g.ColumnTexts(4), (std::vector<std::string>{"0,100", "x"}));  // no number: as typed
    EXPECT_EQ(g.ColumnTexts(5), (std::vector<std::string>{"2.6", "7"}));
    EXPECT_EQ(g.ColumnTexts(6), (std::vector<std::string>{"1.5", ""}));
    ASSERT_EQ(v.Actions().size(), 6u);
    EXPECT_EQ(v.Actions().front().kind, kUndoGroupBegin);
    EXPECT_EQ(v.Actions().front().oldText, "Nové zaokrouhlení čísel");
    EXPECT_EQ(v.Actions().back().kind, kUndoGroupEnd);

    // Already in their new form: nothing to record, no empty group.
    EXPECT_EQ(RoundNumbersAnew(v, context, "again"), 0);
    EXPECT_EQ(v.Actions().size(), 6u);

    // The reference g still shows the view's grid, so the reads below see the undone texts.
    v.Undo();
    EXPECT_FALSE(v.CanUndo());
    EXPECT_EQ(g.ColumnTexts(1), (std::vector<std::string>{"1.234567", ""}));
    EXPECT_EQ(g.ColumnTexts(3), (std::vector<std::string>{"1234.56", "-0.06"}));
    EXPECT_FALSE(v.Modified());
}

TEST(OptionsFollowUp, DecimalsChangedAndGridColours) {
    COptions before;
    COptions after = before;
    EXPECT_FALSE(DecimalsChanged(before, after));
    after.moneyDecimals = before.moneyDecimals + 1;
    EXPECT_TRUE(DecimalsChanged(before, after));
    // Starting again from the old record leaves one difference at a time, so each of the two
    // fields is shown to count alone.
    after = before;
    after.decimals = before.decimals + 1;
    EXPECT_TRUE(DecimalsChanged(before, after));

    COptions o;
    o.colorText = 0x102030;
    o.colorBack = 0xFFFFF0;
    o.colorGridLine = 0xC0C0C0;
    // Zero must come out padded to six digits, as #000000.
    o.colorFixedText = 0;
    o.colorFixedBack = 0xF0F0F0;
    const std::string sheet = GridStyleSheet(o);
    EXPECT_NE(sheet.find("QTableView{color:#102030;background-color:#FFFFF0;gridline-color:#C0C0C0;"), std::string::npos)
        << sheet;
    EXPECT_NE(sheet.find("QHeaderView::section{color:#000000;background-color:#F0F0F0;"), std::string::npos) << sheet;
    EXPECT_EQ(sheet.find("::item"), std::string::npos);  // both lines: the view's own grid
    // With one direction switched off, the remaining lines are drawn as a cell border: no vertical
    // lines leaves a bottom border, no horizontal lines a right one.
    o.gridLineVertical = 0;
    EXPECT_NE(GridStyleSheet(o).find("QTableView::item{border-bottom:1px solid #C0C0C0;}"), std::string::npos);
    o.gridLineVertical = 1;
    o.gridLineHorizontal = 0;
    EXPECT_NE(GridStyleSheet(o).find("QTableView::item{border-right:1px solid #C0C0C0;}"), std::string::npos);
}

}  // namespace
}  // namespace tabulo
