/*
 * Decides whether typed text may go into a column and in which form it is kept. The text is
 * trimmed, then the column's type picks the path: free text passes, dates go through a day number
 * and back, numbers are parsed, checked for range and rewritten. Each path either sets accepted
 * and the text to keep, or leaves accepted false and fills the refusal.
 */
#include "tableeditor/core/cell_entry.h"

#include <charconv>
#include <cmath>

#include "tableeditor/core/cell_format.h"
#include "tableeditor/core/language_pack.h"

namespace tabulo {

namespace {

constexpr int kMsgNotANumber = 1170;   // column, row, text
constexpr int kMsgNotADate = 1171;     // column, row, text
constexpr int kMsgOutOfRange = 1172;   // column, row, text, lowest, highest

// The whole-number range of the integral column types.
bool IntegralRange(int type, long& lowest, long& highest) {
    switch (type) {
        case kTypeByte: lowest = 0, highest = 255; return true;
        case kTypeInteger: lowest = -32768, highest = 32767; return true;
        case kTypeLong: lowest = -2147483648L, highest = 2147483647L; return true;
        default: return false;
    }
}

// The shortest text that reads back as the same double, with a "." point.
std::string StoredNumberText(double value) {
    char buffer[64];
    // The shortest form of a double needs far fewer than 64 characters, so the error code is not
    // looked at.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

CellEntry CheckCellEntry(const std::string& typed, const CColumnInfo& column, const std::string& header, int dataRow,
                         const NumberLocale& locale) {
    CellEntry entry;
    const std::string text = Trimmed(typed);
    const std::string row = std::to_string(dataRow);
    if (text.empty() || !(column.IsNumeric() || column.IsDate())) {
        entry.accepted = true;
        // Blanks alone clear a number or date cell, while other columns keep the typed text with
        // its outer blanks.
        entry.text = column.IsNumeric() || column.IsDate() ? text : typed;
        return entry;
    }
    if (column.IsDate()) {
        long day = 0;
        if (!ParseDateText(text, day)) {
            entry.refusal = Text(kMsgNotADate, {header, row, text});
            return entry;
        }
        entry.accepted = true;
        // "2024-03-05" is kept as "5.3.2024".
        entry.text = FormatDateText(day);
        return entry;
    }
    // Plain blanks group digits as the locale's own separator does.
    std::string spaced = text;
    // The search resumes where a blank was erased, so runs of blanks go too. The messages still
    // quote the text with its inner blanks.
    for (std::size_t at = 0; (at = spaced.find(' ', at)) != std::string::npos;) spaced.erase(at, 1);
    const std::optional<double> value = ParseNumberText(spaced, locale);
    if (!value || !std::isfinite(*value)) {
        entry.refusal = Text(kMsgNotANumber, {header, row, text});
        return entry;
    }
    long lowest = 0;
    long highest = 0;
    // The limits apply to the rounded value, but the fraction is kept: a Byte column takes 255.4
    // and refuses 255.5, which rounds to 256.
    if (IntegralRange(column.type, lowest, highest) && (std::round(*value) < static_cast<double>(lowest) ||
                                                        std::round(*value) > static_cast<double>(highest))) {
        entry.refusal = Text(kMsgOutOfRange, {header, row, text, std::to_string(lowest), std::to_string(highest)});
        return entry;
    }
    entry.accepted = true;
    entry.text = StoredNumberText(*value);
    return entry;
}

}  // namespace tabulo
