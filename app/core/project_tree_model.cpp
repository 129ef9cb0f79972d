/*
 * Keeps the items in a flat map and links them by handle: an item names its parent and its
 * children, and the top-level list stands apart in roots_. Building reads the room arrays and
 * writes back only the folder handles, so a caller changes the arrays itself, before inserting an
 * item and in step with a deletion or a move. Insertions end in NewItem, while deletions and moves
 * edit a sibling list directly. The observer is called once the map and the lists are up to date,
 * with a caret change reported last.
 */
#include "app/core/project_tree_model.h"

#include <algorithm>
#include <utility>

#include "platform/common_string_ids.h"
#include "platform/string_table.h"

namespace orvia::shell {
namespace {

const std::vector<TreeItemId> kNoChildren;

// The folders of a room in the order they stand under the room item.
constexpr ItemKind kFolderOrder[] = {ItemKind::LampSystemsFolder, ItemKind::ModesFolder,
                                     ItemKind::WorkSystemsFolder, ItemKind::XSystemsFolder};

// A kind that is no folder ranks 4, behind the four folders, so the row search in EnsureFolder
// stops in front of it.
int FolderRank(ItemKind kind) {
    for (int i = 0; i < 4; ++i) {
        if (kFolderOrder[i] == kind) return i;
    }
    return 4;
}

struct FolderLook {
    int textId;
    int image;
};

FolderLook LookOf(ItemKind folderKind) {
    switch (folderKind) {
        case ItemKind::LampSystemsFolder: return {kIdsLampSystemsFolder, tree_image::kLampSystemsFolder};
        case ItemKind::ModesFolder: return {kIdsModesFolder, tree_image::kModesFolder};
        case ItemKind::WorkSystemsFolder: return {kIdsWorkSystemsFolder, tree_image::kWorkSystemsFolder};
        default: return {kIdsXSystemsFolder, tree_image::kXSystemsFolder};
    }
}

ItemKind FolderFor(ItemKind objectKind) {
    switch (objectKind) {
        case ItemKind::LampSystem: return ItemKind::LampSystemsFolder;
        case ItemKind::Mode: return ItemKind::ModesFolder;
        case ItemKind::WorkSystem: return ItemKind::WorkSystemsFolder;
        case ItemKind::XSystem: return ItemKind::XSystemsFolder;
        // No item in the tree has kind None, so ObjectItem finds no folder for a room or folder
        // kind and gives kNoItem.
        default: return ItemKind::None;
    }
}

}  // namespace

// The reference points into the room itself, so it holds only while the vector leaves its rooms in
// place. Any kind but the first three selects ObstaclesItem.
std::uintptr_t& RoomFolderHandle(model::CRoom& room, ItemKind folderKind) {
    switch (folderKind) {
        case ItemKind::LampSystemsFolder: return room.SystemsItem;
        case ItemKind::ModesFolder: return room.ModesItem;
        case ItemKind::WorkSystemsFolder: return room.AreasItem;
        default: return room.ObstaclesItem;
    }
}

// ---- Reading.

const TreeItem* ProjectTreeModel::Item(TreeItemId id) const {
    // The pointer leads into a map node: inserting or erasing other items leaves it valid, erasing
    // this item ends it.
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
}

TreeItem* ProjectTreeModel::Mutable(TreeItemId id) {
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
}

// The result is the live list, so a loop over it must not insert, delete or move items under the
// same parent.
const std::vector<TreeItemId>& ProjectTreeModel::Children(TreeItemId id) const {
    if (id == kNoItem) return roots_;
    const TreeItem* item = Item(id);
    return item ? item->children : kNoChildren;
}

// The parent must be kNoItem or an existing item, since the lookup result is dereferenced at once.
std::vector<TreeItemId>& ProjectTreeModel::SiblingsOf(TreeItemId parent) {
    return parent == kNoItem ? roots_ : Mutable(parent)->children;
}

ItemKind ProjectTreeModel::KindOf(TreeItemId id) const {
    const TreeItem* item = Item(id);
    return item ? item->kind : ItemKind::None;
}

int ProjectTreeModel::DataOf(TreeItemId id) const {
    const TreeItem* item = Item(id);
    return item ? item->data : -1;
}

int ProjectTreeModel::RowOf(TreeItemId id) const {
    const TreeItem* item = Item(id);
    if (!item) return -1;
    const auto& siblings = Children(item->parent);
    auto it = std::find(siblings.begin(), siblings.end(), id);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

TreeItemId ProjectTreeModel::GetRootItem(TreeItemId id) const {
    const TreeItem* item = Item(id);
    while (item && item->parent != kNoItem) item = Item(item->parent);
    return item ? item->id : kNoItem;
}

// An object takes two steps up, to its folder and to its room, whose data is the answer.
int ProjectTreeModel::RoomIndexOf(TreeItemId id) const { return DataOf(GetRootItem(id)); }

TreeItemId ProjectTreeModel::RoomItem(int roomIndex) const {
    for (TreeItemId id : roots_) {
        if (DataOf(id) == roomIndex) return id;
    }
    return kNoItem;
}

TreeItemId ProjectTreeModel::FolderOf(TreeItemId roomItem, ItemKind folderKind) const {
    if (roomItem == kNoItem) return kNoItem;
    for (TreeItemId id : Children(roomItem)) {
        if (KindOf(id) == folderKind) return id;
    }
    return kNoItem;
}

TreeItemId ProjectTreeModel::ObjectItem(int roomIndex, ItemKind objectKind, int index) const {
    // A miss in RoomItem, FolderFor or FolderOf ends as kNoItem, so one test covers a missing
    // room, an unsuitable kind and a missing folder.
    const TreeItemId folder = FolderOf(RoomItem(roomIndex), FolderFor(objectKind));
    if (folder == kNoItem) return kNoItem;
    for (TreeItemId id : Children(folder)) {
        if (DataOf(id) == index) return id;
    }
    return kNoItem;
}

// ---- Selection.

void ProjectTreeModel::SetCaret(TreeItemId id) {
    // An unknown handle leaves the caret where it is; only kNoItem clears it.
    if (id != kNoItem && !Contains(id)) return;
    if (caret_ == id) return;
    caret_ = id;
    if (observer_) observer_->CaretChanged(caret_);
}

void ProjectTreeModel::SetDropHighlight(TreeItemId id) {
    if (id != kNoItem && !Contains(id)) return;
    if (dropHighlight_ == id) return;
    dropHighlight_ = id;
    if (observer_) observer_->DropHighlightChanged(id);
}

// ---- Single items.

void ProjectTreeModel::Changed(TreeItemId id) {
    if (observer_) observer_->ItemChanged(id);
}

void ProjectTreeModel::SetText(TreeItemId id, const std::string& text) {
    TreeItem* item = Mutable(id);
    // An equal value ends here, so an observer that writes the same text back from its handler
    // causes no second call.
    if (!item || item->text == text) return;
    item->text = text;
    Changed(id);
}

void ProjectTreeModel::SetChecked(TreeItemId id, bool checked) {
    TreeItem* item = Mutable(id);
    if (!item || item->checked == checked) return;
    item->checked = checked;
    Changed(id);
}

void ProjectTreeModel::SetImage(TreeItemId id, int image) {
    TreeItem* item = Mutable(id);
    if (!item || item->image == image) return;
    item->image = image;
    Changed(id);
}

void ProjectTreeModel::SetExpanded(TreeItemId id, bool expanded) {
    TreeItem* item = Mutable(id);
    if (!item || item->expanded == expanded) return;
    item->expanded = expanded;
    Changed(id);
}

// ---- Building.

TreeItemId ProjectTreeModel::NewItem(ItemKind kind, TreeItemId parent, int row, std::string text,
                                     int image, int data, bool checked) {
    // Clear does not reset the counter, so handles from before a Rebuild match nothing afterwards.
    const TreeItemId id = nextId_++;
    TreeItem item;
    item.id = id;
    item.kind = kind;
    item.parent = parent;
    item.text = std::move(text);
    item.image = image;
    item.data = data;
    item.checked = checked;
    // The item enters the map before its parent's list, and both stand when the observer is
    // called, so a handler can look up the item and its row.
    items_.emplace(id, std::move(item));
    auto& siblings = SiblingsOf(parent);
    // A negative row or one past the end appends: with 2 siblings, -1 and 5 both become row 2.
    const int at = (row < 0 || row > static_cast<int>(siblings.size())) ? static_cast<int>(siblings.size()) : row;
    siblings.insert(siblings.begin() + at, id);
    if (observer_) observer_->ItemInserted(parent, at, id);
    return id;
}

void ProjectTreeModel::Clear() {
    const bool hadItems = !items_.empty();
    items_.clear();
    roots_.clear();
    const bool hadCaret = caret_ != kNoItem;
    caret_ = kNoItem;
    dropHighlight_ = kNoItem;
    // The reset goes out before the caret change, so the caret handler runs after the old items
    // were announced as gone. The fields are already empty during both calls.
    if (observer_ && hadItems) observer_->TreeReset();
    if (observer_ && hadCaret) observer_->CaretChanged(kNoItem);
}

void ProjectTreeModel::Rebuild(std::vector<model::CRoom>& rooms) {
    // Built silently, then announced once: the widget rebuilds as a whole.
    ProjectTreeObserver* observer = std::exchange(observer_, nullptr);
    Clear();
    // In ascending order each room lands at the end of the top level, so no earlier room has to be
    // renumbered.
    for (std::size_t r = 0; r < rooms.size(); ++r) InsertRoomItem(rooms, static_cast<int>(r));
    observer_ = observer;
    if (observer_) observer_->TreeReset();
    if (!roots_.empty()) {
        Mutable(roots_.front())->expanded = true;
        // Clear left no caret and the handle is new, so this reports a change even when the first
        // room was the caret before.
        SetCaret(roots_.front());
    }
}

TreeItemId ProjectTreeModel::InsertRoomItem(std::vector<model::CRoom>& rooms, int roomIndex) {
    if (roomIndex < 0 || static_cast<std::size_t>(roomIndex) >= rooms.size()) return kNoItem;
    model::CRoom& room = rooms[static_cast<std::size_t>(roomIndex)];
    // After an earlier build the room still holds the handles of that tree. Folders made below
    // store new ones, and a folder that is not made, such as the modes folder of a room with one
    // mode, keeps 0.
    room.SystemsItem = room.ModesItem = room.AreasItem = room.ObstaclesItem = 0;
    const TreeItemId item = NewItem(ItemKind::Room, kNoItem, roomIndex, room.GetLabel(),
                                    tree_image::kRoom, roomIndex, room.Excluded != 1);
    // Inserting room 1 among rooms 0, 1, 2 leaves the data 0, 1, 1, 2 until this makes it 0, 1, 2,
    // 3. The folder and object calls below find the room by that number, so it has to be unique.
    Renumber(kNoItem);
    // The two main folders always stand; the modes and obstacle folders
    // only when there is something to show in them.
    EnsureFolder(rooms, roomIndex, ItemKind::LampSystemsFolder);
    if (room.Modes.size() > 1) {
        // Mode 0 goes first, so the folder is made without the extra first item and each mode
        // appears once.
        for (std::size_t m = 0; m < room.Modes.size(); ++m) InsertLampStateItem(rooms, roomIndex, static_cast<int>(m));
    }
    EnsureFolder(rooms, roomIndex, ItemKind::WorkSystemsFolder);
    for (std::size_t i = 0; i < room.LampSystems.size(); ++i) InsertLampSystemItem(rooms, roomIndex, static_cast<int>(i));
    for (std::size_t i = 0; i < room.WorkSystems.size(); ++i) InsertWorkSystemItem(rooms, roomIndex, static_cast<int>(i));
    for (std::size_t i = 0; i < room.XSystems.size(); ++i) InsertXSystemItem(rooms, roomIndex, static_cast<int>(i));
    return item;
}

// Stores the handle in the room whether the folder was found or made. The index into rooms is not
// tested against its size here, so callers do that first.
TreeItemId ProjectTreeModel::EnsureFolder(std::vector<model::CRoom>& rooms, int roomIndex,
                                          ItemKind folderKind) {
    const TreeItemId roomItem = RoomItem(roomIndex);
    if (roomItem == kNoItem) return kNoItem;
    TreeItemId folder = FolderOf(roomItem, folderKind);
    if (folder == kNoItem) {
        // Folders keep their fixed order whichever is made first.
        const auto& children = Children(roomItem);
        // With the luminaire-systems folder (rank 0) and the task-area folder (rank 2) present,
        // the modes folder (rank 1) passes the first, stops at the second and gets row 1.
        int row = 0;
        while (row < static_cast<int>(children.size()) &&
               FolderRank(KindOf(children[static_cast<std::size_t>(row)])) < FolderRank(folderKind)) {
            ++row;
        }
        const FolderLook look = LookOf(folderKind);
        folder = NewItem(folderKind, roomItem, row, LoadString(look.textId), look.image, -1, true);
    }
    RoomFolderHandle(rooms[static_cast<std::size_t>(roomIndex)], folderKind) = folder;
    return folder;
}

int ProjectTreeModel::LampSystemImage(const model::CRoom& room, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= room.LampSystems.size()) return tree_image::kLampSystem;
    // The order decides: a system with a LinkSource shows the derived image even if IsSystemLinked
    // holds for it too.
    if (room.LampSystems[static_cast<std::size_t>(index)].LinkSource >= 0) return tree_image::kDerivedSystem;
    if (room.IsSystemLinked(index, 0)) return tree_image::kSourceSystem;
    return tree_image::kLampSystem;
}

int ProjectTreeModel::WorkSystemImage(const model::CWorkSystem& area) {
    return area.AreaKind == model::kAreaKindSurroundings ? tree_image::kSurroundings : tree_image::kWorkSystem;
}

// The object must already stand in the room's array. Its item is appended with index as data and
// nothing is renumbered, so index has to equal the number of items in the folder: with 0 and 1
// there, the next call passes 2. Summing the results counts the objects switched on.
int ProjectTreeModel::InsertLampSystemItem(std::vector<model::CRoom>& rooms, int roomIndex, int index) {
    if (roomIndex < 0 || static_cast<std::size_t>(roomIndex) >= rooms.size()) return 0;
    const model::CRoom& room = rooms[static_cast<std::size_t>(roomIndex)];
    if (index < 0 || static_cast<std::size_t>(index) >= room.LampSystems.size()) return 0;
    const TreeItemId folder = EnsureFolder(rooms, roomIndex, ItemKind::LampSystemsFolder);
    const auto& system = room.LampSystems[static_cast<std::size_t>(index)];
    const bool on = system.Excluded != 1;
    NewItem(ItemKind::LampSystem, folder, -1, system.Name, LampSystemImage(room, index), index, on);
    SetExpanded(folder, true);
    return on ? 1 : 0;
}

// A result of 0 means an excluded area or an index out of range; only the former adds an item.
int ProjectTreeModel::InsertWorkSystemItem(std::vector<model::CRoom>& rooms, int roomIndex, int index) {
    if (roomIndex < 0 || static_cast<std::size_t>(roomIndex) >= rooms.size()) return 0;
    const model::CRoom& room = rooms[static_cast<std::size_t>(roomIndex)];
    if (index < 0 || static_cast<std::size_t>(index) >= room.WorkSystems.size()) return 0;
    const TreeItemId folder = EnsureFolder(rooms, roomIndex, ItemKind::WorkSystemsFolder);
    const auto& area = room.WorkSystems[static_cast<std::size_t>(index)];
    const bool on = area.Excluded != 1;
    NewItem(ItemKind::WorkSystem, folder, -1, area.Name, WorkSystemImage(area), index, on);
    SetExpanded(folder, true);
    return on ? 1 : 0;
}

int ProjectTreeModel::InsertXSystemItem(std::vector<model::CRoom>& rooms, int roomIndex, int index) {
    if (roomIndex < 0 || static_cast<std::size_t>(roomIndex) >= rooms.size()) return 0;
    const model::CRoom& room = rooms[static_cast<std::size_t>(roomIndex)];
    if (index < 0 || static_cast<std::size_t>(index) >= room.XSystems.size()) return 0;
    // InsertRoomItem makes no empty folder of this kind, so the room's first obstacle system
    // creates it here.
    const TreeItemId folder = EnsureFolder(rooms, roomIndex, ItemKind::XSystemsFolder);
    const auto& obstacle = room.XSystems[static_cast<std::size_t>(index)];
    const bool on = obstacle.Excluded != 1;
    NewItem(ItemKind::XSystem, folder, -1, obstacle.Name, tree_image::kXSystem, index, on);
    SetExpanded(folder, true);
    return on ? 1 : 0;
}

void ProjectTreeModel::InsertLampStateItem(std::vector<model::CRoom>& rooms, int roomIndex, int modeIndex) {
    if (roomIndex < 0 || static_cast<std::size_t>(roomIndex) >= rooms.size()) return;
    const model::CRoom& room = rooms[static_cast<std::size_t>(roomIndex)];
    if (modeIndex < 0 || static_cast<std::size_t>(modeIndex) >= room.Modes.size()) return;
    const TreeItemId roomItem = RoomItem(roomIndex);
    if (roomItem == kNoItem) return;
    // Looked up before EnsureFolder, because only a folder made in this call needs the item of
    // mode 0. A room going from one mode to two passes modeIndex 1 and gets the folder, item 0 and
    // item 1; a later call with 2 finds the folder and adds one item.
    TreeItemId folder = FolderOf(roomItem, ItemKind::ModesFolder);
    if (folder == kNoItem) {
        folder = EnsureFolder(rooms, roomIndex, ItemKind::ModesFolder);
        // A folder made for a second mode shows the first one too.
        if (modeIndex != 0) {
            NewItem(ItemKind::Mode, folder, -1, room.Modes.front().Name, tree_image::kMode, 0, true);
        }
    }
    NewItem(ItemKind::Mode, folder, -1, room.Modes[static_cast<std::size_t>(modeIndex)].Name,
            tree_image::kMode, modeIndex, true);
    SetExpanded(folder, true);
}

void ProjectTreeModel::UpdateLampSystemImages(const std::vector<model::CRoom>& rooms, int roomIndex) {
    if (roomIndex < 0 || static_cast<std::size_t>(roomIndex) >= rooms.size()) return;
    const model::CRoom& room = rooms[static_cast<std::size_t>(roomIndex)];
    const TreeItemId folder = FolderOf(RoomItem(roomIndex), ItemKind::LampSystemsFolder);
    if (folder == kNoItem) return;
    // DataOf picks the system for each item, so after a deletion or a move the array and the item
    // numbers must agree before this runs. SetImage does not touch the child list being walked.
    for (TreeItemId id : Children(folder)) SetImage(id, LampSystemImage(room, DataOf(id)));
}

// ---- Deleting and moving.

void ProjectTreeModel::Renumber(TreeItemId parent) {
    // Reports only items whose number changes: 0, 2, 3 after a deletion becomes 0, 1, 2 with two
    // ItemChanged calls.
    int index = 0;
    for (TreeItemId id : Children(parent)) {
        TreeItem* item = Mutable(id);
        if (!item || item->data < 0) continue;  // folders carry no index
        if (item->data != index) {
            item->data = index;
            Changed(id);
        }
        ++index;
    }
}

// Climbs from id to the top. An item counts as inside itself, and kNoItem is inside nothing, so an
// unset caret or highlight needs no test of its own.
bool ProjectTreeModel::InSubtree(TreeItemId id, TreeItemId root) const {
    for (const TreeItem* item = Item(id); item; item = Item(item->parent)) {
        if (item->id == root) return true;
    }
    return false;
}

// Removes the nodes from the map, children first, but leaves the parent's child list alone:
// callers take id out of that list themselves.
void ProjectTreeModel::EraseSubtree(TreeItemId id) {
    const TreeItem* item = Item(id);
    if (!item) return;
    const std::vector<TreeItemId> children = item->children;
    for (TreeItemId child : children) EraseSubtree(child);
    items_.erase(id);
}

// Works out the new caret while the links still exist, then removes, renumbers and reports the
// caret last, so its handler reads the final numbers. Taking the object out of the room's array is
// left to the caller.
bool ProjectTreeModel::DeleteItem(TreeItemId id) {
    const TreeItem* item = Item(id);
    if (!item || IsFolder(item->kind)) return false;
    const TreeItemId parent = item->parent;
    auto& siblings = SiblingsOf(parent);
    const auto pos = std::find(siblings.begin(), siblings.end(), id);
    const int row = static_cast<int>(pos - siblings.begin());

    // Where the caret goes when its item disappears, as a tree control does:
    // the next sibling, else the previous one, else the parent.
    TreeItemId newCaret = caret_;
    // When the only room goes, it has no sibling and its parent is kNoItem, so the caret is
    // cleared.
    if (InSubtree(caret_, id)) {
        if (row + 1 < static_cast<int>(siblings.size())) newCaret = siblings[static_cast<std::size_t>(row + 1)];
        else if (row > 0) newCaret = siblings[static_cast<std::size_t>(row - 1)];
        else newCaret = parent;
    }
    if (InSubtree(dropHighlight_, id)) dropHighlight_ = kNoItem;

    siblings.erase(pos);
    EraseSubtree(id);
    if (observer_) observer_->ItemRemoved(parent, row, id);
    Renumber(parent);
    if (newCaret != caret_) {
        caret_ = newCaret;
        if (observer_) observer_->CaretChanged(caret_);
    }
    return true;
}

// Takes the folder's items along but leaves the room's objects in their arrays. No renumbering
// follows, since the remaining folders carry no index.
bool ProjectTreeModel::DeleteFolder(std::vector<model::CRoom>& rooms, TreeItemId folder) {
    const TreeItem* item = Item(folder);
    if (!item || !IsFolder(item->kind)) return false;
    const ItemKind kind = item->kind;
    // Has to be read before the folder is erased, because it climbs from the folder to its room.
    const int roomIndex = RoomIndexOf(folder);
    const TreeItemId parent = item->parent;
    auto& siblings = SiblingsOf(parent);
    const auto pos = std::find(siblings.begin(), siblings.end(), folder);
    const int row = static_cast<int>(pos - siblings.begin());
    const bool caretInside = InSubtree(caret_, folder);
    if (InSubtree(dropHighlight_, folder)) dropHighlight_ = kNoItem;
    siblings.erase(pos);
    EraseSubtree(folder);
    if (observer_) observer_->ItemRemoved(parent, row, folder);
    if (roomIndex >= 0 && static_cast<std::size_t>(roomIndex) < rooms.size()) {
        RoomFolderHandle(rooms[static_cast<std::size_t>(roomIndex)], kind) = 0;
    }
    if (caretInside) {
        // The caret goes up to the room, not to a neighbouring folder as DeleteItem would choose.
        caret_ = parent;
        if (observer_) observer_->CaretChanged(caret_);
    }
    return true;
}

// Tests only the drop; a linked luminaire system is held back by CanDrag alone, so that has to be
// asked first. The caller reorders the room's array the same way.
bool ProjectTreeModel::MoveItemAfter(TreeItemId dragged, TreeItemId target) {
    if (!CanDropOn(dragged, target)) return false;
    const TreeItemId parent = Item(dragged)->parent;
    auto& siblings = SiblingsOf(parent);
    const auto from = std::find(siblings.begin(), siblings.end(), dragged);
    const int fromRow = static_cast<int>(from - siblings.begin());
    siblings.erase(from);
    // The target is searched again because the removal shifted the rows. Moving A after C in A, B,
    // C, D leaves B, C, D, finds C at row 1 and inserts at row 2, giving B, C, A, D; the observer
    // hears 0 to 2. The row is taken before the insertion, which invalidates the iterator.
    const auto at = std::find(siblings.begin(), siblings.end(), target) + 1;
    const int toRow = static_cast<int>(at - siblings.begin());
    siblings.insert(at, dragged);
    if (observer_) observer_->ItemMoved(parent, fromRow, toRow, dragged);
    Renumber(parent);
    return true;
}

// ---- Rules.

bool ProjectTreeModel::CanDrag(const std::vector<model::CRoom>& rooms, TreeItemId id) const {
    const ItemKind kind = KindOf(id);
    if (kind == ItemKind::None || kind == ItemKind::Mode || IsFolder(kind)) return false;
    if (kind == ItemKind::LampSystem) {
        const int r = RoomIndexOf(id);
        if (r < 0 || static_cast<std::size_t>(r) >= rooms.size()) return false;
        // A linked system would have to take its partner along.
        return rooms[static_cast<std::size_t>(r)].IsSystemLinked(DataOf(id), 0) == 0;
    }
    return true;
}

bool ProjectTreeModel::CanDropOn(TreeItemId dragged, TreeItemId target) const {
    const TreeItem* a = Item(dragged);
    const TreeItem* b = Item(target);
    // Rooms share kNoItem as parent, so they can be reordered among themselves, and objects within
    // their folder. An item dropped on itself must be refused: MoveItemAfter takes it out of the
    // list and could not find the target again.
    return a && b && dragged != target && a->parent == b->parent && a->kind == b->kind &&
           a->kind != ItemKind::Mode && !IsFolder(a->kind);
}

// Mode items pass here although they cannot be dragged.
bool ProjectTreeModel::CanEditLabel(TreeItemId id) const {
    const ItemKind kind = KindOf(id);
    return kind != ItemKind::None && !IsFolder(kind);
}

}  // namespace orvia::shell
