/*
 * Reads numbers from the front of a text, cuts a text into fields and narrows a double to int. The
 * comma reader rewrites a private copy and hands it to the point reader, so both treat signs, junk
 * and range alike. Nothing is kept between calls. The split fields are views into the caller's
 * text, which must outlive them.
 */
#include "luminaires/text_fields.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "platform/text.h"

namespace orvia::luminaires {

int ParseLeadingInt(std::string_view text) {
    text = TrimLeft(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at INT_MAX + 1 after each digit keeps the next multiplication inside long long
        // for a digit run of any length, yet -2147483648 stays exact because its magnitude equals
        // the cap.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

double ParseLeadingDouble(std::string_view text) {
    text = TrimLeft(text);
    // from_chars takes a leading minus but no plus, so "+2.5" must lose its sign to read as 2.5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow; atof would give
        // +-HUGE_VAL, which is as useless here as 0.
        return 0;
    }
    // from_chars reads "inf" and "nan" without an error, hence the separate isfinite test.
    if (result.ec != std::errc() || !std::isfinite(value)) return 0;
    return value;
}

double ParseLeadingDoubleComma(std::string_view text) {
    std::string copy(text);
    for (char& c : copy) {
        if (c == ',') c = '.';
    }
    return ParseLeadingDouble(copy);
}

std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t pos = text.find(separator, start);
        if (pos == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

int ClampToInt(double value) {
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
    if (!(value == value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace orvia::luminaires
