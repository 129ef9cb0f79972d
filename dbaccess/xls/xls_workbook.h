#pragma once
// The in-memory form of an Excel 8.0 workbook: sheets of typed cell values.
// The reader fills it from a .xls file and the writer makes a new file from
// it. Writes into an existing file patch its records instead
// (workbook_update.h), which keeps what these values cannot hold (styles,
// widths, formulas).
#include <cstdint>
#include <string>
#include <vector>

#include "dbaccess/db_value.h"

namespace korvel::xls {

// The most cells one sheet may hold, counted as the grid of rows up to each
// row's last cell: 4 Mi cells. A full Excel 8.0 sheet has 16 Mi cells, which
// as values take about 1 GB, and a few cells placed far apart in a tiny file
// would make the reader build such a grid; workbooks of the suite stay far
// below this cap (a manufacturer workbook of 10 000 luminaires has about
// 400 000 cells). The reader refuses a larger sheet, and so does the
// "Excel 8.0" driver when it turns a sheet into a table.
constexpr std::size_t kMaxSheetCells = std::size_t{1} << 22;
// The most characters (UTF-16 units) one cell of Excel 8.0 holds.
constexpr std::size_t kMaxCellTextLength = 32767;

// How a numeric cell is shown. Only what the table layer needs survives:
// whether the number is a date, a currency amount or a fixed-decimal number.
struct XlsNumberFormat {
    enum Kind : std::uint8_t {
        kGeneral = 0,
        kNumber,    // fixed decimals ("0.00", "#,##0.0")
        kCurrency,  // a currency symbol in the format
        kPercent,
        kDate,      // date, time or both (the cell holds a kVtDate value)
    };
    Kind kind = kGeneral;
    int decimals = -1;  // digits after the decimal point; -1 when the format has none

    friend bool operator==(const XlsNumberFormat&, const XlsNumberFormat&) = default;
};

struct XlsSheet {
    std::string name;  // UTF-8, without the "$" the table layer adds
    bool hidden = false;
    // Row-major; rows may be shorter than others (missing cells are empty).
    // Values: kVtBstr texts, kVtR8 numbers, kVtDate dates, kVtBool booleans,
    // kVtNull for error cells (#N/A, #DIV/0! ...); a written workbook also
    // accepts the integer and currency types.
    std::vector<std::vector<DbValue>> cells;
    // Parallel to cells and possibly shorter: the number format of each cell
    // (a missing entry is kGeneral).
    std::vector<std::vector<XlsNumberFormat>> formats;

    // Grows the grid so that (row, col) exists and returns the cell.
    DbValue& At(std::size_t row, std::size_t col);
    void SetFormat(std::size_t row, std::size_t col, XlsNumberFormat format);
    XlsNumberFormat FormatAt(std::size_t row, std::size_t col) const;
    const DbValue* Find(std::size_t row, std::size_t col) const;
};

struct XlsWorkbook {
    std::vector<XlsSheet> sheets;
};

// The cells of a sheet as the reader builds them: each row up to its last
// cell that holds a value. The reader refuses a sheet of more than
// kMaxSheetCells of these, and the writer writes none, so that every
// workbook written opens again. (The table layer and the imports hold a
// table to the same number counted as its full rectangle, which is never
// fewer.)
std::size_t GridCells(const XlsSheet& sheet);

inline DbValue& XlsSheet::At(std::size_t row, std::size_t col) {
    if (cells.size() <= row) cells.resize(row + 1);
    auto& r = cells[row];
    if (r.size() <= col) r.resize(col + 1);
    return r[col];
}

inline void XlsSheet::SetFormat(std::size_t row, std::size_t col, XlsNumberFormat format) {
    if (format.kind == XlsNumberFormat::kGeneral && (row >= formats.size() || col >= formats[row].size())) return;
    if (formats.size() <= row) formats.resize(row + 1);
    auto& r = formats[row];
    if (r.size() <= col) r.resize(col + 1);
    r[col] = format;
}

inline XlsNumberFormat XlsSheet::FormatAt(std::size_t row, std::size_t col) const {
    if (row < formats.size() && col < formats[row].size()) return formats[row][col];
    return {};
}

inline std::size_t GridCells(const XlsSheet& sheet) {
    std::size_t cells = 0;
    for (const auto& row : sheet.cells) {
        std::size_t used = row.size();
        while (used > 0 && row[used - 1].IsNullOrEmpty()) --used;
        cells += used;
    }
    return cells;
}

inline const DbValue* XlsSheet::Find(std::size_t row, std::size_t col) const {
    if (row < cells.size() && col < cells[row].size()) return &cells[row][col];
    return nullptr;
}

}  // namespace korvel::xls
