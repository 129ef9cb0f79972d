/*
 * Turns the bytes of an .xls file into sheets of typed cell values. ReadXlsFile loads the file,
 * ReadXlsBytes takes the Workbook stream out of its container, and ParseWorkbookStream walks the
 * records in it: ReadGlobals first, then ReadCells at the offset of each worksheet. The globals
 * must be complete before any cell is read, because cells refer to shared strings and formats by
 * index. All sheets draw on one memory budget, which SheetBuilder charges as the grid grows. A
 * step that fails returns false with a text in error, and reading ends there.
 */
#include "dbaccess/xls/biff8_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>

#include "dbaccess/xls/biff8_records.h"
#include "dbaccess/xls/byte_order.h"
#include "dbaccess/xls/compound_file.h"
#include "dbaccess/xls/shared_strings.h"
#include "dbaccess/xls/utf16.h"
#include "platform/archive.h"

namespace korvel::xls {

namespace {

struct Record {
    std::uint16_t type = 0;
    std::size_t offset = 0;  // of the payload in the stream
    std::size_t size = 0;
};

// Reads the record header at pos; false at the end of the stream or when the
// payload would reach past it.
bool RecordAt(const std::vector<std::uint8_t>& s, std::size_t pos, Record& r) {
    // pos is compared with the size first, because the unsigned subtraction would wrap for a
    // position past the end.
    if (pos > s.size() || s.size() - pos < 4) return false;
    r.type = Get16(s.data() + pos);
    r.size = Get16(s.data() + pos + 2);
    r.offset = pos + 4;
    return r.size <= s.size() - r.offset;
}

// A record's payload together with the CONTINUE records that follow it,
// read as one byte sequence. Long strings may be split between them; the
// part of a string's characters in each CONTINUE begins with a new flags
// byte, which ReadChars handles.
class ContinuedData {
public:
    // Collects pointers to the parts without copying them, so the stream must outlive this object.
    // nextPos receives the position after the last CONTINUE, where the caller's record loop has to
    // go on; otherwise it would meet the CONTINUE records again as records of their own.
    ContinuedData(const std::vector<std::uint8_t>& s, const Record& first, std::size_t& nextPos) {
        Add(s.data() + first.offset, first.size);
        std::size_t pos = first.offset + first.size;
        Record r;
        while (RecordAt(s, pos, r) && r.type == rec::kContinue) {
            Add(s.data() + r.offset, r.size);
            pos = r.offset + r.size;
        }
        nextPos = pos;
    }

    std::size_t Remaining() const { return left_; }

    bool Byte(std::uint8_t& b) {
        // A loop rather than a single step, since a CONTINUE record may be empty. No flags byte is
        // expected at a split here; that rule holds only inside a string's characters.
        while (seg_ < segments_.size() && off_ == segments_[seg_].size) {
            ++seg_;
            off_ = 0;
        }
        if (seg_ == segments_.size()) return false;
        b = segments_[seg_].data[off_++];
        --left_;
        return true;
    }
    bool U16(std::uint16_t& v) {
        // Built from single bytes, low byte first, so the value may lie across a split between two
        // records.
        std::uint8_t a, b;
        if (!Byte(a) || !Byte(b)) return false;
        v = static_cast<std::uint16_t>(a | (b << 8));
        return true;
    }
    bool U32(std::uint32_t& v) {
        std::uint16_t a, b;
        if (!U16(a) || !U16(b)) return false;
        v = a | (static_cast<std::uint32_t>(b) << 16);
        return true;
    }
    bool Skip(std::size_t n) {
        // Checking the whole length first means the loop below cannot run out of segments. It may
        // stop exactly at the end of one; Byte and Chars both step on from there.
        if (n > left_) return false;
        left_ -= n;
        while (n > 0) {
            const std::size_t k = std::min(segments_[seg_].size - off_, n);
            off_ += k;
            n -= k;
            if (off_ == segments_[seg_].size && n > 0) {
                ++seg_;
                off_ = 0;
            }
        }
        return true;
    }

    // Reads count characters, compressed (one byte each, U+0000..U+00FF) or
    // UTF-16LE as the flags say, as UTF-8; a new record part restates the
    // flags.
    bool Chars(std::size_t count, bool utf16, std::string& out) {
        out.clear();
        if (count > Remaining()) return false;  // each character takes at least a byte
        out.reserve(count);
        Utf8Appender append(out);
        while (count > 0) {
            if (seg_ == segments_.size()) return false;
            if (off_ == segments_[seg_].size) {
                if (++seg_ == segments_.size()) return false;
                off_ = 0;
                if (segments_[seg_].size == 0) return false;
                // The width can change at a split: a string may begin with 8-bit characters and go
                // on in UTF-16 in the next record. The flags byte is not a character, so it lowers
                // left_ but not count.
                utf16 = (segments_[seg_].data[off_++] & 0x01) != 0;
                --left_;
            }
            const std::uint8_t* p = segments_[seg_].data + off_;
            const std::size_t width = utf16 ? 2 : 1;
            // Takes as many whole characters as this part holds. With 5 bytes left and UTF-16, two
            // characters are read, and the odd byte makes n zero in the next round, which fails
            // the string.
            const std::size_t n = std::min(count, (segments_[seg_].size - off_) / width);
            if (n == 0) return false;  // half a UTF-16 character before the split
            if (utf16) {
                for (std::size_t i = 0; i < n; ++i) append.Add(static_cast<char16_t>(Get16(p + 2 * i)));
            } else {
                for (std::size_t i = 0; i < n; ++i) append.Add(p[i]);
            }
            off_ += n * width;
            left_ -= n * width;
            count -= n;
        }
        append.Finish();
        return true;
    }

    // An XLUnicodeRichExtendedString (SST entries): formatting runs and
    // phonetic data are skipped.
    bool RichString(std::string& out) {
        // The parts come in a fixed order: character count, flags, number of runs if 0x08 is set,
        // size of the phonetic data if 0x04 is set, then the characters, the runs and the phonetic
        // data. Each run takes 4 bytes, so 3 runs skip 12. The skips are needed even though the
        // data is unused, because the next read has to begin after them.
        std::uint16_t cch;
        std::uint8_t flags;
        if (!U16(cch) || !Byte(flags)) return false;
        std::uint16_t runs = 0;
        std::uint32_t extSize = 0;
        if ((flags & 0x08) && !U16(runs)) return false;
        if ((flags & 0x04) && !U32(extSize)) return false;
        return Chars(cch, (flags & 0x01) != 0, out) && Skip(4u * runs) && Skip(extSize);
    }

    // An XLUnicodeString (LABEL, STRING, FORMAT): 16-bit count; the flags
    // may announce runs and phonetic data too (rich LABEL records).
    bool UnicodeString(std::string& out) { return RichString(out); }

private:
    struct Segment {
        const std::uint8_t* data;
        std::size_t size;
    };
    void Add(const std::uint8_t* data, std::size_t size) {
        segments_.push_back({data, size});
        left_ += size;
    }
    std::vector<Segment> segments_;
    std::size_t seg_ = 0;
    std::size_t off_ = 0;
    std::size_t left_ = 0;  // bytes not yet read, in this and the following segments
};

// ------------------------------------------------------------- formats

bool IsDatePart(char c) {
    // The letter e counts as a date part here; ClassifyNumberFormat sorts out the exponents E+ and
    // E- itself.
    switch (c) {
        case 'd': case 'D': case 'm': case 'M': case 'y': case 'Y':
        case 'h': case 'H': case 's': case 'S': case 'e': case 'E':
            return true;
        default:
            return false;
    }
}

// Elapsed time ([h], [mm], [ss]): the only bracket codes that make a date.
// Colours ([Magenta], [Color10]), conditions, [DBNum1] and locales
// ([$-405]) say nothing about it.
bool IsElapsedTime(const std::string& inner) {
    if (inner.empty()) return false;
    const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(inner[0])));
    if (first != 'h' && first != 'm' && first != 's') return false;
    // All letters must be the same, so "hh" passes while "Magenta" fails at its second letter
    // although it begins with m.
    return std::all_of(inner.begin(), inner.end(),
                       [&](char c) { return std::tolower(static_cast<unsigned char>(c)) == first; });
}

bool ContainsCurrencyWord(const std::string& quoted) {
    static const char* const kWords[] = {"Kč", "€", "$", "£", "¥", "EUR", "CZK", "Sk"};
    for (const char* w : kWords) {
        // The word may stand anywhere in the quoted text, so a leading blank as in " Kč" does not
        // matter.
        if (quoted.find(w) != std::string::npos) return true;
    }
    return false;
}

// Number of decimal digits: the placeholders right after the decimal point.
int CountDecimals(const std::string& section, std::size_t dot) {
    // Stops at the first character that is no placeholder: "0.00E+00" gives 2, as the zeros of the
    // exponent come after the E.
    int n = 0;
    for (std::size_t i = dot + 1; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '0' || c == '#' || c == '?') ++n;
        else break;
    }
    return n;
}

}  // namespace

XlsNumberFormat ClassifyNumberFormat(const std::string& format) {
    bool date = false, currency = false, percent = false, digits = false, text = false;
    std::size_t dot = std::string::npos;
    std::string section;  // the first section with quoted and escaped parts removed
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == ';') break;  // the first section decides
        if (c == '"') {
            // A quote that is never closed takes the rest of the format as quoted text and ends
            // the walk.
            const std::size_t end = format.find('"', i + 1);
            const std::string quoted = format.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            if (ContainsCurrencyWord(quoted)) currency = true;
            if (end == std::string::npos) break;
            i = end;
            continue;
        }
        // The character after one of these signs is shown, used as a width or repeated, so it must
        // not be read as a format code: the d in \d is no day.
        if (c == '\\' || c == '_' || c == '*') {
            if (c == '\\' && i + 1 < format.size() && format.compare(i + 1, 2, "Kč") == 0) currency = true;
            if (i + 1 < format.size()) {
                // Skip one whole UTF-8 character.
                ++i;
                while (i + 1 < format.size() && (static_cast<unsigned char>(format[i + 1]) & 0xC0) == 0x80) ++i;
            }
            continue;
        }
        if (c == '[') {
            const std::size_t end = format.find(']', i + 1);
            const std::string inner = format.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            if (!inner.empty() && inner[0] == '$') {
                // Text between $ and the dash is a currency symbol, as in [$Kč-405]. In [$-405]
                // the dash comes right after the $, at position 1, so the code names a locale
                // only.
                const std::size_t dash = inner.find('-');
                if ((dash == std::string::npos ? inner.size() : dash) > 1) currency = true;
            } else if (IsElapsedTime(inner)) {
                date = true;
            }
            if (end == std::string::npos) break;
            i = end;
            continue;
        }
        if (IsDatePart(c)) {
            // "E+" / "e-" is the exponent of a scientific format, not a date.
            if ((c == 'e' || c == 'E') && i + 1 < format.size() && (format[i + 1] == '+' || format[i + 1] == '-')) {
                // The exponent letter stays in section but sets no flag, and the digits around it
                // still make the format a number.
                section.push_back(c);
                continue;
            }
            date = true;
        }
        if (c == '$' || format.compare(i, 3, "€") == 0 || format.compare(i, 2, "£") == 0 ||
            format.compare(i, 2, "¥") == 0) {
            currency = true;
        }
        if (c == '%') percent = true;
        if (c == '@') text = true;
        if (c == '0' || c == '#' || c == '?') digits = true;
        // The position is taken in section, not in format, because CountDecimals reads section and
        // the two drift apart once quoted or bracketed parts are dropped.
        if (c == '.' && dot == std::string::npos) dot = section.size();
        section.push_back(c);
    }
    // "General" holds an 'e' but is no date.
    std::string lower;
    // This test runs after the walk and overrides the flags gathered there, among them the date
    // flag that the e has set.
    for (char c : format) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "general" || lower.empty()) return {};

    XlsNumberFormat f;
    // Without a decimal point the count is 0 if there are digit places and -1 if there are none.
    // Currency and percent turn the -1 into 0 below.
    const int decimals = dot == std::string::npos ? (digits ? 0 : -1) : CountDecimals(section, dot);
    // Date comes first because time formats also hold digits: ss.00 has a point and two zeros but
    // is still a time.
    if (date) {
        f.kind = XlsNumberFormat::kDate;
    } else if (currency) {
        f.kind = XlsNumberFormat::kCurrency;
        f.decimals = decimals < 0 ? 0 : decimals;
    } else if (percent) {
        f.kind = XlsNumberFormat::kPercent;
        f.decimals = decimals < 0 ? 0 : decimals;
    } else if (digits && !text) {
        f.kind = XlsNumberFormat::kNumber;
        f.decimals = decimals;
    }
    return f;
}

// Supplies the kind for format ids that a file may use without a FORMAT record. Ids outside the
// groups listed give the default format, and dates carry -1 as their decimals because the count
// means nothing for them.
XlsNumberFormat BuiltInNumberFormat(int id) {
    using K = XlsNumberFormat;
    switch (id) {
        case 1: case 3: case 37: case 38: case 41: return {K::kNumber, 0};
        case 2: case 4: case 39: case 40: case 43: return {K::kNumber, 2};
        case 5: case 6: case 42: return {K::kCurrency, 0};
        case 7: case 8: case 44: return {K::kCurrency, 2};
        case 9: return {K::kPercent, 0};
        case 10: return {K::kPercent, 2};
        default: break;
    }
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47)) return {K::kDate, -1};
    return {};
}

namespace {

// One entry of the sheet list. The offset is the position of the sheet's own BOF record, counted
// from the start of the workbook stream.
struct BoundSheet {
    std::size_t offset = 0;
    bool hidden = false;
    std::uint8_t type = 0;  // 0 worksheet, 1 macro sheet, 2 chart, 6 VB module
    std::string name;
};

// The tables that cells refer to by index, so sst and xfFormat must keep the file's order with no
// entry left out. ReadGlobals fills everything but xfKinds, which ParseWorkbookStream works out
// once all formats are known.
struct Globals {
    std::vector<BoundSheet> sheets;
    std::vector<std::string> sst;
    std::map<int, std::string> formats;
    std::vector<int> xfFormat;  // number format id of each XF
    std::vector<XlsNumberFormat> xfKinds;
    bool date1904 = false;
};

bool ReadBof(const std::vector<std::uint8_t>& s, std::size_t pos, std::uint16_t& docType, std::size_t& next,
             std::string& error) {
    Record r;
    // The low byte 0x09 is shared by the BOF records of the older formats too. They pass this test
    // and get the clearer message about the format below.
    if (!RecordAt(s, pos, r) || (r.type & 0xFF) != 0x09) {
        error = "The workbook stream does not begin with a BOF record";
        return false;
    }
    // The record type alone is not enough: BIFF5 files use the same BOF type with another version
    // number. The size is tested before the fields are read.
    if (r.type != rec::kBof || r.size < 4 || Get16(s.data() + r.offset) != rec::kBiff8Version) {
        error = "The workbook is not in the Excel 8.0 (BIFF8) format";
        return false;
    }
    docType = Get16(s.data() + r.offset + 2);
    next = r.offset + r.size;
    return true;
}

bool ReadSst(const std::vector<std::uint8_t>& s, const Record& r, std::size_t& next, Globals& g, std::string& error) {
    // The parts are kept apart rather than joined, because a string split between two records
    // restates its flags byte at the start of the second, and ParseSharedStrings needs to know
    // where that is.
    std::vector<std::vector<std::uint8_t>> parts{{s.begin() + r.offset, s.begin() + r.offset + r.size}};
    next = r.offset + r.size;
    Record c;
    while (RecordAt(s, next, c) && c.type == rec::kContinue) {
        parts.emplace_back(s.begin() + c.offset, s.begin() + c.offset + c.size);
        next = c.offset + c.size;
    }
    std::uint32_t total = 0;
    std::vector<SharedString> entries;
    if (!ParseSharedStrings(parts, total, entries, error)) return false;
    g.sst.reserve(entries.size());
    // Each entry is added, repeated texts too, since a cell's index counts all of them.
    for (const SharedString& e : entries) g.sst.push_back(Utf16ToUtf8(e.text));
    return true;
}

// Succeeds only on reaching the EOF record; a stream that ends earlier counts as truncated. Record
// types that are not needed are passed over by their size.
bool ReadGlobals(const std::vector<std::uint8_t>& s, Globals& g, std::string& error) {
    std::uint16_t docType = 0;
    std::size_t pos = 0;
    if (!ReadBof(s, 0, docType, pos, error)) return false;
    if (docType != rec::kBofGlobals) {
        error = "The workbook stream does not begin with the workbook globals";
        return false;
    }
    Record r;
    while (true) {
        if (!RecordAt(s, pos, r)) {
            error = "The workbook globals are truncated";
            return false;
        }
        // The default step to the following record. FORMAT and SST move next further when CONTINUE
        // records belong to them.
        std::size_t next = r.offset + r.size;
        const std::uint8_t* p = s.data() + r.offset;
        switch (r.type) {
            case rec::kEof:
                return true;
            // What follows this record is encrypted, so reading on would only produce nonsense
            // values.
            case rec::kFilePass:
                error = "The workbook is protected by a password";
                return false;
            case rec::kDateMode:
                if (r.size >= 2) g.date1904 = Get16(p) == 1;
                break;
            case rec::kFormat: {
                if (r.size < 2) break;
                ContinuedData d(s, r, next);
                std::uint16_t id;
                std::string text;
                if (!d.U16(id) || !d.UnicodeString(text)) {
                    error = "A number format record is truncated";
                    return false;
                }
                // A second record with the same id replaces the first.
                g.formats[id] = std::move(text);
                break;
            }
            case rec::kXf:
                if (r.size < 4) {
                    error = "A cell format record is truncated";
                    return false;
                }
                // Bytes 2 and 3 hold the format id. Style XFs are added along with cell XFs,
                // because both count in the index a cell uses.
                g.xfFormat.push_back(Get16(p + 2));
                break;
            case rec::kBoundSheet: {
                // The fixed part is 8 bytes: offset (4), visibility (1), type (1), name length (1)
                // and the name's flags (1).
                if (r.size < 8) {
                    error = "A sheet record is truncated";
                    return false;
                }
                BoundSheet b;
                b.offset = Get32(p);
                // Hidden and very hidden sheets have different values in these two bits, and both
                // count as hidden.
                b.hidden = (p[4] & 0x03) != 0;
                b.type = p[5];
                const std::size_t cch = p[6];
                const bool utf16 = (p[7] & 0x01) != 0;
                // The length counts characters, so a UTF-16 name needs twice as many bytes: 31
                // characters take 8 + 62 = 70.
                if (8 + cch * (utf16 ? 2 : 1) > r.size) {
                    error = "A sheet name is truncated";
                    return false;
                }
                std::u16string name;
                for (std::size_t i = 0; i < cch; ++i) {
                    name.push_back(utf16 ? static_cast<char16_t>(Get16(p + 8 + 2 * i)) : static_cast<char16_t>(p[8 + i]));
                }
                b.name = Utf16ToUtf8(name);
                g.sheets.push_back(std::move(b));
                break;
            }
            case rec::kSst:
                if (!ReadSst(s, r, next, g, error)) return false;
                break;
            default:
                break;
        }
        // Each step passes at least the 4 bytes of a record header, so the loop ends even on empty
        // records.
        pos = next;
    }
}

// Unpacks a number stored in 32 bits. Bit 1 marks a signed 30-bit integer, otherwise the upper 30
// bits are the top of a double whose other bits are zero; bit 0 asks for a division by 100. For
// example 4939 is 1234 * 4 + 3, so both bits are set and the value is 1234 / 100 = 12.34.
double RkValue(std::uint32_t rk) {
    double v;
    if (rk & 0x02) {
        v = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 0x01) ? v / 100.0 : v;
}

// Blank cells are included although they carry no value, because they too end the wait for a
// formula's text in ReadCells.
bool IsCellRecord(std::uint16_t type) {
    switch (type) {
        case rec::kNumber: case rec::kRk: case rec::kMulRk: case rec::kLabelSst: case rec::kLabel:
        case rec::kRString: case rec::kBoolErr: case rec::kFormula: case rec::kBlank: case rec::kMulBlank:
            return true;
        default:
            return false;
    }
}

// Memory the grids take, as the workbook budget counts it: each cell and
// row of the values with room for the parallel number formats.
constexpr std::size_t kCellBytes = sizeof(DbValue) + sizeof(XlsNumberFormat);
constexpr std::size_t kRowBytes = sizeof(std::vector<DbValue>) + sizeof(std::vector<XlsNumberFormat>);

// Stores the cells of one sheet. The grid grows only through Cell, which
// refuses growth past the sheet's cell cap and charges the memory it takes
// (what the vectors hold room for, texts included) to the workbook's
// budget before anything is allocated.
class SheetBuilder {
public:
    // Everything is held by reference. bytesLeft is the caller's counter, so what one sheet uses
    // is gone for the sheets after it.
    SheetBuilder(const Globals& g, const ReadOptions& options, std::size_t& bytesLeft, XlsSheet& sheet)
        : g_(g), options_(options), bytesLeft_(bytesLeft), sheet_(sheet) {}

    // Must be called before a cell is stored: Number, Set and SetShared pass the position on to
    // Cell, which does not test it again.
    bool Check(std::size_t row, std::size_t col, std::string& error) const {
        if (col >= rec::kMaxCols || row >= rec::kMaxRows) {
            error = "A cell lies outside the sheet";
            return false;
        }
        return true;
    }
    // Room for the rows the DIMENSIONS record announces, made at once:
    // growing the list of rows step by step moves it again and again, which
    // cost more than all the rest of reading a large sheet. A false count
    // costs no more than the budget allows.
    bool ExpectRows(std::size_t rows, std::string& error) {
        // The announced count is cut to the largest a sheet can have before any memory is charged
        // for it.
        return ReserveRows(std::min(rows, rec::kMaxRows), error);
    }
    bool Number(std::size_t row, std::size_t col, std::uint16_t xf, double v, std::string& error) {
        DbValue* cell = Cell(row, col, error);
        if (!cell) return false;
        // An XF index past the table gets the default format, so the cell becomes a plain number
        // instead of an error.
        const XlsNumberFormat f = xf < g_.xfKinds.size() ? g_.xfKinds[xf] : XlsNumberFormat{};
        // The format alone tells a date from a number, as both are stored as doubles. Serial 0 of
        // the 1904 system is day 1462 of the other one, hence the shift.
        if (f.kind == XlsNumberFormat::kDate) {
            // Serial days from 1899-12-30; the 1904 system counts from 1904-01-01.
            *cell = DbValue::Date(g_.date1904 ? v + 1462.0 : v);
        } else {
            *cell = DbValue::Real(v);
        }
        sheet_.SetFormat(row, col, f);
        return true;
    }
    bool Set(std::size_t row, std::size_t col, DbValue v, std::string& error) {
        // The text is charged apart from the cell, which Cell charges itself when the row has to
        // grow.
        if (!Charge(v.s.size(), error)) return false;
        DbValue* cell = Cell(row, col, error);
        if (!cell) return false;
        *cell = std::move(v);
        sheet_.SetFormat(row, col, {});
        return true;
    }
    // A shared string, charged before it is copied: one long string may be
    // referred to by every cell of a sheet.
    bool SetShared(std::size_t row, std::size_t col, const std::string& text, std::string& error) {
        if (!Charge(text.size(), error)) return false;
        DbValue* cell = Cell(row, col, error);
        if (!cell) return false;
        *cell = DbValue::Text(text);
        sheet_.SetFormat(row, col, {});
        return true;
    }

private:
    bool Charge(std::size_t bytes, std::string& error) {
        // Compared before subtracting, since the unsigned counter would wrap to a huge budget.
        if (bytes > bytesLeft_) {
            const std::size_t cap = options_.maxWorkbookBytes;
            // A cap that is a whole number of megabytes is shown as such: 268435456 gives "256
            // MB", while 1000 gives "1000 bytes".
            error = "The workbook's values would take more than " +
                    (cap % (1u << 20) == 0 ? std::to_string(cap >> 20) + " MB" : std::to_string(cap) + " bytes") +
                    " of memory";
            return false;
        }
        bytesLeft_ -= bytes;
        return true;
    }
    bool ReserveRows(std::size_t rows, std::string& error) {
        auto& grid = sheet_.cells;
        if (rows <= grid.capacity()) return true;
        // Only the rows beyond the present capacity are charged: growing from 100 to 250 costs 150
        // rows, as the first 100 were paid for earlier.
        if (!Charge((rows - grid.capacity()) * kRowBytes, error)) return false;
        grid.reserve(rows);
        return true;
    }
    // Grows the grid so that (row, col) exists; row and col are checked.
    DbValue* Cell(std::size_t row, std::size_t col, std::string& error) {
        auto& grid = sheet_.cells;
        if (row >= grid.size()) {
            // Doubling keeps the number of moves low when rows arrive one by one. With room for
            // 100 rows, row 100 asks for max(101, 200) = 200; the doubled figure is capped at the
            // sheet's limit.
            if (row >= grid.capacity() &&
                !ReserveRows(std::max(row + 1, std::min(2 * grid.capacity(), rec::kMaxRows)), error)) {
                return nullptr;
            }
            // Rows skipped on the way to this one are created empty, so rows of the grid may
            // differ in length.
            grid.resize(row + 1);
        }
        auto& r = grid[row];
        // The cell exists already, so nothing is charged and a later record for it overwrites the
        // value.
        if (col < r.size()) return &r[col];
        // Gaps count as cells too: a row of 2 cells that gets column 5 grows by 5 + 1 - 2 = 4. The
        // subtraction in the test below cannot wrap, because cells_ never passes the cap.
        const std::size_t added = col + 1 - r.size();
        if (added > options_.maxSheetCells - cells_) {
            error = "The sheet has more than " + std::to_string(options_.maxSheetCells) + " cells";
            return nullptr;
        }
        if (col >= r.capacity()) {
            // Rows of a table tend to end where the row before ended.
            const std::size_t previous = row > 0 ? grid[row - 1].size() : 0;
            // Takes the largest of what is needed, twice the present room and the length of the
            // row above. The first cell of a row below one of 12 cells thus gets room for 12 at
            // once. Capping at kMaxCols still leaves enough, since col has been checked against
            // it.
            const std::size_t room = std::min(std::max({col + 1, 2 * r.capacity(), previous}), rec::kMaxCols);
            if (!Charge((room - r.capacity()) * kCellBytes, error)) return nullptr;
            r.reserve(room);
        }
        r.resize(col + 1);
        cells_ += added;
        // The pointer is good only until the next call, as growth of the row or the list of rows
        // may move the cells.
        return &r[col];
    }

    const Globals& g_;
    const ReadOptions& options_;
    std::size_t& bytesLeft_;  // of the workbook's budget
    XlsSheet& sheet_;
    std::size_t cells_ = 0;  // in the grid so far
};

// Reads one sheet from the record after its BOF up to the matching EOF, the only way to succeed.
// Cell records go to the SheetBuilder; the one state carried from record to record besides the
// nesting depth is the formula cell that still waits for its text.
bool ReadCells(const std::vector<std::uint8_t>& s, std::size_t pos, const Globals& g, const ReadOptions& options,
               std::size_t& bytesLeft, XlsSheet& sheet, std::string& error) {
    SheetBuilder b(g, options, bytesLeft, sheet);
    int depth = 0;  // embedded chart substreams inside the sheet
    bool pendingString = false;
    std::size_t pendingRow = 0, pendingCol = 0;
    Record r;
    while (true) {
        if (!RecordAt(s, pos, r)) {
            error = "A sheet of the workbook is truncated";
            return false;
        }
        std::size_t next = r.offset + r.size;
        const std::uint8_t* p = s.data() + r.offset;
        const std::size_t n = r.size;
        // Records between a nested BOF and its EOF are passed over, so a chart's own cell records
        // never land in the sheet, and its EOF does not end the sheet.
        if (r.type == rec::kBof) {
            ++depth;
        } else if (r.type == rec::kEof) {
            if (depth == 0) return true;
            --depth;
        } else if (depth == 0) {
            // Read before the record type is known. For records without a position these values
            // mean nothing and are not used; cell records call need first.
            std::size_t row = n >= 4 ? Get16(p) : 0;
            std::size_t col = n >= 4 ? Get16(p + 2) : 0;
            const std::uint16_t xf = n >= 6 ? Get16(p + 4) : 0;
            // Tests the record's size before its position, because row and col are just zeros when
            // the record is too short to hold them.
            auto need = [&](std::size_t size) {
                if (n >= size) return b.Check(row, col, error);
                error = "A cell record is truncated";
                return false;
            };
            // Only another cell ends the wait for a formula's text; the
            // formula's own shared-formula or array records come between.
            if (IsCellRecord(r.type)) pendingString = false;
            switch (r.type) {
                case rec::kNumber:
                    // 6 bytes of row, column and XF, then the 8 bytes of the double.
                    if (!need(14) || !b.Number(row, col, xf, GetDouble(p + 6), error)) return false;
                    break;
                case rec::kRk:
                    if (!need(10) || !b.Number(row, col, xf, RkValue(Get32(p + 6)), error)) return false;
                    break;
                case rec::kMulRk: {
                    if (!need(6)) return false;
                    // The layout is row, first column, 6 bytes per cell (XF and packed number),
                    // last column. Three cells from column 2 make a record of 6 + 18 = 24 bytes
                    // whose last column must be 2 + 3 - 1 = 4. A record that disagrees with itself
                    // is refused before any of its cells is stored.
                    const std::size_t count = (n - 6) / 6;
                    if (count == 0 || n != 6 + 6 * count || Get16(p + n - 2) != col + count - 1) {
                        error = "A MULRK record is malformed";
                        return false;
                    }
                    for (std::size_t i = 0; i < count; ++i, ++col) {
                        // need has checked the first column only; the others are checked as the
                        // loop reaches them.
                        if (!b.Check(row, col, error) ||
                            !b.Number(row, col, Get16(p + 4 + 6 * i), RkValue(Get32(p + 6 + 6 * i)), error)) {
                            return false;
                        }
                    }
                    break;
                }
                case rec::kLabelSst: {
                    if (!need(10)) return false;
                    const std::uint32_t index = Get32(p + 6);
                    // The index comes from the file and is used directly on the table, so it has
                    // to be tested first.
                    if (index >= g.sst.size()) {
                        error = "A cell refers to a shared string that does not exist";
                        return false;
                    }
                    if (!b.SetShared(row, col, g.sst[index], error)) return false;
                    break;
                }
                case rec::kLabel:
                case rec::kRString: {
                    if (!need(9)) return false;
                    // Leaves out row, column and XF so that the reader begins at the string's
                    // length. The constructor moves next past any CONTINUE records that hold the
                    // rest of the text.
                    Record tail{r.type, r.offset + 6, r.size - 6};
                    ContinuedData d(s, tail, next);
                    std::string text;
                    if (!d.UnicodeString(text)) {
                        error = "A text cell is truncated";
                        return false;
                    }
                    if (!b.Set(row, col, DbValue::Text(std::move(text)), error)) return false;
                    break;
                }
                case rec::kBoolErr:
                    if (!need(8)) return false;
                    // Error values (#N/A, #DIV/0! ...) have no value: null.
                    if (!b.Set(row, col, p[7] ? DbValue::Null() : DbValue::Bool(p[6] != 0), error)) return false;
                    break;
                case rec::kFormula: {
                    if (!need(20)) return false;
                    // A formula keeps its result in the same 8 bytes as a double. 0xFFFF in the
                    // last two marks a result that is not a number, and byte 6 then tells which
                    // kind it is.
                    if (Get16(p + 12) != 0xFFFF) {
                        if (!b.Number(row, col, xf, GetDouble(p + 6), error)) return false;
                        break;
                    }
                    DbValue result;
                    switch (p[6]) {
                        case 0:  // text in the STRING record that follows
                            // The cell is stored with an empty text at once, so it exists even if
                            // no STRING record comes.
                            result = DbValue::Text("");
                            pendingString = true;
                            pendingRow = row;
                            pendingCol = col;
                            break;
                        case 1: result = DbValue::Bool(p[8] != 0); break;
                        // An empty text result has no STRING record after it, so there is nothing
                        // to wait for.
                        case 3: result = DbValue::Text(""); break;
                        default: result = DbValue::Null(); break;
                    }
                    if (!b.Set(row, col, std::move(result), error)) return false;
                    break;
                }
                case rec::kString: {
                    // The text is read even when no formula waits for it, because next has to move
                    // past its CONTINUE records either way.
                    ContinuedData d(s, r, next);
                    std::string text;
                    if (!d.UnicodeString(text)) {
                        error = "A formula's text result is truncated";
                        return false;
                    }
                    // The cell was created with the formula, so only the length of the text is
                    // charged here.
                    if (pendingString && !b.Set(pendingRow, pendingCol, DbValue::Text(std::move(text)), error)) {
                        return false;
                    }
                    pendingString = false;
                    break;
                }
                case rec::kDimensions:
                    // The first row past the used ones; the rest is not needed.
                    if (n >= 8 && !b.ExpectRows(Get32(p + 4), error)) return false;
                    break;
                default:
                    break;  // BLANK, MULBLANK and the rest carry no values
            }
        }
        pos = next;
    }
}

}  // namespace

// Reads the globals, works out the format of each XF, then reads the worksheets in the order of
// the sheet list. After a failure out may still hold the sheets read before it, so callers must go
// by the return value.
bool ParseWorkbookStream(const std::vector<std::uint8_t>& stream, XlsWorkbook& out, std::string& error,
                         const ReadOptions& options) {
    out = XlsWorkbook();
    std::size_t bytesLeft = options.maxWorkbookBytes;
    Globals g;
    if (!ReadGlobals(stream, g, error)) return false;
    g.xfKinds.reserve(g.xfFormat.size());
    for (int id : g.xfFormat) {
        auto it = g.formats.find(id);
        // A FORMAT record in the file takes precedence over the built-in table, which fills in for
        // ids the file does not describe.
        XlsNumberFormat f = it != g.formats.end() ? ClassifyNumberFormat(it->second) : BuiltInNumberFormat(id);
        // The built-in date formats stay dates whatever text a file gives them.
        if (BuiltInNumberFormat(id).kind == XlsNumberFormat::kDate) f = BuiltInNumberFormat(id);
        g.xfKinds.push_back(f);
    }
    std::vector<std::size_t> seen;
    for (const BoundSheet& bs : g.sheets) {
        if (bs.type != 0) continue;  // charts, macro sheets and modules hold no table
        // The same offset under two names would put one set of records through the reader twice,
        // so it is refused rather than read again.
        if (std::find(seen.begin(), seen.end(), bs.offset) != seen.end()) {
            error = "Two sheets of the workbook share their data";
            return false;
        }
        seen.push_back(bs.offset);
        std::uint16_t docType = 0;
        std::size_t pos = 0;
        if (!ReadBof(stream, bs.offset, docType, pos, error)) {
            // Replaces the message from ReadBof, which speaks of the workbook as a whole, with one
            // that names the sheet. An offset past the end of the stream ends up here too.
            error = "The sheet '" + bs.name + "' cannot be found in the workbook stream";
            return false;
        }
        // The BOF has its own say on the content: if it is not a worksheet, the sheet is left out
        // without an error, even though the sheet list called it one.
        if (docType != rec::kBofWorksheet) continue;
        XlsSheet sheet;
        sheet.name = bs.name;
        sheet.hidden = bs.hidden;
        if (!ReadCells(stream, pos, g, options, bytesLeft, sheet, error)) {
            // The inner messages do not know the sheet, so its name is added here.
            error += " ('" + bs.name + "')";
            return false;
        }
        out.sheets.push_back(std::move(sheet));
    }
    return true;
}

bool ReadXlsBytes(std::vector<std::uint8_t> bytes, XlsWorkbook& out, std::string& error, const ReadOptions& options) {
    out = XlsWorkbook();
    std::vector<std::uint8_t> stream;
    {
        // The container (and the file's bytes in it) goes before the cells are built.
        CompoundFileReader cfb;
        if (!cfb.Open(std::move(bytes), error)) return false;
        if (!cfb.HasStream("Workbook")) {
            // Files of older Excel versions keep their workbook in a stream named Book, which
            // allows a more helpful message than a missing stream.
            error = cfb.HasStream("Book") ? "The workbook is in a format older than Excel 8.0"
                                          : "The file holds no workbook stream";
            return false;
        }
        if (!cfb.ReadStream("Workbook", stream, error)) return false;
    }
    return ParseWorkbookStream(stream, out, error, options);
}

bool ReadXlsFile(const std::string& path, XlsWorkbook& out, std::string& error, const ReadOptions& options) {
    out = XlsWorkbook();
    std::vector<std::uint8_t> bytes;
    if (const orvia::Status s = orvia::ReadFileBytes(path, bytes); !s) {
        error = s.Text();
        return false;
    }
    return ReadXlsBytes(std::move(bytes), out, error, options);  // the only copy of the file
}

}  // namespace korvel::xls
