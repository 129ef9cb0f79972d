#pragma once
// Small text helpers every subsystem needs: trimming and comparing without
// regard to case. Only ASCII letters fold: the names compared (file names,
// keywords, section keys) are ASCII, and folding UTF-8 bytes one by one would
// match unrelated Czech names.
#include <string>
#include <string_view>

namespace orvia {

// The blanks of the C runtime's isspace in any locale: space, tab, the line
// ends, vertical tab and form feed.
inline constexpr std::string_view kBlanks = " \t\r\n\v\f";

// `text` without the leading and trailing characters listed in `blanks`.
// The result views `text`: keep the trimmed string alive while it is used.
std::string_view Trim(std::string_view text, std::string_view blanks = kBlanks);
std::string_view TrimLeft(std::string_view text, std::string_view blanks = kBlanks);
std::string_view TrimRight(std::string_view text, std::string_view blanks = kBlanks);

char AsciiLower(char c);
char AsciiUpper(char c);
std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);

bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view start);
bool EndsWithNoCase(std::string_view text, std::string_view end);

}  // namespace orvia
