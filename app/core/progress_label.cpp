/*
 * Makes the progress texts in two passes: CalcProgressLabelFormat fills in the time and leaves
 * "%d%%" unexpanded, and ProgressLabelText later sends such a format through FormatInts again to
 * put in the percentage. Both passes take their numbers from a span whose length is checked before
 * each read.
 */
#include "app/core/progress_label.h"

#include <cstdio>
#include <cstdlib>

#include "app/core/shell_string_ids.h"
#include "platform/common_string_ids.h"
#include "platform/string_table.h"

namespace orvia::shell {
namespace {

// Pads `digits` (with its sign) to `width` as printf would.
std::string Pad(std::string digits, int width, bool left, bool zero) {
    const int missing = width - static_cast<int>(digits.size());
    if (missing <= 0) return digits;
    // Left alignment is tested first, so it wins over zero padding, as in printf.
    if (left) return digits + std::string(missing, ' ');
    if (zero) {
        // Zeros go between the sign and the digits: -5 at width 4 becomes "-005", not "00-5".
        const std::size_t signLen = (!digits.empty() && digits[0] == '-') ? 1 : 0;
        return digits.insert(signLen, std::string(missing, '0'));
    }
    return std::string(missing, ' ') + digits;
}

bool IsIntConversion(char c) { return c == 'd' || c == 'i' || c == 'u'; }

}  // namespace

std::string FormatInts(const std::string& format, std::span<const long> values) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        std::size_t j = i + 1;
        if (j < format.size() && format[j] == '%') {
            out += '%';
            i = j;
            continue;
        }
        bool left = false, zero = false;
        for (; j < format.size() && (format[j] == '-' || format[j] == '0'); ++j)
            (format[j] == '-' ? left : zero) = true;
        int width = 0;
        for (; j < format.size() && format[j] >= '0' && format[j] <= '9'; ++j)
            width = width * 10 + (format[j] - '0');
        if (j < format.size() && format[j] == 'l') ++j;
        if (j < format.size() && IsIntConversion(format[j]) && next < values.size()) {
            out += Pad(std::to_string(values[next++]), width, left, zero);
            i = j;
            continue;
        }
        // Only the percent sign is copied and i has not moved, so the following characters are
        // copied by the next rounds: "%s" comes out as "%s".
        out += '%';  // not ours: copied as text
    }
    return out;
}

std::string CalcProgressLabelFormat(int elapsedSeconds) {
    if (elapsedSeconds < 0) elapsedSeconds = 0;
    // 3725 seconds give 1, 2 and 5: one hour, 62 % 60 minutes and the 5 seconds left.
    const long parts[] = {elapsedSeconds / 3600, elapsedSeconds / 60 % 60, elapsedSeconds % 60};
    return FormatInts(LoadString(kIdsCalcTime), parts) + "  - %d%%";
}

int FilledExtent(int length, int lower, int upper, int position) {
    if (upper == lower || position < lower || position > upper) return 0;
    // Multiplying in double keeps a long bar times a large position from overflowing int. A length
    // of 200 at position 1 of 0 to 3 gives 66.
    return static_cast<int>(static_cast<double>(length) * (position - lower) / (upper - lower));
}

std::string ProgressLabelText(const std::string& format, LabelStyle style, int lower, int upper,
                              int position) {
    if (style == LabelStyle::None || upper == lower || position < lower || position > upper) return {};
    long value = 0;
    std::string fmt = format;
    if (style == LabelStyle::Percent) {
        if (fmt.empty()) fmt = "%d%%";
        // Truncated, so 100 appears only at the upper end: 199 of 200 gives 99.
        value = static_cast<long>(static_cast<double>(position - lower) * 100.0 / (upper - lower));
    } else {
        if (fmt.empty()) fmt = "%d";
        value = position;
    }
    const long values[] = {value};
    return FormatInts(fmt, values);
}

}  // namespace orvia::shell
