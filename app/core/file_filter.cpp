#include "app/core/file_filter.h"

#include <vector>

namespace orvia::shell {
namespace {

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

std::string DialogFilter(const std::string& pairs) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        const auto bar = pairs.find('|', start);
        fields.push_back(Trim(pairs.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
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
        out += description.find('(') == std::string::npos ? description + " (" + pattern + ")" : description;
    }
    return out;
}

}  // namespace orvia::shell
