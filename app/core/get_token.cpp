/*
 * Rescans the text from its start on each call, so no state is kept between calls.
 */
#include "app/core/get_token.h"

namespace orvia::shell {

std::string GetToken(const std::string& text, int index, std::string& separator) {
    if (index < 0 || separator.empty()) {
        separator.clear();
        return {};
    }
    std::string::size_type start = 0;
    for (int field = 0;; ++field) {
        const auto found = text.find(separator, start);
        // For "a;b;" index 2 yields the empty last field and keeps the separator; index 3 clears
        // it.
        if (field == index) {
            if (found == std::string::npos) return text.substr(start);
            return text.substr(start, found - start);
        }
        if (found == std::string::npos) break;
        start = found + separator.size();
    }
    separator.clear();
    return {};
}

}  // namespace orvia::shell
