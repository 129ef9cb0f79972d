#include "model/model_strings.h"

#include <string_view>

#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::model {

std::string NumberedName(int stringId, long number) {
    const std::string pattern = LoadString(stringId);
    // The table holds both "%d" and "%ld" names; pass the width each expects.
    if (pattern.find("%ld") != std::string::npos) return Format(pattern.c_str(), number);
    if (pattern.find("%d") != std::string::npos) return Format(pattern.c_str(), static_cast<int>(number));
    return pattern;
}

}  // namespace orvia::model
