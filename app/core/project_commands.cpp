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

std::string CopyName(const std::string& name) { return name + kCopySuffix; }

// An index into the room's task areas after area k is removed: later ones
// move down, one naming k names nothing.
int IndexAfterRemoval(int index, int removed) {
    if (index == removed) return -1;
    return index > removed ? index - 1 : index;
}

void RemoveWorkSystem(CRoom& room, int k) {
    room.WorkSystems.erase(room.WorkSystems.begin() + k);
    room.CurrentViewSettingsIndex = std::max(-1, IndexAfterRemoval(room.CurrentViewSettingsIndex, k));
    for (CWorkSystem& area : room.WorkSystems) {
        if (area.AreaKind == model::kAreaKindSurroundings)
            area.SurroundedArea = IndexAfterRemoval(area.SurroundedArea, k);
    }
}

// Removing mode m takes its factor from every luminaire; task areas and
// the current mode that named a later mode keep naming it.
void RemoveMode(CRoom& room, int m) {
    for (CLampSystem& system : room.LampSystems) {
        for (auto& luminaire : system.Luminaires) {
            if (InRange(luminaire.ModeFactors, m)) luminaire.ModeFactors.erase(luminaire.ModeFactors.begin() + m);
        }
    }
    room.Modes.erase(room.Modes.begin() + m);
    for (CWorkSystem& area : room.WorkSystems) {
        if (area.Mode > m) --area.Mode;
    }
    if (room.CurrentMode > m) --room.CurrentMode;
    else if (room.CurrentMode == m) room.CurrentMode = 0;
    const int modes = Count(room.Modes);
    for (CLampSystem& system : room.LampSystems) NormaliseModeFactors(system, modes);
}

}  // namespace

// ---- Model rules.

void NormaliseModeFactors(CLampSystem& system, int modeCount) {
    const std::size_t n = static_cast<std::size_t>(std::max(modeCount, 0));
    for (auto& luminaire : system.Luminaires) luminaire.ModeFactors.resize(n, 1.0);
}

int IndexAfterMove(int index, int from, int target) {
    if (index == from) return from < target ? target : target + 1;
    if (from < target && index > from && index <= target) return index - 1;
    if (from > target && index > target && index < from) return index + 1;
    return index;
}

void RemoveLampSystem(CRoom& room, int k) {
    if (!InRange(room.LampSystems, k)) return;
    room.LampSystems.erase(room.LampSystems.begin() + k);
    for (CLampSystem& system : room.LampSystems) {
        if (system.LinkSource == k) {
            // Its source is gone: it stays where it is, as a plain system.
            system.LinkSource = -1;
            system.LinkKind = -1;
        } else if (system.LinkSource > k) {
            --system.LinkSource;
        }
    }
}

// ---- New objects.

CommandResult NewRoom(ProjectContext& ctx) {
    const Current c = Resolve(ctx);
    ctx.ui.ClearViewSelection();
    auto& rooms = ctx.doc.Rooms();
    CRoom room;
    if (c.kind == ItemKind::Room && c.room) {
        room = *c.room;  // a full copy, switch state and results included
    } else if (c.room) {
        room.ViewSettings = c.room->ViewSettings;
    }
    rooms.push_back(std::move(room));
    const int index = Count(rooms) - 1;
    const TreeItemId item = ctx.tree.InsertRoomItem(rooms, index);
    MarkChanged(ctx, nullptr, false, false);
    ctx.tree.SetCaret(item);
    ctx.ui.BeginLabelEdit(item);
    ctx.ui.SetRoomShown();
    return CommandResult::Done;
}

CommandResult NewLampSystem(ProjectContext& ctx) {
    const Current c = Resolve(ctx);
    if (!c.room) return CommandResult::NoEffect;
    CRoom& room = *c.room;
    CLampSystem system;
    if (c.kind == ItemKind::LampSystem && InRange(room.LampSystems, c.index)) {
        system = At(room.LampSystems, c.index);  // link included: it names a system of this room
        system.Name = CopyName(system.Name);
    } else {
        system.Name = model::NumberedName(model::kIdsLampSystemName, Count(room.LampSystems) + 1);
    }
    return AddLampSystem(ctx, std::move(system));
}

CommandResult AddLampSystem(ProjectContext& ctx, CLampSystem system) {
    const Current c = Resolve(ctx);
    if (!c.room) return CommandResult::NoEffect;
    CRoom& room = *c.room;
    ctx.doc.PushUndo(room);
    NormaliseModeFactors(system, Count(room.Modes));
    room.LampSystems.push_back(std::move(system));
    ctx.tree.InsertLampSystemItem(ctx.doc.Rooms(), c.roomIndex, Count(room.LampSystems) - 1);
    // A derived system's source shows its link at once, and the view the
    // new luminaires, so that nobody repeats the command.
    ctx.tree.UpdateLampSystemImages(ctx.doc.Rooms(), c.roomIndex);
    CheckFolder(ctx, c.roomIndex, ItemKind::LampSystemsFolder);
    MarkChanged(ctx, &room, true, true);
    ctx.ui.RedrawView(0, 1);
    return CommandResult::Done;
}

CommandResult NewWorkSystem(ProjectContext& ctx) {
    const Current c = Resolve(ctx);
    if (!c.room) return CommandResult::NoEffect;
    CRoom& room = *c.room;
    CWorkSystem area(0xFFFFFF);
    if (c.kind == ItemKind::WorkSystem && InRange(room.WorkSystems, c.index)) {
        area = At(room.WorkSystems, c.index);
        area.SkipPointTest = 0;
        area.Name = CopyName(area.Name);
    } else {
        area.Name = model::NumberedName(model::kIdsTaskAreaName, Count(room.WorkSystems) + 1);
        area.ViewSettings.LimitE = room.ViewSettings.LimitE;
        area.ViewSettings.LimitUGR = room.ViewSettings.LimitUGR;
    }
    area.NormalFromEdges = 1;
    room.WorkSystems.push_back(std::move(area));
    ctx.tree.InsertWorkSystemItem(ctx.doc.Rooms(), c.roomIndex, Count(room.WorkSystems) - 1);
    CheckFolder(ctx, c.roomIndex, ItemKind::WorkSystemsFolder);
    MarkChanged(ctx, &room, false, true);
    return CommandResult::Done;
}

namespace {

CommandResult AppendXSystem(ProjectContext& ctx, const Current& c, CXSystem obstacle) {
    CRoom& room = *c.room;
    // A raster neither obstructs nor reflects: it leaves the results as they are.
    const bool stale = obstacle.Raster != 1;
    room.XSystems.push_back(std::move(obstacle));
    ctx.tree.InsertXSystemItem(ctx.doc.Rooms(), c.roomIndex, Count(room.XSystems) - 1);
    CheckFolder(ctx, c.roomIndex, ItemKind::XSystemsFolder);
    MarkChanged(ctx, &room, stale, stale);
    return CommandResult::Done;
}

}  // namespace

CommandResult NewXSystem(ProjectContext& ctx) {
    const Current c = Resolve(ctx);
    if (!c.room) return CommandResult::NoEffect;
    CXSystem obstacle(c.room->ViewSettings.Color4);
    if (c.kind == ItemKind::XSystem && InRange(c.room->XSystems, c.index)) {
        obstacle = At(c.room->XSystems, c.index);
        obstacle.Name = CopyName(obstacle.Name);
    } else {
        obstacle.Name = model::NumberedName(model::kIdsXSystemName, Count(c.room->XSystems) + 1);
    }
    return AppendXSystem(ctx, c, std::move(obstacle));
}

CommandResult NewRaster(ProjectContext& ctx) {
    const Current c = Resolve(ctx);
    if (!c.room) return CommandResult::NoEffect;
    CXSystem raster(c.room->ViewSettings.Color4);
    raster.Raster = 1;
    if (c.kind == ItemKind::XSystem && InRange(c.room->XSystems, c.index)) {
        raster = At(c.room->XSystems, c.index);
        raster.Name = CopyName(raster.Name);
    } else {
        raster.Name = model::NumberedName(kIdsRasterName, Count(c.room->XSystems) + 1);
        raster.Origin.z = c.room->Height;  // the raster lies in the ceiling plane
    }
    return AppendXSystem(ctx, c, std::move(raster));
}

CommandResult NewMode(ProjectContext& ctx) {
    const Current c = Resolve(ctx);
    if (!c.room) return CommandResult::NoEffect;
    CRoom& room = *c.room;
    const int source = (c.kind == ItemKind::Mode && InRange(room.Modes, c.index)) ? c.index : -1;
    CLampState mode;
    mode.Name = source >= 0 ? CopyName(At(room.Modes, source).Name)
                            : model::NumberedName(orvia::kIdsModeName, Count(room.Modes) + 1);
    ctx.doc.PushUndo(room);
    const int before = Count(room.Modes);
    // Each luminaire gets the new mode's factor: the source mode's, or off.
    for (CLampSystem& system : room.LampSystems) {
        NormaliseModeFactors(system, before);
        for (auto& luminaire : system.Luminaires) {
            luminaire.ModeFactors.push_back(source >= 0 ? At(luminaire.ModeFactors, source) : 0.0);
        }
    }
    room.Modes.push_back(std::move(mode));
    ctx.tree.InsertLampStateItem(ctx.doc.Rooms(), c.roomIndex, Count(room.Modes) - 1);
    CheckFolder(ctx, c.roomIndex, ItemKind::ModesFolder);
    // The new mode has no surface grids yet.
    MarkChanged(ctx, &room, true, true);
    return CommandResult::Done;
}

// ---- Delete.

bool CanDeleteCurrent(const ProjectContext& ctx) {
    const TreeItemId item = ctx.tree.CurrentItem();
    const ItemKind kind = ctx.tree.KindOf(item);
    if (kind == ItemKind::None || IsFolder(kind)) return false;
    const auto& rooms = ctx.doc.Rooms();
    const int r = ctx.tree.RoomIndexOf(item);
    if (!InRange(rooms, r)) return false;
    const CRoom& room = rooms[static_cast<std::size_t>(r)];
    if (kind == ItemKind::Mode && room.Modes.size() <= 1) return false;
    // A linked system goes only after its link is cancelled.
    if (kind == ItemKind::LampSystem && room.IsSystemLinked(ctx.tree.DataOf(item), 0)) return false;
    return true;
}

CommandResult DeleteCurrent(ProjectContext& ctx) {
    if (!CanDeleteCurrent(ctx)) return CommandResult::NoEffect;
    const Current c = Resolve(ctx);
    MessageHost* messages = ctx.doc.HostServices().messages;
    if (messages && messages->ShowMessageId(kIdsDeleteItem, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes) {
        return CommandResult::Cancelled;
    }
    auto& rooms = ctx.doc.Rooms();
    CRoom& room = *c.room;
    switch (c.kind) {
        case ItemKind::Room:
            rooms.erase(rooms.begin() + c.roomIndex);
            ctx.tree.DeleteItem(c.item);
            MarkChanged(ctx, nullptr, false, false);
            // Redrawn here too: after the last room no selection changes,
            // and the deleted room must not stay drawn.
            break;
        case ItemKind::LampSystem:
            ctx.doc.PushUndo(room);
            RemoveLampSystem(room, c.index);
            ctx.tree.DeleteItem(c.item);
            ctx.tree.UpdateLampSystemImages(rooms, c.roomIndex);
            MarkChanged(ctx, &room, true, true);
            break;
        case ItemKind::WorkSystem:
            RemoveWorkSystem(room, c.index);
            ctx.tree.DeleteItem(c.item);
            MarkChanged(ctx, &room, false, true);
            break;
        case ItemKind::XSystem:
            room.XSystems.erase(room.XSystems.begin() + c.index);
            ctx.tree.DeleteItem(c.item);
            MarkChanged(ctx, &room, true, true);
            break;
        case ItemKind::Mode: {
            const auto user = std::find_if(room.WorkSystems.begin(), room.WorkSystems.end(),
                                           [&](const CWorkSystem& a) { return a.Mode == c.index; });
            if (user != room.WorkSystems.end()) {
                if (messages) messages->ShowMessage(MessageText(kIdsModeInUse, user->Name), MsgIcon::Warning, MsgButtons::Ok);
                return CommandResult::Refused;
            }
            ctx.doc.PushUndo(room);
            RemoveMode(room, c.index);
            ctx.tree.DeleteItem(c.item);
            // One mode is shown without a folder, as a rebuilt tree shows it.
            if (room.Modes.size() <= 1) {
                ctx.tree.DeleteFolder(rooms, ctx.tree.FolderOf(ctx.tree.RoomItem(c.roomIndex), ItemKind::ModesFolder));
            }
            MarkChanged(ctx, &room, true, true);
            break;
        }
        default: return CommandResult::NoEffect;
    }
    ctx.ui.RedrawView(0, 1);
    return CommandResult::Done;
}

// ---- Properties, rooms, links.

CommandResult Properties(ProjectContext&) {
    // The editors of rooms, luminaire systems, task areas and obstacles are
    // windows: the frame opens them before the id comes here. Modes and
    // folders have none.
    return CommandResult::NoEffect;
}

CommandResult SortRooms(ProjectContext& ctx) {
    auto& rooms = ctx.doc.Rooms();
    if (!ctx.tree.TopLevel().empty()) ctx.tree.SetCaret(ctx.tree.TopLevel().back());
    const std::vector<CRoom> before = rooms;
    ctx.doc.SortRoomsByNumber();
    const bool changed = rooms != before;
    if (changed) ctx.doc.SetModifiedFlag(1);
    ctx.tree.Rebuild(rooms);
    ctx.ui.SetRoomShown();
    ctx.ui.RedrawView(0, 1);
    return changed ? CommandResult::Done : CommandResult::NoEffect;
}

CommandResult CancelLink(ProjectContext& ctx) {
    const Current c = Resolve(ctx);
    if (!c.room || c.kind != ItemKind::LampSystem || !InRange(c.room->LampSystems, c.index)) {
        return CommandResult::NoEffect;
    }
    CLampSystem& system = At(c.room->LampSystems, c.index);
    if (system.LinkSource < 0) return CommandResult::NoEffect;
    ctx.doc.PushUndo(*c.room);
    system.LinkKind = -1;
    system.LinkSource = -1;
    ctx.tree.UpdateLampSystemImages(ctx.doc.Rooms(), c.roomIndex);
    MarkChanged(ctx, nullptr, false, false);  // the luminaires stay where they are
    return CommandResult::Done;
}

namespace {

// The project commands and what carries each out.
struct ProjectCommand {
    int id;
    CommandResult (*run)(ProjectContext&);
};
constexpr ProjectCommand kProjectCommands[] = {
    {cmd::kNewRoom, NewRoom},
    {cmd::kNewLampSystem, NewLampSystem},
    {cmd::kNewWorkSystem, NewWorkSystem},
    {cmd::kNewXSystem, NewXSystem},
    {cmd::kNewMode, NewMode},
    {cmd::kNewRaster, NewRaster},
    {cmd::kDelete, DeleteCurrent},
    {cmd::kCopySystem, CopySystem},
    {cmd::kPasteSystem, PasteSystem},
    {cmd::kProperties, Properties},
    {cmd::kSortRooms, SortRooms},
    {cmd::kCancelLink, CancelLink},
    {cmd::kCopyResultsTable, CopyResultsTable},
    {cmd::kLoadNamedView, LoadNamedViewCommand},
    {cmd::kSaveNamedView, SaveNamedViewCommand},
    {cmd::kProjectProperties, ProjectProperties},
    {cmd::kSplitRows, [](ProjectContext& ctx) { return SplitSystem(ctx, SplitInto::Rows); }},
    {cmd::kSplitColumns, [](ProjectContext& ctx) { return SplitSystem(ctx, SplitInto::Columns); }},
};

// Project commands whose dialogs do not exist yet: the frame says so. A
// command leaves this list when its handler is wired (one a line, so that
// such changes do not meet); today every command has its handler and the
// list is empty.
// clang-format off
constexpr std::initializer_list<int> kNotAvailableYet = {
};
// clang-format on

const ProjectCommand* FindProjectCommand(int commandId) {
    for (const ProjectCommand& c : kProjectCommands)
        if (c.id == commandId) return &c;
    return nullptr;
}

bool NotAvailableYet(int commandId) {
    return std::find(kNotAvailableYet.begin(), kNotAvailableYet.end(), commandId) != kNotAvailableYet.end();
}

}  // namespace

bool IsProjectCommand(int commandId) {
    return FindProjectCommand(commandId) != nullptr || NotAvailableYet(commandId);
}

CommandResult RunProjectCommand(ProjectContext& ctx, int commandId) {
    if (const ProjectCommand* c = FindProjectCommand(commandId)) return c->run(ctx);
    return NotAvailableYet(commandId) ? CommandResult::NotAvailable : CommandResult::NoEffect;
}

}  // namespace orvia::shell
