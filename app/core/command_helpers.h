#pragma once
// What the generator, split and layout commands share: the current room
// and object, the modified and stale flags, the folder check boxes and a
// message through the document's host.
#include <string>

#include "app/core/project_commands.h"

namespace orvia::shell {

// The tree's current item with its room; room null without one, index -1
// for rooms and folders.
struct CurrentObject {
    TreeItemId item = kNoItem;
    ItemKind kind = ItemKind::None;
    int roomIndex = -1;
    model::CRoom* room = nullptr;
    int index = -1;
};

inline CurrentObject CurrentObjectOf(ProjectContext& ctx) {
    CurrentObject c;
    c.item = ctx.tree.CurrentItem();
    c.kind = ctx.tree.KindOf(c.item);
    c.roomIndex = ctx.tree.RoomIndexOf(c.item);
    auto& rooms = ctx.doc.Rooms();
    if (c.roomIndex >= 0 && static_cast<std::size_t>(c.roomIndex) < rooms.size())
        c.room = &rooms[static_cast<std::size_t>(c.roomIndex)];
    if (c.kind != ItemKind::Room && !IsFolder(c.kind)) c.index = ctx.tree.DataOf(c.item);
    return c;
}

// The project is modified; the room's surface and task-area results are
// stale as the flags say.
inline void MarkRoomChanged(ProjectContext& ctx, model::CRoom& room, bool surfacesStale, bool resultsStale) {
    ctx.doc.SetModifiedFlag(1);
    if (surfacesStale) room.SurfaceResultsValid = 0;
    if (resultsStale) room.ResultsValid = 0;
}

inline void CheckRoomFolder(ProjectContext& ctx, int roomIndex, ItemKind folderKind) {
    ctx.tree.SetChecked(ctx.tree.FolderOf(ctx.tree.RoomItem(roomIndex), folderKind), true);
}

inline MsgAnswer SayToUser(ProjectContext& ctx, const std::string& text, MsgIcon icon = MsgIcon::Warning,
                           MsgButtons buttons = MsgButtons::Ok) {
    if (MessageHost* messages = ctx.doc.HostServices().messages) return messages->ShowMessage(text, icon, buttons);
    return MsgAnswer::Ok;
}

}  // namespace orvia::shell
