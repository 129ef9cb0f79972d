/*
 * Keeps the table as a rectangle of cells with one descriptor slot per column, the number column
 * included. Methods that insert, delete or move columns change both containers alike, so that an
 * index means the same column in each. Row changes end by renumbering column 0 from the first row
 * affected. Reads outside the grid give an empty result and writes there are ignored, while insert
 * positions are clamped. The public focus and sort fields are not adjusted here when rows or
 * columns shift.
 */
#include "tableeditor/core/grid_model.h"

#include <algorithm>

namespace tabulo {

GridModel::GridModel() { Clear(); }

void GridModel::Clear() {
    // The corner cell always remains, so RowCount and ColumnCount do not fall below 1, which the
    // clamps in InsertRow and InsertColumn rely on.
    cells_.assign(1, std::vector<TableCell>(1));
    cells_[0][0].text = "#";
    descriptors_.assign(1, nullptr);
}

const std::string& GridModel::Text(int row, int column) const { return Cell(row, column).text; }

const TableCell& GridModel::Cell(int row, int column) const {
    // Static, so that the reference returned for a place outside the grid stays valid.
    static const TableCell empty;
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return empty;
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void GridModel::SetText(int row, int column, std::string text) {
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return;
    TableCell& cell = cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    // Writing the same text again keeps the stored value and does not mark the cell as edited.
    if (cell.text == text) return;
    cell.text = std::move(text);
    cell.value = {};
    cell.edited = true;
}

// Unlike SetText, this takes the value and the edited mark from the given cell.
void GridModel::SetCell(int row, int column, TableCell cell) {
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return;
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = std::move(cell);
}

std::shared_ptr<CColumnInfo> GridModel::Descriptor(int column) const {
    if (column < 0 || column >= ColumnCount()) return nullptr;
    return descriptors_[static_cast<std::size_t>(column)];
}

void GridModel::SetDescriptor(int column, std::shared_ptr<CColumnInfo> info) {
    if (column >= 0 && column < ColumnCount()) descriptors_[static_cast<std::size_t>(column)] = std::move(info);
}

// Compares exactly, case included. With duplicate headers the leftmost wins; -1 means none.
int GridModel::FindColumnByHeader(const std::string& header) const {
    for (int c = kFirstDataColumn; c < ColumnCount(); ++c) {
        if (Text(0, c) == header) return c;
    }
    return -1;
}

void GridModel::Renumber(int from) {
    for (int r = std::max(from, kFirstDataRow); r < RowCount(); ++r) {
        // Writes the text directly, since SetText would mark the number cells as edited.
        cells_[static_cast<std::size_t>(r)][0].text = std::to_string(r - kFirstDataRow + 1);
    }
}

void GridModel::InsertRow(int at) {
    // A position of 0 or less becomes row 1, below the headers; one beyond the end appends.
    at = std::clamp(at, kFirstDataRow, RowCount());
    cells_.insert(cells_.begin() + at, std::vector<TableCell>(static_cast<std::size_t>(ColumnCount())));
    // Rows above keep their numbers.
    Renumber(at);
}

void GridModel::AppendRows(int count) {
    if (count <= 0 || ColumnCount() == 0) return;
    const int first = RowCount();
    cells_.resize(cells_.size() + static_cast<std::size_t>(count),
                  std::vector<TableCell>(static_cast<std::size_t>(ColumnCount())));
    Renumber(first);
}

void GridModel::AppendRows(const std::vector<std::vector<TableCell>>& rows) {
    const auto width = static_cast<std::size_t>(ColumnCount());
    cells_.reserve(cells_.size() + rows.size());
    for (const auto& source : rows) {
        // Taken before the row is added: with the header and two data rows RowCount is 3, and the
        // new row gets number 3.
        const int number = RowCount() - kFirstDataRow + 1;
        auto& row = cells_.emplace_back();
        row.reserve(width);
        row.emplace_back().text = std::to_string(number);
        // One place of the width already belongs to the row number.
        const std::size_t copied = std::min(source.size(), width - 1);
        row.insert(row.end(), source.begin(), source.begin() + static_cast<std::ptrdiff_t>(copied));
        row.resize(width);
    }
}

void GridModel::DeleteRow(int at) {
    if (at < kFirstDataRow || at >= RowCount()) return;
    cells_.erase(cells_.begin() + at);
    Renumber(at);
}

void GridModel::MoveRow(int from, int to) {
    if (from < kFirstDataRow || from >= RowCount() || to < kFirstDataRow || to >= RowCount() || from == to) return;
    auto row = std::move(cells_[static_cast<std::size_t>(from)]);
    cells_.erase(cells_.begin() + from);
    // `to` is the final position, counted after the removal: moving row 1 of A, B, C to 3 gives B,
    // C, A.
    cells_.insert(cells_.begin() + to, std::move(row));
    Renumber(std::min(from, to));
}

void GridModel::InsertColumn(int at, const std::string& header, std::shared_ptr<CColumnInfo> info) {
    at = std::clamp(at, kFirstDataColumn, ColumnCount());
    // Must come before the loop below, which then widens the new row together with the header row.
    if (RowCount() == 1 && ColumnCount() == 1 && DataColumnCount() == 0) {
        // The first column of an empty table brings one empty row.
        cells_.emplace_back(1);
        cells_.back()[0].text = "1";
    }
    for (auto& row : cells_) row.insert(row.begin() + at, TableCell());
    cells_[0][static_cast<std::size_t>(at)].text = header;
    descriptors_.insert(descriptors_.begin() + at, std::move(info));
}

void GridModel::DeleteColumn(int at) {
    if (at < kFirstDataColumn || at >= ColumnCount()) return;
    for (auto& row : cells_) row.erase(row.begin() + at);
    descriptors_.erase(descriptors_.begin() + at);
    // Without data columns the rows would hold nothing but numbers, so they go too. InsertColumn
    // starts again from this state.
    if (DataColumnCount() == 0) Clear();
}

void GridModel::MoveColumn(int from, int to) {
    if (from < kFirstDataColumn || from >= ColumnCount() || to < kFirstDataColumn || to >= ColumnCount() || from == to) {
        return;
    }
    for (auto& row : cells_) {
        // Removing before inserting gives `to` the same meaning as in MoveRow; the descriptors
        // below follow the same order.
        TableCell cell = std::move(row[static_cast<std::size_t>(from)]);
        row.erase(row.begin() + from);
        row.insert(row.begin() + to, std::move(cell));
    }
    auto info = std::move(descriptors_[static_cast<std::size_t>(from)]);
    descriptors_.erase(descriptors_.begin() + from);
    descriptors_.insert(descriptors_.begin() + to, std::move(info));
}

std::vector<std::string> GridModel::ColumnTexts(int column) const {
    std::vector<std::string> texts;
    for (int r = kFirstDataRow; r < RowCount(); ++r) texts.push_back(Text(r, column));
    return texts;
}

}  // namespace tabulo
