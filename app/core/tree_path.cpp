/*
 * Turns a path of row numbers into a tree item in two passes: the whole text is parsed before the
 * tree is touched, then the rows are followed downwards. Both passes work on locals and write the
 * output argument just before returning Ok, which keeps the caller's value through any refusal.
 */
#include "app/core/tree_path.h"

#include <utility>

#include "app/core/shell_string_ids.h"
#include "platform/format.h"

namespace orvia::shell {

Status ParseTreePath(const std::string& path, std::vector<int>& rows) {
    std::vector<int> parsed;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        bool digits = end > start && end - start <= 9;  // nine digits: beyond any tree, within an int
        int row = 0;
        // The first character that is no digit ends the loop; the row it spoils is never used.
        // "12/3" gives 12, then 3.
        for (std::size_t i = start; digits && i < end; ++i) {
            digits = path[i] >= '0' && path[i] <= '9';
            row = row * 10 + (path[i] - '0');
        }
        if (!digits)
            return Status::Error(kIdsSelectNotAPath, Format(LoadString(kIdsSelectNotAPath).c_str(), path.c_str()));
        parsed.push_back(row);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    rows = std::move(parsed);
    return Status::Ok();
}

Status FindTreeItem(const ProjectTreeModel& tree, const std::string& path, TreeItemId& item) {
    std::vector<int> rows;
    if (Status parsed = ParseTreePath(path, rows); !parsed) return parsed;
    // kNoItem stands for the root, so the first row picks a room.
    TreeItemId found = kNoItem;
    std::string walked;
    for (const int row : rows) {
        const std::vector<TreeItemId>& level = tree.Children(found);
        // Rebuilt from the numbers, so "007" is reported as "7".
        walked += (walked.empty() ? "" : "/") + std::to_string(row);
        if (static_cast<std::size_t>(row) >= level.size())
            return Status::Error(kIdsSelectNoItem, Format(LoadString(kIdsSelectNoItem).c_str(), path.c_str(),
                                                          walked.c_str(), static_cast<int>(level.size())));
        found = level[static_cast<std::size_t>(row)];
    }
    item = found;
    return Status::Ok();
}

}  // namespace orvia::shell
