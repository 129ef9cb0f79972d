#pragma once
// A workbook file as it was read, kept so that a write changes only what
// was changed: the compound file, its "Workbook" stream, the records of
// the workbook globals, the shared strings, and for every sheet its records
// with the stream position of each cell's record.
//
// A workbook written from this (workbook_update.h) keeps formulas, styles,
// number formats, column widths, row heights, merged ranges, notes,
// drawings and every other record of the cells and sheets nobody changed.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dbaccess/xls/shared_strings.h"
#include "dbaccess/xls/xls_workbook.h"

namespace korvel::xls {

struct RecordPos {
    std::uint16_t type = 0;
    std::uint32_t pos = 0;   // of the record header in the stream
    std::uint16_t size = 0;  // of the payload
    std::uint32_t End() const { return pos + 4 + size; }
};

// One cell record (a MULRK or MULBLANK covers several columns) together
// with what belongs to it: a formula's shared-formula, array or table
// record and its text result, a long text's CONTINUE records.
struct CellRecord {
    std::uint32_t begin = 0, end = 0;  // bytes in the stream
    std::uint16_t type = 0;
    std::uint16_t firstCol = 0, lastCol = 0;
    bool hostsFormula = false;  // followed by SHRFMLA, ARRAY or TABLE that other cells use
};

struct SourceRow {
    bool hasRowRecord = false;
    RecordPos rowRecord;
    std::vector<CellRecord> cells;  // in stream order
};

struct SourceSheet {
    std::string name;
    std::uint32_t begin = 0, end = 0;  // the substream, BOF to after its EOF
    std::size_t boundSheet = 0;        // index of its BOUNDSHEET in the globals
    std::vector<RecordPos> head;       // records before the cell table
    std::map<std::uint32_t, SourceRow> rows;
    std::vector<RecordPos> tail;       // records after the cell table, EOF included
    bool hasIndex = false;             // INDEX and DBCELL records are kept up to date
    std::uint32_t sharedTexts = 0;     // LABELSST records
};

struct WorkbookSource {
    std::vector<std::uint8_t> file;    // the compound file
    std::vector<std::uint8_t> stream;  // its "Workbook" stream
    std::vector<RecordPos> globals;    // through their EOF
    std::size_t sstFirst = 0, sstEnd = 0;  // globals[sstFirst, sstEnd): SST, CONTINUE, EXTSST (empty when none)
    std::uint32_t sstTotal = 0;
    std::vector<SharedString> sst;
    std::vector<std::size_t> xfRecords;  // globals indexes of the XF records
    std::vector<XlsNumberFormat> xfKinds;
    std::vector<bool> xfIsStyle;
    int largestFormatId = 0;
    std::vector<SourceSheet> sheets;   // in BOUNDSHEET order
    std::size_t padding = 0;           // zero bytes after the last record (some writers fill a sector)

    // The XF of the cell at (row, col) as read, or -1 when there is none.
    int XfAt(const SourceSheet& sheet, std::uint32_t row, std::uint16_t col) const;
    // The first cell (not style) XF: what a cell without format of its own takes.
    std::uint16_t DefaultCellXf() const;
};

// Reads the structure of an Excel 8.0 file (the values come from
// ReadXlsBytes). False with a reason when the file cannot be taken apart
// record by record.
bool ReadWorkbookSource(std::vector<std::uint8_t> file, WorkbookSource& out, std::string& error);

// The records of one sheet substream beginning at `begin`.
bool ReadSourceSheet(const std::vector<std::uint8_t>& stream, std::uint32_t begin, SourceSheet& sheet,
                     std::string& error);

}  // namespace korvel::xls
