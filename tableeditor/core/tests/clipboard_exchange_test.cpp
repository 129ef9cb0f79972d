/*
 * Copies, pastes, moves and cuts blocks of small text tables and compares the cells before and
 * after. A copy gives two texts: the cells themselves and a description with the block's size, the
 * column names and the producer number. The description is read into a GridInfo, whose state flags
 * decide whether a paste inserts rows, matches columns by name or prefixes numbers. Grid ranges
 * count from 1 because row 0 and column 0 hold headings, while TableData counts from 0.
 */
#include "tableeditor/core/clipboard_exchange.h"

#include <gtest/gtest.h>

#include "tableeditor/core/row_style.h"
#include "tableeditor/core/table_view.h"
#include "tableeditor/core/tests/tabulo_test_support.h"

namespace tabulo {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// All columns are text, so no number or date formatting alters the values being compared.
TableData Table(const std::vector<std::string>& headers, const Rows& rows) {
    TableData t;
    for (const auto& h : headers) t.AddColumn(h, CColumnInfo(kTypeText, 255, -2));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) t.SetText(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
    }
    return t;
}

// Leaves out the heading row and the first column, so the result compares directly with the rows
// given to Table().
Rows Cells(const TableView& v) {
    Rows rows;
    for (int r = 1; r < v.Grid().RowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 1; c < v.Grid().ColumnCount(); ++c) row.push_back(v.Grid().Text(r, c));
        rows.push_back(row);
    }
    return rows;
}

class Clipboard : public ::testing::Test {
protected:
    void SetUp() override { testing::UseCzechPack(); }
    PasteContext context;
};

TEST_F(Clipboard, WholeRowsCopyTextAndInfo) {
    TableView source;
    source.Fill(Table({"H1", "H2", "H3"}, {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}}));
    CellRange range{1, 1, 2, 3};
    EXPECT_EQ(WidenToWholeRows(source.Grid(), DefaultColumnWidths(source.Grid()), range), 2);
    // Rows end in a tab and a line feed, the last one in a NUL instead. The length is passed
    // because a string built from the bare literal would stop at that NUL.
    EXPECT_EQ(CopyText(source.Grid(), range), std::string("a\tb\tc\t\nd\te\tf\0", 13));
    // In "1;2;3" the 2 is the number of rows and the 3 the number of columns; the 12 comes from
    // the file name.
    EXPECT_EQ(GridInfoText(source.Grid(), range, true, "/data-2019/KVX-0012.xls"),
              std::string("1;2;3\t\nH1\tH2\tH3\t\n12\t\n\0", 22));
    // Not from the first to the last visible column: no whole rows.
    CellRange part{1, 2, 2, 3};
    EXPECT_EQ(WidenToWholeRows(source.Grid(), DefaultColumnWidths(source.Grid()), part), 0);
}

// The number follows the first hyphen of the file name and loses its leading zeros. A hyphen in a
// folder name does not count, with either kind of slash: "/data-2019/KVX.xls" gives 0.
TEST(ProducerNumber, FromTheFileNameOnly) {
    struct Case {
        const char* path;
        int number;
    } cases[] = {
        {"/data-2019/KVX-0012.xls", 12}, {"/data/KVX-0012.xls", 12}, {"/data-2019/KVX.xls", 0},
        {"", 0},                         {"/d/KVX-12-5.xls", 12},    {"C:\\a-1\\B-7.xls", 7},
    };
    for (const Case& c : cases) EXPECT_EQ(ProducerNumber(c.path), c.number) << c.path;
}

// A refused text still leaves a usable state, plain row insertion, which pasting text from other
// programs relies on.
TEST_F(Clipboard, ReadingTheInfoRefusesMalformedHeaders) {
    struct Case {
        std::string text;
        bool ok;
        int state;
    } cases[] = {
        {std::string("1;2;3\t\nH1\tH2\tH3\t\n12\t\n\0", 22), true, kPasteInsertRows | kPasteMatchNames},
        {"1;2\t\nH1\tH2\t\n0\t\n", false, kPasteInsertRows},          // two numbers
        {"1;2;3\t\nH1\tH2\t\n0\t\n", false, kPasteInsertRows},        // names do not match the count
        {"\t\nH1\t\n0\t\n", false, kPasteInsertRows},                 // empty first line
        {"", false, kPasteInsertRows},
    };
    for (const Case& c : cases) {
        GridInfo info;
        EXPECT_EQ(ReadGridInfo(c.text, info), c.ok) << c.text;
        EXPECT_EQ(info.state, c.state) << c.text;
    }
    GridInfo info;
    ASSERT_TRUE(ReadGridInfo(cases[0].text, info));
    EXPECT_EQ(info.names, (std::vector<std::string>{"H1", "H2", "H3"}));
    EXPECT_EQ(info.producer, 12);
}

TEST_F(Clipboard, WholeRowsPasteByNameInsertsRowsAsOneUndo) {
    TableView source;
    source.Fill(Table({"H1", "H2", "H3"}, {{"a", "b", "c"}, {"d", "e", "f"}}));
    CellRange range{1, 1, 2, 3};
    WidenToWholeRows(source.Grid(), DefaultColumnWidths(source.Grid()), range);
    const std::string text = CopyText(source.Grid(), range);
    const std::string info = GridInfoText(source.Grid(), range, true, "/data-2019/KVX-0012.xls");

    TableView target;
    const Rows before = {{"1", "", ""}, {"2", "", ""}, {"3", "", ""}, {"4", "", ""}, {"5", "", ""}};
    // The columns stand in another order, "H2" is absent and "X" is new: values must follow their
    // names, "b" and "e" are dropped and "X" stays empty.
    target.Fill(Table({"H3", "H1", "X"}, before));
    GridInfo state;
    int inserted = 0;
    // The rows go in before row 5, so the old "5" moves down to row 7. The start column 3 has no
    // effect, since the names choose the columns.
    PasteWithUndo(target, 5, 3, text, info, state, false, context, &inserted);
    EXPECT_EQ(inserted, 2);
    EXPECT_EQ(Cells(target), (Rows{{"1", "", ""}, {"2", "", ""}, {"3", "", ""}, {"4", "", ""},
                                   {"c", "a", ""}, {"f", "d", ""}, {"5", "", ""}}));
    // Pasting uses up the description: -1 marks it as spent.
    EXPECT_EQ(state.state, -1);
    target.Undo();
    EXPECT_EQ(Cells(target), before);
    // Nothing is left to undo, so inserting the rows and filling them formed one group.
    EXPECT_FALSE(target.CanUndo());
}

TEST_F(Clipboard, ProducerNumberPrefixesPlainWholeNumbersOnly) {
    TableView target;
    target.Fill(Table({"Věta", "Name"}, {{"", ""}, {"", ""}, {"", ""}}));
    GridInfo info;
    ASSERT_TRUE(ReadGridInfo("0;3;2\t\nVěta\tName\t\n12\t\n", info));
    info.state |= kPasteProducerNumber;
    // "5" becomes "12-5", "12-5" already has its prefix and stays, and the grouped number loses
    // its no-break space before it is prefixed. The literal is split because the hex escape would
    // otherwise take in the digits "234".
    PasteText(target, 1, 1, "5\tx\t\n12-5\ty\t\n1\xC2\xA0" "234\tz", info, context);
    EXPECT_EQ(target.Grid().ColumnTexts(1), (std::vector<std::string>{"12-5", "12-5", "12-1234"}));
}

TEST_F(Clipboard, SpreadsheetLinesLoseTheirCrAndTheEmptyLastLine) {
    TableView v;
    const Rows before = {{"p", "q"}, {"r", "s"}, {"keep", "this"}};
    v.Fill(Table({"A", "B"}, before));
    GridInfo info;
    ReadGridInfo("", info);  // plain text from another program
    // If the empty piece after the last line break counted as a row, it would blank "keep" in row
    // 3.
    const CellRange box = PasteWithUndo(v, 1, 1, "1\t2\r\n3\t4\r\n", "", info, false, context);
    EXPECT_EQ(Cells(v), (Rows{{"1", "2"}, {"3", "4"}, {"keep", "this"}}));
    EXPECT_EQ(box.r2, 2);
    // Beyond the last row and column the values are dropped.
    PasteWithUndo(v, 3, 2, "x\ty\nz\tw", "", info, false, context);
    EXPECT_EQ(Cells(v), (Rows{{"1", "2"}, {"3", "4"}, {"keep", "x"}}));
}

TEST_F(Clipboard, MovingABlockClearsOnlyWhatItLeft) {
    TableView v;
    v.Fill(Table({"A", "B", "C"}, {{"a", "b", "x"}, {"c", "d", "y"}, {"", "", "z"}}));
    // The block moves down one row and overlaps itself: row 2 is both source and target. Clearing
    // the whole source after writing would wipe out the "a" and "b" that have just arrived there.
    MoveBlock(v, CellRange{1, 1, 2, 2}, false, 2, 1, "", context);
    EXPECT_EQ(Cells(v), (Rows{{"", "", "x"}, {"a", "b", "y"}, {"c", "d", "z"}}));
    v.Undo();
    EXPECT_EQ(Cells(v), (Rows{{"a", "b", "x"}, {"c", "d", "y"}, {"", "", "z"}}));

    // Whole rows move: the rows go, the values arrive below.
    MoveBlock(v, CellRange{1, 1, 1, 3}, true, 3, 1, "", context);
    EXPECT_EQ(Cells(v), (Rows{{"c", "d", "y"}, {"a", "b", "x"}, {"", "", "z"}}));
}

TEST_F(Clipboard, CutEmptiesCellsOrDeletesWholeRowsInOneGroup) {
    TableView v;
    const Rows start = {{"a", "b"}, {"c", "d"}, {"e", "f"}};
    v.Fill(Table({"A", "B"}, start));
    CutCells(v, CellRange{1, 1, 2, 1}, false);
    EXPECT_EQ(Cells(v), (Rows{{"", "b"}, {"", "d"}, {"e", "f"}}));
    CutCells(v, CellRange{1, 1, 2, 2}, true);
    EXPECT_EQ(Cells(v), (Rows{{"e", "f"}}));
    // Each cut is its own group, so two undo steps lead back to the start.
    v.Undo();
    v.Undo();
    EXPECT_EQ(Cells(v), start);
}

}  // namespace
}  // namespace tabulo
