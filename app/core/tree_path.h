#pragma once
// A project-tree item named by its rows from the top, as the command line's
// --select takes it: "0/0/1" is the first room, its first folder, that
// folder's second item. Rows count from 0, as the tree's rows do.
#include <string>
#include <vector>

#include "app/core/project_tree_model.h"
#include "platform/status.h"

namespace orvia::shell {

// The rows of a path: whole numbers from 0 separated by single "/".
// Anything else ("", "0/", "a/1", "-1", "0//1") is refused with a message
// naming the path; `rows` is then left alone.
Status ParseTreePath(const std::string& path, std::vector<int>& rows);

// The item the path names in the tree. A path that is no path, or whose row
// is not there, is refused with a message naming the path and how many
// items its level has; `item` is then left alone.
Status FindTreeItem(const ProjectTreeModel& tree, const std::string& path, TreeItemId& item);

}  // namespace orvia::shell
