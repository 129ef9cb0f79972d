/*
 * Turns the bytes of a dBASE table and its optional memo file into a DbTable. ReadDbfTable loads
 * both files and hands them to ParseDbf, which wraps ParseDbfTable to catch exhausted memory. The
 * header, field layout and record count are checked before the first record is sliced, so the
 * record loop relies on them without checking again. A fault in that structure refuses the table,
 * while an unreadable single value only becomes Null, or an empty text for a memo.
 */
#include "dbaccess/readers/dbf_reader.h"

#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <new>
#include <vector>

#include "dbaccess/xls/xls_workbook.h"
#include "platform/archive.h"
#include "platform/cp1250.h"
#include "platform/format.h"
#include "platform/text.h"

namespace korvel {
namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kDescriptorSize = 32;
constexpr char kDescriptorEnd = 0x0D;
constexpr char kDeletedMark = '*';
constexpr std::size_t kDbtBlockSize = 512;

// ReadFields lets a field through only when length is at least 1 and offset + length stays within
// the record.
struct DbfField {
    std::string name;
    char type = 'C';
    std::size_t length = 0;
    int decimals = 0;
    std::size_t offset = 0;  // from the start of the record, past the deleted flag
};

// Little-endian and unchecked: the caller must know that at + 1 lies inside b. The casts keep a
// byte above 0x7F from being sign-extended where char is signed.
std::uint32_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8);
}
std::uint32_t U32(std::string_view b, std::size_t at) {
    return U16(b, at) | (U16(b, at + 2) << 16);
}

// Fields are padded with blanks; some writers pad with NULs.
constexpr std::string_view kPadding(" \0", 2);

// Reads a regular file whole; a FIFO or device is refused, not waited on.
orvia::Status ReadFile(const std::string& path, std::string& bytes) {
    std::vector<std::uint8_t> data;
    if (orvia::Status s = orvia::ReadFileBytes(path, data); !s) return s;
    bytes.assign(data.begin(), data.end());
    return orvia::Status::Ok();
}

// Days from 1970-01-01 of a proleptic Gregorian date.
long DaysFromCivil(int y, int m, int d) {
    // January and February count as months of the previous year, which puts the leap day at the
    // end of the counted year. Eras are blocks of 400 years, or 146097 days. For 1899-12-30 the
    // era is 4, yoe 299, doy 304 and doe 109511, which gives -25569.
    y -= m <= 2 ? 1 : 0;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<long>(era) * 146097 + doe - 719468;
}

// from_chars takes no leading plus, hence the strip. Comparing end rejects trailing characters, so
// "12.5" fails as a whole instead of reading as 12; an empty or overflowing number fails through
// ec.
bool ParseInt(std::string_view s, long& value) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

DbValue DateValue(std::string_view raw) {
    const std::string_view s = orvia::Trim(raw, kPadding);
    long y = 0, m = 0, d = 0;
    if (s.size() != 8 || !ParseInt(s.substr(0, 4), y) || !ParseInt(s.substr(4, 2), m) ||
        !ParseInt(s.substr(6, 2), d))
        return DbValue::Null();
    static constexpr int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month is tested before it indexes kMonthDays. The table allows 29 days in February, so
    // common years need the extra test: 19000229 gives Null, 20000229 a date.
    if (m < 1 || m > 12 || d < 1 || d > kMonthDays[m - 1] || (m == 2 && d == 29 && !leap))
        return DbValue::Null();
    // Day 0 is 1899-12-30, so 19000101 becomes 2 and earlier dates come out negative.
    const long days = DaysFromCivil(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)) -
                      DaysFromCivil(1899, 12, 30);
    return DbValue::Date(static_cast<double>(days));
}

DbValue LogicalValue(std::string_view raw) {
    const std::string_view s = orvia::Trim(raw, kPadding);
    if (s.empty()) return DbValue::Null();
    switch (s.front()) {
        case 'T': case 't': case 'Y': case 'y': return DbValue::Bool(true);
        case 'F': case 'f': case 'N': case 'n': return DbValue::Bool(false);
        default: return DbValue::Null();  // '?' = not initialised
    }
}

// Integer columns only when every value of the field fits a 32-bit integer.
bool IsLongField(const DbfField& f) {
    // Nine digits reach at most 999999999, below the 32-bit limit of 2147483647; ten digits could
    // pass it. ColumnOf and NumberValue both ask here, so the column type and its values agree.
    return (f.type == 'N' || f.type == 'F') && f.decimals == 0 && f.length <= 9;
}

DbValue NumberValue(const DbfField& f, std::string_view raw) {
    const std::string_view s = orvia::Trim(raw, kPadding);
    if (s.empty()) return DbValue::Null();
    if (IsLongField(f)) {
        long n = 0;
        return ParseInt(s, n) ? DbValue::Int(n, kVtI4) : DbValue::Null();
    }
    // A field too narrow for its value holds asterisks: no number.
    double x = 0;
    return orvia::ParseDouble(s, x) ? DbValue::Real(x) : DbValue::Null();
}

// dBASE III memo: text from the block until the first end-of-text mark.
// dBASE IV (.dbt with a block header) stores the length in front instead.
DbValue MemoValue(std::string_view raw, std::string_view memo, std::size_t blockSize) {
    long block = 0;
    const std::string_view s = orvia::Trim(raw, kPadding);
    if (s.empty() || memo.empty() || !ParseInt(s, block) || block <= 0) return DbValue::Text("");
    // Blocks are counted from the start of the file: block 3 of 512 bytes starts at byte 1536. The
    // division below detects a product that wrapped around.
    const std::size_t start = static_cast<std::size_t>(block) * blockSize;
    if (start / blockSize != static_cast<std::size_t>(block) || start >= memo.size())
        return DbValue::Text("");
    std::string_view text = memo.substr(start);
    if (text.size() >= 8 && U32(text, 0) == 0x0008FFFFu) {
        const std::size_t len = U32(text, 4);
        // The stored length includes the 8 header bytes, so 25 means 17 bytes of text. A length
        // below 8 gives an empty text, and substr cuts one that runs past the end of the memo
        // file.
        text = text.substr(8, len >= 8 ? len - 8 : 0);
    } else {
        const std::size_t end = text.find('\x1A');
        if (end != std::string_view::npos) text = text.substr(0, end);
    }
    return DbValue::Text(orvia::Cp1250ToUtf8(orvia::TrimRight(text, kPadding)));
}

DbColumn ColumnOf(const DbfField& f) {
    DbColumn c;
    c.storedName = f.name;
    switch (f.type) {
        case 'N': case 'F':
            c.type = IsLongField(f) ? kDbLong : kDbDouble;
            c.size = IsLongField(f) ? 4 : 8;
            break;
        case 'D': c.type = kDbDate; c.size = 8; break;
        case 'L': c.type = kDbBoolean; c.size = 1; break;
        case 'M': c.type = kDbMemo; c.size = 0; break;
        default: c.type = kDbText; c.size = static_cast<int>(f.length); break;
    }
    return c;
}

orvia::Status ReadFields(std::string_view dbf, std::size_t headerLength, std::size_t recordLength,
                         std::vector<DbfField>& fields) {
    std::size_t offset = 1;  // the deleted flag comes first
    // The caller has checked that headerLength does not exceed the file, which keeps dbf[at] in
    // range. The list ends at the end mark or at the end of the header.
    for (std::size_t at = kHeaderSize; at < headerLength && dbf[at] != kDescriptorEnd;
         at += kDescriptorSize) {
        // substr would silently shorten a descriptor at the end of the data, and the fixed
        // positions read below would then lie outside it.
        if (at + kDescriptorSize > headerLength) {
            return orvia::Status::Error("field descriptors run past the header");
        }
        const std::string_view d = dbf.substr(at, kDescriptorSize);
        DbfField f;
        std::string_view name = d.substr(0, 11);
        name = name.substr(0, name.find('\0'));
        f.name = orvia::Cp1250ToUtf8(orvia::Trim(name, kPadding));
        // Upper case here lets the switches on the type test capitals only.
        f.type = static_cast<char>(d[11] >= 'a' && d[11] <= 'z' ? d[11] - 'a' + 'A' : d[11]);
        f.length = static_cast<std::uint8_t>(d[16]);
        f.decimals = static_cast<std::uint8_t>(d[17]);
        f.offset = offset;
        // A field of width 0 holds nothing; a header of thousands of them
        // would turn each short record into thousands of values.
        if (f.length == 0) {
            return orvia::Status::Error(orvia::Format("field %zu has width 0", fields.size() + 1));
        }
        offset += f.length;
        // Checked after each field, so the slices taken from a record are always complete. Fields
        // of 10 and 5 bytes need a record of at least 16, counting the deleted flag; a longer
        // record is accepted.
        if (offset > recordLength) {
            return orvia::Status::Error("fields are longer than the record");
        }
        fields.push_back(std::move(f));
    }
    if (fields.empty()) {
        return orvia::Status::Error("the table has no fields");
    }
    return orvia::Status::Ok();
}

}  // namespace

std::string DbfTableName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // Only the last extension goes, so "a/b.c.dbf" gives "b.c". A name that starts with its only
    // dot, such as ".dbf", is kept whole.
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

namespace {

orvia::Status ParseDbfTable(std::string_view dbf, std::string_view memo, DbTable& out) {
    out = DbTable{};
    if (dbf.size() < kHeaderSize + 1) {
        return orvia::Status::Error("the file is too short for a dBASE header");
    }
    const unsigned version = static_cast<std::uint8_t>(dbf[0]);
    // 0x03 plain, 0x83 with a memo file; dBASE IV (0x8B) keeps the same layout.
    if ((version & 0x07) != 0x03) {
        return orvia::Status::Error(orvia::Format("unknown dBASE version 0x%02X", version));
    }
    const std::size_t recordCount = U32(dbf, 4);
    const std::size_t headerLength = U16(dbf, 8);
    const std::size_t recordLength = U16(dbf, 10);
    // Later arithmetic rests on these limits: the header must fit in the file or the subtraction
    // below would wrap, and a record length of 0 would divide by zero.
    if (headerLength < kHeaderSize + 1 || headerLength > dbf.size() || recordLength < 1) {
        return orvia::Status::Error("the header length or record length is out of range");
    }
    std::vector<DbfField> fields;
    if (orvia::Status s = ReadFields(dbf, headerLength, recordLength, fields); !s) return s;
    // Compare by division: the product could exceed the file size's range.
    if (recordCount > (dbf.size() - headerLength) / recordLength) {
        // With 100 bytes after the header and records of 30 there is room for 3; bytes left over
        // are ignored.
        return orvia::Status::Error(orvia::Format("the file is truncated: %zu records announced, room for %zu",
                                                  recordCount, (dbf.size() - headerLength) / recordLength));
    }
    // The same bound as a workbook sheet: a table larger than this is not
    // one the suite could show or use.
    if (recordCount > 0 && fields.size() > xls::kMaxSheetCells / recordCount) {
        return orvia::Status::Error(orvia::Format("the table has more than %zu cells", xls::kMaxSheetCells));
    }
    std::size_t blockSize = kDbtBlockSize;
    // A stored block size of 0 keeps the default, since MemoValue divides by it. The size test
    // covers the two bytes read at offset 20.
    if (version == 0x8B && memo.size() >= 22 && U16(memo, 20) != 0) blockSize = U16(memo, 20);

    DbTable table;
    for (const DbfField& f : fields) table.columns.push_back(ColumnOf(f));
    for (std::size_t r = 0; r < recordCount; ++r) {
        const std::string_view rec = dbf.substr(headerLength + r * recordLength, recordLength);
        // Deleted records count towards the limits above but produce no row, so a row's position
        // can be lower than its record number.
        if (rec[0] == kDeletedMark) continue;
        std::vector<DbValue> row;
        row.reserve(fields.size());
        for (const DbfField& f : fields) {
            const std::string_view raw = rec.substr(f.offset, f.length);
            switch (f.type) {
                case 'N': case 'F': row.push_back(NumberValue(f, raw)); break;
                case 'D': row.push_back(DateValue(raw)); break;
                case 'L': row.push_back(LogicalValue(raw)); break;
                case 'M': row.push_back(MemoValue(raw, memo, blockSize)); break;
                // Only the end is trimmed, because leading blanks in a text belong to the value.
                default: row.push_back(DbValue::Text(orvia::Cp1250ToUtf8(orvia::TrimRight(raw, kPadding)))); break;
            }
        }
        table.rows.push_back(std::move(row));
    }
    // The result is handed over only once complete; each earlier return leaves out empty.
    out = std::move(table);
    return orvia::Status::Ok();
}

}  // namespace

orvia::Status ParseDbf(std::string_view dbf, std::string_view memo, DbTable& out) {
    // Bounded above, but a table just under the bounds may still not fit.
    try {
        return ParseDbfTable(dbf, memo, out);
    } catch (const std::bad_alloc&) {
        // The partly built table was a local of ParseDbfTable and is already released here, which
        // leaves room to build the message.
        out = DbTable{};
        return orvia::Status::Error("the table does not fit in memory");
    }
}

orvia::Status ReadDbfTable(const std::string& path, DbTable& out) {
    out = DbTable{};
    std::string dbf;
    if (orvia::Status s = ReadFile(path, dbf); !s) return s;
    // The memo file sits beside the table with the extension .dbt (any case).
    std::string memo;
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("/\\");
    // A dot before the last slash belongs to a folder: "/data.old/table" has no extension, so no
    // memo file is looked for.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        const std::string stem = path.substr(0, dot);
        for (const char* ext : {".dbt", ".DBT", ".Dbt"}) {
            const std::string memoPath = stem + ext;
            // The first name that exists is used. With none of them memo stays empty and memo
            // fields read as empty texts, but a memo file that exists and cannot be read fails the
            // whole table.
            if (access(memoPath.c_str(), F_OK) != 0) continue;
            if (orvia::Status s = ReadFile(memoPath, memo); !s) return s;
            break;
        }
    }
    if (orvia::Status s = ParseDbf(dbf, memo, out); !s) return orvia::Status::Error(path + ": " + s.Text());
    return orvia::Status::Ok();
}

}  // namespace korvel
