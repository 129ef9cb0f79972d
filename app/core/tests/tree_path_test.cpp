#include "app/core/tree_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/shell_string_ids.h"

namespace orvia::shell {
namespace {

// Two rooms: the first with three luminaire systems and a task area, the
// second with one system (its task-area folder stands empty).
std::vector<model::CRoom> TwoRooms() {
    std::vector<model::CRoom> rooms(2);
    rooms[0].LampSystems.resize(3);
    rooms[0].WorkSystems.resize(1);
    rooms[1].LampSystems.resize(1);
    rooms[1].WorkSystems.clear();
    return rooms;
}

// Each path finds the item the tree's own look-ups by kind give, or is
// refused naming the path, the row that is missing and how many its level
// has; a refused path leaves the item alone.
TEST(TreePath, APathFindsItsItemOrNamesTheRowThatIsMissing) {
    auto rooms = TwoRooms();
    ProjectTreeModel tree;
    tree.Rebuild(rooms);
    const TreeItemId room0 = tree.RoomItem(0);
    const TreeItemId room1 = tree.RoomItem(1);
    const struct {
        std::string path;
        TreeItemId item;  // kNoItem: refused
        int refusal;
        std::string walked;  // the missing row's path
        int levelSize;
    } cases[] = {
        {"0", room0, 0, "", 0},
        {"1", room1, 0, "", 0},
        {"0/0", tree.FolderOf(room0, ItemKind::LampSystemsFolder), 0, "", 0},
        {"0/1", tree.FolderOf(room0, ItemKind::WorkSystemsFolder), 0, "", 0},
        {"0/0/2", tree.ObjectItem(0, ItemKind::LampSystem, 2), 0, "", 0},
        {"0/1/0", tree.ObjectItem(0, ItemKind::WorkSystem, 0), 0, "", 0},
        {"1/0/0", tree.ObjectItem(1, ItemKind::LampSystem, 0), 0, "", 0},
        {"007", kNoItem, kIdsSelectNoItem, "7", 2},  // leading zeros are the row they spell
        {"2", kNoItem, kIdsSelectNoItem, "2", 2},
        {"0/0/3", kNoItem, kIdsSelectNoItem, "0/0/3", 3},
        {"1/1", tree.FolderOf(room1, ItemKind::WorkSystemsFolder), 0, "", 0},
        {"1/2", kNoItem, kIdsSelectNoItem, "1/2", 2},
        {"1/1/0", kNoItem, kIdsSelectNoItem, "1/1/0", 0},
        {"1/0/0/0", kNoItem, kIdsSelectNoItem, "1/0/0/0", 0},
        {"0/x", kNoItem, kIdsSelectNotAPath, "", 0},
        {"", kNoItem, kIdsSelectNotAPath, "", 0},
    };
    for (const auto& c : cases) {
        TreeItemId found = 12345;
        const Status status = FindTreeItem(tree, c.path, found);
        EXPECT_EQ(status.MessageId(), c.refusal) << c.path;
        if (c.refusal == 0) {
            ASSERT_NE(c.item, kNoItem) << c.path;
            EXPECT_EQ(found, c.item) << c.path;
            continue;
        }
        EXPECT_EQ(found, 12345) << c.path;
        if (c.refusal == kIdsSelectNoItem) {
            EXPECT_EQ(status.Message(), "--select " + c.path + ": ve stromu projektu není položka " + c.walked +
                                            " (na její úrovni je položek: " + std::to_string(c.levelSize) +
                                            ", číslují se od 0).")
                << c.path;
        }
    }
}

}  // namespace
}  // namespace orvia::shell
