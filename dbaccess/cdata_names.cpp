// CData: column names (display and stored), field and value types.
#include <algorithm>
#include <climits>

#include "dbaccess/cdata.h"
#include "platform/format.h"

using namespace korvel;

namespace {

// The leading integer of a text as the C runtime's atoi reads it (blanks,
// a sign, digits; no digits give 0), held within int.
long long LeadingInteger(const std::string& text) {
    // Skips the blanks atoi skips: the space and the control characters from tab to carriage
    // return.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Held at INT_MAX after each digit, so the next multiplication by ten cannot overflow a
        // long long however many digits follow. "99999999999" gives 2147483647, and with a minus
        // sign -2147483647.
        if (value > INT_MAX) value = INT_MAX;
    }
    return negative ? -value : value;
}

}  // namespace

// Splits at the last separator, so with ';' the name "Price;2" gives "Price" and 2, and "a;b;3"
// gives "a;b" and 3. A separator at the very start or end does not count: ";2" and "Price;" stay
// whole with decimals -2.
void CData::SplitStoredColName(const std::string& storedName, char separator, std::string& displayName,
                               int& decimals) {
    displayName = storedName;
    decimals = -2;
    const auto pos = storedName.rfind(separator);
    if (pos == std::string::npos || pos == 0 || pos + 1 == storedName.size()) return;
    const long long n = LeadingInteger(storedName.substr(pos + 1));
    // A negative number is no count of decimals: "Temp;-5" stays whole as the display name, and
    // decimals keeps -2.
    if (n < 0) return;
    displayName = storedName.substr(0, pos);
    decimals = static_cast<int>(n);
}

// The reverse of SplitStoredColName: "Price" with ';' and 2 decimals becomes "Price;2". Types that
// are not numbers get no suffix, nor do negative decimals, so the -2 that the split reports for a
// plain name leads back to that plain name.
std::string CData::MakeStoredColName(const std::string& displayName, char separator, int dbType, int decimals) {
    if (!IsNumberType(dbType, 1, 1) || decimals < 0) return displayName;
    return orvia::Format("%s%c%d", displayName.c_str(), separator, decimals);
}

// Single and double count whatever the flags say; booleans count with the integers. Dates, texts,
// memos and unknown codes give 0.
int CData::IsNumberType(int dbType, int withIntegers, int withCurrency) {
    switch (dbType) {
        case kDbSingle: case kDbDouble: return 1;
        case kDbBoolean: case kDbByte: case kDbInteger: case kDbLong: return withIntegers ? 1 : 0;
        case kDbCurrency: return withCurrency ? 1 : 0;
        default: return 0;
    }
}

// Not fully reversible: text and memo both become kVtBstr, which VarTypeToDbType turns back into
// text, so a memo column's type cannot be recovered from its values. Unknown types give kVtEmpty.
std::uint16_t CData::DbTypeToVarType(int dbType) {
    switch (dbType) {
        case kDbBoolean: return kVtBool;
        case kDbByte: return kVtUi1;
        case kDbInteger: return kVtI2;
        case kDbLong: return kVtI4;
        case kDbCurrency: return kVtCy;
        case kDbSingle: return kVtR4;
        case kDbDouble: return kVtR8;
        case kDbDate: return kVtDate;
        case kDbText: case kDbMemo: return kVtBstr;
        default: return kVtEmpty;
    }
}

int CData::VarTypeToDbType(int varType) {
    switch (varType) {
        case kVtI2: return kDbInteger;
        case kVtI4: return kDbLong;
        case kVtR4: return kDbSingle;
        case kVtR8: return kDbDouble;
        case kVtCy: return kDbCurrency;
        case kVtDate: return kDbDate;
        case kVtBstr: return kDbText;
        case kVtBool: return kDbBoolean;
        case kVtUi1: return kDbByte;
        // Callers must check for -1 before using the result as a field type; kVtEmpty ends here
        // too.
        default: return -1;
    }
}

// Compares exactly, case included, and the first of several equal names wins.
int CData::GetColIndex(std::string name, int nameIsStored) {
    const auto& names = nameIsStored ? m_saStoredColNames : m_saColNames;
    // The count can exceed the stored list: AddColBeforeCreateTable raises m_nColCount and adds a
    // display name but no stored one. Taking the smaller keeps the loop inside the list it
    // searches.
    const int count = std::min(m_nColCount, static_cast<int>(names.size()));
    for (int i = 0; i < count; ++i) {
        if (names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string CData::GetColNameFromOriginal(std::string storedName) {
    const int i = GetColIndex(storedName, 1);
    // The index found in one list is used in the other, which works because both lists describe
    // the same columns in the same order. The bound is checked again as the lists may differ in
    // length; an unknown name gives an empty string.
    return i >= 0 && i < static_cast<int>(m_saColNames.size()) ? m_saColNames[static_cast<std::size_t>(i)] : "";
}

std::string CData::GetOriginalFromColName(std::string displayName) {
    const int i = GetColIndex(displayName, 0);
    return i >= 0 && i < static_cast<int>(m_saStoredColNames.size()) ? m_saStoredColNames[static_cast<std::size_t>(i)]
                                                                      : "";
}

// Rewrites every bracketed display name to its stored name. Texts in quotes
// are left alone: a LIKE pattern such as '*[Cena]*' holds a character class,
// not a column. A bracketed name equal to the table name stays as it is, so a
// table named like one of its columns is not renamed.
int CData::TranslateSQLColNamesToOriginal(std::string table, std::string& sql) {
    // Without a bracket there is nothing to translate, so this succeeds even when no columns are
    // loaded. With one, an empty column list is a failure, because the names could not be looked
    // up.
    if (sql.empty() || sql.find('[') == std::string::npos) return 1;
    if (m_nColCount == 0) return 0;
    const std::size_t count = std::min({static_cast<std::size_t>(m_nColCount), m_saColNames.size(),
                                        m_saStoredColNames.size()});
    bool same = true;
    for (std::size_t i = 0; i < count && same; ++i) same = m_saColNames[i] == m_saStoredColNames[i];
    // When each display name equals its stored name, rewriting would change nothing, so the text
    // is left untouched.
    if (same) return 1;

    std::string out;
    out.reserve(sql.size() + 16);
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            // Copy the quoted text; a doubled quote stays inside it.
            std::size_t j = i + 1;
            while (j < sql.size()) {
                if (sql[j] == c) {
                    // In 'it''s' the two inner quotes are one character of the text; stepping over
                    // both keeps the scan from ending there and reading the rest as SQL.
                    if (j + 1 < sql.size() && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // A quote that is never closed leaves j at the end of the text; the limit then copies
            // just what remains.
            const std::size_t end = std::min(j + 1, sql.size());
            out.append(sql, i, end - i);
            i = end;
        } else if (c == '[') {
            const std::size_t close = sql.find(']', i + 1);
            // A bracket without its partner names no column: the rest is copied as it is and the
            // scan ends.
            if (close == std::string::npos) {
                out.append(sql, i, std::string::npos);
                break;
            }
            const std::string name = sql.substr(i + 1, close - i - 1);
            // The default for names not in the list, which go back unchanged. With the stored name
            // "Price;2", "[Price] > 5" becomes "[Price;2] > 5", while "[Other]" stays "[Other]".
            std::string replacement = name;
            if (table.empty() || name != table) {
                for (std::size_t k = 0; k < count; ++k) {
                    if (m_saColNames[k] == name) {
                        replacement = m_saStoredColNames[k];
                        break;
                    }
                }
            }
            out += '[';
            out += replacement;
            out += ']';
            i = close + 1;
        } else {
            out += c;
            ++i;
        }
    }
    // The caller's text is replaced only here, after the whole scan, so the returns of 0 and 1
    // above leave it as it was.
    sql = std::move(out);
    return 1;
}
