/*
 * Takes a workbook file apart into records that are remembered by their position in the "Workbook"
 * stream. ReadWorkbookSource gets the stream out of the compound file, ReadGlobals walks the
 * workbook-wide records up to their EOF and collects the sheets' offsets, and ReadSourceSheet then
 * sorts each sheet's records into those before the cell table, the rows with their cells, and
 * those after it. The positions hold only for the stream they were read from, so it must stay
 * unchanged while they are used. A record that runs past the end of the stream stops the reading
 * with an error.
 */
#include "dbaccess/xls/workbook_source.h"

#include <algorithm>

#include "dbaccess/xls/biff8_reader.h"
#include "dbaccess/xls/biff8_records.h"
#include "dbaccess/xls/byte_order.h"
#include "dbaccess/xls/compound_file.h"
#include "dbaccess/xls/utf16.h"

namespace korvel::xls {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the four-byte header at pos and succeeds only when the whole payload lies in the stream,
// so callers may read r.size bytes after the header. With 10 bytes left, a size of 6 passes and 7
// fails. The remaining length is found by subtraction after pos is checked, so a huge pos cannot
// wrap around.
bool RecordAt(const Bytes& s, std::size_t pos, RecordPos& r) {
    if (pos > s.size() || s.size() - pos < 4) return false;
    r.type = Get16(s.data() + pos);
    r.size = Get16(s.data() + pos + 2);
    r.pos = static_cast<std::uint32_t>(pos);
    return r.size <= s.size() - pos - 4;
}

bool IsCell(std::uint16_t t) {
    switch (t) {
        case rec::kNumber: case rec::kRk: case rec::kMulRk: case rec::kLabelSst: case rec::kLabel:
        case rec::kRString: case rec::kBoolErr: case rec::kFormula: case rec::kBlank: case rec::kMulBlank:
            return true;
        default:
            return false;
    }
}

// Records that belong to the cell record before them.
bool IsCompanion(std::uint16_t t) {
    return t == rec::kShrFmla || t == rec::kArray || t == rec::kTable || t == rec::kString || t == rec::kContinue;
}

// The text of a FORMAT record (id, XLUnicodeString within the record).
std::string FormatText(const std::uint8_t* p, std::size_t n) {
    if (n < 5) return {};
    const std::size_t cch = Get16(p + 2);
    const bool utf16 = (p[4] & 0x01) != 0;
    std::u16string text;
    // Stops at the end of the payload, so a count larger than the record gives the characters that
    // are there.
    for (std::size_t i = 0; i < cch && 5 + (i + 1) * (utf16 ? 2 : 1) <= n; ++i)
        text.push_back(utf16 ? static_cast<char16_t>(Get16(p + 5 + 2 * i)) : static_cast<char16_t>(p[5 + i]));
    return Utf16ToUtf8(text);
}

// Notes each record in w.globals and gathers what later steps look up by number. XF records and
// sheets are numbered by their order, so a truncated one is an error rather than skipped: leaving
// it out would shift the numbers of those behind it.
bool ReadGlobals(WorkbookSource& w, std::vector<std::uint32_t>& sheetOffsets, std::string& error) {
    const Bytes& s = w.stream;
    std::map<int, std::string> formats;
    std::vector<int> xfFormat;
    std::vector<Bytes> sstParts;
    RecordPos r;
    for (std::size_t pos = 0;; pos = r.End()) {
        if (!RecordAt(s, pos, r)) {
            error = "The workbook globals are truncated";
            return false;
        }
        const std::uint8_t* p = s.data() + r.pos + 4;
        const std::size_t index = w.globals.size();
        w.globals.push_back(r);
        switch (r.type) {
            case rec::kFormat:
                if (r.size >= 2) {
                    const int id = Get16(p);
                    formats[id] = FormatText(p, r.size);
                    w.largestFormatId = std::max(w.largestFormatId, id);
                }
                break;
            case rec::kXf:
                if (r.size < 20) {
                    error = "A cell format record is truncated";
                    return false;
                }
                w.xfRecords.push_back(index);
                xfFormat.push_back(Get16(p + 2));
                w.xfIsStyle.push_back((Get16(p + 4) & 0x0004) != 0);
                break;
            case rec::kBoundSheet:
                if (r.size < 8) {
                    error = "A sheet record is truncated";
                    return false;
                }
                sheetOffsets.push_back(Get32(p));
                w.sheets.emplace_back();
                w.sheets.back().boundSheet = index;
                break;
            case rec::kSst:
                w.sstFirst = index;
                w.sstEnd = index + 1;
                sstParts.assign(1, Bytes(p, p + r.size));
                break;
            case rec::kContinue:
                // A CONTINUE extends the shared strings only when it directly follows them; after
                // another record sstEnd no longer equals index and it is left alone.
                if (w.sstEnd == index && !sstParts.empty()) {
                    w.sstEnd = index + 1;
                    sstParts.emplace_back(p, p + r.size);
                }
                break;
            case rec::kExtSst:
                if (w.sstEnd == index) w.sstEnd = index + 1;
                break;
            default:
                break;
        }
        if (r.type == rec::kEof) break;
    }
    if (!sstParts.empty() && !ParseSharedStrings(sstParts, w.sstTotal, w.sst, error)) return false;
    for (int id : xfFormat) {
        auto it = formats.find(id);
        XlsNumberFormat f = it != formats.end() ? ClassifyNumberFormat(it->second) : BuiltInNumberFormat(id);
        // A built-in date number stays a date whatever text the file's FORMAT record gives it.
        if (BuiltInNumberFormat(id).kind == XlsNumberFormat::kDate) f = BuiltInNumberFormat(id);
        w.xfKinds.push_back(f);
    }
    return true;
}

}  // namespace

// Walks the substream from its BOF to the matching EOF. phase moves from kHead to kCells at the
// first cell or row record and to kTail at the first other record after that; depth counts
// embedded substreams, whose records go to head or tail whole, even where they look like cells.
// Cells met after kTail is reached still join rows.
bool ReadSourceSheet(const Bytes& s, std::uint32_t begin, SourceSheet& sheet, std::string& error) {
    enum { kHead, kCells, kTail } phase = kHead;
    int depth = 0;
    RecordPos r;
    CellRecord* last = nullptr;  // the cell record companions attach to
    sheet.begin = begin;
    for (std::size_t pos = begin;; pos = r.End()) {
        if (!RecordAt(s, pos, r)) {
            error = "A sheet of the workbook is truncated";
            return false;
        }
        const std::uint8_t* p = s.data() + r.pos + 4;
        if (r.type == rec::kBof && pos != begin) ++depth;
        const bool cellTable = depth == 0 && (IsCell(r.type) || r.type == rec::kRow || r.type == rec::kDbCell ||
                                              (last && IsCompanion(r.type)));
        if (depth > 0 || !cellTable) {
            const bool sheetEnds = r.type == rec::kEof && depth == 0;
            if (r.type == rec::kEof && depth > 0) --depth;
            if (phase == kCells) phase = kTail;
            // A CONTINUE after such a record belongs to it and not to the last cell, so it must
            // follow it into head or tail.
            last = nullptr;
            if (r.type == rec::kIndex && depth == 0) sheet.hasIndex = true;
            (phase == kHead ? sheet.head : sheet.tail).push_back(r);
            if (sheetEnds) break;
            continue;
        }
        phase = phase == kHead ? kCells : phase;
        if (last && IsCompanion(r.type)) {
            // The companion becomes part of the cell's byte range, so it is copied, moved or
            // replaced together with the cell.
            last->end = r.End();
            if (r.type != rec::kString && r.type != rec::kContinue) last->hostsFormula = true;
            continue;
        }
        if (r.type == rec::kDbCell) {
            last = nullptr;
            continue;  // written anew
        }
        if (r.size < 4 || (r.type != rec::kRow && r.size < 6)) {
            error = "A cell record is truncated";
            return false;
        }
        const std::uint32_t row = Get16(p);
        SourceRow& target = sheet.rows[row];
        if (r.type == rec::kRow) {
            target.hasRowRecord = true;
            target.rowRecord = r;
            last = nullptr;
            continue;
        }
        CellRecord c;
        c.begin = r.pos;
        c.end = r.End();
        c.type = r.type;
        c.firstCol = c.lastCol = Get16(p + 2);
        if (r.type == rec::kMulRk || r.type == rec::kMulBlank) c.lastCol = Get16(p + r.size - 2);
        if (c.lastCol < c.firstCol || c.lastCol >= rec::kMaxCols) {
            error = "A cell record is malformed";
            return false;
        }
        if (r.type == rec::kLabelSst) ++sheet.sharedTexts;
        target.cells.push_back(c);
        // Points into the vector and is set again after each push_back, which may move the
        // elements.
        last = &target.cells.back();
    }
    sheet.end = r.End();
    if (phase == kHead) {
        // No cells: they would go where a writer puts them, after DIMENSIONS
        // (or before the window settings, or the EOF).
        auto at = [&](std::uint16_t type) {
            return std::find_if(sheet.head.begin(), sheet.head.end(), [&](const RecordPos& h) { return h.type == type; });
        };
        auto split = at(rec::kDimensions);
        if (split != sheet.head.end()) ++split;
        else if ((split = at(rec::kWindow2)) == sheet.head.end()) split = sheet.head.end() - 1;
        // A sheet of BOF, DIMENSIONS, WINDOW2 and EOF is split after DIMENSIONS: head keeps two
        // records and tail gets WINDOW2 and EOF. The copy to tail must come before the erase.
        sheet.tail.assign(split, sheet.head.end());
        sheet.head.erase(split, sheet.head.end());
    }
    return true;
}

// Scans the row's cells for the one whose columns include col. A MULRK holds six bytes per column
// (XF, then number) from payload offset 4, so column 4 of a record starting at column 2 has its XF
// at 4 + 6 * 2 = 16; a MULBLANK holds two bytes per column.
int WorkbookSource::XfAt(const SourceSheet& sheet, std::uint32_t row, std::uint16_t col) const {
    auto it = sheet.rows.find(row);
    if (it == sheet.rows.end()) return -1;
    for (const CellRecord& c : it->second.cells) {
        if (col < c.firstCol || col > c.lastCol) continue;
        const std::uint8_t* p = stream.data() + c.begin + 4;
        const std::size_t i = col - c.firstCol;
        if (c.type == rec::kMulRk) return Get16(p + 4 + 6 * i);
        if (c.type == rec::kMulBlank) return Get16(p + 4 + 2 * i);
        return Get16(p + 4);
    }
    return -1;
}

std::uint16_t WorkbookSource::DefaultCellXf() const {
    for (std::size_t i = 0; i < xfIsStyle.size(); ++i) {
        if (!xfIsStyle[i]) return static_cast<std::uint16_t>(i);
    }
    return 0;
}

bool ReadWorkbookSource(Bytes file, WorkbookSource& out, std::string& error) {
    out = WorkbookSource();
    {
        CompoundFileReader cfb;
        if (!cfb.Open(file, error)) return false;
        if (!cfb.ReadStream("Workbook", out.stream, error)) return false;
    }
    out.file = std::move(file);
    std::vector<std::uint32_t> offsets;
    if (!ReadGlobals(out, offsets, error)) return false;
    for (std::size_t i = 0; i < out.sheets.size(); ++i) {
        SourceSheet& sheet = out.sheets[i];
        const std::uint8_t* p = out.stream.data() + out.globals[sheet.boundSheet].pos + 4;
        const std::size_t cch = p[6];
        const bool utf16 = (p[7] & 0x01) != 0;
        std::u16string name;
        for (std::size_t k = 0; k < cch && 8 + (k + 1) * (utf16 ? 2 : 1) <= out.globals[sheet.boundSheet].size; ++k)
            name.push_back(utf16 ? static_cast<char16_t>(Get16(p + 8 + 2 * k)) : static_cast<char16_t>(p[8 + k]));
        sheet.name = Utf16ToUtf8(name);
        RecordPos bof;
        // ReadSourceSheet relies on begin being the sheet's BOF, so that is settled here.
        if (!RecordAt(out.stream, offsets[i], bof) || bof.type != rec::kBof) {
            error = "The sheet '" + sheet.name + "' cannot be found in the workbook stream";
            return false;
        }
        if (!ReadSourceSheet(out.stream, offsets[i], sheet, error)) {
            error += " ('" + sheet.name + "')";
            return false;
        }
    }
    // Bytes after the last record count as padding only when they are all zero; otherwise padding
    // stays 0.
    std::size_t end = out.globals.empty() ? 0 : out.globals.back().End();
    for (const SourceSheet& sheet : out.sheets) end = std::max<std::size_t>(end, sheet.end);
    if (std::all_of(out.stream.begin() + static_cast<std::ptrdiff_t>(end), out.stream.end(),
                    [](std::uint8_t b) { return b == 0; }))
        out.padding = out.stream.size() - end;
    return true;
}

}  // namespace korvel::xls
