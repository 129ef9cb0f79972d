// The project tree's events (check boxes, renames, drops, the selection)
// and what the frame asks of the project for its status and commands.
#include "app/core/project_commands.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "app/core/message_text.h"
#include "app/core/project_commands_shared.h"
#include "app/core/project_properties.h"
#include "app/core/room_data_commands.h"
#include "app/core/split_commands.h"
#include "model/model_strings.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::shell {

using namespace project_detail;

namespace {

// Both indices count before the move, must be in range and must differ. Erasing an element that
// stood before the target shifts the target down by one, hence the two cases: in A B C D, moving 0
// after 2 inserts at 2 and gives B C A D, while moving 3 after 0 inserts at 1 and gives A D B C.
template <class T>
void MoveElement(std::vector<T>& v, int from, int target) {
    T moved = std::move(At(v, from));
    v.erase(v.begin() + from);
    const int to = from < target ? target : target + 1;
    v.insert(v.begin() + to, std::move(moved));
}

// Going through the parent makes the item's selection a real caret change even when it is already
// current, so OnSelectionChanged runs for it. The item must exist and have a parent.
void SelectAnew(ProjectContext& ctx, TreeItemId item) {
    const TreeItemId parent = ctx.tree.Item(item)->parent;
    ctx.tree.SetCaret(parent);
    ctx.tree.SetCaret(item);
}

}  // namespace

// ---- Tree events.

CommandResult ToggleCheck(ProjectContext& ctx, TreeItemId item) {
    const TreeItem* it = ctx.tree.Item(item);
    if (!it) return CommandResult::NoEffect;
    // Read before any case moves the caret or sets the check, so the new state is derived from the
    // box as it was when clicked.
    const bool wasChecked = it->checked;
    const ItemKind kind = it->kind;
    const int index = it->data;
    const int r = ctx.tree.RoomIndexOf(item);
    if (!InRange(ctx.doc.Rooms(), r)) return CommandResult::NoEffect;
    CRoom& room = At(ctx.doc.Rooms(), r);
    // Excluded is the opposite of the check box: clicking a checked item stores 1 and clears the
    // check, clicking an unchecked one stores 0 and sets it.
    const int excluded = wasChecked ? 1 : 0;
    CommandResult result = CommandResult::Done;
    switch (kind) {
        case ItemKind::Room:
            room.Excluded = excluded;
            ctx.tree.SetChecked(item, !wasChecked);
            MarkChanged(ctx, nullptr, false, false);
            break;
        case ItemKind::LampSystem:
            // The order matters: selecting runs OnSelectionChanged, which empties the undo stack,
            // so a snapshot pushed earlier would be lost. The snapshot in turn must precede the
            // write to Excluded, or undo would bring back the new value.
            SelectAnew(ctx, item);
            ctx.doc.PushUndo(room);
            At(room.LampSystems, index).Excluded = excluded;
            ctx.tree.SetChecked(item, !wasChecked);
            MarkChanged(ctx, &room, true, true);
            break;
        case ItemKind::WorkSystem:
            SelectAnew(ctx, item);
            At(room.WorkSystems, index).Excluded = excluded;
            ctx.tree.SetChecked(item, !wasChecked);
            MarkChanged(ctx, &room, false, false);  // an area switched off just is not shown
            break;
        case ItemKind::XSystem:
            SelectAnew(ctx, item);
            At(room.XSystems, index).Excluded = excluded;
            ctx.tree.SetChecked(item, !wasChecked);
            MarkChanged(ctx, &room, true, true);
            break;
        case ItemKind::Mode:
            // The click still has an effect through the selection: OnSelectionChanged makes this
            // the room's current mode and shows its task areas. Only the check box itself stays
            // set.
            SelectAnew(ctx, item);
            [[fallthrough]];
        default:
            // Folders and modes cannot be switched off here.
            ctx.tree.SetChecked(item, true);
            result = CommandResult::NoEffect;
            break;
    }
    ctx.ui.SetStatusRoomSize(StatusRoomSizeText(ctx));
    return result;
}

CommandResult Rename(ProjectContext& ctx, TreeItemId item, const std::string& text) {
    const TreeItem* it = ctx.tree.Item(item);
    if (!it || !ctx.tree.CanEditLabel(item)) return CommandResult::NoEffect;
    const ItemKind kind = it->kind;
    const int index = it->data;
    const int r = ctx.tree.RoomIndexOf(item);
    if (!InRange(ctx.doc.Rooms(), r)) return CommandResult::NoEffect;
    CRoom& room = At(ctx.doc.Rooms(), r);
    std::string* name = nullptr;
    switch (kind) {
        case ItemKind::Room: {
            const std::string oldLabel = room.GetLabel();
            room.SetLabel(text);
            const std::string label = room.GetLabel();
            // The tree takes the label read back from the room, not the typed text, so both show
            // the same whatever SetLabel made of it. Comparing labels also keeps an edit without
            // effect from marking the document modified.
            ctx.tree.SetText(item, label);
            if (label == oldLabel) return CommandResult::NoEffect;
            MarkChanged(ctx, nullptr, false, false);
            return CommandResult::Done;
        }
        case ItemKind::LampSystem: name = &At(room.LampSystems, index).Name; break;
        case ItemKind::Mode: name = &At(room.Modes, index).Name; break;
        case ItemKind::WorkSystem: name = &At(room.WorkSystems, index).Name; break;
        case ItemKind::XSystem: name = &At(room.XSystems, index).Name; break;
        default: return CommandResult::NoEffect;
    }
    ctx.tree.SetText(item, text);
    if (*name == text) return CommandResult::NoEffect;
    // Pushed only once the name is known to differ and before it is overwritten, so the snapshot
    // holds the old name and an unchanged label adds no undo step.
    if (kind == ItemKind::LampSystem) ctx.doc.PushUndo(room);
    *name = text;
    // A name has no influence on results, so passing no room sets the modified flag alone.
    MarkChanged(ctx, nullptr, false, false);
    return CommandResult::Done;
}

CommandResult DropItem(ProjectContext& ctx, TreeItemId dragged, TreeItemId target) {
    auto& rooms = ctx.doc.Rooms();
    // Each check comes before the first change, and the tree item moves only after the document's
    // element has, so a rejected drop leaves both sides as they were.
    if (!ctx.tree.CanDrag(rooms, dragged) || !ctx.tree.CanDropOn(dragged, target)) return CommandResult::NoEffect;
    const ItemKind kind = ctx.tree.KindOf(dragged);
    const int from = ctx.tree.DataOf(dragged);
    const int to = ctx.tree.DataOf(target);
    const int r = ctx.tree.RoomIndexOf(dragged);
    // Stays null for a room drop, because moving elements of the room vector would leave a pointer
    // into it naming a different room.
    CRoom* room = (kind != ItemKind::Room && InRange(rooms, r)) ? &At(rooms, r) : nullptr;
    switch (kind) {
        case ItemKind::Room:
            if (!InRange(rooms, from) || !InRange(rooms, to)) return CommandResult::NoEffect;
            MoveElement(rooms, from, to);
            MarkChanged(ctx, nullptr, false, false);
            break;
        case ItemKind::LampSystem:
            if (!room || !InRange(room->LampSystems, from) || !InRange(room->LampSystems, to)) return CommandResult::NoEffect;
            ctx.doc.PushUndo(*room);
            MoveElement(room->LampSystems, from, to);
            // Every link follows the system it named.
            for (CLampSystem& system : room->LampSystems) {
                // Links are indices, so they need the same mapping as the elements. Moving system
                // 0 after system 2 turns a link to 0 into 2, a link to 1 into 0 and a link to 2
                // into 1, while a link to 3 stays. A negative link names no source and is left
                // alone.
                if (system.LinkSource >= 0) system.LinkSource = IndexAfterMove(system.LinkSource, from, to);
            }
            MarkChanged(ctx, nullptr, false, false);
            break;
        case ItemKind::WorkSystem:
            if (!room || !InRange(room->WorkSystems, from) || !InRange(room->WorkSystems, to)) return CommandResult::NoEffect;
            MoveElement(room->WorkSystems, from, to);
            // A negative index names no task area, so there is nothing to follow.
            if (room->CurrentViewSettingsIndex >= 0) {
                room->CurrentViewSettingsIndex = IndexAfterMove(room->CurrentViewSettingsIndex, from, to);
            }
            for (CWorkSystem& area : room->WorkSystems) {
                // SurroundedArea is taken as an index only in areas of the surroundings kind; in
                // others it is not touched.
                if (area.AreaKind == model::kAreaKindSurroundings && area.SurroundedArea >= 0) {
                    area.SurroundedArea = IndexAfterMove(area.SurroundedArea, from, to);
                }
            }
            MarkChanged(ctx, nullptr, false, false);
            break;
        case ItemKind::XSystem:
            if (!room || !InRange(room->XSystems, from) || !InRange(room->XSystems, to)) return CommandResult::NoEffect;
            MoveElement(room->XSystems, from, to);
            // The surface grids name obstacle faces by obstacle index.
            MarkChanged(ctx, room, true, false);
            break;
        default: return CommandResult::NoEffect;
    }
    ctx.tree.MoveItemAfter(dragged, target);
    // Needs the new order on both sides, so it follows the move in the document and in the tree.
    if (kind == ItemKind::LampSystem) ctx.tree.UpdateLampSystemImages(rooms, r);
    return CommandResult::Done;
}

void OnSelectionChanged(ProjectContext& ctx) {
    // Cleared before the item is looked at, so a folder, a mode, a room or no selection at all
    // leaves no object selected in the view.
    ctx.ui.ClearViewSelection();
    const Current c = Resolve(ctx);
    if (!c.room) {
        ctx.ui.RedrawView(0, 1);
        return;
    }
    // Undo snapshots live only while the selection stays.
    ctx.doc.UndoStack.clear();
    // The index is reset together with the stack, since it would otherwise point into snapshots
    // that are gone.
    ctx.doc.UndoIndex = 0;
    CRoom& room = *c.room;
    switch (c.kind) {
        case ItemKind::Room:
            ctx.ui.SetStatusRoomSize(StatusRoomSizeText(ctx));
            // A room shows its own settings (-1) when bPrintViewRoom is 1 or when it has no task
            // area to take them from; otherwise the first area's settings (0) are used.
            room.CurrentViewSettingsIndex =
                (room.ViewSettings.bPrintViewRoom == 1 || room.WorkSystems.empty()) ? -1 : 0;
            break;
        case ItemKind::LampSystem: ctx.ui.SelectViewObject(ItemKind::LampSystem, c.index); break;
        case ItemKind::WorkSystem:
            if (InRange(room.WorkSystems, c.index)) room.CurrentViewSettingsIndex = c.index;
            ctx.ui.SelectViewObject(ItemKind::WorkSystem, c.index);
            break;
        case ItemKind::XSystem: ctx.ui.SelectViewObject(ItemKind::XSystem, c.index); break;
        case ItemKind::Mode: {
            // Tested before the assignment. Together with the comparison per area below, it keeps
            // a repeated selection of the same mode from marking the document modified.
            bool changed = room.CurrentMode != c.index;
            room.CurrentMode = c.index;
            // Exactly the task areas of this mode are shown.
            const TreeItemId folder = ctx.tree.FolderOf(ctx.tree.RoomItem(c.roomIndex), ItemKind::WorkSystemsFolder);
            for (TreeItemId id : folder == kNoItem ? std::vector<TreeItemId>{} : ctx.tree.Children(folder)) {
                const int k = ctx.tree.DataOf(id);
                if (!InRange(room.WorkSystems, k)) continue;
                CWorkSystem& area = At(room.WorkSystems, k);
                // With mode 1 selected, areas of modes 0, 1, 1 get Excluded 1, 0, 0. This
                // overwrites what the user set through the areas' check boxes.
                const int excluded = area.Mode == c.index ? 0 : 1;
                changed = changed || area.Excluded != excluded;
                area.Excluded = excluded;
                ctx.tree.SetChecked(id, excluded == 0);
            }
            if (changed) ctx.doc.SetModifiedFlag(1);
            break;
        }
        default: break;
    }
    // Comes after the switch because several cases change CurrentViewSettingsIndex; for a folder
    // or a luminaire system the previous index stays in use.
    ctx.ui.ShowViewSettings(room.CurrentViewSettings());
    ctx.ui.RedrawView(0, 1);
}

// ---- Helpers for the frame.

std::string StatusRoomSizeText(const ProjectContext& ctx) {
    const int r = ctx.tree.CurrentRoomIndex();
    const auto& rooms = ctx.doc.Rooms();
    if (!InRange(rooms, r)) return {};
    const CRoom& room = rooms[static_cast<std::size_t>(r)];
    // The model holds metres. A room of 5.4 by 3.2 by 2.8 reads "5400x3200x2800" with Unitmm set
    // to 1 and "5.400x3.200x2.800" otherwise.
    if (ctx.doc.Settings.Unitmm == 1) {
        return Format("%1.0lfx%1.0lfx%1.0lf", room.Length * 1000, room.Width * 1000, room.Height * 1000);
    }
    return Format("%1.3lfx%1.3lfx%1.3lf", room.Length, room.Width, room.Height);
}

void FillTreeState(const ProjectContext& ctx, ShellState& state) {
    const TreeItemId item = ctx.tree.CurrentItem();
    state.item = ctx.tree.KindOf(item);
    state.modified = ctx.doc.IsModified() != 0;
    state.luminaireCacheCount = Count(ctx.doc.LuminaireCache);
    state.copiedKind = PeekCopyFileKind(ctx.copyFilePath, &state.copyFileReadable);
    // Defaults are written before the early return, so a state object used again carries nothing
    // over from an earlier item when no room can be found.
    state.itemSystemDerived = false;
    state.itemSystemLinked = false;
    state.roomModeCount = 1;
    state.roomResultsValid = false;
    const int r = ctx.tree.RoomIndexOf(item);
    const auto& rooms = ctx.doc.Rooms();
    if (!InRange(rooms, r)) return;
    const CRoom& room = rooms[static_cast<std::size_t>(r)];
    state.roomModeCount = Count(room.Modes);
    state.roomResultsValid = room.ResultsValid == 1;
    // The link questions take a luminaire system's index; for other kinds the item's data counts
    // something else, so both flags stay false.
    if (state.item == ItemKind::LampSystem) {
        const int k = ctx.tree.DataOf(item);
        state.itemSystemDerived = room.IsSystemLinked(k, 1) != 0;
        state.itemSystemLinked = room.IsSystemLinked(k, 0) != 0;
    }
}

}  // namespace orvia::shell
