/*
 * Turns a grid of cells into a typed table and a table back into a grid. Reading takes three
 * passes: one finds the extent, one gathers which kinds of value each column holds, and the last
 * converts the cells to the column types chosen from that. The conversion relies on the earlier
 * choice, because a column gets a non-text type only if its cells all fit it. Writing puts the
 * column names in row 0, so data rows and their formats both sit one row further down than in the
 * table.
 */
#include "dbaccess/xls/sheet_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "dbaccess/xls/utf16.h"
#include "platform/format.h"

namespace korvel::xls {

namespace {

// The longest text a Text column takes, and the size such a column reports; a longer text makes
// the column Memo.
constexpr std::size_t kTextLimit = 255;

// Shortest "%.*g" form (15 to 17 digits) that reads back as the same
// double. std::to_chars writes exactly what "%.*g" writes in the C locale,
// without printf's parsing of the format and the locale lookups: a workbook
// of numbers calls this for every cell.
std::string ExactNumber(double v) {
    char buffer[64];
    // 0.1 is done at 15 digits as "0.1", while 0.1 + 0.2 needs all 17: "0.30000000000000004". The
    // last round is accepted without comparing, which also ends the loop for NaN, as that never
    // equals itself.
    for (int precision = 15; precision <= 17; ++precision) {
        const std::to_chars_result out =
            std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, precision);
        double back = 0;
        const std::from_chars_result in = std::from_chars(buffer, out.ptr, back);
        if (precision == 17 || (in.ec == std::errc() && in.ptr == out.ptr && back == v)) {
            return std::string(buffer, out.ptr);
        }
    }
    return {};
}

// Civil date and time of a serial day number (days since 1899-12-30),
// rounded to the second.
std::string DateText(double serial) {
    // Infinite, NaN and very distant serials are shown as numbers, which also keeps the
    // multiplication by 86400 well inside a long long.
    if (!std::isfinite(serial) || std::fabs(serial) > 3e6) return ExactNumber(serial);
    const long long total = std::llround(serial * 86400.0);
    long long days = total / 86400;
    long long seconds = total % 86400;
    // Division truncates toward zero, so a serial before day 0 leaves a negative remainder. For
    // -0.25 the total is -21600 seconds, which becomes day -1 and 64800 seconds, 18:00:00.
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    // Days since 1970-01-01 (serial 25569) to a proleptic Gregorian date.
    const long long z = days - 25569 + 719468;
    // Eras are blocks of 400 years, or 146097 days, and the shift for negative z makes the
    // division round down. Years are counted from March, so the leap day comes last. Serial 45292
    // gives z = 739191, era 5 and doe 8706, then yoe 23 and doy 306, and finally 2024-01-01.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    // Month 0 is March, so 10 and 11 are January and February and belong to the next calendar
    // year.
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2) ++y;
    std::string text = orvia::Format("%04lld-%02lld-%02lld", y, m, d);
    if (seconds > 0) {
        text += orvia::Format(" %02lld:%02lld:%02lld", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    }
    return text;
}

enum class Kind { kBool, kDate, kNumber, kCurrency, kText };

// The cell's own type decides first; the number format only separates currency from plain numbers.
Kind KindOf(const DbValue& v, XlsNumberFormat fmt) {
    switch (v.type) {
        case kVtBool: return Kind::kBool;
        case kVtDate: return Kind::kDate;
        case kVtCy: return Kind::kCurrency;
        case kVtBstr: return Kind::kText;
        default:
            return fmt.kind == XlsNumberFormat::kCurrency ? Kind::kCurrency : Kind::kNumber;
    }
}

bool IsWholeTenThousandths(double v) {
    // The limit keeps v * 10000 below 9.2e18, the range of a 64-bit integer. 12.3456 survives the
    // round trip through 123456, but 0.00001 rounds to 0 and fails.
    if (!std::isfinite(v) || std::fabs(v) > 9e14) return false;
    return static_cast<double>(std::llround(v * 10000.0)) / 10000.0 == v;
}

}  // namespace

// Also used for the header row, so a numeric or date heading becomes a column name. Types not
// listed give an empty text.
std::string CellText(const DbValue& v) {
    switch (v.type) {
        case kVtBstr: return v.s;
        case kVtBool: return v.i ? "Ano" : "Ne";
        case kVtDate: return DateText(v.d);
        case kVtCy: return ExactNumber(v.AsDouble());
        case kVtR4: case kVtR8: return ExactNumber(v.d);
        case kVtI2: case kVtI4: case kVtUi1: return orvia::Format("%lld", static_cast<long long>(v.i));
        default: return "";
    }
}

int StoredNameDecimals(const std::string& name, char separator) {
    // The last separator counts, and there must be something on both sides of it: "Cena;2" gives
    // 2, while ";2" and "Cena;" give -2.
    const std::size_t at = name.rfind(separator);
    if (at == std::string::npos || at == 0 || at + 1 == name.size()) return -2;
    const long n = std::strtol(name.c_str() + at + 1, nullptr, 10);
    return n >= 0 ? static_cast<int>(n) : -2;
}

DbTable SheetToTable(const XlsSheet& sheet) {
    DbTable table;
    // Extent: the last row and column that hold a value.
    std::size_t rows = 0, cols = 0;
    // The header row counts toward the extent too, so a column with only a heading is kept.
    for (std::size_t r = 0; r < sheet.cells.size(); ++r) {
        for (std::size_t c = 0; c < sheet.cells[r].size(); ++c) {
            if (sheet.cells[r][c].IsNullOrEmpty()) continue;
            rows = r + 1;
            cols = std::max(cols, c + 1);
        }
    }
    if (rows == 0) return table;

    // What each column holds, found in one pass over the rows (each row's
    // cells lie together; a pass per column would walk the whole sheet
    // once per column).
    struct Seen {
        bool any = false, mixed = false, currencyExact = true;
        Kind kind = Kind::kText;
        std::size_t longest = 0;
    };
    std::vector<Seen> seen(cols);
    for (std::size_t r = 1; r < rows; ++r) {
        // Rows may be shorter than the sheet is wide, and the missing cells count as blank.
        const std::size_t width = std::min(cols, sheet.cells[r].size());
        for (std::size_t c = 0; c < width; ++c) {
            const DbValue* v = &sheet.cells[r][c];
            if (v->IsNullOrEmpty()) continue;
            Seen& col = seen[c];
            Kind k = KindOf(*v, sheet.FormatAt(r, c));
            if (k == Kind::kCurrency && !IsWholeTenThousandths(v->AsDouble())) col.currencyExact = false;
            // Only texts can pass 255 characters (a number, date or
            // boolean shown as text takes at most 24).
            if (v->type == kVtBstr) col.longest = std::max(col.longest, Utf16Length(v->s));
            if (!col.any) {
                col.kind = k;
                col.any = true;
            } else if (k != col.kind) {
                // Currency next to plain numbers is no mix: the column becomes Number, whichever
                // came first. Any other pair of kinds marks it mixed for good.
                const bool numbers = (k == Kind::kNumber || k == Kind::kCurrency) &&
                                     (col.kind == Kind::kNumber || col.kind == Kind::kCurrency);
                if (numbers) col.kind = Kind::kNumber;
                else col.mixed = true;
            }
        }
    }
    for (std::size_t c = 0; c < cols; ++c) {
        DbColumn col;
        const DbValue* head = sheet.Find(0, c);
        col.storedName = head ? CellText(*head) : "";
        if (col.storedName.empty()) col.storedName = "F" + std::to_string(c + 1);
        const Seen& s = seen[c];
        Kind kind = s.kind;
        // The longest text still counts in a mixed column, so one long text among numbers gives
        // Memo.
        if (!s.any || s.mixed) kind = Kind::kText;
        // One amount finer than a ten-thousandth makes the whole column Double, since Currency
        // would round it.
        if (kind == Kind::kCurrency && !s.currencyExact) kind = Kind::kNumber;
        switch (kind) {
            case Kind::kBool: col.type = kDbBoolean; col.size = 1; break;
            case Kind::kDate: col.type = kDbDate; col.size = 8; break;
            case Kind::kCurrency: col.type = kDbCurrency; col.size = 8; break;
            case Kind::kNumber: col.type = kDbDouble; col.size = 8; break;
            case Kind::kText:
                col.type = s.longest > kTextLimit ? kDbMemo : kDbText;
                col.size = s.longest > kTextLimit ? 0 : static_cast<int>(kTextLimit);
                break;
        }
        table.columns.push_back(std::move(col));
    }

    table.rows.reserve(rows - 1);
    for (std::size_t r = 1; r < rows; ++r) {
        // Cells that are missing or blank stay null, and each row gets the full number of columns.
        std::vector<DbValue> row(cols, DbValue::Null());
        for (std::size_t c = 0; c < cols; ++c) {
            const DbValue* v = sheet.Find(r, c);
            if (!v || v->IsNullOrEmpty()) continue;
            switch (table.columns[c].type) {
                case kDbBoolean: row[c] = DbValue::Bool(v->i != 0); break;
                case kDbDate: row[c] = DbValue::Date(v->d); break;
                // Currency is passed as whole ten-thousandths: 12.5 becomes 125000. The exactness
                // check above means nothing is lost by rounding.
                case kDbCurrency: row[c] = DbValue::Currency(std::llround(v->AsDouble() * 10000.0)); break;
                case kDbDouble: row[c] = DbValue::Real(v->AsDouble()); break;
                default: row[c] = DbValue::Text(CellText(*v)); break;
            }
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

XlsSheet TableToSheet(const DbTable& table, const std::string& sheetName) {
    XlsSheet sheet;
    sheet.name = sheetName;
    if (table.columns.empty()) return sheet;
    sheet.cells.reserve(table.rows.size() + 1);
    std::vector<DbValue> header;
    for (const DbColumn& c : table.columns) header.push_back(DbValue::Text(c.storedName));
    sheet.cells.push_back(std::move(header));

    std::vector<XlsNumberFormat> columnFormat(table.columns.size());
    bool anyFormat = false;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        const DbColumn& col = table.columns[c];
        const int decimals = StoredNameDecimals(col.storedName);
        const bool numeric = col.type == kDbByte || col.type == kDbInteger || col.type == kDbLong ||
                             col.type == kDbSingle || col.type == kDbDouble || col.type == kDbCurrency;
        if (col.type == kDbCurrency) {
            // Currency falls back to 2 decimals when the name carries none; other numeric columns
            // then stay in the general format.
            columnFormat[c] = {XlsNumberFormat::kCurrency, decimals >= 0 ? decimals : 2};
        } else if (col.type == kDbDate) {
            columnFormat[c] = {XlsNumberFormat::kDate, -1};
        } else if (numeric && decimals >= 0) {
            columnFormat[c] = {XlsNumberFormat::kNumber, decimals};
        }
        anyFormat = anyFormat || columnFormat[c].kind != XlsNumberFormat::kGeneral;
    }
    // The formats grid is left empty when no column needs one. Otherwise it has a row for the
    // header too, so its row numbers match those of the cells.
    if (anyFormat) sheet.formats.resize(table.rows.size() + 1);

    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& src = table.rows[r];
        std::vector<DbValue> row;
        row.reserve(src.size());
        for (std::size_t c = 0; c < src.size(); ++c) {
            const DbValue& v = src[c];
            row.push_back(v.type == kVtBstr && v.s.empty() ? DbValue::Null() : v);
            if (anyFormat && c < columnFormat.size() && v.IsNumeric() && v.type != kVtBool) {
                auto& f = sheet.formats[r + 1];
                // A format row grows only as far as its last formatted cell.
                if (f.size() <= c) f.resize(c + 1);
                f[c] = columnFormat[c];
            }
        }
        sheet.cells.push_back(std::move(row));
    }
    return sheet;
}

}  // namespace korvel::xls
