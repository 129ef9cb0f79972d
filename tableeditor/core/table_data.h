#pragma once
// The cells of one table as the editor holds them between open and save:
// per column its header and descriptor, per cell the text shown and, for
// cells read from a file, the stored value at full precision.
#include <string>
#include <vector>

#include "dbaccess/db_value.h"
#include "tableeditor/core/column_info.h"

namespace tabulo {

struct TableCell {
    std::string text;       // as read (numbers with six decimals) or as typed
    korvel::DbValue value;  // empty for imported and typed cells
    bool edited = false;    // typed since the table was read
    int origin = -1;        // the row of the file the cell was read from (-1: new)

    // The value to write back: the stored one unless the cell was edited.
    bool KeepsStoredValue() const { return !edited && !value.IsNullOrEmpty(); }
};

struct TableData {
    std::vector<std::string> headers;
    std::vector<CColumnInfo> columns;
    std::vector<std::vector<TableCell>> rows;

    int ColumnCount() const { return static_cast<int>(columns.size()); }
    int RowCount() const { return static_cast<int>(rows.size()); }
    void AddColumn(std::string header, CColumnInfo info);
    // Sets a cell as typed by the user (growing the row when needed).
    void SetText(int row, int column, std::string text);
    const std::string& Text(int row, int column) const;
};

}  // namespace tabulo
