#pragma once
// The grid of a table view without a window: row 0 holds the headers,
// column 0 the row numbers "1", "2", ...; every data column carries its
// descriptor (shared, so that an undo action keeping a deleted column's
// descriptor and the grid never free it twice).
#include <memory>
#include <string>
#include <vector>

#include "tableeditor/core/column_info.h"
#include "tableeditor/core/table_data.h"

namespace tabulo {

class GridModel {
public:
    static constexpr int kFirstDataRow = 1;
    static constexpr int kFirstDataColumn = 1;

    GridModel();

    int RowCount() const { return static_cast<int>(cells_.size()); }
    int ColumnCount() const { return cells_.empty() ? 0 : static_cast<int>(cells_[0].size()); }
    int DataRowCount() const { return std::max(0, RowCount() - kFirstDataRow); }
    int DataColumnCount() const { return std::max(0, ColumnCount() - kFirstDataColumn); }

    const std::string& Text(int row, int column) const;
    // A typed text: the cell no longer carries a stored value.
    void SetText(int row, int column, std::string text);
    // The whole cell, with the value read from the file (kept through moves
    // and undo, so that a save writes it back at full precision).
    const TableCell& Cell(int row, int column) const;
    void SetCell(int row, int column, TableCell cell);
    std::shared_ptr<CColumnInfo> Descriptor(int column) const;
    void SetDescriptor(int column, std::shared_ptr<CColumnInfo> info);
    // Data columns only (column 0 and the header row never match).
    int FindColumnByHeader(const std::string& header) const;

    // Rows and columns; `at` == count appends. Row numbers follow.
    void InsertRow(int at);
    // `count` empty rows at the end, numbered in one pass (opening a table
    // of 64 000 rows must not renumber the grid 64 000 times).
    void AppendRows(int count);
    // A table's rows (their data cells, column 1 on) appended whole and
    // numbered in the same pass: each cell is copied once, straight into
    // its place. A short row ends in empty cells, a long one is cut.
    void AppendRows(const std::vector<std::vector<TableCell>>& rows);
    void DeleteRow(int at);
    void MoveRow(int from, int to);
    void InsertColumn(int at, const std::string& header, std::shared_ptr<CColumnInfo> info);
    void DeleteColumn(int at);
    void MoveColumn(int from, int to);
    // The row numbers of column 0, from data row `from` (a grid row) on.
    void Renumber(int from = kFirstDataRow);
    // The grid of an empty table: only the corner "#".
    void Clear();

    // The data rows' texts of one column, top to bottom (for tests and exports).
    std::vector<std::string> ColumnTexts(int column) const;

    int focusRow = -1;
    int focusColumn = -1;
    int sortColumn = -1;
    bool sortAscending = true;

private:
    std::vector<std::vector<TableCell>> cells_;  // [row][column]
    std::vector<std::shared_ptr<CColumnInfo>> descriptors_;
};

}  // namespace tabulo
