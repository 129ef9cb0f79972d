/*
 * Carries out the edits of a table and plays them backwards and forwards. An edit method changes
 * the grid or the table name and hands Add a record with what it takes to reverse and repeat the
 * change; Undo and Redo move current_ along that list and let Apply play the records. current_ is
 * the index of the last action in force, -1 when there is none. Records name rows and columns by
 * their place at the moment of the edit, so they fit the grid only when played strictly in list
 * order.
 */
#include "tableeditor/core/table_view.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "tableeditor/core/cell_format.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/row_style.h"

namespace tabulo {

void TableView::Fill(const TableData& table) {
    grid_.Clear();
    for (int c = 0; c < table.ColumnCount(); ++c) {
        // Each column gets a descriptor of its own, so a later DefineColumn does not reach back
        // into `table`.
        grid_.InsertColumn(grid_.ColumnCount(), table.headers[static_cast<std::size_t>(c)],
                           std::make_shared<CColumnInfo>(table.columns[static_cast<std::size_t>(c)]));
    }
    if (table.ColumnCount() > 0) {
        // The first column brought one empty row; the table's rows replace it.
        grid_.DeleteRow(GridModel::kFirstDataRow);
        grid_.AppendRows(table.rows);
    }
    // With both indexes at -1 there is nothing to undo and Modified is false.
    actions_.clear();
    current_ = -1;
    savedIndex_ = -1;
}

TableData TableView::ToTable() const {
    TableData t;
    for (int c = GridModel::kFirstDataColumn; c < grid_.ColumnCount(); ++c) {
        const auto info = grid_.Descriptor(c);
        // A column without a descriptor goes out as a text column of size 255.
        t.AddColumn(grid_.Text(0, c), info ? *info : CColumnInfo(kTypeText, 255, kDefaultDecimals));
    }
    for (int r = GridModel::kFirstDataRow; r < grid_.RowCount(); ++r) {
        std::vector<TableCell> row;
        for (int c = GridModel::kFirstDataColumn; c < grid_.ColumnCount(); ++c) row.push_back(grid_.Cell(r, c));
        t.rows.push_back(std::move(row));
    }
    return t;
}

// --- The undo list

void TableView::Add(UndoAction action) {
    // Whatever lies beyond current_ was undone and gives way to the new action: with 5 actions and
    // current_ at 2, three stay and the new one gets index 3. A save point at 4 then becomes -2, a
    // value current_ never takes, so Modified stays true until the next MarkSaved.
    actions_.resize(static_cast<std::size_t>(current_ + 1));
    // A save point that lay among the cut-off actions can never come back.
    if (savedIndex_ > current_) savedIndex_ = -2;
    actions_.push_back(std::move(action));
    ++current_;
}

void TableView::BeginGroup(const std::string& description) {
    UndoAction a;
    a.kind = kUndoGroupBegin;
    a.oldText = description;
    // The opening marker keeps the focus from before the group. Undo plays this marker last, which
    // brings the focus back here; the closing marker keeps its row and column at -1 and moves
    // nothing.
    a.row = grid_.focusRow;
    a.column = grid_.focusColumn;
    Add(std::move(a));
}

void TableView::EndGroup() {
    UndoAction a;
    a.kind = kUndoGroupEnd;
    Add(std::move(a));
}

bool TableView::RowsToSelect(int& first, int& last) const {
    first = selectFirst_;
    last = selectLast_;
    return first >= 0;
}

void TableView::Undo() {
    if (!CanUndo()) return;
    // Forgets the rows of an earlier step, so that RowsToSelect answers for this one; only a sort
    // sets them again in Apply.
    selectFirst_ = selectLast_ = -1;
    int i = current_;
    // Going back, a group is met at its closing marker and played down to its opening one, which
    // the lines after the loop play as well. Groups must not nest: the walk stops at the nearest
    // opening marker, and an outer group would be undone only in part.
    if (actions_[static_cast<std::size_t>(i)].kind == kUndoGroupEnd) {
        while (actions_[static_cast<std::size_t>(i)].kind != kUndoGroupBegin) {
            current_ = i - 1;
            Apply(actions_[static_cast<std::size_t>(i)], true);
            i = current_;
        }
    }
    current_ = i - 1;
    Apply(actions_[static_cast<std::size_t>(i)], true);
}

void TableView::Redo() {
    if (!CanRedo()) return;
    selectFirst_ = selectLast_ = -1;
    int i = current_ + 1;
    if (actions_[static_cast<std::size_t>(i)].kind != kUndoGroupBegin) {
        current_ = i;
        Apply(actions_[static_cast<std::size_t>(i)], false);
        return;
    }
    // The loop looks only for the closing marker, not for the end of the list, so every BeginGroup
    // needs its EndGroup before a redo can reach it.
    while (actions_[static_cast<std::size_t>(i)].kind != kUndoGroupEnd) {
        current_ = i;
        Apply(actions_[static_cast<std::size_t>(i)], false);
        i = current_ + 1;
    }
    current_ = i;
    Apply(actions_[static_cast<std::size_t>(i)], false);
}

void TableView::Apply(const UndoAction& a, bool undo) {
    switch (a.kind) {
        case kUndoCellText:
            // Undo puts the saved cell back whole, value included, while redo goes through SetText
            // as the edit itself did.
            if (undo) {
                grid_.SetCell(a.row, a.column, a.oldCell);
            } else {
                grid_.SetText(a.row, a.column, a.newText);
            }
            break;
        case kUndoRowInsert: {
            // InsertRow leaves oldText empty, so its rows sit at a.row; a record with "&" there
            // means the row below.
            const int at = a.oldText == "&" ? a.row + 1 : a.row;
            if (undo) {
                grid_.DeleteRow(at);
            } else {
                grid_.InsertRow(at);
            }
            break;
        }
        case kUndoRowDelete:
            if (undo) {
                grid_.InsertRow(a.row);
                // The cells were saved from column 0 on, so the index is the grid column. Column 0
                // is passed over because it holds the row number, not data.
                for (int c = GridModel::kFirstDataColumn; c < grid_.ColumnCount() && static_cast<std::size_t>(c) < a.cells.size(); ++c) {
                    grid_.SetCell(a.row, c, a.cells[static_cast<std::size_t>(c)]);
                }
            } else {
                grid_.DeleteRow(a.row);
            }
            break;
        case kUndoRowMove:
            if (undo) {
                grid_.MoveRow(a.target, a.row);
            } else {
                grid_.MoveRow(a.row, a.target);
            }
            break;
        case kUndoColumnInsert:
        case kUndoColumnDelete: {
            // True for undoing an insert and for redoing a delete, the two cases that take the
            // column out; the other two put it in.
            const bool remove = (a.kind == kUndoColumnInsert) == undo;
            if (remove) {
                grid_.DeleteColumn(a.column);
                break;
            }
            // Has to be asked before the insert, after which the count is no longer 0.
            const bool onlyColumn = grid_.DataColumnCount() == 0;
            grid_.InsertColumn(a.column, a.kind == kUndoColumnInsert ? a.newText : a.texts.at(0), a.info);
            if (a.kind == kUndoColumnDelete) {
                // The only column back: the rows come back with it.
                const int rows = static_cast<int>(a.texts.size()) - 1;
                // `texts` holds the header and one text per row. For an only column of 5 rows that
                // makes 6 texts; the insert brings one empty row, 4 more are appended, and the
                // loop below fills rows 1 to 5.
                if (onlyColumn) {
                    grid_.AppendRows(rows - grid_.DataRowCount());
                }
                for (int r = 1; r <= rows && r < grid_.RowCount(); ++r) grid_.SetCell(r, a.column, a.cells[static_cast<std::size_t>(r)]);
            }
            break;
        }
        case kUndoColumnMove:
            if (undo) {
                grid_.MoveColumn(a.target, a.column);
            } else {
                grid_.MoveColumn(a.column, a.target);
            }
            break;
        case kUndoColumnDefinition: {
            grid_.SetText(0, a.column, undo ? a.oldText : a.newText);
            const auto& from = undo ? a.previous : a.info;
            // The fields are written into the descriptor the column already has, so whoever holds
            // it sees the change. The record has no row, which leaves the focus where it is.
            if (auto info = grid_.Descriptor(a.column); info && from) {
                info->type = from->type;
                info->decimals = from->decimals;
                info->size = from->size;
            }
            break;
        }
        case kUndoSort: {
            // Rows target.. carry their old places (from 1) in `texts`, in sorted order.
            const int n = static_cast<int>(a.texts.size());
            if (undo) {
                // Sorted place k holds old row number texts[k]: put it back there.
                std::vector<std::vector<TableCell>> cells(static_cast<std::size_t>(n));
                // Example: rows c, a, b sorted to a, b, c give texts 2, 3, 1. Place 0 holds a and
                // goes back to index 1, b to index 2 and c to index 0, which is c, a, b again.
                for (int k = 0; k < n; ++k) {
                    std::vector<TableCell> row;
                    for (int c = 0; c < grid_.ColumnCount(); ++c) row.push_back(grid_.Cell(a.target + k, c));
                    const int old = std::atoi(a.texts[static_cast<std::size_t>(k)].c_str()) - 1;
                    if (old >= 0 && old < n) cells[static_cast<std::size_t>(old)] = std::move(row);
                }
                for (int k = 0; k < n; ++k) {
                    // Written only after all rows were read, since sources and targets are the
                    // same grid rows. Column 0 was copied just to keep the indexes equal and is
                    // not written; Renumber sees to it.
                    for (int c = 1; c < grid_.ColumnCount(); ++c) grid_.SetCell(a.target + k, c, cells[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)]);
                }
                grid_.sortColumn = a.previousSortColumn;
            } else {
                std::vector<std::vector<TableCell>> cells(static_cast<std::size_t>(n));
                for (int k = 0; k < n; ++k) {
                    // The redo reads the same list the other way round: sorted place k takes its
                    // cells from old row texts[k], with no new comparison, so a changed locale
                    // cannot alter the result.
                    const int old = std::atoi(a.texts[static_cast<std::size_t>(k)].c_str()) - 1;
                    for (int c = 0; c < grid_.ColumnCount(); ++c) cells[static_cast<std::size_t>(k)].push_back(grid_.Cell(a.target + old, c));
                }
                for (int k = 0; k < n; ++k) {
                    for (int c = 1; c < grid_.ColumnCount(); ++c) grid_.SetCell(a.target + k, c, cells[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)]);
                }
                grid_.sortColumn = a.column;
            }
            grid_.sortAscending = !grid_.sortAscending;
            grid_.Renumber();
            // Either way the sorted rows are selected, or the one row that was.
            selectFirst_ = a.selectionRow >= 0 ? a.selectionRow : a.target;
            selectLast_ = a.selectionRow >= 0 ? a.selectionRow : a.target + n - 1;
            break;
        }
        case kUndoTableRename:
            tableName_ = undo ? a.oldText : a.newText;
            break;
        case kUndoRowStyle:
            // The style column's place is found again: columns may have moved.
            grid_.SetText(a.row, StyleColumn(grid_), undo ? a.oldText : a.newText);
            break;
        default:
            break;
    }
    // Actions without a row or column, such as a rename or a closing marker, leave the focus
    // alone. A redone move focuses the new place, everything else the recorded one, and the limit
    // covers a last row or column that this very step removed.
    if (a.row >= 0 && a.column >= 0) {
        grid_.focusRow = std::min(a.kind == kUndoRowMove && !undo ? a.target : a.row, grid_.RowCount() - 1);
        grid_.focusColumn = std::min(a.kind == kUndoColumnMove && !undo ? a.target : a.column, grid_.ColumnCount() - 1);
    }
}

// --- Recorded edits

void TableView::SetCellText(int row, int column, const std::string& text) {
    UndoAction a;
    a.kind = kUndoCellText;
    a.row = row;
    a.column = column;
    // The old text and cell must be read before SetText overwrites them. The new text is read back
    // afterwards, so a redo repeats what the grid shows rather than what was passed in.
    a.oldText = grid_.Text(row, column);
    a.oldCell = grid_.Cell(row, column);
    grid_.SetText(row, column, text);
    a.newText = grid_.Text(row, column);
    Add(std::move(a));
}

void TableView::InsertRow(int row) {
    grid_.InsertRow(row);
    UndoAction a;
    a.kind = kUndoRowInsert;
    a.row = row;
    a.column = GridModel::kFirstDataColumn;
    Add(std::move(a));
}

void TableView::DeleteRows(int r1, int r2) {
    r1 = std::max(r1, GridModel::kFirstDataRow);
    r2 = std::min(r2, grid_.RowCount() - 1);
    if (r1 > r2) return;
    BeginGroup(Text(1196, {std::to_string(r1), std::to_string(r2), std::to_string(r2 - r1 + 1)}));
    // Decided before the loop, because the row count shrinks with each deletion.
    const bool all = r1 == GridModel::kFirstDataRow && r2 == grid_.RowCount() - 1;
    // From the bottom up, so the numbers of the rows still to go stay valid. Deleting 3 to 5
    // records 5, 4, 3; the undo inserts 3, 4, 5, each at its own old place.
    for (int r = r2; r >= r1; --r) DeleteRowRecorded(r);
    // A table keeps one (empty) row.
    if (all) InsertRow(GridModel::kFirstDataRow);
    EndGroup();
}

void TableView::InsertColumn(int column, const std::string& header, std::shared_ptr<CColumnInfo> info) {
    // An unusable position means the end. The corrected one is recorded, so undo finds the column
    // where it really went.
    if (column < GridModel::kFirstDataColumn || column > grid_.ColumnCount()) column = grid_.ColumnCount();
    grid_.InsertColumn(column, header, info);
    UndoAction a;
    a.kind = kUndoColumnInsert;
    a.row = GridModel::kFirstDataRow;
    a.column = column;
    a.newText = header;
    a.info = std::move(info);
    Add(std::move(a));
}

void TableView::DeleteColumn(int column) {
    if (column < GridModel::kFirstDataColumn || column >= grid_.ColumnCount()) return;
    UndoAction a;
    a.kind = kUndoColumnDelete;
    a.row = GridModel::kFirstDataRow;
    a.column = column;
    // Row 0 is saved too, so index 0 is the header and index r is grid row r, as Apply expects
    // when it puts the column back.
    for (int r = 0; r < grid_.RowCount(); ++r) {
        a.texts.push_back(grid_.Text(r, column));
        a.cells.push_back(grid_.Cell(r, column));
    }
    a.info = grid_.Descriptor(column);
    grid_.DeleteColumn(column);
    Add(std::move(a));
}

void TableView::DeleteColumns(int c1, int c2) {
    c1 = std::max(c1, GridModel::kFirstDataColumn);
    c2 = std::min(c2, grid_.ColumnCount() - 1);
    if (c1 > c2) return;
    const int n = c2 - c1 + 1;
    if (n > 1) BeginGroup(Text(1235, {std::to_string(c1), std::to_string(c2), std::to_string(n)}));
    // The columns to the right close up after each deletion, so the next one is at c1 again. For 2
    // to 4, column 2 goes three times; the undo inserts at 2 in reverse order and the columns end
    // up as they were.
    for (int i = 0; i < n; ++i) DeleteColumn(c1);
    if (n > 1) EndGroup();
}

void TableView::MoveColumn(int from, int to, int focusRow) {
    grid_.MoveColumn(from, to);
    UndoAction a;
    a.kind = kUndoColumnMove;
    // With the default of -1, undo and redo move the column without touching the focus.
    a.row = focusRow;
    a.column = from;
    a.target = to;
    Add(std::move(a));
}

void TableView::DefineColumn(int column, const std::string& header, const CColumnInfo& info) {
    auto current = grid_.Descriptor(column);
    if (!current) return;
    UndoAction a;
    a.kind = kUndoColumnDefinition;
    a.column = column;
    a.oldText = grid_.Text(0, column);
    // A copy is needed, because the next lines overwrite the descriptor itself and a shared
    // pointer would show the new state.
    a.previous = std::make_shared<CColumnInfo>(current->type, current->size, current->decimals);
    current->type = info.type;
    current->size = info.size;
    current->decimals = info.decimals;
    grid_.SetText(0, column, header);
    a.newText = header;
    a.info = std::make_shared<CColumnInfo>(info.type, info.size, info.decimals);
    Add(std::move(a));
}

void TableView::MoveRowRecorded(int from, int to) {
    grid_.MoveRow(from, to);
    UndoAction a;
    a.kind = kUndoRowMove;
    a.row = from;
    // Never less than the first data column, so that Apply accepts the place and lets the focus
    // follow the row.
    a.column = std::max(grid_.focusColumn, GridModel::kFirstDataColumn);
    a.target = to;
    Add(std::move(a));
    grid_.focusRow = to;
}

namespace {
// Encloses the moves of one call in a group when there are several; a single row stays a plain
// action. The destructor closes the group after the last move, so the object must live until the
// loop is done.
struct Bracket {
    TableView& view;
    bool on;
    Bracket(TableView& v, int n, const std::string& what) : view(v), on(n > 1) {
        if (on) view.BeginGroup(what);
    }
    ~Bracket() {
        if (on) view.EndGroup();
    }
};
}  // namespace

void TableView::MoveRowsUp(int r1, int r2) {
    if (r1 <= GridModel::kFirstDataRow || r2 < r1 || r2 >= grid_.RowCount()) return;
    Bracket group(*this, r2 - r1 + 1, Text(1197, {std::to_string(r1), std::to_string(r2)}));
    // The last row of the block jumps over the row above it, once per row. With A, B, C in rows 2
    // to 4, moving 3 to 4 up gives C, A, B and then B, C, A, so B and C keep their order.
    for (int i = r1; i <= r2; ++i) MoveRowRecorded(r2, r1 - 1);
}

void TableView::MoveRowsDown(int r1, int r2) {
    if (r1 < GridModel::kFirstDataRow || r2 < r1 || r2 >= grid_.RowCount() - 1) return;
    Bracket group(*this, r2 - r1 + 1, Text(1197, {std::to_string(r1), std::to_string(r2)}));
    // Mirror of MoveRowsUp: the first row of the block goes below the row that follows it, and the
    // next one moves up to r1.
    for (int i = r1; i <= r2; ++i) MoveRowRecorded(r1, r2 + 1);
}

void TableView::MoveRowsToTop(int r1, int r2) {
    if (r1 <= GridModel::kFirstDataRow || r2 < r1 || r2 >= grid_.RowCount()) return;
    Bracket group(*this, r2 - r1 + 1, Text(1197, {std::to_string(r1), std::to_string(r2)}));
    // Taking the block from its end keeps its order: D, E in rows 4 and 5 give E on top first,
    // then D above it.
    for (int i = r1; i <= r2; ++i) MoveRowRecorded(r2, GridModel::kFirstDataRow);
}

void TableView::MoveRowsToBottom(int r1, int r2) {
    if (r1 < GridModel::kFirstDataRow || r2 < r1 || r2 >= grid_.RowCount() - 1) return;
    Bracket group(*this, r2 - r1 + 1, Text(1197, {std::to_string(r1), std::to_string(r2)}));
    // The row at r1 goes last each time, so the block arrives at the bottom in its old order.
    for (int i = r1; i <= r2; ++i) MoveRowRecorded(r1, grid_.RowCount() - 1);
}

void TableView::Sort(int column, bool ascending, int r1, int r2) {
    // A range of fewer than two rows (or none) stands for every data row;
    // a single selected row is selected again by the undo.
    const int selectionRow = r1 >= GridModel::kFirstDataRow && r1 == r2 && r1 < grid_.RowCount() ? r1 : -1;
    if (r1 < GridModel::kFirstDataRow || r2 <= r1 || r2 >= grid_.RowCount()) {
        r1 = GridModel::kFirstDataRow;
        r2 = grid_.RowCount() - 1;
    }
    const int n = r2 - r1 + 1;
    // With fewer than two rows there is nothing to order, and no action is recorded.
    if (column < GridModel::kFirstDataColumn || column >= grid_.ColumnCount() || n < 2) return;
    const auto info = grid_.Descriptor(column);
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), r1);
    // Only row numbers are sorted, so the grid stays unchanged while the comparison reads it.
    // Equal cells give false in both directions, as the sort requires, and their rows keep their
    // order even when descending.
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const int c = CompareCellTexts(grid_.Text(x, column), grid_.Text(y, column), info.get(), locale_);
        return ascending ? c < 0 : c > 0;
    });
    std::vector<std::vector<TableCell>> rows;
    UndoAction a;
    a.kind = kUndoSort;
    a.row = r1;
    a.column = column;
    a.target = r1;
    a.previousSortColumn = grid_.sortColumn;
    a.selectionRow = selectionRow;
    for (int r : order) {
        std::vector<TableCell> row;
        for (int c = 0; c < grid_.ColumnCount(); ++c) row.push_back(grid_.Cell(r, c));
        // The place the row came from, counted from 1 within the range.
        a.texts.push_back(std::to_string(r - r1 + 1));
        rows.push_back(std::move(row));
    }
    // The rows were all copied above, so overwriting grid rows here loses nothing. Column 0 keeps
    // its place and is numbered afresh afterwards.
    for (int k = 0; k < n; ++k) {
        for (int c = 1; c < grid_.ColumnCount(); ++c) {
            grid_.SetCell(r1 + k, c, rows[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)]);
        }
    }
    grid_.Renumber(r1);
    grid_.sortColumn = column;
    grid_.sortAscending = ascending;
    Add(std::move(a));
}

void TableView::SetRowStyle(int row, int styleColumn, const std::string& style) {
    if (styleColumn < GridModel::kFirstDataColumn || row < GridModel::kFirstDataRow || row >= grid_.RowCount()) return;
    UndoAction a;
    a.kind = kUndoRowStyle;
    a.row = row;
    // Not the style column but the focused one: it only tells Apply where to put the focus, while
    // the style column is looked up when the action is played.
    a.column = std::max(grid_.focusColumn, GridModel::kFirstDataColumn);
    a.oldText = grid_.Text(row, styleColumn);
    grid_.SetText(row, styleColumn, style);
    a.newText = grid_.Text(row, styleColumn);
    Add(std::move(a));
}

void TableView::DeleteRowRecorded(int r) {
    if (r < GridModel::kFirstDataRow || r >= grid_.RowCount()) return;
    UndoAction a;
    a.kind = kUndoRowDelete;
    a.row = r;
    a.column = GridModel::kFirstDataColumn;
    // Taken from column 0 on, so that the positions in `cells` match the grid columns when the
    // undo restores the row.
    for (int c = 0; c < grid_.ColumnCount(); ++c) {
        a.texts.push_back(grid_.Text(r, c));
        a.cells.push_back(grid_.Cell(r, c));
    }
    grid_.DeleteRow(r);
    Add(std::move(a));
}

void TableView::RenameTable(const std::string& name) {
    // Row and column stay at -1, so playing a rename does not move the focus.
    UndoAction a;
    a.kind = kUndoTableRename;
    a.oldText = tableName_;
    tableName_ = name;
    a.newText = name;
    Add(std::move(a));
}

}  // namespace tabulo
