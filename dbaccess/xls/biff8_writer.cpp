/*
 * Turns a workbook of typed cells into the bytes of an .xls file, in two passes. The first checks
 * the limits and plans each sheet: it decides how a cell is stored and collects the number formats
 * and texts of the whole workbook. The second writes the global records, which carry those formats
 * and texts, and then the sheets, whose cells refer to them by index. Planning must therefore be
 * finished for all sheets before the first global record goes out. The finished stream is wrapped
 * in a compound file and written to disk.
 */
#include "dbaccess/xls/biff8_writer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "dbaccess/xls/biff8_records.h"
#include "dbaccess/xls/byte_order.h"
#include "dbaccess/xls/compound_file.h"
#include "dbaccess/xls/shared_strings.h"
#include "dbaccess/xls/utf16.h"
#include "platform/archive.h"

namespace korvel::xls {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Cells without a format of their own point here. Formats found while planning get 16, 17 and so
// on, so the XF records must be written in exactly that order.
constexpr std::uint16_t kDefaultXf = 15;       // the first cell format after the 15 style formats
// Formats stored in the file are numbered from here; the built-in ones used below it need no
// FORMAT record.
constexpr int kFirstCustomFormat = 164;

// The length field has 16 bits and nothing here splits a payload, so the caller keeps it within
// rec::kMaxPayload. The shared strings, which can outgrow that, are written by WriteSharedStrings
// instead.
void PutRecord(Bytes& out, std::uint16_t type, const Bytes& payload) {
    Put16(out, type);
    Put16(out, static_cast<std::uint16_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
}

// True when each character fits one byte, so that the text can be stored with its zero high bytes
// left out. Surrogates lie above 0xFF and so force 16 bits.
bool IsCompressible(const std::u16string& text) {
    for (char16_t c : text) {
        if (c > 0xFF) return false;
    }
    return true;
}

// With utf16 false the high byte is dropped without a check, so the caller must have asked
// IsCompressible first. The range from + count must lie inside the text.
void PutChars(Bytes& out, const std::u16string& text, std::size_t from, std::size_t count, bool utf16) {
    for (std::size_t i = from; i < from + count; ++i) {
        if (utf16) Put16(out, static_cast<std::uint16_t>(text[i]));
        else out.push_back(static_cast<std::uint8_t>(text[i]));
    }
}

// XLUnicodeString: 16-bit count, flags, characters.
void PutUnicodeString(Bytes& out, const std::u16string& text) {
    const bool utf16 = !IsCompressible(text);
    Put16(out, static_cast<std::uint16_t>(text.size()));
    out.push_back(utf16 ? 1 : 0);
    PutChars(out, text, 0, text.size(), utf16);
}

// ----------------------------------------------------------- formats

// The number formats the cells need, each with the XF record that uses it.
class FormatTable {
public:
    // Key of a format: its kind, decimals, and for dates whether it shows time.
    std::uint16_t XfFor(XlsNumberFormat::Kind kind, int decimals) {
        if (kind == XlsNumberFormat::kGeneral) return kDefaultXf;
        // Negative decimals count as none. The upper bound also keeps the keys of two kinds apart:
        // a kind valued 2 with 3 decimals gives 204, and no key of that kind goes past 231.
        if (kind != XlsNumberFormat::kDate) decimals = std::clamp(decimals, 0, 30);
        const int key = static_cast<int>(kind) * 100 + decimals + 1;
        auto it = xfByKey_.find(key);
        if (it != xfByKey_.end()) return it->second;
        // The index is taken before the format is added, so the first one gets 16. It is the
        // position of the XF record in the stream and holds only while XfFormats() is written in
        // order, right after the default cell format.
        const std::uint16_t xf = static_cast<std::uint16_t>(kDefaultXf + 1 + xfFormats_.size());
        xfFormats_.push_back(FormatId(kind, decimals));
        xfByKey_[key] = xf;
        return xf;
    }
    const std::vector<int>& XfFormats() const { return xfFormats_; }
    const std::vector<std::pair<int, std::string>>& Custom() const { return custom_; }

private:
    // Prefers a built-in number and falls back on a custom text: a number with 2 decimals gives 2,
    // one with 3 gives the text "0.000" under a number from 164 up. For a date, decimals only says
    // whether the time is shown.
    int FormatId(XlsNumberFormat::Kind kind, int decimals) {
        const std::string zeros(static_cast<std::size_t>(std::max(decimals, 0)), '0');
        const std::string fraction = decimals > 0 ? "." + zeros : "";
        switch (kind) {
            case XlsNumberFormat::kDate:
                return decimals > 0 ? 22 : 14;  // date and time / date
            case XlsNumberFormat::kNumber:
                if (decimals == 0) return 1;
                if (decimals == 2) return 2;
                return Custom("0" + fraction);
            case XlsNumberFormat::kPercent:
                if (decimals == 0) return 9;
                if (decimals == 2) return 10;
                return Custom("0" + fraction + "%");
            case XlsNumberFormat::kCurrency:
                return Custom("#,##0" + fraction + "\\ [$Kč-405]");
            default:
                return 0;
        }
    }
    int Custom(const std::string& text) {
        // A text already listed keeps its number, so no format is stored twice.
        for (const auto& [id, t] : custom_) {
            if (t == text) return id;
        }
        const int id = kFirstCustomFormat + static_cast<int>(custom_.size());
        custom_.emplace_back(id, text);
        return id;
    }

    std::map<int, std::uint16_t> xfByKey_;
    std::vector<int> xfFormats_;
    std::vector<std::pair<int, std::string>> custom_;
};

// ----------------------------------------------------------- cells

enum class CellKind { kNone, kNumber, kBool, kText };

// How one cell will be stored. Only a number is kept here; a boolean is read from the sheet again
// when written, and a text goes by its index in PlannedSheet::strings.
struct CellPlan {
    CellKind kind = CellKind::kNone;
    double number = 0;
    std::uint16_t xf = kDefaultXf;
};

// Decides the record and format of one value and registers the format as a side effect. Empty and
// null values give true with kNone, so they get no record. The error names no sheet, because
// PlanSheet adds that.
bool PlanCell(const DbValue& v, XlsNumberFormat fmt, FormatTable& formats, CellPlan& plan, std::string& error) {
    plan = CellPlan();
    switch (v.type) {
        case kVtEmpty:
        case kVtNull:
            return true;
        case kVtBstr:
            // An empty text is stored as an empty cell: a blank cell and an
            // empty text read back alike, and neither changes a column's type.
            if (!v.s.empty()) plan.kind = CellKind::kText;
            return true;
        case kVtBool:
            plan.kind = CellKind::kBool;
            return true;
        case kVtDate:
            plan.kind = CellKind::kNumber;
            // Written unchanged, as a count of days: the DATEMODE record written with the globals
            // sets the same starting day.
            plan.number = v.d;
            // Date only, or date and time when the value has a time of day.
            plan.xf = formats.XfFor(XlsNumberFormat::kDate, v.d == std::floor(v.d) ? 0 : 1);
            break;
        case kVtCy:
            plan.kind = CellKind::kNumber;
            plan.number = v.AsDouble();
            // A currency value stays currency whatever format the cell has. Only the decimals are
            // taken over, and only from a currency format that gives them; otherwise it gets 2.
            plan.xf = formats.XfFor(XlsNumberFormat::kCurrency,
                                    fmt.kind == XlsNumberFormat::kCurrency && fmt.decimals >= 0 ? fmt.decimals : 2);
            break;
        case kVtR4:
        case kVtR8:
        case kVtI2:
        case kVtI4:
        case kVtUi1:
            plan.kind = CellKind::kNumber;
            plan.number = v.AsDouble();
            if (fmt.kind == XlsNumberFormat::kDate) {
                // As for real dates, the value decides: 45000 shows a date only, 45000.5 the time
                // as well.
                plan.xf = formats.XfFor(XlsNumberFormat::kDate, plan.number == std::floor(plan.number) ? 0 : 1);
            } else {
                plan.xf = formats.XfFor(fmt.kind, fmt.decimals);
            }
            break;
        default:
            error = "A cell holds a value of a type a workbook cannot store";
            return false;
    }
    // Catches dates and currency as well as plain numbers; texts, booleans and empty cells have
    // returned before this.
    if (!std::isfinite(plan.number)) {
        error = "A cell holds a number a workbook cannot store (infinite or not a number)";
        return false;
    }
    return true;
}

// ----------------------------------------------------------- shared strings

class SharedStrings {
public:
    // Room for as many strings as there are texts: growing a list of large
    // entries step by step cost more than writing them.
    void Reserve(std::size_t texts) { strings_.reserve(texts); }
    // Gives the index of a text, adding it on first use. Adding "a", "b", "a" returns 0, 1, 0 and
    // leaves two strings with a total of 3, since the table records uses and distinct strings
    // separately.
    std::uint32_t Add(const std::string& utf8) {
        ++total_;
        auto [it, inserted] = index_.emplace(utf8, static_cast<std::uint32_t>(strings_.size()));
        if (inserted) strings_.push_back(SharedString{Utf8ToUtf16(utf8)});
        return it->second;
    }
    // Appends SST (+ CONTINUE) and EXTSST to out.
    void Write(Bytes& out) const { WriteSharedStrings(strings_, total_, 0, out); }

private:
    // Maps a text to its position in strings_, so entries there must not be moved or removed once
    // an index has been handed out.
    std::unordered_map<std::string, std::uint32_t> index_;
    std::vector<SharedString> strings_;
    std::uint32_t total_ = 0;
};

// ----------------------------------------------------------- records

Bytes Bof(std::uint16_t docType) {
    Bytes p;
    Put16(p, rec::kBiff8Version);
    Put16(p, docType);
    Put16(p, 0x0DBB);  // build
    Put16(p, 0x07CC);  // year
    Put32(p, 0);       // file history
    Put32(p, 0x0006);  // lowest version that can read the file
    return p;
}

Bytes Font() {
    Bytes p;
    Put16(p, 200);     // 10 points
    Put16(p, 0);       // plain
    Put16(p, 0x7FFF);  // automatic colour
    Put16(p, 400);     // normal weight
    Put16(p, 0);
    p.push_back(0);    // underline
    p.push_back(0);    // family
    p.push_back(0);    // character set
    p.push_back(0);
    p.push_back(5);  // "Arial", 8-bit
    p.push_back(0);
    for (char c : std::string("Arial")) p.push_back(static_cast<std::uint8_t>(c));
    return p;
}

Bytes Xf(std::uint16_t font, std::uint16_t format, bool style, std::uint8_t used) {
    Bytes p;
    Put16(p, font);
    Put16(p, format);
    // The upper 12 bits hold the parent: 0xFFF for none in a style, 0 in a cell format, which thus
    // builds on XF 0. The low bits mark a style (4) and a locked cell (1).
    Put16(p, style ? 0xFFF5 : 0x0001);  // locked; a style has no parent
    p.push_back(0x20);                  // bottom-aligned
    p.push_back(0);
    p.push_back(0);
    p.push_back(used);
    Put32(p, 0);
    Put32(p, 0);
    Put16(p, 0x20C0);  // automatic pattern colours
    return p;
}

// The name of a cell as a spreadsheet shows it: "B7".
std::string CellName(std::size_t row, std::size_t col) {
    std::string letters;
    // Letters have no zero digit, hence the c - 1 in each step. Column 26 starts as 27 and gives
    // A, then 1 gives another A: "AA". Column 255 gives "IV".
    for (std::size_t c = col + 1; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), char('A' + (c - 1) % 26));
    return letters + std::to_string(row + 1);
}

bool CheckLimits(const XlsSheet& sheet, std::string& error) {
    // Only what the reader reads again is written.
    if (GridCells(sheet) > kMaxSheetCells) {
        error = "The sheet '" + sheet.name + "' spans more than " + std::to_string(kMaxSheetCells) +
                " cells, more than a workbook of ours may hold";
        return false;
    }
    if (sheet.cells.size() > rec::kMaxRows) {
        error = "The sheet '" + sheet.name + "' has more rows than Excel 8.0 allows";
        return false;
    }
    // Cells past column 256 are accepted as long as they are null or empty; PlanSheet then cuts
    // them off, and no value is lost.
    for (const auto& row : sheet.cells) {
        if (row.size() > rec::kMaxCols) {
            bool used = false;
            for (std::size_t c = rec::kMaxCols; c < row.size(); ++c) used = used || !row[c].IsNullOrEmpty();
            if (used) {
                error = "The sheet '" + sheet.name + "' has more columns than Excel 8.0 allows";
                return false;
            }
        }
        for (std::size_t c = 0; c < row.size(); ++c) {
            const DbValue& v = row[c];
            // UTF-8 never takes fewer bytes than UTF-16 takes units, so a text short enough in
            // bytes passes without being converted. Only longer ones are counted exactly.
            if (v.type == kVtBstr && v.s.size() > kMaxCellTextLength && Utf8ToUtf16(v.s).size() > kMaxCellTextLength) {
                // The row number comes from the address of row within the vector, so the loop must
                // keep it a reference, not a copy.
                error = "The text of cell " + CellName(static_cast<std::size_t>(&row - sheet.cells.data()), c) +
                        " in the sheet '" + sheet.name + "' is longer than the 32767 characters a cell holds";
                return false;
            }
        }
    }
    return true;
}

// The plan of one sheet, with both grids indexed by the same row and column. An entry in strings
// means something only where the cell is kText. Without stored cells, the four bounds stay 0.
struct PlannedSheet {
    std::vector<std::vector<CellPlan>> cells;
    std::vector<std::vector<std::uint32_t>> strings;  // SST index of text cells
    std::size_t firstRow = 0, lastRow = 0, firstCol = 0, lastCol = 0;  // last: one past
    bool empty = true;
};

// Fills the plan and adds to the formats and strings shared by all sheets. The limits come first,
// because the 16-bit row and column fields written later rely on them.
bool PlanSheet(const XlsSheet& sheet, FormatTable& formats, SharedStrings& sst, PlannedSheet& plan,
               std::string& error) {
    if (!CheckLimits(sheet, error)) return false;
    plan.cells.resize(sheet.cells.size());
    plan.strings.resize(sheet.cells.size());
    for (std::size_t r = 0; r < sheet.cells.size(); ++r) {
        const auto& row = sheet.cells[r];
        const std::size_t width = std::min(row.size(), rec::kMaxCols);
        plan.cells[r].resize(width);
        plan.strings[r].resize(width);
        for (std::size_t c = 0; c < width; ++c) {
            CellPlan& cell = plan.cells[r][c];
            if (!PlanCell(row[c], sheet.FormatAt(r, c), formats, cell, error)) {
                error += " (sheet '" + sheet.name + "')";
                return false;
            }
            if (cell.kind == CellKind::kNone) continue;
            if (cell.kind == CellKind::kText) plan.strings[r][c] = sst.Add(row[c].s);
            // Rows come in ascending order, so the first stored cell fixes firstRow, while a later
            // row may still start further left. With values in B2 and A4 only, the rows become 1
            // to 4 and the columns 0 to 2, ends excluded.
            if (plan.empty) {
                plan.firstRow = r;
                plan.firstCol = c;
                plan.empty = false;
            }
            plan.firstCol = std::min(plan.firstCol, c);
            plan.lastRow = r + 1;
            plan.lastCol = std::max(plan.lastCol, c + 1);
        }
    }
    return true;
}

// Writes one sheet from BOF to EOF. It decides nothing itself, but takes the sheet for its
// booleans, so sheet and plan must belong together.
void WriteSheet(Bytes& out, const XlsSheet& sheet, const PlannedSheet& plan, bool first) {
    PutRecord(out, rec::kBof, Bof(rec::kBofWorksheet));
    Bytes dim;
    Put32(dim, static_cast<std::uint32_t>(plan.firstRow));
    Put32(dim, static_cast<std::uint32_t>(plan.lastRow));
    Put16(dim, static_cast<std::uint16_t>(plan.firstCol));
    Put16(dim, static_cast<std::uint16_t>(plan.lastCol));
    Put16(dim, 0);
    PutRecord(out, rec::kDimensions, dim);
    Bytes p;
    for (std::size_t r = 0; r < plan.cells.size(); ++r) {
        for (std::size_t c = 0; c < plan.cells[r].size(); ++c) {
            const CellPlan& cell = plan.cells[r][c];
            // A cell without a value leaves no trace in the file, not even its format.
            if (cell.kind == CellKind::kNone) continue;
            p.clear();
            Put16(p, static_cast<std::uint16_t>(r));
            Put16(p, static_cast<std::uint16_t>(c));
            Put16(p, cell.xf);
            switch (cell.kind) {
                case CellKind::kNumber:
                    PutDouble(p, cell.number);
                    PutRecord(out, rec::kNumber, p);
                    break;
                case CellKind::kBool:
                    p.push_back(sheet.cells[r][c].i != 0 ? 1 : 0);
                    p.push_back(0);  // a boolean, not an error
                    PutRecord(out, rec::kBoolErr, p);
                    break;
                case CellKind::kText:
                    Put32(p, plan.strings[r][c]);
                    PutRecord(out, rec::kLabelSst, p);
                    break;
                case CellKind::kNone:
                    break;
            }
        }
    }
    Bytes win;
    // The two values differ only in bit 0x0200, which marks the sheet as selected.
    Put16(win, first ? 0x06B6 : 0x04B6);  // grid, headers, zeros; the first sheet selected
    Put16(win, 0);
    Put16(win, 0);
    Put32(win, 0x40);
    Put16(win, 0);
    Put16(win, 0);
    Put32(win, 0);
    PutRecord(out, rec::kWindow2, win);
    PutRecord(out, rec::kEof, {});
}

}  // namespace

// Sets error only on failure. Length is counted in UTF-16 units, so a character outside the basic
// plane uses two of the 31.
bool IsValidSheetName(const std::string& name, std::string& error) {
    const std::u16string n = Utf8ToUtf16(name);
    // The test for an empty name must stay first: it keeps front() and back() from being called on
    // an empty string.
    bool ok = !n.empty() && n.size() <= 31 && n.front() != u'\'' && n.back() != u'\'';
    for (char16_t c : n) {
        if (c == u':' || c == u'\\' || c == u'/' || c == u'?' || c == u'*' || c == u'[' || c == u']' || c < 0x20) ok = false;
    }
    if (!ok) error = "'" + name + "' cannot be the name of a sheet";
    return ok;
}

// Each check that can fail runs before the first record is written, so on failure out is empty
// rather than holding half a workbook.
bool BuildWorkbookStream(const XlsWorkbook& wb, Bytes& out, std::string& error) {
    out.clear();
    if (wb.sheets.empty()) {
        error = "A workbook needs at least one sheet";
        return false;
    }
    std::vector<std::u16string> folded;
    for (const XlsSheet& s : wb.sheets) {
        if (!IsValidSheetName(s.name, error)) return false;
        std::u16string f = Utf8ToUtf16(s.name);
        // Capitals are used for the comparison only: "Data" and "DATA" count as the same name,
        // while the file keeps the spelling given.
        for (char16_t& c : f) {
            if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
        }
        if (std::find(folded.begin(), folded.end(), f) != folded.end()) {
            error = "Two sheets are named '" + s.name + "'";
            return false;
        }
        folded.push_back(std::move(f));
    }

    FormatTable formats;
    SharedStrings sst;
    std::size_t texts = 0;
    for (const XlsSheet& s : wb.sheets) {
        for (const auto& row : s.cells) {
            for (const DbValue& v : row) texts += v.type == kVtBstr ? 1 : 0;
        }
    }
    sst.Reserve(texts);
    std::vector<PlannedSheet> plans(wb.sheets.size());
    for (std::size_t i = 0; i < wb.sheets.size(); ++i) {
        if (!PlanSheet(wb.sheets[i], formats, sst, plans[i], error)) return false;
    }

    // Workbook globals.
    PutRecord(out, rec::kBof, Bof(rec::kBofGlobals));
    Bytes p;
    Put16(p, 1200);  // texts are Unicode
    PutRecord(out, rec::kCodePage, p);
    p.clear();
    for (std::uint16_t v : {0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 0x0258}) Put16(p, v);
    PutRecord(out, rec::kWindow1, p);
    p.clear();
    Put16(p, 0);  // dates count from 1899-12-30
    PutRecord(out, rec::kDateMode, p);
    // The XF records below refer to these fonts by position, using 0, 1 and 2.
    for (int i = 0; i < 4; ++i) PutRecord(out, rec::kFont, Font());
    for (const auto& [id, text] : formats.Custom()) {
        p.clear();
        Put16(p, static_cast<std::uint16_t>(id));
        PutUnicodeString(p, Utf8ToUtf16(text));
        PutRecord(out, rec::kFormat, p);
    }
    PutRecord(out, rec::kXf, Xf(0, 0, true, 0x00));
    // Styles 1 to 14 fill the places up to kDefaultXf, so that the default cell format written
    // next lands on index 15. One record more or less here would shift the format of every cell.
    for (std::uint16_t i = 1; i < kDefaultXf; ++i) PutRecord(out, rec::kXf, Xf(i <= 2 ? 1 : (i <= 4 ? 2 : 0), 0, true, 0xF4));
    PutRecord(out, rec::kXf, Xf(0, 0, false, 0x00));
    for (int id : formats.XfFormats()) PutRecord(out, rec::kXf, Xf(0, static_cast<std::uint16_t>(id), false, 0x04));
    p.clear();
    Put16(p, 0x8000);  // built-in style "Normal" on XF 0
    p.push_back(0);
    p.push_back(0xFF);
    PutRecord(out, rec::kStyle, p);
    std::vector<std::size_t> sheetOffsetAt;
    for (const XlsSheet& s : wb.sheets) {
        p.clear();
        // The record header takes 4 bytes and the offset opens the payload: for a record starting
        // at 1000 the field lies at 1004. It must be noted before PutRecord makes out grow.
        sheetOffsetAt.push_back(out.size() + 4);
        Put32(p, 0);  // the sheet's offset, filled in below
        p.push_back(s.hidden ? 1 : 0);
        p.push_back(0);  // worksheet
        const std::u16string name = Utf8ToUtf16(s.name);
        const bool utf16 = !IsCompressible(name);
        // The count has 8 bits here, not the 16 that PutUnicodeString writes; names of up to 31
        // units fit.
        p.push_back(static_cast<std::uint8_t>(name.size()));
        p.push_back(utf16 ? 1 : 0);
        PutChars(p, name, 0, name.size(), utf16);
        PutRecord(out, rec::kBoundSheet, p);
    }
    sst.Write(out);
    PutRecord(out, rec::kEof, {});

    for (std::size_t i = 0; i < wb.sheets.size(); ++i) {
        // The size of out is where this sheet's BOF will begin, counted from the start of the
        // stream, so the offset must be set before the sheet is written.
        Set32(out, sheetOffsetAt[i], static_cast<std::uint32_t>(out.size()));
        WriteSheet(out, wb.sheets[i], plans[i], i == 0);
    }
    // Streams below 4096 bytes would go to the container's mini stream;
    // readers stop at the last sheet's EOF, so zeros after it are harmless.
    if (out.size() < 4096) out.resize(4096, 0);
    return true;
}

// Puts the stream into a compound file as its only stream, "Workbook". If the stream cannot be
// built, bytes stays empty.
bool BuildXlsBytes(const XlsWorkbook& wb, Bytes& bytes, std::string& error) {
    bytes.clear();
    std::vector<CfbStream> streams(1);
    streams[0].name = "Workbook";
    if (!BuildWorkbookStream(wb, streams[0].data, error)) return false;
    return BuildCompoundFile(streams, bytes, error);
}

bool WriteXlsFile(const std::string& path, const XlsWorkbook& wb, std::string& error) {
    Bytes bytes;
    // The whole file is built in memory first, so a workbook that cannot be stored leaves whatever
    // is at the path untouched.
    if (!BuildXlsBytes(wb, bytes, error)) return false;
    const orvia::Status s = orvia::WriteFileAtomic(path, bytes);
    if (!s) error = s.Text();
    return s.ok();
}

}  // namespace korvel::xls
