/*
 * Writes a changed workbook stream by copying the source's records and replacing the ones that a
 * change touches. Updater::Build first makes the bytes of every sheet: an unchanged one is copied
 * whole, others go through BuildSheet, which removes rows, applies cell changes, hides rows and
 * then writes head, cell table and tail. Only then does WriteGlobals run, because the sheets
 * decide which shared strings, formats and use count the globals must hold. Last, the sheets are
 * appended, and their positions, unknown until then, are patched into the BOUNDSHEET and INDEX
 * records.
 */
#include "dbaccess/xls/workbook_update.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>

#include "dbaccess/xls/added_formats.h"
#include "dbaccess/xls/biff8_records.h"
#include "dbaccess/xls/byte_order.h"
#include "dbaccess/xls/compound_file.h"
#include "dbaccess/xls/sheet_positions.h"
#include "dbaccess/xls/utf16.h"

namespace korvel::xls {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr std::uint16_t kDefaultWidth = 8;  // characters, DEFCOLWIDTH of a sheet made here
// A point has 20 twips, so this is 12.75 points.
constexpr std::uint16_t kDefaultRowHeight = 255;  // twips, the height of a row of the default font
// ROW record option flags (the 32 bits at offset 12 of its payload).
constexpr std::uint32_t kRowHidden = 0x0020;    // hidden; the height is what it comes back with
constexpr std::uint32_t kRowReserved = 0x0100;  // always set
constexpr std::uint32_t kRowDefaultXf = 0x000F0000;

void Append(Bytes& out, const Bytes& from, std::size_t begin, std::size_t end) {
    out.insert(out.end(), from.begin() + static_cast<std::ptrdiff_t>(begin),
               from.begin() + static_cast<std::ptrdiff_t>(end));
}

// How many of the removed rows lie above `row`.
std::uint32_t RemovedAbove(const std::vector<std::uint32_t>& removed, std::uint32_t row) {
    // Needs removed in ascending order. With rows 2 and 5 removed, row 7 has 2 removed rows above
    // it and becomes row 5; row 5 itself counts only row 2.
    return static_cast<std::uint32_t>(std::lower_bound(removed.begin(), removed.end(), row) - removed.begin());
}

// The source row of a row numbered after the removal.
std::uint32_t SourceRowOf(const std::vector<std::uint32_t>& removed, std::uint32_t row) {
    // Each removed row at or above the current guess pushes it down by one, which works only in
    // ascending order. With rows 2 and 3 removed, row 2 goes to 3 and then to 4, its place in the
    // source.
    for (std::uint32_t r : removed) {
        if (r <= row) ++row;
    }
    return row;
}

// A new sheet as records to start from: BOF, DEFCOLWIDTH, a COLINFO for
// each column of a width of its own, DIMENSIONS, WINDOW2, EOF.
Bytes EmptySheet(const std::vector<int>& widths, std::uint16_t xf) {
    Bytes out, p;
    for (std::uint16_t v : {rec::kBiff8Version, rec::kBofWorksheet, std::uint16_t{0x0DBB}, std::uint16_t{0x07CC}})
        Put16(p, v);
    Put32(p, 0);
    Put32(p, 6);
    PutRecord(out, rec::kBof, p);
    p.clear();
    Put16(p, kDefaultWidth);
    PutRecord(out, rec::kDefColWidth, p);
    for (std::size_t c = 0; c < widths.size() && c < rec::kMaxCols; ++c) {
        // A negative width leaves the column at the sheet's default, and 0 hides it. The file
        // counts widths in 1/256 of a character, so a hidden column gets (8 + 1) * 256 = 2304;
        // others are capped at 0xFF00 to fit the 16-bit field.
        if (widths[c] < 0) continue;
        constexpr std::uint16_t kHidden = 0x0001, kUserSet = 0x0002;
        p.clear();
        Put16(p, static_cast<std::uint16_t>(c));
        Put16(p, static_cast<std::uint16_t>(c));
        // A hidden column keeps the default width to come back with.
        Put16(p, static_cast<std::uint16_t>(widths[c] == 0 ? (kDefaultWidth + 1) * 256 : std::min(widths[c], 0xFF00)));
        Put16(p, xf);
        Put16(p, widths[c] == 0 ? kHidden : kUserSet);
        Put16(p, 0);
        PutRecord(out, rec::kColInfo, p);
    }
    // The zeros are filled in by BuildSheet once the used range is known.
    PutRecord(out, rec::kDimensions, Bytes(14, 0));
    p.clear();
    Put16(p, 0x04B6);  // grid, headers, zeros
    Put16(p, 0);
    Put16(p, 0);
    Put32(p, 0x40);
    Put16(p, 0);
    Put16(p, 0);
    Put32(p, 0);
    PutRecord(out, rec::kWindow2, p);
    PutRecord(out, rec::kEof, {});
    return out;
}

// One cell's record in the sheet being written: a range of the source
// stream, or bytes of its own.
struct Piece {
    // While own is empty, the piece stands for the bytes from begin to end of the stream the sheet
    // is built from. Once own holds bytes, they are what is written, record header included.
    std::uint32_t begin = 0, end = 0;
    Bytes own;
    std::uint16_t type = 0;
    std::uint16_t firstCol = 0, lastCol = 0;
    bool hostsFormula = false;
};

struct RowOut {
    bool hasRowRecord = false;
    Bytes rowRecord;  // payload
    // Set when cells were changed or HideRows made the ROW record, so that BuildSheet recomputes
    // the column range in it; other rows keep theirs as read.
    bool changed = false;
    std::vector<Piece> cells;
};

// The ROW record (payload) of a row that had none: the default height,
// no cells yet.
Bytes NewRowRecord(std::uint32_t row) {
    Bytes p;
    for (std::uint16_t v : {static_cast<std::uint16_t>(row), std::uint16_t{0}, std::uint16_t{0}, kDefaultRowHeight,
                            std::uint16_t{0}, std::uint16_t{0}})
        Put16(p, v);
    Put32(p, kRowReserved | kRowDefaultXf);
    return p;
}

// Runs after removals and cell changes, so the row numbers are those of the finished sheet. A row
// that had neither cells nor a ROW record is created, and its ROW record keeps it from being
// dropped as empty.
bool HideRows(const SheetChange& change, std::map<std::uint32_t, RowOut>& rows, std::string& error) {
    for (std::uint32_t row : change.hiddenRows) {
        if (row >= rec::kMaxRows) {
            error = "Row " + std::to_string(row + 1) + " lies outside the sheet '" + change.name + "'";
            return false;
        }
        RowOut& r = rows[row];
        if (!r.hasRowRecord || r.rowRecord.size() < 16) {
            r.rowRecord = NewRowRecord(row);
            r.hasRowRecord = r.changed = true;  // its cell range is set with the others'
        }
        Set32(r.rowRecord, 12, Get32(r.rowRecord.data() + 12) | kRowHidden);
    }
    return true;
}

struct BuiltSheet {
    Bytes bytes;
    std::size_t indexAt = kNone;  // INDEX payload in bytes
    std::int64_t indexBase = 0;   // what its positions are counted from
};

// Holds what the sheets share while one workbook is written: the new texts, the added formats and
// the count of text cells build up sheet by sheet and are read by WriteGlobals at the end. An
// object serves one Build, since nothing resets these.
class Updater {
public:
    explicit Updater(const WorkbookSource& src) : src_(src), formats_(src) {}

    bool Build(const std::vector<SheetChange>& sheets, Bytes& stream, std::string& error);

private:
    bool BuildSheet(const Bytes& s, const SourceSheet& sheet, const SheetChange& change, BuiltSheet& out,
                    std::string& error);
    bool ChangeRow(const Bytes& s, const SourceSheet& sheet, std::uint32_t row, RowOut& out,
                   std::map<CellKey, CellChange>::const_iterator& it,
                   std::map<CellKey, CellChange>::const_iterator end, const SheetChange& change,
                   std::string& error);
    bool RemoveRows(const Bytes& s, const SourceSheet& sheet, const SheetChange& change,
                    std::map<std::uint32_t, RowOut>& rows, std::string& error);
    void WriteTail(const Bytes& s, const SourceSheet& sheet, const SheetChange& change, Bytes& b) const;
    void WriteCells(const Bytes& s, const SourceSheet& sheet, std::map<std::uint32_t, RowOut>& rows, BuiltSheet& out);
    void Explode(const Bytes& s, std::uint32_t row, std::vector<Piece>& cells, std::size_t at);
    bool CellRecordFor(std::uint32_t row, std::uint16_t col, std::uint16_t xf, const CellChange& c, Piece& out,
                       std::string& error);
    int XfOf(const Bytes& s, const Piece& p, std::uint16_t col) const;
    std::uint32_t StringIndex(const std::string& utf8);
    bool WriteGlobals(const std::vector<SheetChange>& sheets, Bytes& out, std::vector<std::size_t>& offsetAt,
                      std::string& error);
    Bytes BoundSheet(const SheetChange& change) const;

    const WorkbookSource& src_;
    std::vector<SharedString> added_;  // texts new to the file, after its own
    std::unordered_map<std::u16string, std::uint32_t> stringIndex_;
    bool indexed_ = false;
    AddedFormats formats_;
    // LABELSST records in all sheets written, kept in step with each cell that is copied, replaced
    // or removed; it becomes the use count at the start of the SST.
    std::uint32_t labelTotal_ = 0;
    std::deque<Bytes> templates_;             // streams of the sheets made here
    std::map<CellKey, std::uint16_t> written_;  // XFs given to new cells of the sheet being built
};

// Finds the text among the file's strings or adds it after them, so the file's own indexes stay
// valid. The lookup table is filled at the first call. Strings with formatting runs or phonetic
// data are left out of it, so a plain new text does not pick up their looks; of equal strings the
// first wins.
std::uint32_t Updater::StringIndex(const std::string& utf8) {
    if (!indexed_) {
        for (std::size_t i = 0; i < src_.sst.size(); ++i) {
            if (src_.sst[i].runCount == 0 && !src_.sst[i].hasPhonetic)
                stringIndex_.emplace(src_.sst[i].text, static_cast<std::uint32_t>(i));
        }
        indexed_ = true;
    }
    std::u16string text = Utf8ToUtf16(utf8);
    const auto next = static_cast<std::uint32_t>(src_.sst.size() + added_.size());
    auto [it, added] = stringIndex_.emplace(text, next);
    if (added) added_.push_back(SharedString{std::move(text)});
    return it->second;
}

// Builds a complete record in out.own: row, column and XF first, then what the type needs. base is
// the XF to start from, and formats_ may choose another one for the value. A text is counted in
// labelTotal_ here; taking off the cell it replaces is left to the caller.
bool Updater::CellRecordFor(std::uint32_t row, std::uint16_t col, std::uint16_t base, const CellChange& c, Piece& out,
                            std::string& error) {
    out = Piece();
    out.firstCol = out.lastCol = col;
    const DbValue& v = c.value;
    std::uint16_t xf = base;
    if (!formats_.XfFor(base, v, c.wanted, xf, error)) return false;
    Bytes p;
    Put16(p, static_cast<std::uint16_t>(row));
    Put16(p, col);
    Put16(p, xf);
    switch (v.type) {
        case kVtEmpty: case kVtNull:
            out.type = rec::kBlank;
            break;
        case kVtBstr:
            if (v.s.empty()) {
                out.type = rec::kBlank;
                break;
            }
            out.type = rec::kLabelSst;
            Put32(p, StringIndex(v.s));
            ++labelTotal_;
            break;
        case kVtBool:
            out.type = rec::kBoolErr;
            p.push_back(v.i ? 1 : 0);
            p.push_back(0);
            break;
        default: {
            const double d = v.AsDouble();
            if (!std::isfinite(d)) {
                error = "A cell holds a number a workbook cannot store (infinite or not a number)";
                return false;
            }
            out.type = rec::kNumber;
            PutDouble(p, d);
            break;
        }
    }
    PutRecord(out.own, out.type, p);
    return true;
}

int Updater::XfOf(const Bytes& s, const Piece& p, std::uint16_t col) const {
    const std::uint8_t* d = p.own.empty() ? s.data() + p.begin + 4 : p.own.data() + 4;
    const std::size_t i = col - p.firstCol;
    if (p.type == rec::kMulRk) return Get16(d + 4 + 6 * i);
    if (p.type == rec::kMulBlank) return Get16(d + 4 + 2 * i);
    return Get16(d + 4);
}

// A MULRK or MULBLANK becomes one RK or BLANK record per cell, so that one
// of its cells can be replaced.
void Updater::Explode(const Bytes& s, std::uint32_t row, std::vector<Piece>& cells, std::size_t at) {
    // A copy, because the piece is erased below. Its begin still names the source bytes even when
    // RemoveRows has given it bytes of its own, and the row number is taken from the parameter,
    // not from those bytes.
    const Piece multi = cells[at];
    const std::uint8_t* d = s.data() + multi.begin + 4;
    std::vector<Piece> singles;
    for (std::uint16_t col = multi.firstCol; col <= multi.lastCol; ++col) {
        const std::size_t i = col - multi.firstCol;
        Piece one;
        one.firstCol = one.lastCol = col;
        Bytes p;
        Put16(p, static_cast<std::uint16_t>(row));
        Put16(p, col);
        if (multi.type == rec::kMulRk) {
            one.type = rec::kRk;
            // Each MULRK entry is an XF of two bytes and a number of four: the third one (i = 2)
            // has its XF at payload offset 16 and its number at 18.
            Put16(p, Get16(d + 4 + 6 * i));
            Put32(p, Get32(d + 6 + 6 * i));
        } else {
            one.type = rec::kBlank;
            Put16(p, Get16(d + 4 + 2 * i));
        }
        PutRecord(one.own, one.type, p);
        singles.push_back(std::move(one));
    }
    cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(at));
    cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(at), singles.begin(), singles.end());
}

// Applies the changes of one row and moves the iterator past them, so that BuildSheet goes on with
// the next row. The cells are expected in column order, and each insertion or replacement keeps
// that order. An error may leave the row half changed, and the whole build then fails.
bool Updater::ChangeRow(const Bytes& s, const SourceSheet& sheet, std::uint32_t row, RowOut& out,
                        std::map<CellKey, CellChange>::const_iterator& it,
                        std::map<CellKey, CellChange>::const_iterator end, const SheetChange& change,
                        std::string& error) {
    out.changed = true;
    for (; it != end && it->first.first == row; ++it) {
        const std::uint16_t col = it->first.second;
        auto& cells = out.cells;
        std::size_t at = 0;
        while (at < cells.size() && cells[at].lastCol < col) ++at;
        const bool exists = at < cells.size() && cells[at].firstCol <= col;
        // A change to column 4 of a MULRK over columns 2 to 5 splits it into four RK records; the
        // index then moves two places on, to the record of column 4.
        if (exists && cells[at].firstCol != cells[at].lastCol) Explode(s, row, cells, at);
        if (exists) {
            while (cells[at].lastCol < col) ++at;
        }
        int base = exists ? XfOf(s, cells[at], col) : -1;
        if (exists && cells[at].hostsFormula) {
            error = "The cell in row " + std::to_string(row + 1) + ", column " + std::to_string(col + 1) +
                    " of the sheet '" + change.name + "' holds a formula that other cells share; it is not changed";
            return false;
        }
        const DbValue& v = it->second.value;
        const bool blank = v.type == kVtNull || v.type == kVtEmpty || (v.type == kVtBstr && v.s.empty());
        // Clearing a cell that is not there needs no record. Clearing one that is there writes a
        // BLANK, so the cell still has a record to carry its format.
        if (blank && !exists) continue;
        if (!exists) {
            // A new cell looks like the cell above it; a new heading (a
            // column added to a sheet of the file) like the heading before it.
            if (auto above = written_.find({row - 1, col}); row > 0 && above != written_.end()) base = above->second;
            else if (row > 0) base = src_.XfAt(sheet, SourceRowOf(change.deletedRows, row - 1), col);
            else if (col > 0 && change.source >= 0 && !change.fresh) {
                const auto left = written_.find({0, col - 1});
                base = left != written_.end() ? left->second : src_.XfAt(sheet, 0, col - 1);
            }
            // XfAt gives -1 where the source has no such cell, and always for a sheet made here,
            // whose template has no rows.
            if (base < 0) base = src_.DefaultCellXf();
        }
        Piece piece;
        if (!CellRecordFor(row, col, static_cast<std::uint16_t>(base), it->second, piece, error)) return false;
        // Kept for the cell below: a column of new cells takes its XF down from the first one,
        // although the source has no cells there.
        written_[{row, col}] = static_cast<std::uint16_t>(XfOf(s, piece, col));
        // CellRecordFor has already counted the new text: replacing text by text goes from 10 to
        // 11 and back to 10. This must run before the old piece is overwritten.
        if (exists && cells[at].type == rec::kLabelSst) --labelTotal_;
        if (exists) cells[at] = std::move(piece);
        else cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(at), std::move(piece));
    }
    return true;
}

// Writes the rows in blocks of 32 row numbers: first the block's ROW records, then its cells,
// then, for a sheet with an INDEX, a DBCELL that tells how to find them. Rows 0 to 31 form block
// 0, rows 32 to 63 block 1; a block without rows is left out.
void Updater::WriteCells(const Bytes& s, const SourceSheet& sheet, std::map<std::uint32_t, RowOut>& rows,
                         BuiltSheet& out) {
    Bytes& b = out.bytes;
    std::vector<std::uint32_t> dbcells;
    auto piece = [&](const Piece& p) {
        if (p.own.empty()) Append(b, s, p.begin, p.end);
        else b.insert(b.end(), p.own.begin(), p.own.end());
    };
    for (auto block = rows.begin(); block != rows.end();) {
        const std::uint32_t number = block->first / 32;
        auto stop = block;
        while (stop != rows.end() && stop->first / 32 == number) ++stop;
        std::size_t firstRow = kNone;
        std::vector<std::pair<std::size_t, bool>> rowStarts;  // end of the ROW record, has ROW
        for (auto r = block; r != stop; ++r) {
            if (!r->second.hasRowRecord) continue;
            if (firstRow == kNone) firstRow = b.size();
            PutRecord(b, rec::kRow, r->second.rowRecord);
        }
        // A ROW record takes 4 header bytes and 16 of payload. The first offset in DBCELL counts
        // from the end of the first ROW record, the later ones from the start of the cells of the
        // previous row that has some. With ROW records at 1000, 1020 and 1040, the first row's
        // cells start at 1060 and give 40; if they take 28 bytes, the second row gives 28.
        const std::size_t firstRowEnd = firstRow == kNone ? 0 : firstRow + 4 + 16;
        std::vector<std::uint16_t> offsets;
        std::size_t reference = firstRowEnd;
        for (auto r = block; r != stop; ++r) {
            const std::size_t start = b.size();
            for (const Piece& p : r->second.cells) piece(p);
            if (!r->second.hasRowRecord) continue;
            // A row without cells gets 0 and leaves the reference where it was.
            if (r->second.cells.empty()) {
                offsets.push_back(0);
                continue;
            }
            offsets.push_back(static_cast<std::uint16_t>(start - reference));
            reference = start;
        }
        if (sheet.hasIndex) {
            Bytes p;
            Put32(p, firstRow == kNone ? 0 : static_cast<std::uint32_t>(b.size() - firstRow));
            for (std::uint16_t o : offsets) Put16(p, o);
            dbcells.push_back(static_cast<std::uint32_t>(b.size()));
            PutRecord(b, rec::kDbCell, p);
        }
        block = stop;
    }
    if (out.indexAt != kNone) {
        // One position per DBCELL, in the room BuildSheet reserved by counting the same blocks.
        // They count from the start of the sheet until Build shifts them.
        for (std::size_t i = 0; i < dbcells.size(); ++i) Set32(b, out.indexAt + 16 + 4 * i, dbcells[i]);
    }
}

// The order matters: rows are removed first because the cell changes and hidden rows use the
// numbers after the removal, and the used range is measured when all that is done, before the head
// with INDEX and DIMENSIONS is written.
bool Updater::BuildSheet(const Bytes& s, const SourceSheet& sheet, const SheetChange& change, BuiltSheet& out,
                         std::string& error) {
    written_.clear();
    std::map<std::uint32_t, RowOut> rows;
    for (const auto& [row, src] : sheet.rows) {
        RowOut& r = rows[row];
        r.hasRowRecord = src.hasRowRecord;
        if (src.hasRowRecord) r.rowRecord.assign(s.begin() + src.rowRecord.pos + 4, s.begin() + src.rowRecord.End());
        for (const CellRecord& c : src.cells) {
            r.cells.push_back(Piece{c.begin, c.end, {}, c.type, c.firstCol, c.lastCol, c.hostsFormula});
            if (c.type == rec::kLabelSst) ++labelTotal_;
        }
    }
    if (!change.deletedRows.empty() && !RemoveRows(s, sheet, change, rows, error)) return false;
    // ChangeRow advances the iterator, one row per turn. The changes are ordered by row, so in a
    // run of new rows each can copy the ROW record of the one just added.
    for (auto it = change.cells.begin(); it != change.cells.end();) {
        const std::uint32_t row = it->first.first;
        const bool isNew = rows.find(row) == rows.end();
        RowOut& r = rows[row];
        if (isNew && row > 0) {
            // A new row takes the height and format of the row above.
            auto above = rows.find(row - 1);
            if (above != rows.end() && above->second.hasRowRecord && above->second.rowRecord.size() >= 16) {
                r.hasRowRecord = true;
                r.rowRecord = above->second.rowRecord;
                Set16(r.rowRecord, 0, static_cast<std::uint16_t>(row));
                // What is written is seen: a row added below a hidden one is shown.
                Set32(r.rowRecord, 12, Get32(r.rowRecord.data() + 12) & ~kRowHidden);
            }
        }
        if (!ChangeRow(s, sheet, row, r, it, change.cells.end(), change, error)) return false;
    }
    if (!HideRows(change, rows, error)) return false;
    // Rows left without cells or a ROW record of their own disappear.
    std::uint32_t rwMic = 0, rwMac = 0;
    std::uint16_t colMic = 0, colMac = 0;
    bool any = false;
    for (auto it = rows.begin(); it != rows.end();) {
        RowOut& r = it->second;
        if (r.cells.empty() && !r.hasRowRecord) {
            it = rows.erase(it);
            continue;
        }
        if (!r.cells.empty()) {
            const std::uint16_t first = r.cells.front().firstCol, last = r.cells.back().lastCol;
            // The ROW record holds the first column and one past the last: cells in columns 1 to 4
            // give 1 and 5.
            if (r.changed && r.hasRowRecord && r.rowRecord.size() >= 6) {
                Set16(r.rowRecord, 2, first);
                Set16(r.rowRecord, 4, static_cast<std::uint16_t>(last + 1));
            }
            rwMic = any ? rwMic : it->first;
            rwMac = it->first + 1;
            colMic = any ? std::min(colMic, first) : first;
            colMac = any ? std::max<std::uint16_t>(colMac, last + 1) : static_cast<std::uint16_t>(last + 1);
            any = true;
        }
        ++it;
    }

    // Rows 0, 31, 32 and 100 fall into blocks 0, 0, 1 and 3, so three DBCELL records follow and
    // INDEX needs 16 + 4 * 3 = 28 bytes. WriteCells must divide the rows the same way, or its
    // positions would not fit.
    std::size_t blocks = 0;
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if (it == rows.begin() || std::prev(it)->first / 32 != it->first / 32) ++blocks;
    }
    Bytes& b = out.bytes;
    out.indexBase = 0;
    std::size_t defColWidth = 0;
    for (const RecordPos& r : sheet.head) {
        if (r.type == rec::kIndex) {
            Bytes p(16 + 4 * blocks, 0);
            Set32(p, 4, rwMic);
            Set32(p, 8, rwMac);
            out.indexAt = b.size() + 4;
            PutRecord(b, rec::kIndex, p);
        } else if (r.type == rec::kDimensions && r.size >= 12) {
            Bytes p(s.begin() + r.pos + 4, s.begin() + r.End());
            Set32(p, 0, rwMic);
            Set32(p, 4, rwMac);
            Set16(p, 8, colMic);
            Set16(p, 10, colMac);
            PutRecord(b, rec::kDimensions, p);
        } else {
            if (r.type == rec::kDefColWidth) defColWidth = b.size();
            Append(b, s, r.pos, r.End());
        }
    }
    // Set after the loop because DEFCOLWIDTH may come after INDEX. A sheet without one keeps 0
    // here, and Build leaves that 0 alone.
    if (out.indexAt != kNone) Set32(b, out.indexAt + 12, static_cast<std::uint32_t>(defColWidth));
    WriteCells(s, sheet, rows, out);
    WriteTail(s, sheet, change, b);
    return true;
}

// Checks everything that may refuse the removal before it touches a row, then renumbers what
// stays. Merged ranges and notes are adjusted later, by WriteTail.
bool Updater::RemoveRows(const Bytes& s, const SourceSheet& sheet, const SheetChange& change,
                         std::map<std::uint32_t, RowOut>& rows, std::string& error) {
    const std::vector<std::uint32_t>& gone = change.deletedRows;
    auto refuse = [&](const std::string& why) {
        error = "Rows cannot be removed from the sheet '" + change.name + "': " + why;
        return false;
    };
    // A formula names cells by their rows: one that stays could point at
    // another cell once rows move.
    for (const auto& [row, r] : rows) {
        if (std::binary_search(gone.begin(), gone.end(), row)) continue;
        for (const Piece& p : r.cells) {
            if (p.type == rec::kFormula || p.type == rec::kArray || p.type == rec::kShrFmla || p.type == rec::kTable)
                return refuse("its formulas refer to cells by their rows");
        }
    }
    for (const RecordPos& r : sheet.tail) {
        if (r.type == rec::kHlink || r.type == rec::kCondFmt || r.type == rec::kDval)
            return refuse("its hyperlinks, conditional formats or validations refer to rows by number");
        if (r.type == rec::kNote && r.size >= 2 &&
            std::binary_search(gone.begin(), gone.end(), static_cast<std::uint32_t>(Get16(s.data() + r.pos + 4))))
            return refuse("a note lies in a removed row");
    }
    std::map<std::uint32_t, RowOut> kept;
    for (auto& [row, r] : rows) {
        if (std::binary_search(gone.begin(), gone.end(), row)) {
            for (const Piece& p : r.cells) {
                if (p.type == rec::kLabelSst) --labelTotal_;
            }
            continue;
        }
        const std::uint32_t to = row - RemovedAbove(gone, row);
        if (to != row) {
            if (r.hasRowRecord && r.rowRecord.size() >= 2) Set16(r.rowRecord, 0, static_cast<std::uint16_t>(to));
            for (Piece& p : r.cells) {
                // A moved cell needs a new row number, so its bytes are copied from the source,
                // with the records attached to it, and the number is set right after the four
                // header bytes. Rows above the first removed one stay plain ranges of the source.
                if (p.own.empty()) Append(p.own, s, p.begin, p.end);
                Set16(p.own, 4, static_cast<std::uint16_t>(to));
            }
        }
        kept[to] = std::move(r);
    }
    rows = std::move(kept);
    return true;
}

void Updater::WriteTail(const Bytes& s, const SourceSheet& sheet, const SheetChange& change, Bytes& b) const {
    const std::vector<std::uint32_t>& gone = change.deletedRows;
    for (const RecordPos& r : sheet.tail) {
        if (gone.empty() || (r.type != rec::kMergedCells && r.type != rec::kNote) || r.size < 2) {
            Append(b, s, r.pos, r.End());
            continue;
        }
        Bytes p(s.begin() + r.pos + 4, s.begin() + r.End());
        if (r.type == rec::kNote) {
            Set16(p, 0, static_cast<std::uint16_t>(Get16(p.data()) - RemovedAbove(gone, Get16(p.data()))));
            PutRecord(b, rec::kNote, p);
            continue;
        }
        // Merged ranges below move up; a range that lost a row goes.
        Bytes out(2, 0);
        std::uint16_t count = 0;
        const std::size_t ranges = Get16(p.data());
        for (std::size_t i = 0, at = 2; i < ranges && at + 8 <= p.size(); ++i, at += 8) {
            const std::uint16_t first = Get16(p.data() + at), last = Get16(p.data() + at + 2);
            // Finds the first removed row that is not less than the range's first row. With row 3
            // removed, the range 2 to 4 is dropped and 5 to 6 becomes 4 to 5; as no removed row
            // lies inside a kept range, one shift fits both ends.
            const auto from = std::lower_bound(gone.begin(), gone.end(), first);
            if (from != gone.end() && *from <= last) continue;
            const std::uint32_t shift = RemovedAbove(gone, first);
            Put16(out, static_cast<std::uint16_t>(first - shift));
            Put16(out, static_cast<std::uint16_t>(last - shift));
            out.insert(out.end(), p.begin() + static_cast<std::ptrdiff_t>(at + 4), p.begin() + static_cast<std::ptrdiff_t>(at + 8));
            ++count;
        }
        // The count was left open at the start, since dropped ranges are not known before. With
        // none left the record is omitted.
        Set16(out, 0, count);
        if (count > 0) PutRecord(b, rec::kMergedCells, out);
    }
}

// The payload starts with four bytes for the sheet's position, which Build overwrites, and two of
// options. An unchanged name keeps the payload as read; a new name keeps only those six bytes and
// is encoded behind them. A sheet without a source starts with zeros.
Bytes Updater::BoundSheet(const SheetChange& change) const {
    Bytes p;
    if (change.source >= 0) {
        const RecordPos& r = src_.globals[src_.sheets[static_cast<std::size_t>(change.source)].boundSheet];
        p.assign(src_.stream.begin() + r.pos + 4, src_.stream.begin() + r.End());
        if (change.name == src_.sheets[static_cast<std::size_t>(change.source)].name) return p;
        p.resize(6);
    } else {
        p.assign(6, 0);
    }
    const std::u16string name = Utf8ToUtf16(change.name);
    p.push_back(static_cast<std::uint8_t>(name.size()));
    PutStringBody(p, name);
    return p;
}

bool Updater::WriteGlobals(const std::vector<SheetChange>& sheets, Bytes& out, std::vector<std::size_t>& offsetAt,
                           std::string& error) {
    // The new place of each source sheet, or -1 when it is dropped. For a file of three sheets and
    // changes with the sources 2 and 0, sheet 0 gets place 1, sheet 1 gets -1 and sheet 2 gets 0.
    std::vector<int> placeOf(src_.sheets.size(), -1);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const int k = sheets[i].source;
        if (k < 0) continue;
        if (static_cast<std::size_t>(k) >= placeOf.size() || placeOf[static_cast<std::size_t>(k)] >= 0) {
            error = "A sheet of the workbook is written twice";
            return false;
        }
        placeOf[static_cast<std::size_t>(k)] = static_cast<int>(i);
    }
    std::map<std::size_t, Bytes> moved;
    if (!SheetPositionRecords(src_, placeOf, sheets.size(), moved, error)) return false;
    const Bytes& s = src_.stream;
    const auto& g = src_.globals;
    const std::size_t firstXf = src_.xfRecords.empty() ? kNone : src_.xfRecords.front();
    const std::size_t lastXf = src_.xfRecords.empty() ? kNone : src_.xfRecords.back();
    bool sheetsDone = false, sstDone = false;
    auto writeSst = [&] {
        sstDone = true;
        if (src_.sst.empty() && added_.empty() && src_.sstFirst == src_.sstEnd) return;
        // EXTSST holds stream positions, so the old block can be reused only when no text was
        // added and it lands at the same position as in the source.
        const bool same = src_.sstFirst < src_.sstEnd && added_.empty() &&
                          out.size() == g[src_.sstFirst].pos;
        if (same) {
            // As it was (its EXTSST positions still hold); only the count of uses may change.
            const std::size_t at = out.size();
            Append(out, s, g[src_.sstFirst].pos, g[src_.sstEnd - 1].End());
            Set32(out, at + 4, labelTotal_);
            return;
        }
        Bytes block;
        std::vector<SharedString> all = src_.sst;
        all.insert(all.end(), added_.begin(), added_.end());
        WriteSharedStrings(all, labelTotal_, out.size(), block);
        out.insert(out.end(), block.begin(), block.end());
    };
    for (std::size_t i = 0; i < g.size(); ++i) {
        const RecordPos& r = g[i];
        // New formats go before the first XF and new XFs after the last one, so the XF indexes in
        // copied cells keep their meaning.
        if (i == firstXf) formats_.WriteFormats(out);
        if (i >= src_.sstFirst && i < src_.sstEnd) {
            if (i == src_.sstFirst) writeSst();
            continue;
        }
        if (r.type == rec::kBoundSheet) {
            // The first BOUNDSHEET is replaced by the whole new list, in the order of sheets; the
            // others are left out.
            if (sheetsDone) continue;
            sheetsDone = true;
            for (const SheetChange& c : sheets) {
                offsetAt.push_back(out.size() + 4);
                PutRecord(out, rec::kBoundSheet, BoundSheet(c));
            }
            continue;
        }
        // A file that had no shared strings gets its new ones here, before the EOF that closes the
        // globals.
        if (r.type == rec::kEof && !sstDone) writeSst();
        if (auto m = moved.find(i); m != moved.end()) PutRecord(out, r.type, m->second);
        else Append(out, s, r.pos, r.End());
        if (i == lastXf) formats_.WriteXfs(out);
    }
    return true;
}

bool Updater::Build(const std::vector<SheetChange>& sheets, Bytes& stream, std::string& error) {
    std::vector<BuiltSheet> built(sheets.size());
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const SheetChange& c = sheets[i];
        BuiltSheet& out = built[i];
        if (c.source >= 0 && !c.fresh && c.cells.empty() && c.deletedRows.empty() && c.hiddenRows.empty()) {
            const SourceSheet& sheet = src_.sheets[static_cast<std::size_t>(c.source)];
            Append(out.bytes, src_.stream, sheet.begin, sheet.end);
            labelTotal_ += sheet.sharedTexts;
            // The INDEX of a copied sheet still holds positions in the source stream. indexBase
            // keeps where the sheet lay there, so they can be shifted below.
            out.indexBase = sheet.begin;
            for (const RecordPos& r : sheet.head) {
                if (r.type == rec::kIndex && r.size >= 16) out.indexAt = r.pos + 4 - sheet.begin;
            }
            continue;
        }
        const Bytes* s = &src_.stream;
        SourceSheet made;
        const SourceSheet* sheet = nullptr;
        if (c.source >= static_cast<int>(src_.sheets.size())) {
            error = "The workbook has no sheet " + std::to_string(c.source + 1);
            return false;
        }
        if (c.source >= 0 && !c.fresh) {
            sheet = &src_.sheets[static_cast<std::size_t>(c.source)];
        } else {
            // A new or emptied sheet starts as a small template that is read back like a source
            // sheet, so BuildSheet needs no case of its own for it.
            templates_.push_back(EmptySheet(c.columnWidths, src_.DefaultCellXf()));
            s = &templates_.back();
            if (!ReadSourceSheet(*s, 0, made, error)) return false;
            sheet = &made;
        }
        if (!BuildSheet(*s, *sheet, c, out, error)) return false;
    }
    std::vector<std::size_t> offsetAt;
    if (!WriteGlobals(sheets, stream, offsetAt, error)) return false;
    for (std::size_t i = 0; i < built.size(); ++i) {
        const std::size_t base = stream.size();
        Set32(stream, offsetAt[i], static_cast<std::uint32_t>(base));
        BuiltSheet& b = built[i];
        if (b.indexAt != kNone) {
            // INDEX holds stream positions: of DEFCOLWIDTH and of each DBCELL.
            const std::int64_t shift = static_cast<std::int64_t>(base) - b.indexBase;
            const std::size_t size = Get16(b.bytes.data() + b.indexAt - 2);
            for (std::size_t at = b.indexAt + 12; at + 4 <= b.indexAt + size; at += 4) {
                const std::uint32_t v = Get32(b.bytes.data() + at);
                // A sheet copied from 5000 to 5200 shifts its positions by 200; one built here
                // counts from 0 and shifts by 5200. A 0 in the first slot means no DEFCOLWIDTH and
                // stays 0.
                if (v != 0 || at > b.indexAt + 12) Set32(b.bytes, at, static_cast<std::uint32_t>(v + shift));
            }
        }
        stream.insert(stream.end(), b.bytes.begin(), b.bytes.end());
    }
    // The zero bytes that ended the source stream are put back.
    stream.resize(stream.size() + src_.padding, 0);
    return true;
}

}  // namespace

bool BuildUpdatedStream(const WorkbookSource& source, const std::vector<SheetChange>& sheets, Bytes& stream,
                        std::string& error) {
    stream.clear();
    if (sheets.empty()) {
        error = "A workbook needs at least one sheet";
        return false;
    }
    return Updater(source).Build(sheets, stream, error);
}

bool BuildUpdatedFile(const WorkbookSource& source, const std::vector<SheetChange>& sheets, Bytes& file,
                      std::string& error) {
    Bytes stream;
    if (!BuildUpdatedStream(source, sheets, stream, error)) return false;
    return ReplaceRootStream(source.file, "Workbook", std::move(stream), file, error);
}

}  // namespace korvel::xls
