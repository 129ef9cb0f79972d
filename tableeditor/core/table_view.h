#pragma once
// The table view without a window: the grid of one document's table, the
// edits that keep row numbers and counts right, and the undo list with
// its groups. Every change goes through here and is recorded.
#include <memory>
#include <string>
#include <vector>

#include "tableeditor/core/cell_format.h"
#include "tableeditor/core/grid_model.h"
#include "tableeditor/core/number_text.h"
#include "tableeditor/core/table_data.h"

namespace tabulo {

enum UndoKind : int {
    kUndoGroupBegin = 0,
    kUndoGroupEnd = 1,
    kUndoCellText = 2,
    kUndoRowInsert = 3,
    kUndoRowDelete = 4,
    kUndoRowMove = 5,
    kUndoColumnInsert = 6,
    kUndoColumnDelete = 7,
    kUndoColumnMove = 8,
    kUndoColumnDefinition = 9,
    kUndoSort = 10,
    kUndoTableRename = 11,
    kUndoRowStyle = 12,
};

struct UndoAction {
    int kind = 0;
    int row = -1;
    int column = -1;
    int target = -1;
    std::string oldText;
    std::string newText;
    std::vector<std::string> texts;           // a deleted row or column; the sorted row numbers
    std::vector<TableCell> cells;             // the same cells whole (values kept)
    TableCell oldCell;                        // the cell before a text change
    std::shared_ptr<CColumnInfo> info;        // inserted/deleted column; state after a definition
    std::shared_ptr<CColumnInfo> previous;    // state before a definition
    int previousSortColumn = -1;
    int selectionRow = -1;  // a sort of the whole table: the single row that was selected, or -1
};

class TableView {
public:
    TableView() = default;

    // Fills the grid from a document's table; the undo list starts empty.
    void Fill(const TableData& table);
    GridModel& Grid() { return grid_; }
    const GridModel& Grid() const { return grid_; }
    const std::string& TableName() const { return tableName_; }
    // The user's number locale (sorting and reformatting read numbers in it).
    void SetLocale(const NumberLocale& locale) { locale_ = locale; }
    const NumberLocale& Locale() const { return locale_; }
    void SetTableName(std::string name) { tableName_ = std::move(name); }

    // --- Recorded edits (grid rows and columns: row 0 headers, column 0 numbers)
    void SetCellText(int row, int column, const std::string& text);
    void InsertRow(int row);
    // Deletes rows r1..r2 as one group; deleting every row leaves one empty row.
    void DeleteRows(int r1, int r2);
    void InsertColumn(int column, const std::string& header, std::shared_ptr<CColumnInfo> info);
    void DeleteColumn(int column);
    // Deletes columns c1..c2, as one group when more than one.
    void DeleteColumns(int c1, int c2);
    // Moves a column; the undo returns the focus to (focusRow, the column).
    void MoveColumn(int from, int to, int focusRow = -1);
    void DefineColumn(int column, const std::string& header, const CColumnInfo& info);
    void MoveRowsUp(int r1, int r2);
    void MoveRowsDown(int r1, int r2);
    void MoveRowsToTop(int r1, int r2);
    void MoveRowsToBottom(int r1, int r2);
    // Sorts grid rows r1..r2 by a column (numbers by value, texts in Czech
    // order); a range of fewer than two rows sorts every data row.
    void Sort(int column, bool ascending, int r1 = -1, int r2 = -1);
    void RenameTable(const std::string& name);
    // One row's style text in the style column (UndoRowStyle).
    void SetRowStyle(int row, int styleColumn, const std::string& style);
    // One row deleted, recorded without a group of its own (inside a
    // caller's group).
    void DeleteRowRecorded(int row);

    // --- Undo list
    void BeginGroup(const std::string& description);
    void EndGroup();
    bool CanUndo() const { return current_ >= 0; }
    bool CanRedo() const { return current_ + 1 < static_cast<int>(actions_.size()); }
    void Undo();
    void Redo();
    const std::vector<UndoAction>& Actions() const { return actions_; }
    // The rows to select after the last undo or redo: a sort's rows, or
    // the single row selected when it sorted the whole table; false when
    // that step was no sort.
    bool RowsToSelect(int& first, int& last) const;
    int CurrentIndex() const { return current_; }

    // The table differs from the last save (or from the fill).
    bool Modified() const { return current_ != savedIndex_; }
    void MarkSaved() { savedIndex_ = current_; }
    // The grid's cells as a document table (for the save).
    TableData ToTable() const;

private:
    void Add(UndoAction action);
    void Apply(const UndoAction& a, bool undo);
    void MoveRowRecorded(int from, int to);

    GridModel grid_;
    int selectFirst_ = -1, selectLast_ = -1;  // set by an undone or redone sort
    std::string tableName_;
    NumberLocale locale_;
    std::vector<UndoAction> actions_;
    int current_ = -1;
    int savedIndex_ = -1;
};

}  // namespace tabulo
