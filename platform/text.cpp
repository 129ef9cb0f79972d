/*
 * Trims by narrowing a view and compares by folding one byte at a time, so no result depends on
 * the locale. The prefix and suffix tests cut the text to the other's length and leave the
 * comparison to EqualsNoCase.
 */
#include "platform/text.h"

#include <algorithm>

namespace orvia {

std::string_view Trim(std::string_view text, std::string_view blanks) {
    return TrimRight(TrimLeft(text, blanks), blanks);
}

std::string_view TrimLeft(std::string_view text, std::string_view blanks) {
    // Text made only of blanks gives npos; min turns that into size(), for which substr returns an
    // empty view instead of throwing.
    return text.substr(std::min(text.find_first_not_of(blanks), text.size()));
}

std::string_view TrimRight(std::string_view text, std::string_view blanks) {
    const std::size_t last = text.find_last_not_of(blanks);
    // The index becomes a length: in "  a b \r\n" the last kept character is at 4, so 5 characters
    // stay.
    return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string AsciiLower(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = AsciiLower(c);
    return folded;
}

std::string AsciiUpper(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = AsciiUpper(c);
    return folded;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // The sizes must be compared first, because this form of std::equal reads as many characters
    // from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

bool StartsWithNoCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && EqualsNoCase(text.substr(0, start.size()), start);
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}

}  // namespace orvia
