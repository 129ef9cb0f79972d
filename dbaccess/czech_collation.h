#pragma once
// Czech ordering and case-insensitive matching of UTF-8 texts.
// Every sorted list and every text comparison of the table engine uses these,
// so the same two texts always compare the same way wherever they meet.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// Three-way comparison of two UTF-8 texts in Czech order (the rule is written
// down in czech_collation.cpp): < 0, 0 or > 0. 0 only for identical bytes.
int CompareCzech(std::string_view a, std::string_view b);

// A text split into its Czech collation elements once. Sorting compares
// each pair of rows many times; with a key per row the texts are not split
// again at every comparison. Comparing two keys gives what CompareCzech
// gives for their texts.
class CzechSortKey {
public:
    explicit CzechSortKey(std::string_view text);
    friend int CompareCzech(const CzechSortKey& a, const CzechSortKey& b);

private:
    std::string text_;
    std::vector<std::uint32_t> primary_;
    std::vector<std::uint8_t> accent_;
    std::vector<std::uint8_t> upper_;
};
int CompareCzech(const CzechSortKey& a, const CzechSortKey& b);

// Reads the code point at text[pos] and advances pos past it. A byte that does
// not start a valid UTF-8 sequence is returned as U+FFFD and skipped alone, so
// damaged text still compares deterministically (its bytes break the tie).
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

// Lower-case form of a code point for case-insensitive matching: ASCII, the
// Latin letters of Western and Central European languages, basic Greek and
// Cyrillic. Diacritics are kept ("Č" folds to "č", never to "c").
char32_t FoldCase(char32_t cp);

// True when both texts are equal apart from letter case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Three-way comparison that ignores letter case: 0 when EqualsIgnoreCase,
// otherwise the Czech order. Used by <, >, <=, >= on texts so that they agree
// with '=' (which ignores case).
int CompareCzechIgnoreCase(std::string_view a, std::string_view b);

// True for the code points that may appear in a bare (unbracketed) name:
// letters of any script; digits and '_' are decided by the caller.
bool IsLetter(char32_t cp);

}  // namespace korvel
