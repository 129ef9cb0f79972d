/*
 * Converts between numbers and the texts a user types or reads, with separators passed in by the
 * caller. On the way in, NormalizeNumberText unifies the separators, IsNumber checks the shape,
 * and ParseNumberText converts what passed. On the way out, FormatNumberLocale prints a fixed
 * digit text, rounds it by its characters, groups it and adds the sign last.
 */
#include "tableeditor/core/number_text.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>

#include "platform/format.h"
#include "platform/text.h"
#include "tableeditor/core/text_utils.h"

namespace tabulo {

// Reads the locale set by setlocale; in a program that never calls it, this is the "C" locale,
// with "." and no thousands separator. The negative order keeps its default.
NumberLocale NumberLocale::FromEnvironment() {
    NumberLocale locale;
    const std::lconv* lc = std::localeconv();
    if (lc && lc->decimal_point && lc->decimal_point[0]) locale.decimalPoint = lc->decimal_point[0];
    locale.thousands = (lc && lc->thousands_sep) ? lc->thousands_sep : "";
    return locale;
}

namespace {

void RemoveAll(std::string& text, const std::string& what) {
    // An empty text is found at each position, so without this return the loop would never end.
    if (what.empty()) return;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p)) text.erase(p, what.size());
}

void RemoveChars(std::string& text, const std::string& chars) {
    text.erase(std::remove_if(text.begin(), text.end(), [&](char ch) { return chars.find(ch) != std::string::npos; }),
               text.end());
}

std::size_t CountOf(const std::string& text, char ch) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), ch));
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

int NormalizeNumberText(std::string& text, const NumberLocale& locale) {
    text = std::string(orvia::Trim(text));
    // Removed before the decimal point is looked for: with "." for thousands and "," for decimals,
    // "1.234" becomes "1234" and its dot is not taken for a decimal point.
    RemoveAll(text, locale.thousands);
    if (text.find(locale.decimalPoint) != std::string::npos) return 1;
    std::size_t mantissaEnd = text.find_first_of("eE");
    if (mantissaEnd == std::string::npos) mantissaEnd = text.size();
    if (mantissaEnd == 0) return 1;
    const std::size_t from = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    for (std::size_t i = from; i < mantissaEnd; ++i) {
        if (text[i] == '.' || text[i] == ',') {
            text[i] = locale.decimalPoint;
            return 0;
        }
    }
    return 1;
}

std::optional<double> ParseNumberText(std::string text, const NumberLocale& locale) {
    NormalizeNumberText(text, locale);
    // IsNumber normalizes its copy again, which is harmless: a decimal point set by the first pass
    // makes the second leave the separators alone.
    if (!IsNumber(text, locale)) return std::nullopt;
    std::replace(text.begin(), text.end(), locale.decimalPoint, '.');
    return orvia::StrToDouble(text);
}

bool IsNumber(const std::string& input, const NumberLocale& locale) {
    std::string text = input;
    NormalizeNumberText(text, locale);
    if (text.empty()) return false;
    if (CountOf(text, locale.decimalPoint) > 1) return false;
    RemoveChars(text, std::string(1, locale.decimalPoint));
    const std::size_t sign = text.find_first_of("+-");
    // The first sign may stand at the start or right after an exponent letter: "1e-5" passes,
    // "1-5" does not.
    if (sign != std::string::npos && sign != 0 && text[sign - 1] != 'e' && text[sign - 1] != 'E') return false;
    if (CountOf(text, '+') > 2 || CountOf(text, '-') > 2) return false;
    RemoveChars(text, "+-");
    const std::size_t e = text.find_first_of("eE", 1);
    if (e != std::string::npos && e + 1 < text.size() && !IsDigit(text[e + 1])) return false;
    if (CountOf(text, 'e') > 1 || CountOf(text, 'E') > 1) return false;
    RemoveChars(text, "eE");
    // A sign, a separator or an exponent letter alone is no number.
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

namespace {

// Rounds the digit text "123.45678..." to `decimals` places, half away
// from zero, working on the digits themselves as the platform did.
std::string RoundDigits(const std::string& digits, int decimals) {
    const std::size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    std::string frac = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
    // Pads with zeros so that the digit deciding the rounding, at index `decimals`, exists.
    frac.resize(std::max<std::size_t>(frac.size(), static_cast<std::size_t>(decimals) + 1), '0');
    const bool up = frac[static_cast<std::size_t>(decimals)] >= '5';
    std::string kept = whole + frac.substr(0, static_cast<std::size_t>(decimals));
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[static_cast<std::size_t>(i)] == '9') {
                kept[static_cast<std::size_t>(i)] = '0';
            } else {
                ++kept[static_cast<std::size_t>(i)];
                break;
            }
        }
        // The carry ran through nothing but nines. For "9.995" with 2 places, "999" becomes "000"
        // and then "1000"; wholeLen is taken from the longer text, giving "10.00".
        if (i < 0) kept.insert(kept.begin(), '1');
    }
    const std::size_t wholeLen = kept.size() - static_cast<std::size_t>(decimals);
    return kept.substr(0, wholeLen) + (decimals > 0 ? "." + kept.substr(wholeLen) : std::string());
}

std::string Group(const std::string& whole, const std::string& thousands) {
    std::string out;
    const std::size_t n = whole.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Counts from the right: in "1234567" a separator goes before "2" and "5", where 6 and 3
        // digits remain. The test on i keeps one from leading the text.
        if (i > 0 && (n - i) % 3 == 0) out += thousands;
        out += whole[i];
    }
    return out;
}

std::string ApplyNegativeOrder(const std::string& number, int order) {
    switch (order) {
        case 0: return "(" + number + ")";
        case 2: return "- " + number;
        case 3: return number + "-";
        case 4: return number + " -";
        default: return "-" + number;
    }
}

}  // namespace

std::string FormatNumberLocale(double value, int decimals, char decimalChar, const std::string& thousands,
                               int negativeOrder) {
    if (!std::isfinite(value)) return {};
    // At most 9 places leaves the rounding digit within the 11 decimals printed below.
    decimals = std::clamp(decimals, 0, 9);
    // Large enough for the biggest double, which has 309 digits before the decimal point.
    char buffer[400];
    const int len = std::snprintf(buffer, sizeof buffer, "%.11f", std::fabs(value));
    if (len <= 0 || len >= static_cast<int>(sizeof buffer)) return {};
    std::string digits(buffer, static_cast<std::size_t>(len));
    // The process locale may have written its own decimal character.
    for (char& ch : digits) {
        if (!IsDigit(ch)) ch = '.';
    }
    const std::string rounded = RoundDigits(digits, decimals);
    const std::size_t dot = rounded.find('.');
    std::string text = Group(rounded.substr(0, dot), thousands);
    if (dot != std::string::npos) text += decimalChar + rounded.substr(dot + 1);
    // A value that rounds to zero carries no sign.
    const bool zero = rounded.find_first_not_of("0.") == std::string::npos;
    // The sign is judged on the rounded text: -0.004 with 2 places gives zero without a sign,
    // while -0.005 keeps it.
    return (value < 0 && !zero) ? ApplyNegativeOrder(text, negativeOrder) : text;
}

}  // namespace tabulo
