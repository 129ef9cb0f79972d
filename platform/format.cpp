#include "platform/format.h"

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace orvia {
namespace {

// The "C" locale object, made once and kept for the life of the process.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Switches the calling thread to the "C" locale for its lifetime, leaving
// the process locale and other threads alone.
class ScopedCLocale {
public:
    ScopedCLocale() : previous_(uselocale(CLocale())) {}
    ~ScopedCLocale() { uselocale(previous_); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t previous_;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Parses the longest decimal number at the start of text (no leading blanks),
// with '.' or ',' as decimal separator. Sets consumed to the characters used;
// 0 when text does not start with a number. Only plain decimal notation is
// taken: no hexadecimal, "inf" or "nan", which no file or dialog means.
double ParsePrefix(std::string_view text, std::size_t& consumed) {
    consumed = 0;
    std::string s(text);
    for (char& c : s) {
        if (c == ',') c = '.';
    }
    std::size_t start = 0;
    bool negative = false;
    if (start < s.size() && (s[start] == '+' || s[start] == '-')) {
        negative = s[start] == '-';
        ++start;
    }
    const bool digitFollows = start < s.size() &&
        (IsDigit(s[start]) || (s[start] == '.' && start + 1 < s.size() && IsDigit(s[start + 1])));
    if (!digitFollows) return 0.0;

    const char* first = s.data() + start;
    const char* last = s.data() + s.size();
    double value = 0.0;
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone; take the same clamped value
        // (HUGE_VAL or the nearest tiny value) that atof gives.
        value = strtod_l(std::string(first, end).c_str(), nullptr, CLocale());
    } else if (ec != std::errc()) {
        return 0.0;
    }
    consumed = static_cast<std::size_t>(end - s.data());
    return negative ? -value : value;
}

}  // namespace

std::string FormatV(const char* fmt, va_list args) {
    ScopedCLocale cLocale;
    char small[256];
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (needed < 0) return {};
    if (static_cast<std::size_t>(needed) < sizeof small) return std::string(small, static_cast<std::size_t>(needed));

    std::string out(static_cast<std::size_t>(needed), '\0');
    std::vsnprintf(out.data(), out.size() + 1, fmt, args);
    return out;
}

std::string Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string out = FormatV(fmt, args);
    va_end(args);
    return out;
}

namespace {

// The decimals of a pattern "%1.Nlf", "%1.Nf", "%.Nlf" or "%.Nf" (N one
// digit), or -1 for any other pattern.
int FixedDecimals(const std::string& p) {
    std::size_t i = 0;
    if (p.size() < 4 || p[i++] != '%') return -1;
    if (p[i] == '1') ++i;
    if (p[i++] != '.' || i >= p.size() || p[i] < '0' || p[i] > '9') return -1;
    const int decimals = p[i++] - '0';
    if (i < p.size() && p[i] == 'l') ++i;
    return i + 1 == p.size() && p[i] == 'f' ? decimals : -1;
}

}  // namespace

std::string FormatDouble(const std::string& pattern, double value) {
    const int decimals = FixedDecimals(pattern);
    if (decimals < 0 || !std::isfinite(value)) return Format(pattern.c_str(), value);
    // std::to_chars rounds the exact binary value as printf does.
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return Format(pattern.c_str(), value);
    return std::string(buffer, r.ptr);
}

double StrToDouble(std::string_view text) {
    std::size_t consumed = 0;
    return ParsePrefix(TrimLeft(text), consumed);
}

bool ParseDouble(std::string_view text, double& value) {
    const std::string_view trimmed = TrimRight(TrimLeft(text));
    std::size_t consumed = 0;
    const double parsed = ParsePrefix(trimmed, consumed);
    if (consumed == 0 || consumed != trimmed.size()) return false;
    value = parsed;
    return true;
}

}  // namespace orvia
