#pragma once
// Field splitter used across the program to walk separated lists.
#include <string>

namespace orvia::shell {

// Returns field `index` (from 0) of `text` split at every occurrence of
// `separator` (empty fields count). When the text has no such field the
// result is empty and `separator` is emptied: callers loop over the fields
// until the separator comes back empty. Text without the separator is one
// field. A negative index or an empty separator gives an empty result and
// an empty separator, so such a loop always ends.
std::string GetToken(const std::string& text, int index, std::string& separator);

}  // namespace orvia::shell
