#include "tableeditor/core/row_at_end.h"

#include <gtest/gtest.h>

#include <set>

namespace tabulo {
namespace {

// A grid of a header row and 3 data rows, the row numbers and 3 data columns.
TEST(RowAtEnd, OnlyTheLastVisibleCellAddsARow) {
    struct Case {
        int add, ask;
        int row, column;
        std::set<int> hiddenRows, hiddenColumns;
        RowAtEnd expected;
    } cases[] = {
        {1, 1, 3, 3, {}, {}, RowAtEnd::kAsk},
        {1, 0, 3, 3, {}, {}, RowAtEnd::kAdd},
        {0, 1, 3, 3, {}, {}, RowAtEnd::kNone},
        {1, 0, 2, 3, {}, {}, RowAtEnd::kNone},     // not the last row
        {1, 0, 3, 2, {}, {}, RowAtEnd::kNone},     // not the last column
        {1, 0, 3, 2, {}, {3}, RowAtEnd::kAdd},     // the hidden style column is not the end
        {1, 0, 2, 3, {3}, {}, RowAtEnd::kAdd},     // nor a row the search hid
        {1, 0, 0, 3, {1, 2, 3}, {}, RowAtEnd::kNone},  // the header row is no cell to type in
    };
    COptions options;
    for (const Case& c : cases) {
        options.addRowOnEnd = c.add;
        options.askOnAddRowOnEnd = c.ask;
        const RowAtEnd step = RowAtEndStep(
            options, c.row, c.column, 4, 4, [&](int r) { return c.hiddenRows.count(r) != 0; },
            [&](int col) { return c.hiddenColumns.count(col) != 0; });
        EXPECT_EQ(step, c.expected) << c.row << "," << c.column;
    }
    EXPECT_EQ(LastShown(3, [](int) { return true; }), -1);
    EXPECT_EQ(ColumnLeftOf(3), 2);
    EXPECT_EQ(ColumnLeftOf(1), 1);  // never into the row numbers
}

// The row numbers and 4 data columns (1..4).
TEST(RowAtEnd, AFocusOnAHiddenColumnLandsOnTheNearestShownOne) {
    struct Case {
        int column;
        std::set<int> hidden;
        int expected;
    } cases[] = {
        {2, {}, 2},
        {3, {3}, 2},           // to the left first
        {2, {1, 2}, 3},        // to the right when the left is all hidden
        {3, {2, 3}, 1},
        {2, {1, 2, 3, 4}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownColumnNear(c.column, 5, [&](int col) { return c.hidden.count(col) != 0; }), c.expected)
            << c.column;
    }
}

}  // namespace
}  // namespace tabulo
