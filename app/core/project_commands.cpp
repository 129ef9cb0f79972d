#include "app/core/project_commands.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "app/core/message_text.h"
#include "app/core/project_properties.h"
#include "app/core/room_data_commands.h"
#include "app/core/split_commands.h"
#include "model/model_strings.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::shell {
namespace {

using model::CLampState;
using model::CLampSystem;
using model::CRoom;
using model::CWorkSystem;
using model::CXSystem;

template <class T>
bool InRange(const std::vector<T>& v, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < v.size();
}

template <class T>
T& At(std::vector<T>& v, int index) {
    return v[static_cast<std::size_t>(index)];
}

int Count(const auto& v) { return static_cast<int>(v.size()); }

// The current item with its room, resolved once per command.
struct Current {
    TreeItemId item = kNoItem;
    ItemKind kind = ItemKind::None;
    int roomIndex = -1;
    CRoom* room = nullptr;
    int index = -1;  // object index; -1 for rooms and folders
};

Current Resolve(ProjectContext& ctx) {
    Current c;
    c.item = ctx.tree.CurrentItem();
    c.kind = ctx.tree.KindOf(c.item);
    c.roomIndex = ctx.tree.RoomIndexOf(c.item);
    if (InRange(ctx.doc.Rooms(), c.roomIndex)) c.room = &At(ctx.doc.Rooms(), c.roomIndex);
    if (c.kind != ItemKind::Room && !IsFolder(c.kind)) c.index = ctx.tree.DataOf(c.item);
    return c;
}

// Every change is saved with the project; the flags name the results it
// makes stale (surface grids, task areas).
void MarkChanged(ProjectContext& ctx, CRoom* room, bool surfacesStale, bool resultsStale) {
    ctx.doc.SetModifiedFlag(1);
    if (!room) return;
    if (surfacesStale) room->SurfaceResultsValid = 0;
    if (resultsStale) room->ResultsValid = 0;
}

void CheckFolder(ProjectContext& ctx, int roomIndex, ItemKind folderKind) {
    ctx.tree.SetChecked(ctx.tree.FolderOf(ctx.tree.RoomItem(roomIndex), folderKind), true);
}

std::string CopyName(const std::string& name) { return name + kCopySuffix; }

template <class T>
void MoveElement(std::vector<T>& v, int from, int target) {
    T moved = std::move(At(v, from));
    v.erase(v.begin() + from);
    const int to = from < target ? target : target + 1;
    v.insert(v.begin() + to, std::move(moved));
}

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

std::string DecimalComma(std::string number) {
    std::replace(number.begin(), number.end(), '.', ',');
    return number;
}

std::string LengthCell(const document::COrviaDoc& doc, double metres) {
    return DecimalComma(doc.FormatLength(metres)) + "\t";
}

std::string NumberCell(const char* format, double value) {
    return DecimalComma(Format(format, value)) + "\t";
}

void SelectAnew(ProjectContext& ctx, TreeItemId item) {
    const TreeItemId parent = ctx.tree.Item(item)->parent;
    ctx.tree.SetCaret(parent);
    ctx.tree.SetCaret(item);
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
    CheckFolder(ctx, c.roomIndex, ItemKind::LampSystemsFolder);
    MarkChanged(ctx, &room, true, true);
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

// ---- Copy and paste.

std::string LuminaireTableText(const document::COrviaDoc& doc, const CRoom& room, int systemIndex,
                               const CLampSystem& system) {
    std::string text = "Soustava\tSvítidlo\tX\tY\tZ\tNaklonění\tNatočení\tOtočení\tPx\tPy\tPz\t";
    for (const CLampState& mode : room.Modes) text += mode.Name + "\t";
    text += "\n";
    long number = 1;
    for (const auto& luminaire : system.Luminaires) {
        text += Format("%ld\t", static_cast<long>(systemIndex) + 1);
        text += Format("%ld\t", number++);
        text += LengthCell(doc, luminaire.Position.x) + LengthCell(doc, luminaire.Position.y) +
                LengthCell(doc, luminaire.Position.z);
        const model::AimingAngles angles = model::AnglesFromAxes(luminaire.OpticalAxis, luminaire.C0Axis);
        text += NumberCell("%1.1lf", angles.Tilt) + NumberCell("%1.1lf", angles.Heading) +
                NumberCell("%1.1lf", angles.Rotation);
        const model::CVector aim = document::COrviaDoc::GetAxisAimPoint(luminaire);
        text += LengthCell(doc, aim.x) + LengthCell(doc, aim.y) + LengthCell(doc, aim.z);
        for (std::size_t m = 0; m < room.Modes.size(); ++m) {
            text += NumberCell("%1.2lf", m < luminaire.ModeFactors.size() ? luminaire.ModeFactors[m] : 0.0);
        }
        text += "\n";
    }
    return text;
}

CommandResult CopySystem(ProjectContext& ctx) {
    const Current c = Resolve(ctx);
    if (!c.room) return CommandResult::NoEffect;
    CopiedElement element;
    switch (c.kind) {
        case ItemKind::LampSystem:
            if (!InRange(c.room->LampSystems, c.index)) return CommandResult::NoEffect;
            ctx.doc.CopiedLampSystem = At(c.room->LampSystems, c.index);
            ctx.doc.CopiedKind = document::kCopiedLampSystem;
            ctx.copiedRoom = c.roomIndex;
            element.lampSystem = ctx.doc.CopiedLampSystem;
            if (ctx.doc.CopiedLampSystem.Irregular == 1) {
                ctx.ui.SetClipboardText(LuminaireTableText(ctx.doc, *c.room, c.index, ctx.doc.CopiedLampSystem));
            }
            break;
        case ItemKind::WorkSystem:
            if (!InRange(c.room->WorkSystems, c.index)) return CommandResult::NoEffect;
            ctx.doc.CopiedWorkSystem = At(c.room->WorkSystems, c.index);
            ctx.doc.CopiedKind = document::kCopiedWorkSystem;
            element.workSystem = ctx.doc.CopiedWorkSystem;
            break;
        case ItemKind::XSystem:
            if (!InRange(c.room->XSystems, c.index)) return CommandResult::NoEffect;
            ctx.doc.CopiedXSystem = At(c.room->XSystems, c.index);
            ctx.doc.CopiedKind = document::kCopiedXSystem;
            element.xSystem = ctx.doc.CopiedXSystem;
            break;
        default: return CommandResult::NoEffect;
    }
    element.kind = ctx.doc.CopiedKind;
    if (const Status written = WriteCopyFile(ctx.copyFilePath, element); !written) {
        if (MessageHost* messages = ctx.doc.HostServices().messages) {
            messages->ShowMessage(MessageText(kIdsCopyFailed, written.Text()), MsgIcon::Warning, MsgButtons::Ok);
        }
        return CommandResult::Failed;
    }
    return CommandResult::Done;
}

namespace {

ItemKind FolderOfCopiedKind(int kind) {
    switch (kind) {
        case document::kCopiedLampSystem: return ItemKind::LampSystemsFolder;
        case document::kCopiedWorkSystem: return ItemKind::WorkSystemsFolder;
        case document::kCopiedXSystem: return ItemKind::XSystemsFolder;
        default: return ItemKind::None;
    }
}

ItemKind ElementOfCopiedKind(int kind) {
    switch (kind) {
        case document::kCopiedLampSystem: return ItemKind::LampSystem;
        case document::kCopiedWorkSystem: return ItemKind::WorkSystem;
        case document::kCopiedXSystem: return ItemKind::XSystem;
        default: return ItemKind::None;
    }
}

// A pasted system is the copy this program made from this room (another
// program's copy, or one made in another room, names systems of a room we
// do not know), and its source is still a system of its own.
bool KeepsPastedLink(const ProjectContext& ctx, int roomIndex, const CRoom& room, const CLampSystem& pasted) {
    if (pasted.LinkSource < 0 || ctx.copiedRoom != roomIndex) return false;
    // The file holds what is stored; the cache indices and texts are not.
    CLampSystem mine = ctx.doc.CopiedLampSystem;
    mine.LuminaireIndex = pasted.LuminaireIndex;
    mine.LampIndex = pasted.LampIndex;
    mine.LuminaireText = pasted.LuminaireText;
    mine.LampText = pasted.LampText;
    if (!(mine == pasted)) return false;
    if (!InRange(room.LampSystems, pasted.LinkSource)) return false;
    return room.LampSystems[static_cast<std::size_t>(pasted.LinkSource)].LinkSource < 0;
}

}  // namespace

CommandResult PasteSystem(ProjectContext& ctx) {
    bool readable = false;
    const int kind = PeekCopyFileKind(ctx.copyFilePath, &readable);
    if (!readable) return CommandResult::NoEffect;
    ctx.doc.CopiedKind = kind;
    if (kind == 0) return CommandResult::NoEffect;
    const Current c = Resolve(ctx);
    if (!c.room || (c.kind != FolderOfCopiedKind(kind) && c.kind != ElementOfCopiedKind(kind))) {
        return CommandResult::NoEffect;
    }
    CopiedElement element;
    if (!ReadCopyFile(ctx.copyFilePath, element) || element.kind != kind) {
        // Nothing half-read is added.
        if (MessageHost* messages = ctx.doc.HostServices().messages) {
            messages->ShowMessageId(kIdsPasteFailed, MsgIcon::Warning, MsgButtons::Ok);
        }
        return CommandResult::Failed;
    }
    CRoom& room = *c.room;
    auto& rooms = ctx.doc.Rooms();
    switch (kind) {
        case document::kCopiedLampSystem: {
            CLampSystem system = std::move(element.lampSystem);
            // The link names a system of the room it was copied from: it
            // holds only there, and only while that source is a plain one.
            const bool keepLink = KeepsPastedLink(ctx, c.roomIndex, room, system);
            ctx.doc.GetSystemLuminaire(system, 0);
            ctx.doc.GetSystemLamp(system, 0);
            if (!keepLink) {
                system.LinkKind = -1;
                system.LinkSource = -1;
            }
            NormaliseModeFactors(system, Count(room.Modes));
            ctx.doc.PushUndo(room);
            room.LampSystems.push_back(std::move(system));
            ctx.tree.InsertLampSystemItem(rooms, c.roomIndex, Count(room.LampSystems) - 1);
            // Its source now shows as one.
            if (keepLink) ctx.tree.UpdateLampSystemImages(rooms, c.roomIndex);
            CheckFolder(ctx, c.roomIndex, ItemKind::LampSystemsFolder);
            MarkChanged(ctx, &room, true, true);
            break;
        }
        case document::kCopiedWorkSystem: {
            CWorkSystem area = std::move(element.workSystem);
            if (!InRange(room.Modes, area.Mode)) area.Mode = 0;
            if (area.AreaKind == model::kAreaKindSurroundings) area.SurroundedArea = -1;  // its area stayed behind
            room.WorkSystems.push_back(std::move(area));
            ctx.tree.InsertWorkSystemItem(rooms, c.roomIndex, Count(room.WorkSystems) - 1);
            CheckFolder(ctx, c.roomIndex, ItemKind::WorkSystemsFolder);
            MarkChanged(ctx, &room, false, true);
            break;
        }
        default:
            room.XSystems.push_back(std::move(element.xSystem));
            ctx.tree.InsertXSystemItem(rooms, c.roomIndex, Count(room.XSystems) - 1);
            CheckFolder(ctx, c.roomIndex, ItemKind::XSystemsFolder);
            MarkChanged(ctx, &room, true, true);
            break;
    }
    ctx.ui.SetRoomShown();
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

// ---- Tree events.

CommandResult ToggleCheck(ProjectContext& ctx, TreeItemId item) {
    const TreeItem* it = ctx.tree.Item(item);
    if (!it) return CommandResult::NoEffect;
    const bool wasChecked = it->checked;
    const ItemKind kind = it->kind;
    const int index = it->data;
    const int r = ctx.tree.RoomIndexOf(item);
    if (!InRange(ctx.doc.Rooms(), r)) return CommandResult::NoEffect;
    CRoom& room = At(ctx.doc.Rooms(), r);
    const int excluded = wasChecked ? 1 : 0;
    CommandResult result = CommandResult::Done;
    switch (kind) {
        case ItemKind::Room:
            room.Excluded = excluded;
            ctx.tree.SetChecked(item, !wasChecked);
            MarkChanged(ctx, nullptr, false, false);
            break;
        case ItemKind::LampSystem:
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
    if (kind == ItemKind::LampSystem) ctx.doc.PushUndo(room);
    *name = text;
    MarkChanged(ctx, nullptr, false, false);
    return CommandResult::Done;
}

CommandResult DropItem(ProjectContext& ctx, TreeItemId dragged, TreeItemId target) {
    auto& rooms = ctx.doc.Rooms();
    if (!ctx.tree.CanDrag(rooms, dragged) || !ctx.tree.CanDropOn(dragged, target)) return CommandResult::NoEffect;
    const ItemKind kind = ctx.tree.KindOf(dragged);
    const int from = ctx.tree.DataOf(dragged);
    const int to = ctx.tree.DataOf(target);
    const int r = ctx.tree.RoomIndexOf(dragged);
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
                if (system.LinkSource >= 0) system.LinkSource = IndexAfterMove(system.LinkSource, from, to);
            }
            MarkChanged(ctx, nullptr, false, false);
            break;
        case ItemKind::WorkSystem:
            if (!room || !InRange(room->WorkSystems, from) || !InRange(room->WorkSystems, to)) return CommandResult::NoEffect;
            MoveElement(room->WorkSystems, from, to);
            if (room->CurrentViewSettingsIndex >= 0) {
                room->CurrentViewSettingsIndex = IndexAfterMove(room->CurrentViewSettingsIndex, from, to);
            }
            for (CWorkSystem& area : room->WorkSystems) {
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
    if (kind == ItemKind::LampSystem) ctx.tree.UpdateLampSystemImages(rooms, r);
    return CommandResult::Done;
}

void OnSelectionChanged(ProjectContext& ctx) {
    ctx.ui.ClearViewSelection();
    const Current c = Resolve(ctx);
    if (!c.room) {
        ctx.ui.RedrawView(0, 1);
        return;
    }
    // Undo snapshots live only while the selection stays.
    ctx.doc.UndoStack.clear();
    ctx.doc.UndoIndex = 0;
    CRoom& room = *c.room;
    switch (c.kind) {
        case ItemKind::Room:
            ctx.ui.SetStatusRoomSize(StatusRoomSizeText(ctx));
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
            bool changed = room.CurrentMode != c.index;
            room.CurrentMode = c.index;
            // Exactly the task areas of this mode are shown.
            const TreeItemId folder = ctx.tree.FolderOf(ctx.tree.RoomItem(c.roomIndex), ItemKind::WorkSystemsFolder);
            for (TreeItemId id : folder == kNoItem ? std::vector<TreeItemId>{} : ctx.tree.Children(folder)) {
                const int k = ctx.tree.DataOf(id);
                if (!InRange(room.WorkSystems, k)) continue;
                CWorkSystem& area = At(room.WorkSystems, k);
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
    ctx.ui.ShowViewSettings(room.CurrentViewSettings());
    ctx.ui.RedrawView(0, 1);
}

// ---- Helpers for the frame.

std::string StatusRoomSizeText(const ProjectContext& ctx) {
    const int r = ctx.tree.CurrentRoomIndex();
    const auto& rooms = ctx.doc.Rooms();
    if (!InRange(rooms, r)) return {};
    const CRoom& room = rooms[static_cast<std::size_t>(r)];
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
    if (state.item == ItemKind::LampSystem) {
        const int k = ctx.tree.DataOf(item);
        state.itemSystemDerived = room.IsSystemLinked(k, 1) != 0;
        state.itemSystemLinked = room.IsSystemLinked(k, 0) != 0;
    }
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
