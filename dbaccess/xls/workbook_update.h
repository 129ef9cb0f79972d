#pragma once
// Writing a workbook read from a file: what changed is written, everything
// else is copied from the file as it was.
//
// A sheet without changed cells keeps its records byte for byte (only the
// stream positions in its INDEX change with its place in the stream). In a
// changed sheet every cell nobody changed keeps its record (formula, XF,
// type); a changed cell gets a record of the kind its new value needs with
// the XF it had, a new cell the XF of the cell above it (a new cell of the
// first row, the heading of an added column, that of the cell before it),
// and when the new value needs a number format that XF lacks (a date, a
// currency amount, a column's decimals) a copy of that XF with the format
// is added. Rows keep
// their ROW records; a new row takes a copy of the ROW record of the row
// above (shown, even where that row is hidden). INDEX, DBCELL and
// DIMENSIONS are written anew for a changed sheet; every other record of it
// (column widths, merged ranges, notes, drawings, window settings ...) is
// copied. The shared strings keep their order and formatting, new texts
// are added after them. Every other stream of the compound file stays as
// it was.
//
// Removing rows moves the rows below up (their cells, ROW records, merged
// ranges and notes). It is refused where moving would break what refers to
// rows by number: formulas the sheet keeps, its hyperlinks, conditional
// formats and validations, a note in a removed row. (Formulas of other
// sheets and defined names that point into the sheet are not looked at.)
//
// Sheets are added, replaced and deleted by the plan: a sheet of the source
// that the plan leaves out is deleted, a replaced sheet (`fresh`) starts
// empty in its place and keeps its sheet record, a sheet made here goes
// where the plan puts it. What refers to sheets by position is moved with
// them: the sheet ranges of EXTERNSHEET, the sheet of a local NAME, the
// internal SUPBOOK's sheet count and the active sheet of WINDOW1. A write
// that would leave a formula or a name pointing at a deleted sheet is
// refused, as is a plan that changes the order of the source's sheets while
// anything refers to them by position.
//
// The value of a cell that the formulas of other cells share (the first
// cell of a shared or array formula) is refused: replacing it would break
// the formulas of the other cells.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dbaccess/db_value.h"
#include "dbaccess/xls/workbook_source.h"

namespace korvel::xls {

struct CellChange {
    // Null or an empty text: the cell keeps only its format (a BLANK
    // record), or goes when it had no record.
    DbValue value;
    // The format the cell's column asks for (dates, currency, decimals).
    XlsNumberFormat wanted;
};

using CellKey = std::pair<std::uint32_t, std::uint16_t>;  // row, column

struct SheetChange {
    int source = -1;   // index in WorkbookSource::sheets; -1 for a sheet made here
    std::string name;  // the name to write (may differ from the source's: a renamed sheet)
    std::map<CellKey, CellChange> cells;
    // Rows of the source removed with their cells (sorted, no repeats); the
    // rows below move up, and `cells` are keyed by the rows after that.
    std::vector<std::uint32_t> deletedRows;
    // The source's records of the sheet are not kept: it is written as a
    // sheet made here (its cells from `cells`) in the source sheet's place.
    bool fresh = false;
    // Column widths of a sheet made here or written fresh, in 1/256 of a
    // character, from column 0; 0 hides the column, a negative width keeps
    // the sheet's default.
    std::vector<int> columnWidths{};
    // Rows to hide (numbered as `cells` are): each gets the hidden flag on
    // its ROW record, which keeps its height to come back with; a row
    // without a ROW record gets one of the default height. Rows not listed
    // keep what their records say.
    std::vector<std::uint32_t> hiddenRows{};
};

// The new "Workbook" stream: the sheets in the order given (sheets of the
// source not listed are left out, with their records).
bool BuildUpdatedStream(const WorkbookSource& source, const std::vector<SheetChange>& sheets,
                        std::vector<std::uint8_t>& stream, std::string& error);
// The whole file: the source's compound file with the new stream.
bool BuildUpdatedFile(const WorkbookSource& source, const std::vector<SheetChange>& sheets,
                      std::vector<std::uint8_t>& file, std::string& error);

}  // namespace korvel::xls
