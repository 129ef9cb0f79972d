/*
 * Compares the tree's items with the vector of rooms they stand for: their kinds, order, captions,
 * images and check marks. Rebuild turns rooms into items and writes the folder handles back into
 * the rooms. The insert tests change a room's vector first and then tell the tree, while deletes
 * and moves are tried on the tree alone. An item's handle stays the same through such changes,
 * whereas its data is an index that is renumbered. An observer logs row changes as text, so a test
 * can check what was announced.
 */
#include "app/core/project_tree_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvia::shell {
namespace {

using model::CRoom;

// Writes row events as text without the handles, so an expected log can be spelled out in advance.
// Caret changes go to a list of their own and so cannot disturb a comparison of the row events.
class EventLog : public ProjectTreeObserver {
public:
    void TreeReset() override { events.push_back("reset"); }
    void ItemInserted(TreeItemId, int row, TreeItemId) override { events.push_back("insert@" + std::to_string(row)); }
    void ItemRemoved(TreeItemId, int row, TreeItemId) override { events.push_back("remove@" + std::to_string(row)); }
    void ItemMoved(TreeItemId, int from, int to, TreeItemId) override {
        events.push_back("move " + std::to_string(from) + "->" + std::to_string(to));
    }
    void CaretChanged(TreeItemId caret) override { carets.push_back(caret); }
    std::vector<std::string> events;
    std::vector<TreeItemId> carets;
};

// Maps handles to kinds in the same order, so one comparison checks both which items exist and how
// they are arranged.
std::vector<ItemKind> Kinds(const ProjectTreeModel& tree, const std::vector<TreeItemId>& ids) {
    std::vector<ItemKind> kinds;
    for (TreeItemId id : ids) kinds.push_back(tree.KindOf(id));
    return kinds;
}

// The data of an item is its index among the room's objects of that kind, or among the rooms for a
// room item.
std::vector<int> Data(const ProjectTreeModel& tree, const std::vector<TreeItemId>& ids) {
    std::vector<int> data;
    for (TreeItemId id : ids) data.push_back(tree.DataOf(id));
    return data;
}

// Two rooms: the first with three systems (the third derived from the
// first), a surroundings area and no obstacles; the second switched off,
// with two modes and an obstacle.
std::vector<CRoom> TwoRooms() {
    std::vector<CRoom> rooms(2);
    rooms[0].RoomNumber = "1.01";
    rooms[0].Name = "Kancelář";
    rooms[0].LampSystems.resize(3);
    // Makes system 2 derived and, by naming system 0, makes that one a source, although nothing is
    // set on system 0 itself.
    rooms[0].LampSystems[2].LinkSource = 0;
    rooms[0].LampSystems[2].LinkKind = 3;
    rooms[0].LampSystems[1].Excluded = 1;
    rooms[0].WorkSystems.resize(2);
    rooms[0].WorkSystems[1].AreaKind = model::kAreaKindSurroundings;
    rooms[1].Excluded = 1;
    rooms[1].Modes.resize(2);
    rooms[1].Modes[1].Name = "Noc";
    rooms[1].XSystems.resize(1);
    return rooms;
}

TEST(ProjectTreeModel, RebuildMirrorsTheRooms) {
    auto rooms = TwoRooms();
    ProjectTreeModel tree;
    tree.Rebuild(rooms);

    // An assertion, because the next lines index both entries.
    ASSERT_EQ(tree.TopLevel().size(), 2u);
    const TreeItemId first = tree.TopLevel()[0];
    const TreeItemId second = tree.TopLevel()[1];
    EXPECT_EQ(tree.Item(first)->text, "1.01 : Kancelář");
    EXPECT_TRUE(tree.Item(first)->checked);
    // The check mark is the inverse of Excluded, which is 1 for this room.
    EXPECT_FALSE(tree.Item(second)->checked);
    EXPECT_TRUE(tree.Item(first)->expanded);
    EXPECT_EQ(tree.Caret(), first);

    // One mode: no modes folder; no obstacles: no obstacle folder.
    EXPECT_EQ(Kinds(tree, tree.Children(first)),
              (std::vector{ItemKind::LampSystemsFolder, ItemKind::WorkSystemsFolder}));
    EXPECT_EQ(Kinds(tree, tree.Children(second)),
              (std::vector{ItemKind::LampSystemsFolder, ItemKind::ModesFolder, ItemKind::WorkSystemsFolder,
                           ItemKind::XSystemsFolder}));
    EXPECT_EQ(tree.Item(tree.FolderOf(first, ItemKind::LampSystemsFolder))->text, "Soustavy svítidel");
    EXPECT_EQ(tree.Item(tree.FolderOf(second, ItemKind::ModesFolder))->text, "Režimy");

    const auto& systems = tree.Children(tree.FolderOf(first, ItemKind::LampSystemsFolder));
    EXPECT_EQ(Data(tree, systems), (std::vector{0, 1, 2}));
    // The images follow the link: system 0 is named as a source, system 1 has no link, and system
    // 2 is derived.
    EXPECT_EQ(tree.Item(systems[0])->image, tree_image::kSourceSystem);
    EXPECT_EQ(tree.Item(systems[1])->image, tree_image::kLampSystem);
    EXPECT_FALSE(tree.Item(systems[1])->checked);
    EXPECT_EQ(tree.Item(systems[2])->image, tree_image::kDerivedSystem);
    const auto& areas = tree.Children(tree.FolderOf(first, ItemKind::WorkSystemsFolder));
    EXPECT_EQ(tree.Item(areas[1])->image, tree_image::kSurroundings);
    const auto& modes = tree.Children(tree.FolderOf(second, ItemKind::ModesFolder));
    EXPECT_EQ(Data(tree, modes), (std::vector{0, 1}));
    EXPECT_EQ(tree.Item(modes[1])->text, "Noc");

    // The rooms hold their folder handles.
    EXPECT_EQ(rooms[1].ModesItem, tree.FolderOf(second, ItemKind::ModesFolder));
    // A handle of 0 stands for a folder that is not in the tree.
    EXPECT_EQ(rooms[0].ModesItem, 0u);
    EXPECT_EQ(rooms[0].ObstaclesItem, 0u);
}

// The obstacles folder is made first and the modes folder second, yet modes come before obstacles.
// New folders are therefore placed by kind and not appended.
TEST(ProjectTreeModel, SecondModeMakesTheFolderAfterTheSystemsFolder) {
    std::vector<CRoom> rooms(1);
    ProjectTreeModel tree;
    tree.Rebuild(rooms);
    const TreeItemId room = tree.TopLevel()[0];

    // The room's vector grows before the tree is told, so the index passed to the insert already
    // exists.
    rooms[0].XSystems.resize(1);
    tree.InsertXSystemItem(rooms, 0, 0);
    rooms[0].Modes.resize(2);
    // Only mode 1 is passed, but the new folder must list modes 0 and 1: while there was a single
    // mode it had no folder and no item.
    tree.InsertLampStateItem(rooms, 0, 1);

    EXPECT_EQ(Kinds(tree, tree.Children(room)),
              (std::vector{ItemKind::LampSystemsFolder, ItemKind::ModesFolder, ItemKind::WorkSystemsFolder,
                           ItemKind::XSystemsFolder}));
    EXPECT_EQ(Data(tree, tree.Children(tree.FolderOf(room, ItemKind::ModesFolder))), (std::vector{0, 1}));
    EXPECT_EQ(rooms[0].ObstaclesItem, tree.FolderOf(room, ItemKind::XSystemsFolder));
}

// Follows the caret through its fallbacks, next sibling, previous sibling, parent, and checks that
// the remaining data closes up without gaps.
TEST(ProjectTreeModel, DeleteRenumbersAndMovesTheCaret) {
    std::vector<CRoom> rooms(3);
    rooms[0].LampSystems.resize(3);
    ProjectTreeModel tree;
    EventLog log;
    tree.Rebuild(rooms);
    tree.SetObserver(&log);

    const TreeItemId folder = tree.FolderOf(tree.TopLevel()[0], ItemKind::LampSystemsFolder);
    // A copy of the handles, so the names systems[0] to systems[2] keep their meaning while the
    // folder's children shrink.
    const std::vector<TreeItemId> systems = tree.Children(folder);
    tree.SetCaret(systems[2]);
    EXPECT_TRUE(tree.DeleteItem(systems[2]));
    EXPECT_EQ(tree.Caret(), systems[1]);  // no next sibling: the previous one
    // The caret is on systems[1], which moves from data 1 to data 0 and keeps its handle, as its
    // use below shows.
    EXPECT_TRUE(tree.DeleteItem(systems[0]));
    EXPECT_EQ(Data(tree, tree.Children(folder)), (std::vector{0}));
    tree.SetCaret(systems[1]);
    EXPECT_TRUE(tree.DeleteItem(systems[1]));
    EXPECT_EQ(tree.Caret(), folder);  // the last child: its parent
    EXPECT_FALSE(tree.Contains(systems[1]));

    EXPECT_FALSE(tree.DeleteItem(folder));  // folders stay

    // The first of three rooms: the others keep their order with data 0, 1.
    const std::vector<TreeItemId> roomItems = tree.TopLevel();
    tree.SetCaret(roomItems[0]);
    // The caret goes to the next room here, because a next sibling is preferred to a previous one.
    EXPECT_TRUE(tree.DeleteItem(roomItems[0]));
    EXPECT_EQ(tree.TopLevel(), (std::vector{roomItems[1], roomItems[2]}));
    EXPECT_EQ(Data(tree, tree.TopLevel()), (std::vector{0, 1}));
    EXPECT_EQ(tree.Caret(), roomItems[1]);
    EXPECT_EQ(log.events.back(), "remove@0");
}

TEST(ProjectTreeModel, MoveRenumbersInTreeOrder) {
    std::vector<CRoom> rooms(3);
    ProjectTreeModel tree;
    tree.Rebuild(rooms);
    EventLog log;
    // Attached after the rebuild, so the exact comparison of the log below sees nothing but the
    // move.
    tree.SetObserver(&log);
    const std::vector<TreeItemId> before = tree.TopLevel();

    // The item goes from row 2 to row 1, and the data is dealt out again by row, so it still reads
    // 0, 1, 2. The call does not get the rooms, so their vector keeps its old order.
    EXPECT_TRUE(tree.MoveItemAfter(before[2], before[0]));  // last room onto the first: second
    EXPECT_EQ(tree.TopLevel(), (std::vector{before[0], before[2], before[1]}));
    EXPECT_EQ(Data(tree, tree.TopLevel()), (std::vector{0, 1, 2}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"move 2->1"}));

    // An item cannot follow itself, and the call reports that by returning false.
    EXPECT_FALSE(tree.MoveItemAfter(before[0], before[0]));
    const TreeItemId folder = tree.FolderOf(before[0], ItemKind::LampSystemsFolder);
    EXPECT_FALSE(tree.MoveItemAfter(tree.Children(folder)[0], before[1]));  // other parent
}

// The caret decides the current item; the drop highlight counts only when there is no caret.
TEST(ProjectTreeModel, CurrentItemIsTheCaretElseTheDropHighlight) {
    std::vector<CRoom> rooms(2);
    ProjectTreeModel tree;
    tree.Rebuild(rooms);
    const TreeItemId area = tree.ObjectItem(1, ItemKind::WorkSystem, 0);

    // Rebuild leaves the caret on the first room, so it has to be cleared before the highlight can
    // show through.
    tree.SetCaret(kNoItem);
    EXPECT_EQ(tree.CurrentItem(), kNoItem);
    EXPECT_EQ(tree.CurrentRoomIndex(), -1);
    tree.SetDropHighlight(area);
    EXPECT_EQ(tree.CurrentItem(), area);
    // The room index is found by climbing from the area through its folder to the second room.
    EXPECT_EQ(tree.CurrentRoomIndex(), 1);
    EXPECT_EQ(tree.GetRootItem(area), tree.TopLevel()[1]);
    EXPECT_EQ(tree.GetRootItem(kNoItem), kNoItem);
    // The highlight on the area is still set, so an index of 0 shows that the caret wins.
    tree.SetCaret(tree.TopLevel()[0]);
    EXPECT_EQ(tree.CurrentRoomIndex(), 0);
    EXPECT_EQ(tree.CurrentKind(), ItemKind::Room);
}

// Dragging and renaming are separate rights: sources, derived systems and modes can be renamed but
// not dragged, while folders allow neither.
TEST(ProjectTreeModel, DragDropAndLabelRules) {
    auto rooms = TwoRooms();
    ProjectTreeModel tree;
    tree.Rebuild(rooms);
    const TreeItemId room0 = tree.TopLevel()[0];
    const TreeItemId room1 = tree.TopLevel()[1];
    const TreeItemId systemsFolder = tree.FolderOf(room0, ItemKind::LampSystemsFolder);
    const auto& systems = tree.Children(systemsFolder);
    const TreeItemId mode = tree.ObjectItem(1, ItemKind::Mode, 0);
    const TreeItemId area0 = tree.ObjectItem(0, ItemKind::WorkSystem, 0);
    const TreeItemId area1 = tree.ObjectItem(0, ItemKind::WorkSystem, 1);
    const TreeItemId otherArea = tree.ObjectItem(1, ItemKind::WorkSystem, 0);

    struct Case { TreeItemId item; bool drag; bool edit; };
    const Case cases[] = {
        {room0, true, true},        {systemsFolder, false, false}, {systems[0], false, true},  // a source
        {systems[1], true, true},   {systems[2], false, true},                                 // derived
        {mode, false, true},        {area0, true, true},
    };
    // CanDrag also takes the rooms. The link between systems 2 and 0 bars both from dragging,
    // while the unlinked system 1 may move even though it is switched off.
    for (const Case& c : cases) {
        EXPECT_EQ(tree.CanDrag(rooms, c.item), c.drag) << tree.Item(c.item)->text;
        EXPECT_EQ(tree.CanEditLabel(c.item), c.edit) << tree.Item(c.item)->text;
    }
    // Dropping works between siblings: two rooms, or two areas in the same folder.
    EXPECT_TRUE(tree.CanDropOn(room1, room0));
    EXPECT_TRUE(tree.CanDropOn(area1, area0));
    EXPECT_FALSE(tree.CanDropOn(area0, otherArea));  // another room's folder
    EXPECT_FALSE(tree.CanDropOn(area0, area0));
}

}  // namespace
}  // namespace orvia::shell
