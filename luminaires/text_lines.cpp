/*
 * Walks a text in memory line by line and, on top of that, number by number. A token stream pulls
 * its lines from the TextLines it refers to, so a line fetched for tokens is no longer there for a
 * direct line read.
 */
#include "luminaires/text_lines.h"

#include "luminaires/text_fields.h"

namespace orvia::luminaires {

bool TextLines::Next(std::string_view& line) {
    if (pos_ >= bytes_.size()) return false;
    const std::size_t end = bytes_.find('\n', pos_);
    const std::size_t stop = end == std::string_view::npos ? bytes_.size() : end;
    line = bytes_.substr(pos_, stop - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = end == std::string_view::npos ? bytes_.size() : end + 1;
    return true;
}

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

bool TokenStream::Next(double& value) {
    for (;;) {
        std::size_t i = 0;
        while (i < rest_.size() && IsBlank(rest_[i])) ++i;
        rest_.remove_prefix(i);
        if (!rest_.empty()) break;
        if (!lines_.Next(rest_)) return false;
    }
    std::size_t n = 0;
    while (n < rest_.size() && !IsBlank(rest_[n])) ++n;
    // The whole token is consumed even when only its front is a number: "12,5" gives 12, and "abc"
    // gives 0 and still counts as one value.
    value = ParseLeadingDouble(rest_.substr(0, n));
    rest_.remove_prefix(n);
    return true;
}

}  // namespace orvia::luminaires
