// CData: reading and writing cells, values as text, and the locale values.
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "dbaccess/cdata.h"
#include "dbaccess/cdata_recordset.h"
#include "platform/format.h"

using namespace korvel;

namespace {

// --- Locale values ---

struct LocaleOverride {
    bool set = false;
    char decimalPoint = '.';
    int decimalDigits = 2;
    int moneyDigits = 2;
};
LocaleOverride g_locale;

// POSIX gives one count of fractional digits, the monetary one; CHAR_MAX
// means the locale leaves it unset (the "C" locale), and then 2 is used.
int LocaleFracDigits() {
    const lconv* lc = std::localeconv();
    if (!lc || lc->frac_digits == CHAR_MAX || lc->frac_digits < 0) return 2;
    return lc->frac_digits;
}

// --- Dates: days since 1899-12-30, the fraction being the time of day ---

constexpr long long kUnixEpochDay = 25569;  // 1970-01-01

void CivilFromDays(long long z, int& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(yy + (m <= 2));
}

long long DaysFromCivil(int y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Whether the process's dates are the "C" locale's ("C", "C.UTF-8", "POSIX"),
// whose own "%x" would give a two-digit year.
bool PlainTimeLocale() {
    const char* timeLocale = std::setlocale(LC_TIME, nullptr);
    const std::string name = timeLocale ? timeLocale : "C";
    return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

// The date part in the process's date format; ISO 8601 under the "C" locale.
std::string DateText(double oleDate) {
    int y;
    unsigned m, d;
    CivilFromDays(static_cast<long long>(std::trunc(oleDate)) - kUnixEpochDay, y, m, d);
    if (PlainTimeLocale()) return orvia::Format("%04d-%02u-%02u", y, m, d);
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = static_cast<int>(m) - 1;
    tm.tm_mday = static_cast<int>(d);
    char buffer[64];
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%x", &tm);
    return std::string(buffer, n);
}

bool ValidDate(int y, int m, int d) {
    if (m < 1 || m > 12 || d < 1 || d > 31 || y < 100 || y > 9999) return false;
    int cy;
    unsigned cm, cd;
    CivilFromDays(DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)), cy, cm, cd);
    return static_cast<int>(cm) == m && static_cast<int>(cd) == d;
}

// A date in the process's "%x" form; `used` the characters it took.
bool LocaleDate(const char* text, std::tm& tm, int& used) {
    const char* end = ::strptime(text, "%x", &tm);
    if (!end) return false;
    used = static_cast<int>(end - text);
    return true;
}

// "2024-03-15", "15.3.2024" (the Czech form), the process's date form with an optional " hh:mm[:ss]",
// or a day number.
bool ParseDate(const std::string& text, double& days) {
    int a = 0, b = 0, c = 0, hh = 0, mm = 0, ss = 0, used = 0;
    int y = 0, m = 0, d = 0;
    const char* s = text.c_str();
    if (std::sscanf(s, " %d-%d-%d%n", &a, &b, &c, &used) == 3) {
        y = a, m = b, d = c;
    } else if (std::sscanf(s, " %d.%d.%d%n", &a, &b, &c, &used) == 3) {
        d = a, m = b, y = c;
    } else if (std::tm tm{}; !PlainTimeLocale() && LocaleDate(s, tm, used)) {
        // The process's own date form, as DateText writes it.
        y = tm.tm_year + 1900, m = tm.tm_mon + 1, d = tm.tm_mday;
    } else {
        return orvia::ParseDouble(text, days);
    }
    if (!ValidDate(y, m, d)) return false;
    std::string rest = text.substr(static_cast<std::size_t>(used));
    double fraction = 0;
    if (rest.find_first_not_of(" \t") != std::string::npos) {
        int tail = 0;
        const int got = std::sscanf(rest.c_str(), " %d:%d%n:%d%n", &hh, &mm, &tail, &ss, &tail);
        if (got < 2 || hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59 ||
            rest.find_first_not_of(" \t", static_cast<std::size_t>(tail)) != std::string::npos)
            return false;
        fraction = (hh * 3600 + mm * 60 + ss) / 86400.0;
    }
    days = static_cast<double>(DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) + kUnixEpochDay) +
           fraction;
    return true;
}

// --- Numbers ---

// A number as a value of an integer, currency or real field type; false when
// it does not fit (the engine's overflow).
bool NumberToValue(double x, int dbType, DbValue& out) {
    if (!std::isfinite(x)) return false;
    auto integer = [&](double lo, double hi, std::uint16_t vt) {
        const double r = std::nearbyint(x);  // to nearest, ties to even, as the engine rounds
        if (r < lo || r > hi) return false;
        out = DbValue::Int(static_cast<std::int64_t>(r), vt);
        return true;
    };
    switch (dbType) {
        case kDbBoolean: out = DbValue::Bool(x != 0); return true;
        case kDbByte: return integer(0, 255, kVtUi1);
        case kDbInteger: return integer(-32768, 32767, kVtI2);
        case kDbLong: return integer(INT_MIN, INT_MAX, kVtI4);
        case kDbCurrency: {
            const double units = std::nearbyint(x * 10000.0);
            if (std::fabs(units) >= 9.2e18) return false;
            out = DbValue::Currency(static_cast<std::int64_t>(units));
            return true;
        }
        case kDbSingle:
            if (std::fabs(x) > FLT_MAX) return false;
            out = DbValue::Real(static_cast<float>(x), kVtR4);
            return true;
        case kDbDouble: out = DbValue::Real(x); return true;
        case kDbDate: out = DbValue::Date(x); return true;
        default: return false;
    }
}

DbValue ZeroOf(int dbType) {
    switch (dbType) {
        case kDbBoolean: return DbValue::Bool(false);
        case kDbText: case kDbMemo: return DbValue::Text("");
        default: {
            DbValue v;
            if (NumberToValue(0, dbType, v)) return v;
            return DbValue::Empty();
        }
    }
}

// Text read as a value of the field type, the way the engine reads typed
// text: numbers with a decimal point or comma, dates as above, Booleans by
// their first letter (p, y, t, a: yes in Czech, English and German; 1).
// False, with the type's zero in `out`, when non-empty text does not convert.
bool TextToValue(const std::string& text, int dbType, DbValue& out) {
    out = ZeroOf(dbType);
    switch (dbType) {
        case kDbText: case kDbMemo: out = DbValue::Text(text); return true;
        case kDbBoolean: {
            const char c = text.empty() ? '\0' : text[0];
            out = DbValue::Bool(c != '\0' && std::string_view("pPyYtTaA1").find(c) != std::string_view::npos);
            return true;
        }
        default: break;
    }
    if (out.type == kVtEmpty) return true;  // a type without values
    if (text.empty()) return true;          // empty text stores the type's zero
    if (dbType == kDbDate) {
        double days = 0;
        if (!ParseDate(text, days)) return false;
        out = DbValue::Date(days);
        return true;
    }
    double x = 0;
    if (!orvia::ParseDouble(text, x)) return false;
    DbValue v;
    if (!NumberToValue(x, dbType, v)) return false;
    out = std::move(v);
    return true;
}

// "%.*f" or "%.*e" as the C runtime writes it, with the decimal point of
// the process (a point unless the program switched LC_NUMERIC).
// std::to_chars writes printf's digits, rounding included, without parsing
// a format and looking up the locale for every number: reading a workbook
// as text calls this for every number cell.
std::string FixedText(double v, int precision, bool exponent) {
    char buffer[512];  // 309 digits, a point, 100 decimals and a sign
    const std::to_chars_result out =
        std::to_chars(buffer, buffer + sizeof buffer, v,
                      exponent ? std::chars_format::scientific : std::chars_format::fixed, precision);
    if (!std::isfinite(v) || out.ec != std::errc()) {
        // Infinities and NaN in printf's own words.
        const char* format = exponent ? "%.*e" : "%.*f";
        const int size = std::snprintf(nullptr, 0, format, precision, v);
        std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
        std::snprintf(text.data(), text.size() + 1, format, precision, v);
        return text;
    }
    std::string text(buffer, out.ptr);
    const lconv* lc = std::localeconv();
    if (lc && lc->decimal_point && std::strcmp(lc->decimal_point, ".") != 0) {
        const std::size_t at = text.find('.');
        if (at != std::string::npos) text.replace(at, 1, lc->decimal_point);
    }
    return text;
}

std::size_t CodePoints(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

// --- Locale values ---

char CData::GetDecimalPoint() {
    if (g_locale.set) return g_locale.decimalPoint;
    const lconv* lc = std::localeconv();
    return lc && lc->decimal_point && lc->decimal_point[0] ? lc->decimal_point[0] : '.';
}

int CData::GetDecimalDigits() { return g_locale.set ? g_locale.decimalDigits : LocaleFracDigits(); }

int CData::GetMoneyDecimalDigits() { return g_locale.set ? g_locale.moneyDigits : LocaleFracDigits(); }

void CData::SetLocaleValues(char decimalPoint, int decimalDigits, int moneyDecimalDigits) {
    g_locale = {true, decimalPoint, decimalDigits, moneyDecimalDigits};
}

void CData::ResetLocaleValues() { g_locale = {}; }

// --- Text forms ---

std::string CData::VariantToString(DbValue value, int decimals, int col) {
    auto number = [&](double v, bool currency) {
        int e = decimals;
        if ((decimals == -1 || decimals == -4) && col >= 0 && col < m_nColCount &&
            col < static_cast<int>(m_aColDecimals.size()))
            e = m_aColDecimals[static_cast<std::size_t>(col)];
        if (e == -2 && decimals != -4) e = currency ? m_nMoneyDecimalDigits : m_nDecimalDigits;
        const double limit = m_dExponentLimit;
        const bool exponent = m_bExponent && (v > limit || v < -limit || (v > 0 && v < 1 / limit) ||
                                              (v < 0 && v > -1 / limit));
        return FixedText(v, e < 0 ? 6 : std::min(e, 100), exponent);
    };
    switch (value.type) {
        case kVtI2: return orvia::Format("%hd", static_cast<short>(value.i));
        case kVtI4: return orvia::Format("%d", static_cast<int>(value.i));
        case kVtUi1: return orvia::Format("%hu", static_cast<unsigned short>(value.i));
        case kVtR4: case kVtR8: return number(value.d, false);
        case kVtCy: return number(static_cast<double>(value.i) * 0.0001, true);
        case kVtDate: return DateText(value.d);
        case kVtBstr: return value.s;
        case kVtBool: return value.i ? m_strTrue : m_strFalse;
        default: return "";
    }
}

DbValue CData::StringToVariant(std::string text, int dbType) {
    DbValue value;
    TextToValue(text, dbType, value);  // a text that does not convert gives the zero
    return value;
}

// --- Cells ---

int CData::MoveTo(int row) {
    if (row == -1) {
        if (m_nCurrentRow < 0 || m_nCurrentRow >= m_nRowCount) return FailWith(kErrNoCurrentRow, "No current record.");
        return 1;
    }
    if (row < 0 || row >= m_nRowCount) return FailWith(kErrNoCurrentRow, "No current record.");
    m_nCurrentRow = row;
    return 1;
}

int CData::GetValue(int col, DbValue& value, int row) {
    if (!m_recordset || col < 0 || col >= m_nColCount ||
        col >= static_cast<int>(m_recordset->table.columns.size()))
        return 0;
    return Guarded([&] {
        if (!MoveTo(row)) return 0;
        value = m_recordset->table.rows[static_cast<std::size_t>(m_nCurrentRow)][static_cast<std::size_t>(col)];
        return 1;
    });
}

int CData::GetValue(std::string col, DbValue& value, int row, int nameIsStored) {
    const int index = GetColIndex(col, nameIsStored);
    return index < 0 ? 0 : GetValue(index, value, row);
}

int CData::SetValue(int col, DbValue value, int row) {
    if (!m_recordset || col < 0 || col >= m_nColCount ||
        col >= static_cast<int>(m_recordset->table.columns.size()))
        return 0;
    return Guarded([&] {
        if (!MoveTo(row)) return 0;
        Recordset& rs = *m_recordset;
        if (!rs.updatable) return FailWith(kErrNotUpdatable, "Cannot update. Database or object is read-only.");
        const DbColumn& column = rs.table.columns[static_cast<std::size_t>(col)];
        DbValue stored;
        if (value.IsNullOrEmpty()) {
            stored = DbValue::Null();
        } else if (column.type == kDbText || column.type == kDbMemo) {
            stored = DbValue::Text(value.IsText() ? value.s : VariantToString(value, -3, -1));
            if (column.type == kDbText && column.size > 0 && CodePoints(stored.s) > static_cast<std::size_t>(column.size))
                return FailWith(kErrFieldTooSmall,
                                "The field is too small to accept the amount of data you attempted to add.");
        } else if (value.IsText()) {
            if (!TextToValue(value.s, column.type, stored)) return FailWith(kErrTypeConversion, "Data type conversion error.");
        } else if (value.type == kVtCy && column.type == kDbCurrency) {
            stored = value;
        } else if (!NumberToValue(value.AsDouble(), column.type, stored)) {
            return FailWith(kErrOverflow, "Numeric field overflow.");
        }
        const auto r = static_cast<std::size_t>(m_nCurrentRow);
        DbError error;
        if (!m_database->UpdateCell(rs.sourceTable, rs.rowIds[r], rs.sourceColumns[static_cast<std::size_t>(col)], stored,
                                    error))
            return Fail(error);
        rs.table.rows[r][static_cast<std::size_t>(col)] = std::move(stored);
        return 1;
    });
}

int CData::SetValue(std::string col, DbValue value, int row, int nameIsStored) {
    const int index = GetColIndex(col, nameIsStored);
    return index < 0 ? 0 : SetValue(index, std::move(value), row);
}

int CData::GetStringValue(int col, std::string& text, int row, int decimals) {
    text.clear();
    if (!m_recordset || col < 0 || col >= m_nColCount ||
        col >= static_cast<int>(m_recordset->table.columns.size()))
        return 0;
    return Guarded([&] {
        if (!MoveTo(row)) return 0;
        // Straight from the cell: a text is copied once, into `text`.
        const DbValue& value =
            m_recordset->table.rows[static_cast<std::size_t>(m_nCurrentRow)][static_cast<std::size_t>(col)];
        if (value.type == kVtBstr) {
            text = value.s;
        } else {
            text = VariantToString(value, decimals, col);
        }
        return 1;
    });
}

int CData::GetStringValue(std::string col, std::string& text, int row, int decimals, int nameIsStored) {
    text.clear();
    const int index = GetColIndex(col, nameIsStored);
    return index < 0 ? 0 : GetStringValue(index, text, row, decimals);
}

// Text that does not convert to the column's type is refused and the cell
// keeps its value (storing 0 and reporting success would lose the cell
// silently).
int CData::SetStringValue(int col, std::string text, int row) {
    if (col < 0 || col >= m_nColCount || col >= static_cast<int>(m_aColTypes.size())) return 0;
    return Guarded([&] {
        DbValue value;
        if (!TextToValue(text, m_aColTypes[static_cast<std::size_t>(col)], value))
            return FailWith(kErrTypeConversion, "Data type conversion error.");
        return SetValue(col, std::move(value), row);
    });
}

int CData::SetStringValue(std::string col, std::string text, int row, int nameIsStored) {
    const int index = GetColIndex(col, nameIsStored);
    return index < 0 ? 0 : SetStringValue(index, std::move(text), row);
}
