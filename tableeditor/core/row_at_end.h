#pragma once
// Typing on at the end of the table: an edit that ends in the last cell the
// user can see adds an empty row below it (so the grid's own movement goes
// on into it), after a question when the options want one.
#include <functional>

#include "tableeditor/core/options.h"

namespace tabulo {

enum class RowAtEnd {
    kNone,  // not the last visible cell, or the option is off
    kAsk,   // ask first: Yes adds the row, No moves the focus one cell left
    kAdd,
};

// The last of `count` rows or columns that is not hidden (height or width
// 0); -1 when every one is.
int LastShown(int count, const std::function<bool(int)>& hidden);

// What ending an edit of grid cell (row, column) does. Hidden rows and
// columns (the style column, rows a search hides) do not count as the end.
RowAtEnd RowAtEndStep(const COptions& options, int row, int column, int rowCount, int columnCount,
                      const std::function<bool(int)>& rowHidden, const std::function<bool(int)>& columnHidden);

// The grid column the focus goes to after a No: the one to the left,
// never into the row numbers.
int ColumnLeftOf(int column);

// Where a focus put on `column` lands: that column when it shows, else the
// nearest shown data column to its left, else to its right; -1 when no
// data column shows.
int ShownColumnNear(int column, int columnCount, const std::function<bool(int)>& hidden);

}  // namespace tabulo
