/*
 * Loads a text by id and puts the value into its first "%s"; a second "%s", or one inside the
 * value, stays.
 */
#include "app/core/message_text.h"

#include "platform/string_table.h"

namespace orvia::shell {

std::string ReplaceFirstPlaceholder(std::string text, const std::string& value) {
    const auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

std::string MessageText(int id, const std::string& value) {
    return ReplaceFirstPlaceholder(LoadString(id), value);
}

}  // namespace orvia::shell
