/*
 * Carries out the editing commands on one open table, from undo and row or column changes to
 * search, computed columns, list mode and fixed columns. RunViewCommand picks the handler by
 * command id; the handlers read the selection in grid coordinates, ask through a dialog where
 * needed and then change the view. Its result tells whether AfterGridChange is still due, since
 * some handlers refresh themselves in order to select cells afterwards. Search marks refer to row
 * positions, so foundCells makes undo, redo and the history clear them first. After a cell edit,
 * FitAfterEdit refits the column and AddRowAtEnd may append a row.
 */
#include "tableeditor/tabulo_frame.h"

#include <QHeaderView>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>

#include "tableeditor/core/computed_column.h"
#include "tableeditor/core/fixed_columns.h"
#include "tableeditor/core/grid_search.h"
#include "tableeditor/core/row_at_end.h"
#include "tableeditor/core/row_style.h"
#include "tableeditor/core/small_dialogs.h"
#include "tableeditor/core/toolbar_settings.h"
#include "tableeditor/core/undo_history.h"
#include "tableeditor/frozen_columns.h"

#include "tableeditor/tabulo_frame_parts.h"

using namespace tabulo_ui;

// True can also follow a cancelled dialog or a missing selection; the refresh is then merely
// redundant. False means that the handler refreshed already or that the grid's data did not
// change.
bool CTabuloFrame::RunViewCommand(Child& child, int id) {
    tabulo::TableView& view = child.view;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    child.Selection(r1, c1, r2, c2);
    const QModelIndex current = child.table->currentIndex();
    switch (id) {
        case tabulo::kCmdUndo:
        case tabulo::kCmdRedo: {
            WaitCursor wait;
            // The marks of a search go before the table changes under them.
            if (child.foundCells) RunViewCommand(child, tabulo::kCmdResetFormats);
            if (id == tabulo::kCmdUndo) {
                view.Undo();
            } else {
                view.Redo();
            }
            int first = 0, last = 0;
            // Without rows to select again, the refresh is left to the caller.
            if (!view.RowsToSelect(first, last)) return true;
            // An undone or redone sort selects its rows again, after the refresh.
            AfterGridChange(child);
            child.table->selectionModel()->select(
                QItemSelection(child.model->index(first - GridModel::kFirstDataRow, 0),
                               child.model->index(last - GridModel::kFirstDataRow, child.model->columnCount() - 1)),
                QItemSelectionModel::ClearAndSelect);
            return false;
        }
        case tabulo::kCmdUndoHistory: UndoHistory(child); return true;
        case tabulo::kCmdInsertRow:
            // The new row takes the place of the current one. With no current cell it goes to
            // RowCount(), behind the last row: a header and three data rows give 4.
            view.InsertRow(current.isValid() ? current.row() + GridModel::kFirstDataRow : view.Grid().RowCount());
            return true;
        case tabulo::kCmdDeleteRows: DeleteRows(child); return true;
        case tabulo::kCmdRowsUp: view.MoveRowsUp(r1, r2); return true;
        case tabulo::kCmdRowsDown: view.MoveRowsDown(r1, r2); return true;
        case tabulo::kCmdRowsToTop: view.MoveRowsToTop(r1, r2); return true;
        case tabulo::kCmdRowsToBottom: view.MoveRowsToBottom(r1, r2); return true;
        case tabulo::kCmdInsertColumn: InsertColumn(child); return true;
        case tabulo::kCmdDeleteColumns: DeleteColumns(child); return true;
        case tabulo::kCmdColumnProperties: ColumnProperties(child); return true;
        case tabulo::kCmdColumnOrder: ColumnOrder(child); return false;  // refreshed there, before its selection
        case tabulo::kCmdComputeColumn: ComputeColumn(child); return true;
        case tabulo::kCmdFind: Find(child); return true;
        case tabulo::kCmdMarkPageBreakRows: return MarkPageBreakRows(child);
        case tabulo::kCmdResetFormats:
            child.marks.Clear();
            child.foundCells = false;
            // A search may have hidden rows; without this loop they would stay out of sight after
            // the marks are gone.
            for (int r = 0; r < child.model->rowCount(); ++r) child.table->setRowHidden(r, false);
            child.model->SetMarks(nullptr, -1);
            return true;
        case tabulo::kCmdListMode: ToggleListMode(child); return false;
        case tabulo::kCmdFixedColumns: ToggleFixedColumns(child); return false;
        default: return false;
    }
}

void CTabuloFrame::DeleteRows(Child& child) {
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (!child.Selection(r1, c1, r2, c2)) return;
    WaitCursor wait;
    // The range counts both ends: rows 3 to 7 give 5. The call with -1 after the work ends the
    // display.
    SetStatusProgress(0, r2 - r1 + 1, tabulo::Text(1195), true, false);
    child.view.DeleteRows(r1, r2);
    SetStatusProgress(-1, -1, "", false, false);
}

void CTabuloFrame::InsertColumn(Child& child) {
    std::vector<std::string> headers;
    const GridModel& grid = child.view.Grid();
    // Starts at the first data column, so the grid's leading column stays out of the names that
    // the dialog gets.
    for (int c = GridModel::kFirstDataColumn; c < grid.ColumnCount(); ++c) headers.push_back(grid.Text(0, c));
    ColumnDlg dialog(this, app_.Options(), headers);
    dialog.Open(tabulo::Text(1233), "", tabulo::kTypeText, 255, 0);
    if (dialog.exec() != QDialog::Accepted) return;
    const tabulo::ColumnDialogRules& r = dialog.Rules();
    // With a current cell the new column goes in at that cell's position; model column 2 is grid
    // column 3.
    const QModelIndex current = child.table->currentIndex();
    // No focus: after the last column.
    const int column = current.isValid() && grid.DataColumnCount() > 0
                           ? current.column() + GridModel::kFirstDataColumn
                           : grid.ColumnCount();
    child.view.InsertColumn(column, r.Name(), std::make_shared<tabulo::CColumnInfo>(r.Type(), r.Size(), r.Decimals()));
}

void CTabuloFrame::DeleteColumns(Child& child) {
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (!child.Selection(r1, c1, r2, c2)) return;
    WaitCursor wait;
    SetStatusProgress(0, c2 - c1 + 1, tabulo::Text(1234), true, false);
    child.view.DeleteColumns(c1, c2);
    SetStatusProgress(-1, -1, "", false, false);
}

void CTabuloFrame::ColumnProperties(Child& child) {
    const QModelIndex current = child.table->currentIndex();
    if (!current.isValid()) return;
    const int column = current.column() + GridModel::kFirstDataColumn;
    const GridModel& grid = child.view.Grid();
    const auto info = grid.Descriptor(column);
    if (!info) return;
    std::vector<std::string> headers;
    for (int c = GridModel::kFirstDataColumn; c < grid.ColumnCount(); ++c) headers.push_back(grid.Text(0, c));
    ColumnDlg dialog(this, app_.Options(), headers);
    dialog.Open("", grid.Text(0, column), info->type, info->IsText() ? info->size : 255, info->decimals);
    if (dialog.exec() != QDialog::Accepted) return;
    const tabulo::ColumnDialogRules& r = dialog.Rules();
    // A column that is not text gave the dialog 255 instead of its real size, so the dialog's size
    // counts only when the old or new type is text or memo. A number column of size 8 that is only
    // renamed keeps its 8.
    const int size = info->IsText() || r.Type() == tabulo::kTypeText || r.Type() == tabulo::kTypeMemo ? r.Size() : info->size;
    if (r.Name() == grid.Text(0, column) && r.Type() == info->type && r.Decimals() == info->decimals && size == info->size) {
        return;  // nothing differs: no undo action
    }
    child.view.DefineColumn(column, r.Name(), tabulo::CColumnInfo(r.Type(), size, r.Decimals()));
}

void CTabuloFrame::ColumnOrder(Child& child) {
    int r1 = 0, c = 0, r2 = 0, c2 = 0;
    const QModelIndex current = child.table->currentIndex();
    // Needs a current cell and a selection within a single column. Its rows r1 to r2 are kept to
    // rebuild the selection at the new place.
    if (!child.Selection(r1, c, r2, c2) || c != c2 || !current.isValid()) return;
    const GridModel& grid = child.view.Grid();
    std::vector<std::string> names;
    for (int k = GridModel::kFirstDataColumn; k < grid.ColumnCount(); ++k) names.push_back(grid.Text(0, k));
    ColumnOrderDlg dialog(this, names, c - GridModel::kFirstDataColumn);
    if (dialog.exec() != QDialog::Accepted) return;
    // The dialog counts data columns from 0: grid column 4 opens it at 3, and a new index of 0
    // gives target 1.
    const int target = GridModel::kFirstDataColumn + dialog.NewIndex();
    const int focusRow = current.row() + GridModel::kFirstDataRow;
    // Choosing the old place makes no move, yet the refresh and the selection below still run.
    if (target != c) child.view.MoveColumn(c, target, focusRow);
    // The focus and the former rows go with the column.
    child.view.Grid().focusRow = focusRow;
    child.view.Grid().focusColumn = target;
    // Takes the current cell from the two focus fields, so they are set before it. The selection
    // follows after it, since setting the current cell would replace it.
    AfterGridChange(child);
    const int column = target - GridModel::kFirstDataColumn;
    child.table->selectionModel()->select(
        QItemSelection(child.model->index(r1 - GridModel::kFirstDataRow, column), child.model->index(r2 - GridModel::kFirstDataRow, column)),
        QItemSelectionModel::ClearAndSelect);
}

void CTabuloFrame::ToggleFixedColumns(Child& child) {
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (!child.Selection(r1, c1, r2, c2)) return;
    const QModelIndex current = child.table->currentIndex();
    const int focusColumn = current.isValid() ? current.column() + GridModel::kFirstDataColumn : c1;
    const bool on = FrozenColumns::CountOf(child.table) > 0;
    // The step works in grid columns. Its fixedCount includes the leading column, while SetCount
    // takes data columns only: 3 freezes two columns, and 1 gives 0, which ends the freezing.
    const tabulo::FixedColumnsStep step = tabulo::ToggleFixedColumns(on, c1, c2, focusColumn);
    // The toggle is on while columns are frozen.
    FrozenColumns::Of(child.table)->SetCount(step.fixedCount - GridModel::kFirstDataColumn);
    const int row = current.isValid() ? current.row() : 0;
    // A focus proposed beyond the last column lands on the last one.
    const int column = std::min(step.focusColumn - GridModel::kFirstDataColumn, child.model->columnCount() - 1);
    const QModelIndex to = child.model->index(row, column);
    child.table->setCurrentIndex(to);
    child.table->scrollTo(to);
    // Only the display has changed, not the grid, so the commands are updated without a full
    // refresh.
    UpdateCommands();
}

void CTabuloFrame::ShowSecondToolbar(bool show) {
    if (!table_) return;
    // isHidden reports the toolbar's own state; isVisible would also be false while the main
    // window itself is not shown.
    table_->setVisible(tabulo::SecondToolbarOnActivation(!show, table_->isFloating(), !table_->isHidden()));
}

void CTabuloFrame::ComputeColumn(Child& child) {
    const tabulo::NumberLocale locale = child.view.Locale();
    FormulaDlg dialog(this, locale);
    if (dialog.exec() != QDialog::Accepted) return;
    tabulo::ComputeRange range;
    child.Selection(range.r1, range.c1, range.r2, range.c2);
    std::vector<std::string> problems;
    {
        // The block ends the wait cursor before the message boxes below wait for an answer.
        WaitCursor wait;
        tabulo::ComputeColumn(child.view, dialog.Formula(), range, locale, app_.Options(), problems);
    }
    // One message per cell that kept its value.
    for (const std::string& p : problems) QMessageBox::information(this, QStringLiteral("Tabulo"), Q(p));
}

void CTabuloFrame::Find(Child& child) {
    tabulo::SearchRequest request = child.search;
    tabulo::COptions& o = app_.Options();
    // These switches come from the program's options and so are shared by all tables; the rest of
    // the request is this table's own last search.
    request.wholeCell = o.searchAllWord;
    request.caseSensitive = o.searchCaseSensitive;
    request.numberType = o.searchNumberType;
    request.dateType = o.searchDateType;
    request.showOnlyHits = o.searchResultShow;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    // In list mode a row is selected over all its columns, so only the row count can tell a range:
    // row 4 alone searches the whole table, rows 4 to 5 just those two.
    child.Selection(r1, c1, r2, c2);
    // A single cell (a single row in list mode) is no range: the whole table.
    const bool usable = r2 >= 0 && (child.listMode ? r2 > r1 : (r2 > r1 || c2 > c1));
    const GridModel& grid = child.view.Grid();
    bool numeric = false;
    bool dates = false;
    // Looks only at the columns to be searched, so the dialog learns whether numbers or dates
    // occur there. A column without a descriptor counts as neither.
    for (int c = usable ? c1 : GridModel::kFirstDataColumn; c <= (usable ? c2 : grid.ColumnCount() - 1); ++c) {
        const auto info = grid.Descriptor(c);
        numeric = numeric || (info && info->IsNumeric());
        dates = dates || (info && info->IsDate());
    }
    FindDlg dialog(this, request, o.searchColor, numeric, dates, !child.doc->ReadOnly());
    if (dialog.exec() != QDialog::Accepted) return;
    request = dialog.Request();
    // Reached only when the dialog was accepted, so cancelling leaves the options and the table's
    // last search as they were.
    o.searchAllWord = request.wholeCell;
    o.searchCaseSensitive = request.caseSensitive;
    o.searchNumberType = request.numberType;
    o.searchDateType = request.dateType;
    o.searchResultShow = request.showOnlyHits;
    o.searchResultColor = dialog.ColourHits();
    o.searchColor = dialog.SearchColour();
    // Stored before the range is filled in, so the next search takes its range from the selection
    // of that time.
    child.search = request;
    if (usable) {
        request.r1 = r1;
        request.c1 = c1;
        request.r2 = r2;
        request.c2 = c2;
    } else {
        request.r1 = request.c1 = request.r2 = request.c2 = -1;
    }
    int found = 0;
    orvia::Status status;
    {
        WaitCursor wait;
        status = tabulo::FindInGrid(child.view, request, child.view.Locale(), child.doc->ReadOnly(), child.marks, found);
    }
    if (!status) {
        // After a failed search foundCells and the hidden state of the rows stay as they were.
        ShowStatus(status);
        return;
    }
    child.foundCells = found != 0;
    // A colour of -1 is passed when hits are not to be coloured.
    child.model->SetMarks(&child.marks, o.searchResultColor ? o.searchColor : -1);
    for (int r = 0; r < child.model->rowCount(); ++r) {
        // Set for each row, not just for those to hide, so that rows hidden by the previous search
        // appear again.
        child.table->setRowHidden(r, child.marks.hiddenRows.count(r + GridModel::kFirstDataRow) != 0);
    }
    if (!found) QMessageBox::information(this, QStringLiteral("Tabulo"), T(1223));
}

// The page-break rows take the search colour and are cleared with the
// search marks; the first becomes the current cell.
bool CTabuloFrame::MarkPageBreakRows(Child& child) {
    // With no row marked the user gets a message, and false saves the refresh.
    if (tabulo::MarkPageBreakRows(child.view.Grid(), child.marks) == 0) {
        QMessageBox::information(this, QStringLiteral("Tabulo"), T(1187));
        return false;
    }
    // Set so that undo, redo and the history clear these marks as well. Unlike in Find, the colour
    // does not depend on the option for colouring hits.
    child.foundCells = true;
    child.model->SetMarks(&child.marks, app_.Options().searchColor);
    return true;
}

void CTabuloFrame::UndoHistory(Child& child) {
    const tabulo::HistoryEntries entries = tabulo::BuildHistory(child.view, tabulo::Text(1255));
    UndoListDlg dialog(this, entries, static_cast<int>(child.view.Actions().size()));
    if (dialog.exec() != QDialog::Accepted) return;
    WaitCursor wait;
    if (child.foundCells) RunViewCommand(child, tabulo::kCmdResetFormats);
    // choice serves the progress display alone: its steps give the range and its direction picks
    // the text. The table is moved by StepToEntry, from the same chosen entry.
    const tabulo::HistoryChoice choice =
        tabulo::DescribeChoice(dialog.Chosen(), entries.present, static_cast<int>(entries.texts.size()), 0);
    SetStatusProgress(0, choice.steps + 1, tabulo::Text(choice.redo ? 1191 : 1192), true, false);
    tabulo::StepToEntry(child.view, entries, dialog.Chosen());
    SetStatusProgress(-1, -1, "", false, false);
}

void CTabuloFrame::ToggleListMode(Child& child) {
    child.listMode = !child.listMode;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    // Read before the selection behaviour changes, while the old range is still there to rebuild
    // from.
    const bool selected = child.Selection(r1, c1, r2, c2);
    const QModelIndex current = child.table->currentIndex();
    child.table->setSelectionBehavior(child.listMode ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    if (selected && current.isValid()) {
        // The range keeps its rows; its columns become all data columns, or the focus column alone.
        const int first = child.listMode ? 0 : current.column();
        const int last = child.listMode ? child.model->columnCount() - 1 : current.column();
        // With model column 3 in focus and grid rows 2 to 5 selected, entering list mode selects
        // those rows over all columns; leaving it selects them in column 3 only.
        const QItemSelection range(child.model->index(r1 - 1, first), child.model->index(r2 - 1, last));
        child.table->selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
        // NoUpdate moves the current cell without touching the selection just made;
        // setCurrentIndex on the table would replace it.
        child.table->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }
    UpdateCommands();
}

// Expects a width just measured from the contents. The button's 20 is added to whatever width is
// there, so a second call without measuring would widen the column again.
void CTabuloFrame::FitColumnRules(Child& child, int section) {
    const tabulo::COptions& o = app_.Options();
    QTableView* table = child.table;
    const auto info = child.view.Grid().Descriptor(section + GridModel::kFirstDataColumn);
    // Room for the drop-down button; text columns wrap at the option's width.
    if (info && !info->choices.empty() && !child.doc->ReadOnly()) {
        table->setColumnWidth(section, table->columnWidth(section) + 20);
    }
    // The limit is tested after the button's room was added: at a limit of 200, a width of 190
    // grows to 210 and is cut to 200. A limit below 20 is raised to 20.
    if (info && info->IsText() && o.breakText && table->columnWidth(section) > o.breakTextWidth) {
        table->setColumnWidth(section, std::max(o.breakTextWidth, 20));
    }
}

void CTabuloFrame::FitAfterEdit(Child& child, int row, int column) {
    QTableView* table = child.table;
    // row and column are grid coordinates; an edit in the leading column gives a negative section
    // and is skipped.
    const int section = column - GridModel::kFirstDataColumn;
    // A hidden column (the style column among them) stays hidden.
    if (section < 0 || section >= child.model->columnCount() || table->isColumnHidden(section) ||
        table->columnWidth(section) == 0) {
        return;
    }
    // By the data alone the header is left out of the measure, as for the whole grid.
    QHeaderView* header = table->horizontalHeader();
    const bool dataOnly = !app_.Options().sizeAlsoWithHeaders && !header->isHidden();
    if (dataOnly) header->hide();
    table->resizeColumnToContents(section);
    if (dataOnly) header->show();
    FitColumnRules(child, section);
    // Follows the width, which decides how the text wraps. The header row has no model row, so an
    // edit there refits the column only.
    if (row >= GridModel::kFirstDataRow) table->resizeRowToContents(row - GridModel::kFirstDataRow);
}

void CTabuloFrame::AddRowAtEnd(Child& child, int row, int column) {
    const GridModel& grid = child.view.Grid();
    QTableView* table = child.table;
    // Takes grid columns. The leading column is not reported as hidden, and a width of 0 counts
    // the same as the view's own hidden flag.
    auto columnHidden = [table](int c) {
        const int section = c - GridModel::kFirstDataColumn;
        return c >= GridModel::kFirstDataColumn && (table->isColumnHidden(section) || table->columnWidth(section) == 0);
    };
    const tabulo::RowAtEnd step = tabulo::RowAtEndStep(
        app_.Options(), row, column, grid.RowCount(), grid.ColumnCount(),
        [table](int r) { return r >= GridModel::kFirstDataRow && table->isRowHidden(r - GridModel::kFirstDataRow); },
        columnHidden);
    if (step == tabulo::RowAtEnd::kNone) return;
    // Goes to the column that ShownColumnNear names for c; a negative answer leaves the current
    // cell where it is.
    auto focus = [&](int r, int c) {
        c = tabulo::ShownColumnNear(c, grid.ColumnCount(), columnHidden);
        if (c < 0) return;
        const QModelIndex at = child.model->index(r - GridModel::kFirstDataRow, c - GridModel::kFirstDataColumn);
        table->setCurrentIndex(at);
        table->scrollTo(at);
    };
    // Only kAsk shows the question; another step inserts at once. After a refusal the current cell
    // stays in the edited row, at the column left of the edited one or a shown one near it.
    if (step == tabulo::RowAtEnd::kAsk &&
        QMessageBox::question(this, T(1165), T(1166), QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        focus(row, tabulo::ColumnLeftOf(column));
        return;
    }
    // row + 1 puts the new row directly below the edited one. The refresh runs before focus, which
    // needs the model's new indexes, and because the refresh may itself set another current cell.
    child.view.InsertRow(row + 1);
    AfterGridChange(child);
    focus(row, column);
}
