/*
 * Turns typed text into numbers and numbers into text, on two separate paths. The lenient readers
 * take the leading part or 0 and cannot fail. The checked readers all pass through WholeNumber,
 * which demands that the entire text parse, and then test the range; a refusal returns a Status
 * with a message from the string table and leaves the caller's output as it was. Lengths are
 * metres on the program's side and are converted here.
 */
#include "dialogs/core/numeric_input.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "dialogs/core/dialog_string_ids.h"
#include "platform/string_table.h"

namespace orvia::dialogs {

// Without a comma find returns npos, and substr then keeps the whole text.
double AtofPrefix(std::string_view text) {
    // A C atof stops at a comma; StrToDouble would take it as the decimal sign.
    return StrToDouble(text.substr(0, text.find(',')));
}

long AtolPrefix(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Holding the value at INT_MAX + 1 keeps a long row of digits from overflowing. It is one
        // above INT_MAX so that, negated, it is exactly INT_MIN; the clamps below bring a positive
        // one down to INT_MAX.
        if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    return static_cast<long>(value);
}

// Both forms resolve one millimetre: 2.8126 m shows as "2813" or "2.813", so anything finer is
// lost when the text is read back.
std::string FormatLength(double metres, bool millimetres) {
    return millimetres ? Format("%1.0lf", metres * 1000.0) : Format("%1.3lf", metres);
}

std::vector<std::string> LengthList(std::initializer_list<int> millimetreValues, bool millimetres) {
    std::vector<std::string> list;
    for (int mm : millimetreValues) list.push_back(FormatLength(mm * 0.001, millimetres));
    return list;
}

double ReadReal(std::string_view text) { return StrToDouble(text); }

double ReadLength(std::string_view text, bool millimetres) {
    const double value = ReadReal(text);
    // Divided, not multiplied by 0.001: "2800" then reads as exactly the
    // double that "2.8" m is, so a length shown and read back is unchanged.
    return millimetres ? value / 1000.0 : value;
}

namespace {

// The result is a view into the caller's text and lives no longer than it. The casts are needed
// because isspace is undefined for a negative char.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The whole text as a finite number, or nothing. from_chars reads in the
// "C" locale and takes no leading '+', which a user may type.
bool WholeNumber(std::string_view text, double& out) {
    std::string s(Trimmed(text));
    if (!s.empty() && s.front() == '+') s.erase(0, 1);
    for (char& c : s)
        if (c == ',') c = '.';
    if (s.empty()) return false;
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Each test stops something else: the error code a value such as "1e400", the end pointer
    // trailing text as in "12 m" or a second decimal sign, and isfinite the "inf" and "nan" that
    // from_chars accepts.
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool IsAllowed(double value, Allowed allowed) {
    switch (allowed) {
        case Allowed::Positive: return value > 0;
        case Allowed::NonNegative: return value >= 0;
        case Allowed::Any: return true;
    }
    return true;
}

}  // namespace

Status BadValue(std::string_view field) {
    // The field is copied to a std::string because %s needs a terminated text, which a string_view
    // does not promise.
    return Status::Error(kIdsBadValue, Format(LoadString(kIdsBadValue).c_str(), std::string(field).c_str()));
}

Status CheckedReal(std::string_view text, std::string_view field, Allowed allowed, double& out) {
    double value = 0;
    if (!WholeNumber(text, value) || !IsAllowed(value, allowed)) return BadValue(field);
    out = value;
    return Status::Ok();
}

Status CheckedLength(std::string_view text, bool millimetres, std::string_view field, Allowed allowed,
                     double& metres) {
    double value = 0;
    if (Status s = CheckedReal(text, field, allowed, value); !s) return s;
    // The range was tested in the typed unit, which is enough because Allowed compares with zero
    // alone.
    metres = millimetres ? value / 1000.0 : value;
    return Status::Ok();
}

Status CheckedCount(std::string_view text, std::string_view field, long min, long max, long& out) {
    double value = 0;
    // The bounds are compared as doubles before the cast, since converting a double outside long's
    // range is undefined.
    if (!WholeNumber(text, value) || value != std::floor(value) || value < static_cast<double>(min) ||
        value > static_cast<double>(max))
        return BadValue(field);
    out = static_cast<long>(value);
    return Status::Ok();
}

namespace {

// A whole number as a count is typed: a sign and digits. "1e1" or "10.0"
// would pass as numbers, but the count a field hands on is read from its
// digits.
bool DigitsOnly(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    // all_of is true for an empty range, so a lone sign needs the separate empty test.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Obeys(double value, const NumberRule& rule) {
    if (rule.whole && value != std::floor(value)) return false;
    switch (rule.kind) {
        case NumberRule::Kind::Above: return value > rule.min;
        case NumberRule::Kind::AtLeast: return value >= rule.min;
        case NumberRule::Kind::Between: return value >= rule.min && value <= rule.max;
        case NumberRule::Kind::AboveUpTo: return value > rule.min && value <= rule.max;
        case NumberRule::Kind::Any: return true;
    }
    return true;
}

// A bound as a user types it: whole numbers without an exponent.
std::string Bound(double value) {
    // "%g" keeps six significant digits and would write 1000000 as "1e+06".
    if (value == std::floor(value) && std::fabs(value) < 1e15) return Format("%.0f", value);
    return Format("%g", value);
}

}  // namespace

// The whole-number wording exists for AtLeast and Between, the two kinds for which NumberRule's
// factories set whole.
std::string DescribeRule(const NumberRule& rule) {
    const bool whole = rule.whole;
    switch (rule.kind) {
        case NumberRule::Kind::Above: return Format(LoadString(kIdsTakesAbove).c_str(), Bound(rule.min).c_str());
        case NumberRule::Kind::AtLeast:
            return Format(LoadString(whole ? kIdsTakesWholeAtLeast : kIdsTakesAtLeast).c_str(), Bound(rule.min).c_str());
        case NumberRule::Kind::Between:
            return Format(LoadString(whole ? kIdsTakesWholeBetween : kIdsTakesBetween).c_str(), Bound(rule.min).c_str(),
                          Bound(rule.max).c_str());
        case NumberRule::Kind::AboveUpTo:
            return Format(LoadString(kIdsTakesAboveUpTo).c_str(), Bound(rule.min).c_str(), Bound(rule.max).c_str());
        case NumberRule::Kind::Any: break;
    }
    return LoadString(kIdsTakesNumber);
}

Status RefuseValue(std::string_view field, const NumberRule& rule) {
    return Status::Error(kIdsRefusedValue, Format(LoadString(kIdsRefusedValue).c_str(), std::string(field).c_str(),
                                                  DescribeRule(rule).c_str()));
}

Status ReadByRule(std::string_view text, std::string_view field, const NumberRule& rule, double& out) {
    double value = 0;
    // For WholeBetween(1, 1023), "1024" fails Obeys, while "1e1" passes it as 10 and is stopped by
    // DigitsOnly.
    if (!WholeNumber(text, value) || !Obeys(value, rule) || (rule.whole && !DigitsOnly(text)))
        return RefuseValue(field, rule);
    out = value;
    return Status::Ok();
}

}  // namespace orvia::dialogs
