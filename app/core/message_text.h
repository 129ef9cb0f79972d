#pragma once
// Fills the one "%s" of a message text from the string table. Done by hand
// rather than with printf so that a text can never read a missing argument.
#include <string>

namespace orvia::shell {

// The text of `id` with its first "%s" replaced by `value` (the text
// unchanged when it has none).
std::string MessageText(int id, const std::string& value);
std::string ReplaceFirstPlaceholder(std::string text, const std::string& value);

}  // namespace orvia::shell
