/*
 * Splits the bar-separated list into trimmed fields, then joins them two by two into one filter
 * string, dropping a last field that has no partner.
 */
#include "app/core/file_filter.h"

#include <vector>

#include "platform/text.h"

namespace orvia::shell {

std::string DialogFilter(const std::string& pairs) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        const auto bar = pairs.find('|', start);
        fields.emplace_back(Trim(
            std::string_view(pairs).substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::string out;
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        const std::string& description = fields[i];
        std::string pattern = fields[i + 1];
        if (description.empty() || pattern.empty()) break;  // "||" ends the list
        for (char& c : pattern)
            if (c == ';') c = ' ';
        if (!out.empty()) out += ";;";
        // "Text|*.txt;*.csv|" becomes "Text (*.txt *.csv)"; a description that already holds a
        // parenthesis goes out as it is, without its pattern field.
        out += description.find('(') == std::string::npos ? description + " (" + pattern + ")" : description;
    }
    return out;
}

}  // namespace orvia::shell
