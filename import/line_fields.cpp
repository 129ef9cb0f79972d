/*
 * Converts the fields of one line from left to right by consuming a view of it: a read skips the
 * blanks, takes a number and cuts it off the front. The first failure sets a flag that later reads
 * test, so fields must be asked for in the order of the line, and the count tells how many
 * succeeded.
 */
#include "import/line_fields.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace orvia::import {

void LineFields::SkipBlanks() {
    std::size_t i = 0;
    while (i < rest_.size() && (rest_[i] == ' ' || rest_[i] == '\t' || rest_[i] == '\r' || rest_[i] == '\n' ||
                                rest_[i] == '\v' || rest_[i] == '\f'))
        ++i;
    rest_.remove_prefix(i);
}

bool LineFields::Int(std::int32_t& out) {
    if (failed_) return false;
    SkipBlanks();
    std::size_t i = 0;
    bool negative = false;
    if (i < rest_.size() && (rest_[i] == '+' || rest_[i] == '-')) negative = rest_[i++] == '-';
    if (i >= rest_.size() || rest_[i] < '0' || rest_[i] > '9') {
        failed_ = true;
        return false;
    }
    // Accumulated in 64 bits and clamped, so a long digit run cannot overflow.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    // Past kLimit the loop only consumes digits, so the next field starts after the whole run.
    // 99999999999 stops growing at 9999999999 and is then clamped to 2147483647.
    for (; i < rest_.size() && rest_[i] >= '0' && rest_[i] <= '9'; ++i)
        if (value <= kLimit) value = value * 10 + (rest_[i] - '0');
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) value = std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) value = std::numeric_limits<std::int32_t>::min();
    rest_.remove_prefix(i);
    out = static_cast<std::int32_t>(value);
    ++count_;
    return true;
}

bool LineFields::Double(double& out) {
    if (failed_) return false;
    SkipBlanks();
    std::string_view text = rest_;
    std::size_t sign = 0;
    if (!text.empty() && text[0] == '+') sign = 1;  // from_chars takes '-' only
    text.remove_prefix(sign);
    // The plus was stepped over by hand, so without this test +-5 would read as -5.
    if (!text.empty() && text[0] == '-' && sign) {
        failed_ = true;
        return false;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                           std::chars_format::general);
    // from_chars also accepts the words inf and nan; asking for a digit, point or minus first
    // refuses them, and isfinite catches those with a minus.
    const bool digitFirst = !text.empty() && (text[0] == '.' || text[0] == '-' || (text[0] >= '0' && text[0] <= '9'));
    if (ec != std::errc() || !digitFirst || !std::isfinite(value)) {
        failed_ = true;
        return false;
    }
    rest_.remove_prefix(sign + static_cast<std::size_t>(end - text.data()));
    out = value;
    ++count_;
    return true;
}

bool LineFields::SkipInt() {
    std::int32_t ignored = 0;
    return Int(ignored);
}

bool LineFields::SkipDouble() {
    double ignored = 0;
    return Double(ignored);
}

int ReadDoubles(std::string_view line, double* out, int n) {
    LineFields fields{std::string(line)};
    // A stop at field i leaves out[i] and what follows unchanged, so callers preload their
    // defaults.
    for (int i = 0; i < n && fields.Double(out[i]); ++i) {
    }
    return fields.Count();
}

int ReadInts(std::string_view line, std::int32_t* out, int n) {
    LineFields fields{std::string(line)};
    for (int i = 0; i < n && fields.Int(out[i]); ++i) {
    }
    return fields.Count();
}

}  // namespace orvia::import
