#pragma once
// File-dialog filters: the program's texts use the "description|pattern|"
// pairs of the old common dialogs; Qt wants "description (pattern)" joined
// by ";;".
#include <string>

namespace orvia::shell {

std::string DialogFilter(const std::string& pairs);

}  // namespace orvia::shell
