/*
 * Turns cell texts into what is shown, and puts them in order. Both jobs share the same readers:
 * ReadLocaleNumber and ParseDateText give FormatValueText a value to format and CompareCellTexts a
 * value to compare. Where neither text yields a value, the comparison falls back to the collation,
 * one shared object that is rebuilt when the language pack's text changes. Row styles stand apart,
 * with a parser and a formatter for the same text form.
 */
#include "tableeditor/core/cell_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "platform/format.h"
#include "dbaccess/czech_collation.h"
#include "tableeditor/core/language_pack.h"

namespace tabulo {

// Digits first, then every letter of code page 1250 in Czech order, capital
// before small, "Ch"/"ch" after "h".
const char* const kCzechCollatingText =
    " 0123456789"
    "AaÁáÂâĂăÄäĄąBbCcĆćÇçČčDdĎďĐđEeÉéĘęËëĚěFfGgHhChchIiÍíÎîJjKkLlĹĺĽľŁłMmµNnŃńŇňOoÓóÔôŐőÖöPpQqRrŔŕŘřSsŚśŞşŠšß"
    "TtŢţŤťUuÚúŮůŰűÜüVvWwXxYyÝýZzŹźŻżŽž";

CellFormatContext CellFormatContext::FromPack(const NumberLocale& locale, int decimals, int moneyDecimals) {
    CellFormatContext c;
    c.locale = locale;
    c.decimals = decimals;
    c.moneyDecimals = moneyDecimals;
    const LanguagePack& pack = CurrentPack();
    // A pack without the text leaves the struct's default in place.
    if (pack.HasText(1394)) c.trueText = pack.Text(1394);
    if (pack.HasText(1247)) c.falseText = pack.Text(1247);
    return c;
}

namespace {

// The finite test keeps infinity and NaN out, so that comparing by value stays a consistent order.
bool ReadLocaleNumber(const std::string& text, const NumberLocale& locale, double& value) {
    if (!IsNumber(text, locale)) return false;
    std::string t = text;
    NormalizeNumberText(t, locale);
    std::replace(t.begin(), t.end(), locale.decimalPoint, '.');
    // Not the C library's conversion: the process locale may want a comma.
    return orvia::ParseDouble(t, value) && std::isfinite(value);
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long DaysFromCivil(int y, int m, int d) {
    // The year is counted from March, so that the leap day falls at its end: January and February
    // belong to the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. The shift by 399 makes the division round down for
    // negative years.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // The day within the March year: 1 January is in month 10 and gives (153 * 10 + 2) / 5 = 306.
    const long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1 January 1970 the era is 4, the year in it 369 and doe 135080, so 584388 + 135080 -
    // 719468 = 0.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, with the same March year; January and February get their calendar
// year back in the last line.
void CivilFromDays(long z, int& y, int& m, int& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // The leap days are taken out before dividing, so that the last day of a leap year does not
    // spill into the next year.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

std::u32string Decode(const std::string& text) {
    std::u32string out;
    std::size_t pos = 0;
    while (pos < text.size()) out += korvel::NextCodePoint(text, pos);
    return out;
}

}  // namespace

bool ParseDateText(const std::string& text, long& day) {
    int a = 0, b = 0, c = 0;
    int y = 0, m = 0, d = 0;
    // The first number must exceed 31 to count as a year, so "5-3-2024" is refused. Whatever
    // follows the third number is ignored, such as a time.
    if (std::sscanf(text.c_str(), " %d-%d-%d", &a, &b, &c) == 3 && a > 31) {
        y = a, m = b, d = c;
    } else if (std::sscanf(text.c_str(), " %d.%d.%d", &a, &b, &c) == 3) {
        d = a, m = b, y = c;
    } else {
        return false;
    }
    // Years below 100 are refused, not completed to a century.
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return false;
    day = DaysFromCivil(y, m, d);
    int cy = 0, cm = 0, cd = 0;
    CivilFromDays(day, cy, cm, cd);
    // A day the month lacks comes back as another date: 31 April turns into 1 May and fails here.
    // `day` has been set all the same, so it counts only with a true result.
    return cm == m && cd == d;
}

std::string FormatDateText(long day) {
    int y = 0, m = 0, d = 0;
    CivilFromDays(day, y, m, d);
    return std::to_string(d) + "." + std::to_string(m) + "." + std::to_string(y);
}

std::string DateValueText(double storedDate) {
    constexpr long kDaysTo1970 = 25569;  // 1899-12-30 to 1970-01-01
    // Rounding down keeps the fraction positive for early dates too: -0.25 is 18:00 on 29.12.1899.
    const double whole = std::floor(storedDate);
    std::string text = FormatDateText(static_cast<long>(whole) - kDaysTo1970);
    const long seconds = std::lround((storedDate - whole) * 86400.0);
    // 25569.0 gives "1.1.1970" and 25569.5 gives "1.1.1970 12:00".
    if (seconds <= 0 || seconds >= 86400) return text;
    char time[16];
    std::snprintf(time, sizeof time, " %02ld:%02ld", seconds / 3600, seconds / 60 % 60);
    text += time;
    if (seconds % 60 != 0) text += ":" + std::string(seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60);
    return text;
}

std::string FormatValueText(const std::string& text, int type, int decimals, const CellFormatContext& context) {
    if (text.empty()) return text;
    switch (type) {
        case kTypeBoolean:
            // Empty text has returned above, so there is a first character; one outside the list
            // counts as false.
            return std::string("pPyYtTaA1").find(text[0]) != std::string::npos ? context.trueText : context.falseText;
        case kTypeByte:
        case kTypeInteger:
        case kTypeLong:
        case kTypeCurrency:
        case kTypeSingle:
        case kTypeDouble: {
            double value = 0;
            if (!ReadLocaleNumber(text, context.locale, value)) return text;
            int places = 0;
            // Relies on the integral types having codes below kTypeCurrency; they stay at 0
            // places.
            if (type >= kTypeCurrency) {
                places = decimals != kDefaultDecimals ? decimals
                                                     : (type == kTypeCurrency ? context.moneyDecimals : context.decimals);
            }
            return FormatNumberLocale(value, places, context.locale.decimalPoint, context.locale.thousands,
                                      context.locale.negativeOrder);
        }
        case kTypeDate: {
            long day = 0;
            // A date that does not parse is shown as empty, unlike a number, which stays as typed.
            return ParseDateText(text, day) ? FormatDateText(day) : std::string();
        }
        default:
            return text;
    }
}

// ------------------------------------------------------------ Collation

Collation::Collation(const std::string& collatingText) {
    const std::u32string all = Decode(collatingText);
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::u32string letter(1, all[i]);
        // "Ch" and "ch" take one place each: "hChchi" ranks h 0, Ch 1, ch 2 and i 3. "CH" stays
        // two letters.
        if ((all[i] == U'c' || all[i] == U'C') && i + 1 < all.size() && all[i + 1] == U'h') {
            letter += U'h';
            ++i;
        }
        // A repeated letter keeps its first rank. letters_ grows only with a new one, so a rank is
        // also the letter's index there.
        if (rank_.emplace(letter, static_cast<std::uint32_t>(letters_.size())).second) letters_.push_back(letter);
    }
}

std::vector<std::uint32_t> Collation::Ranks(const std::string& text) const {
    const std::u32string chars = Decode(text);
    std::vector<std::uint32_t> ranks;
    ranks.reserve(chars.size());
    const auto past = static_cast<std::uint32_t>(letters_.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if ((chars[i] == U'c' || chars[i] == U'C') && i + 1 < chars.size() && chars[i + 1] == U'h') {
            // The pair is one letter only if the collating text has it; otherwise c and h rank
            // singly.
            if (auto it = rank_.find(std::u32string{chars[i], U'h'}); it != rank_.end()) {
                ranks.push_back(it->second);
                ++i;
                continue;
            }
        }
        const auto it = rank_.find(std::u32string(1, chars[i]));
        // Added to the number of letters, the code lands above every known rank.
        ranks.push_back(it != rank_.end() ? it->second : past + static_cast<std::uint32_t>(chars[i]));
    }
    return ranks;
}

int Collation::Compare(const std::string& a, const std::string& b) const {
    const std::vector<std::uint32_t> x = Ranks(a);
    const std::vector<std::uint32_t> y = Ranks(b);
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The first difference decides, even one of case: in the built-in order "Ab" comes before
        // "aa".
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    }
    // A text that is the beginning of the other comes first.
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

const Collation& CurrentCollation() {
    // Rebuilt when the pack's text changes (a language switch).
    static std::mutex lock;
    static std::string text;
    static std::unique_ptr<Collation> collation;
    const LanguagePack& pack = CurrentPack();
    const std::string wanted = pack.HasText(1066) ? pack.Text(1066) : kCzechCollatingText;
    std::lock_guard<std::mutex> guard(lock);
    // A rebuild destroys the old object, so the returned reference is for use at once, not for
    // keeping across a language switch.
    if (!collation || wanted != text) {
        text = wanted;
        collation = std::make_unique<Collation>(text);
    }
    return *collation;
}

int CompareCellTexts(const std::string& a, const std::string& b, const CColumnInfo* info, const NumberLocale& locale) {
    if (info && info->IsNumeric()) {
        // Empty texts come before all numbers, negative ones included, and tie with each other.
        if (a.empty() || b.empty()) return a.empty() == b.empty() ? 0 : (a.empty() ? -1 : 1);
        double x = 0;
        double y = 0;
        const bool nx = ReadLocaleNumber(a, locale, x);
        const bool ny = ReadLocaleNumber(b, locale, y);
        // A text that is no number sorts after all numbers: a strict order.
        if (nx && ny) return x < y ? -1 : (x > y ? 1 : 0);
        if (nx != ny) return nx ? -1 : 1;
        return CurrentCollation().Compare(a, b);
    }
    if (info && info->IsDate()) {
        if (a == b) return 0;
        // Equal texts have returned, so only one of the two can be empty.
        if (a.empty() || b.empty()) return a.empty() ? -1 : 1;
        long x = 0;
        long y = 0;
        const bool dx = ParseDateText(a, x);
        const bool dy = ParseDateText(b, y);
        // Texts that are no dates sort after all valid ones, among
        // themselves in text order.
        if (dx && dy) return x < y ? -1 : (x > y ? 1 : 0);
        if (dx != dy) return dx ? -1 : 1;
        return CurrentCollation().Compare(a, b);
    }
    return CurrentCollation().Compare(a, b);
}

// ------------------------------------------------------------ Row styles

namespace {

int ParseColour(const std::string& field) {
    // "ff0000" passes; "#ff0000" or an empty field gives -1, the default colour.
    if (field.size() != 6 || field.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return -1;
    return static_cast<int>(std::strtol(field.c_str(), nullptr, 16));
}

// Empty fields are kept, so "||T|0" gives four parts and each field stays at its position.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t p = text.find(sep); p != std::string::npos; p = text.find(sep, start)) {
        parts.push_back(text.substr(start, p - start));
        start = p + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

bool ParseCellStyle(const std::string& input, CellStyle& style) {
    // Reset first, so that nothing of an earlier style remains, even when the result is false.
    style = CellStyle();
    std::string text = input;
    if (!text.empty() && text[0] == '/') {
        style.pageBreak = true;
        text.erase(0, 1);
    }
    const std::vector<std::string> fields = Split(text, '|');
    if (fields.size() < 4) return false;
    style.textColor = ParseColour(fields[0]);
    style.backColor = ParseColour(fields[1]);
    // The letters may stand in any order, but only capitals count.
    style.bold = fields[2].find('T') != std::string::npos;
    style.italic = fields[2].find('K') != std::string::npos;
    style.underline = fields[2].find('P') != std::string::npos;
    // A field that does not begin with a number gives 0.
    style.sizeDelta = std::atoi(fields[3].c_str());
    return true;
}

std::string FormatCellStyle(const CellStyle& style) {
    auto colour = [](int c) {
        if (c < 0) return std::string();
        char buffer[8];
        // The leading zeros matter: 255 has to become "0000ff", as ParseColour takes exactly six
        // digits. The mask keeps the text within the buffer.
        std::snprintf(buffer, sizeof buffer, "%06x", c & 0xFFFFFF);
        return std::string(buffer);
    };
    std::string flags;
    if (style.bold) flags += 'T';
    if (style.italic) flags += 'K';
    if (style.underline) flags += 'P';
    // Bold red text two points larger becomes "ff0000||T|2", which ParseCellStyle reads back to
    // the same style.
    return colour(style.textColor) + "|" + colour(style.backColor) + "|" + flags + "|" + std::to_string(style.sizeDelta);
}

}  // namespace tabulo
