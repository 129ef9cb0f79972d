/*
 * Works from indexes and hidden-tests alone; an empty test means that nothing is hidden.
 * RowAtEndStep compares the edited cell with what LastShown finds for rows and for columns, while
 * the focus functions stay among the data columns.
 */
#include "tableeditor/core/row_at_end.h"

#include <algorithm>

#include "tableeditor/core/grid_model.h"

namespace tabulo {

int LastShown(int count, const std::function<bool(int)>& hidden) {
    for (int i = count - 1; i >= 0; --i) {
        if (!hidden || !hidden(i)) return i;
    }
    return -1;
}

RowAtEnd RowAtEndStep(const COptions& options, int row, int column, int rowCount, int columnCount,
                      const std::function<bool(int)>& rowHidden, const std::function<bool(int)>& columnHidden) {
    if (!options.addRowOnEnd || row < GridModel::kFirstDataRow || column < GridModel::kFirstDataColumn) {
        return RowAtEnd::kNone;
    }
    // Of rows 0 to 4 with row 4 hidden, row 3 counts as the end.
    if (row != LastShown(rowCount, rowHidden) || column != LastShown(columnCount, columnHidden)) return RowAtEnd::kNone;
    return options.askOnAddRowOnEnd ? RowAtEnd::kAsk : RowAtEnd::kAdd;
}

int ColumnLeftOf(int column) { return std::max(column - 1, static_cast<int>(GridModel::kFirstDataColumn)); }

int ShownColumnNear(int column, int columnCount, const std::function<bool(int)>& hidden) {
    auto shown = [&](int c) { return !hidden || !hidden(c); };
    for (int c = std::min(column, columnCount - 1); c >= GridModel::kFirstDataColumn; --c) {
        if (shown(c)) return c;
    }
    // Reached only when nothing at or left of `column` shows; the max keeps a negative `column`
    // from starting the search before the data.
    for (int c = std::max(column + 1, static_cast<int>(GridModel::kFirstDataColumn)); c < columnCount; ++c) {
        if (shown(c)) return c;
    }
    return -1;
}

}  // namespace tabulo
