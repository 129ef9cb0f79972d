/*
 * Keeps the headers, columns and rows of a table in step while it grows, and reads cells outside
 * it as empty text.
 */
#include "tableeditor/core/table_data.h"

namespace tabulo {

void TableData::AddColumn(std::string header, CColumnInfo info) {
    headers.push_back(std::move(header));
    columns.push_back(std::move(info));
    for (auto& row : rows) row.resize(columns.size());
}

void TableData::SetText(int row, int column, std::string text) {
    if (row < 0 || column < 0 || column >= ColumnCount()) return;
    // Writing row 5 of a three-row table adds rows 3 to 5.
    if (row >= RowCount()) rows.resize(static_cast<std::size_t>(row) + 1, std::vector<TableCell>(columns.size()));
    TableCell& cell = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    cell.text = std::move(text);
    // Without a stored value and marked as edited, the cell is saved from its typed text.
    cell.value = {};
    cell.edited = true;
}

const std::string& TableData::Text(int row, int column) const {
    static const std::string empty;
    if (row < 0 || row >= RowCount() || column < 0) return empty;
    const auto& cells = rows[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)].text : empty;
}

}  // namespace tabulo
