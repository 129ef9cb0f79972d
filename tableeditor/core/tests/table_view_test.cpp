/*
 * Drives TableView through fills, moves, sorts, inserts, deletes and renames, and checks that undo
 * and redo bring back the same rows, columns, names, focus and selection. A fill sets the starting
 * state; view operations then add to an action history that Undo and Redo walk, and Modified tells
 * whether the view stands at its save point. The grid keeps headers in row 0 and row numbers in
 * column 0, so data begins at (1, 1). Calls made on the GridModel itself change the rows at once
 * and must still keep the numbers in column 0 running from 1.
 */
#include "tableeditor/core/table_view.h"

#include <gtest/gtest.h>

#include "tableeditor/core/tests/tabulo_test_support.h"

namespace tabulo {
namespace {

using testing::Letters;

// ColumnTexts leaves out the header, so the result lines up with the data rows: element 0 is grid
// row 1.
std::vector<std::string> Names(const TableView& v) { return v.Grid().ColumnTexts(1); }

TEST(TableView, RowMovesKeepTheBlockInOrderAndUndoAsOne) {
    TableView v;
    v.Fill(Letters({"A", "B", "C", "D", "E"}));
    // Rows 2 to 3 (B, C) go up by one place, and A, the row they pass, lands below them. The
    // numbers in column 0 stay 1 to 5 because they belong to positions, not to the rows.
    v.MoveRowsUp(2, 3);
    EXPECT_EQ(Names(v), (std::vector<std::string>{"B", "C", "A", "D", "E"}));
    EXPECT_EQ(v.Grid().ColumnTexts(0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    v.Undo();
    EXPECT_EQ(Names(v), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    // The single Undo returns to the state of the fill, which counts as unmodified.
    EXPECT_FALSE(v.Modified());
    // Each move starts from the result of the one before: A and B go below E, then return to the
    // top from rows 4 and 5, and at last step down past C.
    v.MoveRowsToBottom(1, 2);
    EXPECT_EQ(Names(v), (std::vector<std::string>{"C", "D", "E", "A", "B"}));
    v.MoveRowsToTop(4, 5);
    EXPECT_EQ(Names(v), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    v.MoveRowsDown(1, 2);
    EXPECT_EQ(Names(v), (std::vector<std::string>{"C", "A", "B", "D", "E"}));
}

// Row numbers follow every row operation, however the rows came in.
TEST(TableView, RowNumbersFollowInsertsDeletesMovesAndAppends) {
    const std::vector<std::string> oneToFive{"1", "2", "3", "4", "5"};
    TableView v;
    v.Fill(Letters({"A", "B", "C", "D", "E"}));
    EXPECT_EQ(v.Grid().ColumnTexts(0), oneToFive);
    // A reference, not a copy: the edits below act on the view's own grid, so Names(v) sees them.
    GridModel& g = v.Grid();
    g.InsertRow(2);
    EXPECT_EQ(g.ColumnTexts(0), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(Names(v), (std::vector<std::string>{"A", "", "B", "C", "D", "E"}));
    g.DeleteRow(1);
    // After the delete the rows are "", B, C, D, E; taking row 5 to place 1 puts E in front and
    // shifts the rest down.
    g.MoveRow(5, 1);
    EXPECT_EQ(Names(v), (std::vector<std::string>{"E", "", "B", "C", "D"}));
    EXPECT_EQ(g.ColumnTexts(0), oneToFive);
    g.AppendRows(3);
    // A count of zero or less adds nothing, so only the three rows from the call above bring the
    // grid from 5 to 8.
    g.AppendRows(0);
    g.AppendRows(-2);
    EXPECT_EQ(g.ColumnTexts(0), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(g.Text(8, 1), "");
}

// The last of three columns moved to the front; one undo puts it back and
// the focus returns to the row and the column's old place.
TEST(TableView, ColumnMoveUndoesWithTheFocusCell) {
    TableData t;
    for (const char* h : {"A", "B", "C"}) t.AddColumn(h, CColumnInfo(kTypeText, 255, -2));
    for (int r = 0; r < 3; ++r) {
        // Each text names its origin, the letter for the column and the digit for the data row, so
        // a column that lost or mixed its cells would show.
        for (int c = 0; c < 3; ++c) t.SetText(r, c, std::string(1, static_cast<char>('a' + c)) + std::to_string(r));
    }
    TableView v;
    v.Fill(t);
    // Column 3 goes to place 1; the last argument is the focus row, which the undo restores below
    // as row 2.
    v.MoveColumn(3, 1, 2);
    // Starts at column 1 to leave out the corner "#" and reads the grid anew on each call, so it
    // can be used after every step.
    const auto headers = [&v] {
        std::vector<std::string> h;
        for (int c = 1; c < v.Grid().ColumnCount(); ++c) h.push_back(v.Grid().Text(0, c));
        return h;
    };
    EXPECT_EQ(headers(), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(v.Grid().ColumnTexts(1), (std::vector<std::string>{"c0", "c1", "c2"}));
    v.Undo();
    EXPECT_EQ(headers(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(v.Grid().ColumnTexts(3), (std::vector<std::string>{"c0", "c1", "c2"}));
    EXPECT_EQ(v.Grid().focusRow, 2);
    EXPECT_EQ(v.Grid().focusColumn, 3);
    EXPECT_FALSE(v.Modified());
    v.Redo();
    EXPECT_EQ(headers(), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(v.Grid().focusColumn, 1);
}

// The grid takes each read cell whole (its stored value and source row),
// ends a short row in empty cells, cuts a long one, and a table with
// columns and no rows shows no data row.
TEST(TableView, FillTakesCellsWholeAndEvensRaggedRows) {
    TableData t;
    t.AddColumn("Název", CColumnInfo(kTypeText, 60, -2));
    t.AddColumn("Příkon", CColumnInfo(kTypeDouble, 0, 1));
    // The defaults make a cell that has a text and no stored value, enough for rows where just the
    // count of cells matters.
    const auto cell = [](std::string text, korvel::DbValue value = {}, bool edited = false, int origin = -1) {
        return TableCell{std::move(text), std::move(value), edited, origin};
    };
    // Two columns meet rows of two, one and three cells. The short row must read "" at (2, 2), and
    // "navíc" has no column to go to, so row 3 ends with "b".
    t.rows = {{cell("Svítidlo", korvel::DbValue::Text("Svítidlo"), false, 0), cell("18.500000", korvel::DbValue::Real(18.5), false, 0)},
              {cell("krátký", {}, true, 1)},
              {cell("a"), cell("b"), cell("navíc")}};
    TableView v;
    v.Fill(t);
    const GridModel& g = v.Grid();
    // Four rows are the header and three data rows; three columns are the numbers and two data
    // columns. These are asserted, not expected, because the checks below index into the grid.
    ASSERT_EQ(g.RowCount(), 4);
    ASSERT_EQ(g.ColumnCount(), 3);
    EXPECT_EQ(g.ColumnTexts(0), (std::vector<std::string>{"1", "2", "3"}));
    // The text "18.500000" and the value 18.5 are kept side by side, so the number need not be
    // read back from the text.
    EXPECT_EQ(g.Cell(1, 2).value, korvel::DbValue::Real(18.5));
    EXPECT_EQ(g.Cell(1, 2).origin, 0);
    EXPECT_EQ(g.Cell(1, 1).value.s, "Svítidlo");
    EXPECT_TRUE(g.Cell(2, 1).edited);
    EXPECT_EQ(g.Text(2, 2), "");
    EXPECT_EQ(g.Text(3, 2), "b");
    EXPECT_FALSE(v.Modified());

    t.rows.clear();
    // A second fill replaces the first one: the old data rows go, while the headers still come
    // from the columns.
    v.Fill(t);
    EXPECT_EQ(v.Grid().RowCount(), 1);
    EXPECT_EQ(v.Grid().ColumnCount(), 3);
    EXPECT_EQ(v.Grid().Text(0, 2), "Příkon");
}

TEST(TableView, DeletingAllRowsLeavesOneEmptyRow) {
    TableView v;
    v.Fill(Letters({"A", "B", "C"}));
    // A table with columns is not left without a data row, so an empty one takes the place of the
    // three. The undo must remove that row again, or Names would have four entries.
    v.DeleteRows(1, 3);
    EXPECT_EQ(Names(v), std::vector<std::string>{""});
    v.Undo();
    EXPECT_EQ(Names(v), (std::vector<std::string>{"A", "B", "C"}));
    v.Redo();
    EXPECT_EQ(Names(v), std::vector<std::string>{""});
}

TEST(TableView, UndoScriptReturnsToTheStartAndTheSavePointCounts) {
    TableView v;
    TableData start = Letters({"ivan", "chata", "hrad"});
    v.Fill(start);
    // This sets the starting name and is no action: after everything is undone the name is still
    // "Lamps$" and the view is unmodified.
    v.SetTableName("Lamps$");
    auto snapshot = [&] { return std::make_pair(v.Grid().ColumnCount(), Names(v)); };
    const auto before = snapshot();

    v.InsertColumn(2, "Power", std::make_shared<CColumnInfo>(kTypeDouble, 0, 2));
    // The value goes to row 1, "ivan". The sort takes whole rows along, so it is found in row 3
    // afterwards.
    v.SetCellText(1, 2, "36");
    v.Sort(1, true);
    EXPECT_EQ(Names(v), (std::vector<std::string>{"hrad", "chata", "ivan"}));  // "ch" after "h"
    EXPECT_EQ(v.Grid().ColumnTexts(2), (std::vector<std::string>{"", "", "36"}));
    // Row 2 is "chata" by now, since the sort came first; "hrad" and "ivan" remain.
    v.DeleteRows(2, 2);
    v.DefineColumn(2, "Watts", CColumnInfo(kTypeLong, 0, 0));
    v.RenameTable("Svitidla$");
    const auto end = std::make_pair(v.Grid().ColumnCount(), Names(v));
    EXPECT_TRUE(v.Modified());

    while (v.CanUndo()) v.Undo();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(v.TableName(), "Lamps$");
    EXPECT_FALSE(v.Modified());
    while (v.CanRedo()) v.Redo();
    EXPECT_EQ(snapshot(), end);
    EXPECT_EQ(v.Grid().Text(0, 2), "Watts");
    EXPECT_EQ(v.Grid().Descriptor(2)->type, kTypeLong);
    EXPECT_EQ(v.TableName(), "Svitidla$");

    // Moves the save point to the end of the history. Undoing everything then gives a modified
    // view, although its content is what was first loaded.
    v.MarkSaved();
    EXPECT_FALSE(v.Modified());
    while (v.CanUndo()) v.Undo();
    EXPECT_TRUE(v.Modified());  // clean only at the save point
}

// A header click sorts the selected rows among themselves; a selection of
// one row, none or one out of the grid sorts every data row.
TEST(TableView, SortKeepsToTheSelectedRowsAndUndoesThere) {
    // From E D C B A, rows 2 to 4 sort to E B C D A. A reversed range (4, 2) is not turned round,
    // and one past the end (2, 9) is not cut: both sort all rows and select 1 to 5. A single row
    // also sorts all, but itself comes back as the selection.
    struct Case {
        int r1, r2;
        std::vector<std::string> sorted;
        int select1, select2;  // what the undo and the redo select
    };
    const std::vector<Case> cases{
        {2, 4, {"E", "B", "C", "D", "A"}, 2, 4},
        {1, 5, {"A", "B", "C", "D", "E"}, 1, 5},
        {3, 3, {"A", "B", "C", "D", "E"}, 3, 3},
        {-1, -1, {"A", "B", "C", "D", "E"}, 1, 5},
        {4, 2, {"A", "B", "C", "D", "E"}, 1, 5},
        {2, 9, {"A", "B", "C", "D", "E"}, 1, 5},
    };
    const std::vector<std::string> start{"E", "D", "C", "B", "A"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.r1) + ".." + std::to_string(c.r2));
        TableView v;
        v.Fill(Letters(start));
        v.Sort(1, true, c.r1, c.r2);
        EXPECT_EQ(Names(v), c.sorted);
        EXPECT_EQ(v.Grid().ColumnTexts(0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
        int first = 0, last = 0;
        // A sort just made asks for no selection; only its undo and redo do.
        EXPECT_FALSE(v.RowsToSelect(first, last));
        v.Undo();
        EXPECT_EQ(Names(v), start);
        ASSERT_TRUE(v.RowsToSelect(first, last));
        EXPECT_EQ(std::pair(first, last), std::pair(c.select1, c.select2));
        v.Redo();
        EXPECT_EQ(Names(v), c.sorted);
        ASSERT_TRUE(v.RowsToSelect(first, last));
        EXPECT_EQ(std::pair(first, last), std::pair(c.select1, c.select2));
        v.SetCellText(1, 1, "Z");
        v.Undo();
        EXPECT_FALSE(v.RowsToSelect(first, last));  // a cell's undo selects nothing
    }
    TableView v;
    v.Fill(Letters(start));
    // Rows 3 to 5 are C, B, A, already in falling order, so nothing moves; the rising sort after
    // it turns them to A, B, C and leaves E and D alone.
    v.Sort(1, false, 3, 5);
    EXPECT_EQ(Names(v), (std::vector<std::string>{"E", "D", "C", "B", "A"}));
    v.Sort(1, true, 3, 5);
    EXPECT_EQ(Names(v), (std::vector<std::string>{"E", "D", "A", "B", "C"}));
}

TEST(TableView, ColumnDescriptorsAreSharedAndTheOnlyColumnComesBackWithItsRows) {
    TableView v;
    v.Fill(Letters({"A", "B"}));
    auto info = std::make_shared<CColumnInfo>(kTypeText, 10, -2);
    v.InsertColumn(2, "X", info);
    v.DeleteColumn(2);
    v.Undo();
    // Compares the pointers and not the contents: the deleted column's descriptor stays alive in
    // the history and returns as the same object.
    EXPECT_EQ(v.Grid().Descriptor(2), info);  // the very object, held twice, freed once
    v.Undo();
    v.Undo();
    EXPECT_EQ(v.Grid().ColumnCount(), 2);

    v.DeleteColumn(1);  // the only data column
    // Without a data column there is nothing for a row to show, so the rows go too and only the
    // header row with its corner is left. The undo has to bring back both rows, texts and numbers.
    EXPECT_EQ(v.Grid().RowCount(), 1);
    EXPECT_EQ(v.Grid().Text(0, 0), "#");
    v.Undo();
    EXPECT_EQ(Names(v), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(v.Grid().ColumnTexts(0), (std::vector<std::string>{"1", "2"}));
}

TEST(CompareCellTexts, NumbersByValueAndAStrictOrder) {
    const CColumnInfo number(kTypeDouble, 0, 2);
    // As text "10" would come before "9". A decimal comma is read as well, so "2,5" is below 10.
    // Empty cells come before the numbers, which gives the order empty, numbers, other texts.
    EXPECT_LT(CompareCellTexts("9", "10", &number), 0);
    EXPECT_LT(CompareCellTexts("2,5", "10", &number), 0);
    EXPECT_LT(CompareCellTexts("10", "x", &number), 0);  // no number: after all numbers
    EXPECT_LT(CompareCellTexts("", "1", &number), 0);
    // Without a descriptor the cells compare as Czech text, where "ch" is a letter of its own
    // after "h".
    EXPECT_GT(CompareCellTexts("chata", "hrad", nullptr), 0);
}

// An empty table shows only the corner "#"; a column inserted and deleted
// again leaves nothing behind when the view closes (run under ASan).
TEST(TableView, EmptyTableAndAColumnInsertedDeletedAndClosed) {
    TableData empty;
    {
        TableView v;
        v.Fill(empty);
        EXPECT_EQ(v.Grid().RowCount(), 1);
        EXPECT_EQ(v.Grid().ColumnCount(), 1);
        EXPECT_EQ(v.Grid().Text(0, 0), "#");
        // The test keeps no pointer to the descriptor, so the view and its history alone hold it,
        // and closing the view must release it.
        v.InsertColumn(1, "Nový", std::make_shared<CColumnInfo>(kTypeText, 255, -2));
        EXPECT_EQ(v.Grid().RowCount(), 2);  // the first column brings a row numbered "1"
        EXPECT_EQ(v.Grid().Text(1, 0), "1");
        v.DeleteColumn(1);
        EXPECT_EQ(v.Grid().ColumnCount(), 1);
    }
    TableView v;
    v.Fill(Letters({"A"}));
    v.InsertColumn(2, "X", std::make_shared<CColumnInfo>(kTypeText, 10, -2));
    v.DeleteColumn(2);
}

}  // namespace
}  // namespace tabulo
