/*
 * Searches, replaces and recomputes cells of small one-column views. FindInGrid reports its hits
 * through marks and found, and ComputeColumn writes the formula results into the view and adds a
 * text to problems for a cell it cannot compute. Marks and Grid() count rows and columns from 1,
 * while TableData::SetText counts them from 0. Replacing and computing each form one undo group,
 * so a single Undo brings back the whole column.
 */
#include "tableeditor/core/grid_search.h"

#include <gtest/gtest.h>

#include "tableeditor/core/computed_column.h"

namespace tabulo {
namespace {

const NumberLocale kComma{',', "\xC2\xA0", 1};

// Builds a view with the single column "C", whose rows follow the order of values. The column must
// be added before the texts are set into it.
TableView OneColumn(int type, int decimals, const std::vector<std::string>& values) {
    TableData t;
    t.AddColumn("C", CColumnInfo(type, type == kTypeText ? 255 : 0, decimals));
    for (std::size_t r = 0; r < values.size(); ++r) t.SetText(static_cast<int>(r), 0, values[r]);
    TableView v;
    v.Fill(t);
    return v;
}

TEST(FindInGrid, TextsWithAndWithoutCaseAndTheirReplacement) {
    TableView v = OneColumn(kTypeText, -2, {"xABy", "ab", "none"});
    SearchMarks marks;
    int found = 0;
    SearchRequest r;
    r.text = "ab";
    ASSERT_TRUE(FindInGrid(v, r, kComma, false, marks, found).ok());
    // Two cells are marked but found is 1, so found must not be read as the number of cells.
    EXPECT_EQ(found, 1);
    EXPECT_EQ(marks.cells.size(), 2u);

    r.caseSensitive = true;
    r.text = "AB";
    // Whole-cell comparison is what makes this search fail: as a part of a cell, "AB" does occur
    // in "xABy" with the same case.
    r.wholeCell = true;
    SearchMarks none;
    none.cells.insert({9, 9});  // an old mark
    ASSERT_TRUE(FindInGrid(v, r, kComma, false, none, found).ok());
    EXPECT_EQ(found, 0);
    EXPECT_TRUE(none.cells.empty());  // nothing found clears the old marks
    TableView upper = OneColumn(kTypeText, -2, {"xABy"});
    SearchRequest cased;
    cased.text = "ab";
    cased.caseSensitive = true;
    ASSERT_TRUE(FindInGrid(upper, cased, kComma, false, none, found).ok());
    EXPECT_EQ(found, 0);  // "ab" with case is not in "xABy"

    // A new request drops the case and whole-cell settings from above. So "ab" matches the "AB"
    // inside "xABy", and only that part is exchanged, giving "xQy".
    SearchRequest replace;
    replace.text = "ab";
    replace.replace = true;
    replace.replaceText = "Q";
    ASSERT_TRUE(FindInGrid(v, replace, kComma, false, marks, found).ok());
    EXPECT_EQ(v.Grid().ColumnTexts(1), (std::vector<std::string>{"xQy", "Q", "none"}));
    v.Undo();  // one group
    EXPECT_EQ(v.Grid().ColumnTexts(1), (std::vector<std::string>{"xABy", "ab", "none"}));

    EXPECT_FALSE(FindInGrid(v, replace, kComma, true, marks, found).ok());  // read-only
    // An empty text is a valid search, but it names no part that could be replaced, so the same
    // request with replace set is refused.
    replace.text.clear();
    EXPECT_FALSE(FindInGrid(v, replace, kComma, false, marks, found).ok());  // empty part
}

TEST(FindInGrid, EmptyTextFindsEmptyCellsOnly) {
    TableView v = OneColumn(kTypeText, -2, {"a", "", "b"});
    SearchMarks marks;
    int found = 0;
    SearchRequest r;
    // The request is left at its defaults. Taken as a part of a cell, the empty text would match
    // all three rows; only the empty row 2 may be marked.
    ASSERT_TRUE(FindInGrid(v, r, kComma, false, marks, found).ok());
    EXPECT_EQ(marks.cells, (std::set<std::pair<int, int>>{{2, 1}}));
}

TEST(FindInGrid, NumbersInARangeAndTheLargest) {
    TableView v = OneColumn(kTypeDouble, 2, {"9", "10", "20", "21", "x"});
    SearchMarks marks;
    int found = 0;
    SearchRequest r;
    // Mode 1 compares numbers, and both ends of the range count: 10 and 20 are hits, 9 and 21 are
    // not. The "x" is no number, so its row 5 is hidden with the other misses.
    r.mode = 1;
    r.from = 10;
    r.to = 20;
    r.showOnlyHits = true;
    ASSERT_TRUE(FindInGrid(v, r, kComma, false, marks, found).ok());
    EXPECT_EQ(marks.cells, (std::set<std::pair<int, int>>{{2, 1}, {3, 1}}));
    EXPECT_EQ(marks.hiddenRows, (std::set<int>{1, 4, 5}));
    SearchMarks largest;
    // Type 3 looks for the largest number. The bounds 10 and 20 are still set but play no part,
    // since the hit is 21 in row 4.
    r.numberType = 3;
    r.showOnlyHits = false;
    ASSERT_TRUE(FindInGrid(v, r, kComma, false, largest, found).ok());
    EXPECT_EQ(largest.cells, (std::set<std::pair<int, int>>{{4, 1}}));
}

TEST(ComputedColumn, ValuesRowOrdinalsAndFaults) {
    COptions options;
    TableView v = OneColumn(kTypeDouble, 2, {"1,00", "2,50", ""});
    std::vector<std::string> problems;
    ComputeColumn(v, "X*2+I", {}, kComma, options, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(v.Grid().ColumnTexts(1), (std::vector<std::string>{"3,00", "7,00", "3,00"}));
    v.Undo();  // one group
    EXPECT_EQ(v.Grid().ColumnTexts(1), (std::vector<std::string>{"1,00", "2,50", ""}));

    // X-X is 0 in each row, so LN yields an infinite result with a note, and the old text is kept,
    // even in the empty cell.
    ComputeColumn(v, "LN(X-X)", {}, kComma, options, problems);
    EXPECT_EQ(problems.size(), 3u);  // one report per cell, the cells unchanged
    EXPECT_EQ(v.Grid().ColumnTexts(1), (std::vector<std::string>{"1,00", "2,50", ""}));

    TableView eight = OneColumn(kTypeDouble, 8, {"1"});
    ComputeColumn(eight, "X/3", {}, kComma, options, problems);
    EXPECT_EQ(eight.Grid().Text(1, 1), "0,33333333");

    TableView byte = OneColumn(kTypeByte, 0, {"200"});
    // Emptied so that the count below covers this call alone.
    problems.clear();
    ComputeColumn(byte, "X*2", {}, kComma, options, problems);
    EXPECT_EQ(byte.Grid().Text(1, 1), "200");  // 400 does not fit a byte
    EXPECT_EQ(problems.size(), 1u);

    int position = 0;
    EXPECT_FALSE(CheckFormula("2I", kComma, position).ok());
    EXPECT_EQ(position, 2);
    EXPECT_EQ(SubstituteRowOrdinal("sin(X)+INT(I)*i", 12), "sin(X)+INT((12))*(12)");
}

}  // namespace
}  // namespace tabulo
