#pragma once
// The project tree as plain data: one top-level item per room, below it a
// folder per kind of object and one item per luminaire system, lighting
// mode, task area and obstacle system. It is the program's selection model
// (the current item and current room) and keeps the rule every command
// relies on: an object item's data is the object's index in its room's
// array, a room item's data is the room's index, after every insertion,
// deletion and move. The Qt tree widget mirrors it through the observer.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/core/command_rules.h"
#include "model/room.h"

namespace orvia::shell {

// A stable handle of an item; 0 is no item. Handles are never reused
// within one model, so a stale handle never names another item.
using TreeItemId = std::uintptr_t;
inline constexpr TreeItemId kNoItem = 0;

// Images of the project tree's bitmap.
namespace tree_image {
inline constexpr int kRoom = 0, kLampSystemsFolder = 1, kLampSystem = 2, kWorkSystemsFolder = 3,
                     kWorkSystem = 4, kXSystemsFolder = 5, kXSystem = 6, kModesFolder = 7, kMode = 8,
                     kDerivedSystem = 9, kSourceSystem = 10, kSurroundings = 11;
}

// Folder captions.
inline constexpr int kIdsXSystemsFolder = 61456;     // "Soustavy překážek"
inline constexpr int kIdsModesFolder = 62000;        // "Režimy"

struct TreeItem {
    TreeItemId id = kNoItem;
    ItemKind kind = ItemKind::None;
    TreeItemId parent = kNoItem;
    std::vector<TreeItemId> children;
    std::string text;
    int image = 0;
    // Room index for a room, object index for an object, -1 for a folder.
    int data = -1;
    bool checked = true;
    bool expanded = false;
};

// What the widget hears of changes. Every call comes after the model has
// changed; rows are positions under the parent (kNoItem: top level).
class ProjectTreeObserver {
public:
    virtual ~ProjectTreeObserver() = default;
    // All items were replaced.
    virtual void TreeReset() {}
    virtual void ItemInserted(TreeItemId parent, int row, TreeItemId item) {}
    // The item and its subtree are gone.
    virtual void ItemRemoved(TreeItemId parent, int row, TreeItemId item) {}
    // The item (with its subtree) moved from one row to another under the
    // same parent; `toRow` counts after the removal from `fromRow`.
    virtual void ItemMoved(TreeItemId parent, int fromRow, int toRow, TreeItemId item) {}
    // Text, image, check box, data or expansion changed.
    virtual void ItemChanged(TreeItemId item) {}
    // The caret item changed (the frame runs its selection handler).
    virtual void CaretChanged(TreeItemId caret) {}
    virtual void DropHighlightChanged(TreeItemId item) {}
};

class ProjectTreeModel {
public:
    ProjectTreeModel() = default;
    ProjectTreeModel(const ProjectTreeModel&) = delete;
    ProjectTreeModel& operator=(const ProjectTreeModel&) = delete;

    // At most one observer; nullptr detaches it.
    void SetObserver(ProjectTreeObserver* observer) { observer_ = observer; }

    // ---- Reading.
    const TreeItem* Item(TreeItemId id) const;
    bool Contains(TreeItemId id) const { return Item(id) != nullptr; }
    const std::vector<TreeItemId>& TopLevel() const { return roots_; }
    // The children of an item; of kNoItem, the top level (the room items).
    const std::vector<TreeItemId>& Children(TreeItemId id) const;
    ItemKind KindOf(TreeItemId id) const;
    int DataOf(TreeItemId id) const;
    // Position of the item under its parent, -1 for no item.
    int RowOf(TreeItemId id) const;
    // The item's top-level ancestor (its room item); kNoItem for no item.
    TreeItemId GetRootItem(TreeItemId id) const;
    // The room index of the item's room, -1 for no item.
    int RoomIndexOf(TreeItemId id) const;
    // The item of room r, kNoItem when there is none.
    TreeItemId RoomItem(int roomIndex) const;
    // The folder of the given kind under a room item, kNoItem when missing.
    TreeItemId FolderOf(TreeItemId roomItem, ItemKind folderKind) const;
    // The item of object `index` of the given object kind in room r.
    TreeItemId ObjectItem(int roomIndex, ItemKind objectKind, int index) const;
    std::size_t Size() const { return items_.size(); }

    // ---- Selection: the current item is the caret item, else the
    // drop-highlighted one; the current room is that item's room.
    TreeItemId Caret() const { return caret_; }
    TreeItemId DropHighlight() const { return dropHighlight_; }
    TreeItemId CurrentItem() const { return caret_ != kNoItem ? caret_ : dropHighlight_; }
    ItemKind CurrentKind() const { return KindOf(CurrentItem()); }
    int CurrentRoomIndex() const { return RoomIndexOf(CurrentItem()); }
    // Makes the item the caret item (kNoItem clears it); tells the observer
    // only when the caret really changes.
    void SetCaret(TreeItemId id);
    void SetDropHighlight(TreeItemId id);

    // ---- Changes of single items (no observer call when nothing changes).
    void SetText(TreeItemId id, const std::string& text);
    void SetChecked(TreeItemId id, bool checked);
    void SetImage(TreeItemId id, int image);
    void SetExpanded(TreeItemId id, bool expanded);

    // ---- Building from the document. The functions that take the rooms
    // store the folder handles in them (SystemsItem, ModesItem, AreasItem,
    // ObstaclesItem).
    // The whole tree from the rooms; the first room's item expanded and
    // made the caret.
    void Rebuild(std::vector<model::CRoom>& rooms);
    void Clear();
    // The item of room r with the items of all its objects, at row r of the
    // top level (rooms after it are renumbered); returns the room item.
    TreeItemId InsertRoomItem(std::vector<model::CRoom>& rooms, int roomIndex);
    // The item of one object at the end of its folder, making the folder
    // first when the room has none. They return 1 when the object is
    // switched on (its check box set), else 0.
    int InsertLampSystemItem(std::vector<model::CRoom>& rooms, int roomIndex, int index);
    int InsertWorkSystemItem(std::vector<model::CRoom>& rooms, int roomIndex, int index);
    int InsertXSystemItem(std::vector<model::CRoom>& rooms, int roomIndex, int index);
    // The item of a mode; the modes folder is made directly after the
    // luminaire-systems folder, with the item of mode 0, when missing.
    void InsertLampStateItem(std::vector<model::CRoom>& rooms, int roomIndex, int modeIndex);
    // Images 2, 9 or 10 of every luminaire-system item of the room by its
    // links.
    void UpdateLampSystemImages(const std::vector<model::CRoom>& rooms, int roomIndex);
    // Deletes a room or object item with its subtree and renumbers the
    // items after it under the same parent. A caret inside the deleted
    // subtree moves to the next sibling, else the previous one, else the
    // parent. Folders are not deleted (false).
    bool DeleteItem(TreeItemId id);
    // Deletes a folder item (the modes folder when one mode is left);
    // clears the room's handle.
    bool DeleteFolder(std::vector<model::CRoom>& rooms, TreeItemId folder);
    // Moves `dragged` directly after `target` (same parent) and renumbers
    // the items under that parent 0, 1, 2 ... in tree order.
    bool MoveItemAfter(TreeItemId dragged, TreeItemId target);

    // ---- Rules of the tree itself.
    // Folders and mode items cannot be dragged, nor linked luminaire systems.
    bool CanDrag(const std::vector<model::CRoom>& rooms, TreeItemId id) const;
    // Dropped only on another item of the same parent.
    bool CanDropOn(TreeItemId dragged, TreeItemId target) const;
    // Folder labels cannot be edited.
    bool CanEditLabel(TreeItemId id) const;

    // The text, image and check state an object item takes from the model.
    static int LampSystemImage(const model::CRoom& room, int index);
    static int WorkSystemImage(const model::CWorkSystem& area);

private:
    TreeItem* Mutable(TreeItemId id);
    std::vector<TreeItemId>& SiblingsOf(TreeItemId parent);
    TreeItemId NewItem(ItemKind kind, TreeItemId parent, int row, std::string text, int image,
                       int data, bool checked);
    TreeItemId EnsureFolder(std::vector<model::CRoom>& rooms, int roomIndex, ItemKind folderKind);
    void Renumber(TreeItemId parent);
    void EraseSubtree(TreeItemId id);
    bool InSubtree(TreeItemId id, TreeItemId root) const;
    void Changed(TreeItemId id);

    std::map<TreeItemId, TreeItem> items_;
    std::vector<TreeItemId> roots_;
    TreeItemId nextId_ = 1;
    TreeItemId caret_ = kNoItem;
    TreeItemId dropHighlight_ = kNoItem;
    ProjectTreeObserver* observer_ = nullptr;
};

// The handle of a folder kind stored in the room.
std::uintptr_t& RoomFolderHandle(model::CRoom& room, ItemKind folderKind);

}  // namespace orvia::shell
