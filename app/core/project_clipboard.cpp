// Copying a luminaire system (with its table of luminaires as text) and
// pasting it into a room.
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
#include "model/project_repair.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::shell {

using namespace project_detail;

namespace {

// Replaces each point in the string, so it is given one formatted number at a time; headings and
// mode names must not pass through it.
std::string DecimalComma(std::string number) {
    std::replace(number.begin(), number.end(), '.', ',');
    return number;
}

std::string LengthCell(const document::COrviaDoc& doc, double metres) {
    return DecimalComma(doc.FormatLength(metres)) + "\t";
}

// As in LengthCell, the cell brings its own tab. Rows therefore end in a tab before the line
// break, just as the heading line does.
std::string NumberCell(const char* format, double value) {
    return DecimalComma(Format(format, value)) + "\t";
}

}  // namespace

// ---- Copy and paste.

std::string LuminaireTableText(const document::COrviaDoc& doc, const CRoom& room, int systemIndex,
                               const CLampSystem& system) {
    std::string text = "Soustava\tSvítidlo\tX\tY\tZ\tNaklonění\tNatočení\tOtočení\tPx\tPy\tPz\t";
    for (const CLampState& mode : room.Modes) text += mode.Name + "\t";
    text += "\n";
    long number = 1;
    for (const auto& luminaire : system.Luminaires) {
        // Systems and luminaires are both numbered from 1 in the table: the system at index 2 is
        // shown as 3.
        text += Format("%ld\t", static_cast<long>(systemIndex) + 1);
        text += Format("%ld\t", number++);
        text += LengthCell(doc, luminaire.Position.x) + LengthCell(doc, luminaire.Position.y) +
                LengthCell(doc, luminaire.Position.z);
        // The orientation is held as two axes, so the angles are worked out here. Their order must
        // follow the three angle headings above.
        const model::AimingAngles angles = model::AnglesFromAxes(luminaire.OpticalAxis, luminaire.C0Axis);
        text += NumberCell("%1.1lf", angles.Tilt) + NumberCell("%1.1lf", angles.Heading) +
                NumberCell("%1.1lf", angles.Rotation);
        const model::CVector aim = document::COrviaDoc::GetAxisAimPoint(luminaire);
        text += LengthCell(doc, aim.x) + LengthCell(doc, aim.y) + LengthCell(doc, aim.z);
        // Runs over the room's modes and not the luminaire's factors, so that each row has as many
        // cells as the heading. With three modes and two stored factors the third cell reads 0,00.
        for (std::size_t m = 0; m < room.Modes.size(); ++m) {
            text += NumberCell("%1.2lf", m < luminaire.ModeFactors.size() ? luminaire.ModeFactors[m] : 0.0);
        }
        text += "\n";
    }
    return text;
}

// Puts the selected element in two places: the document's own copy and the copy file. PasteSystem
// adds what it reads from the file; the document's copy of a luminaire system serves it only to
// recognise that the file still holds this very system. The selection decides the kind, and a
// folder or a mode copies nothing.
CommandResult CopySystem(ProjectContext& ctx) {
    const Current c = Resolve(ctx);
    if (!c.room) return CommandResult::NoEffect;
    CopiedElement element;
    switch (c.kind) {
        case ItemKind::LampSystem:
            if (!InRange(c.room->LampSystems, c.index)) return CommandResult::NoEffect;
            ctx.doc.CopiedLampSystem = At(c.room->LampSystems, c.index);
            ctx.doc.CopiedKind = document::kCopiedLampSystem;
            // Needed for luminaire systems alone: a link is an index into this room's systems and
            // means nothing elsewhere.
            ctx.copiedRoom = c.roomIndex;
            element.lampSystem = ctx.doc.CopiedLampSystem;
            // Other luminaire systems leave the text clipboard as it was; they go to the copy file
            // only.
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

// With ElementOfCopiedKind this gives the two selections that accept a paste: the folder of the
// copied kind, or an element already in it.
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
    // A negative source means that there is no link to keep. In another room the same index would
    // name an unrelated system.
    if (pasted.LinkSource < 0 || ctx.copiedRoom != roomIndex) return false;
    // The file holds what is stored; the cache indices and texts are not.
    CLampSystem mine = ctx.doc.CopiedLampSystem;
    mine.LuminaireIndex = pasted.LuminaireIndex;
    mine.LampIndex = pasted.LampIndex;
    mine.LuminaireText = pasted.LuminaireText;
    mine.LampText = pasted.LampText;
    // One differing stored field is enough to drop the link, for example when another running
    // program has since written its own system to the file.
    if (!(mine == pasted)) return false;
    // The source may have been deleted after the copy was made, so the index is checked against
    // the room as it is now.
    if (!InRange(room.LampSystems, pasted.LinkSource)) return false;
    // A source that is itself linked is refused, so the paste makes no chain: if system 2 follows
    // 1 and 1 now follows 0, the pasted copy of 2 becomes a plain system.
    return room.LampSystems[static_cast<std::size_t>(pasted.LinkSource)].LinkSource < 0;
}

// How many of a system's luminaires stand outside the room's plan (its
// length by its width from the origin, a millimetre spared at the walls).
int LuminairesOutsidePlan(const CRoom& room, const CLampSystem& system) {
    constexpr double kSpare = 0.001;
    int outside = 0;
    for (const auto& one : system.Luminaires) {
        const model::CVector& p = one.Position;
        // Only the plan is tested, not the height. In a room 6 m long, x = 6.0005 still counts as
        // inside and x = 6.002 as outside.
        if (p.x < -kSpare || p.y < -kSpare || p.x > room.Length + kSpare || p.y > room.Width + kSpare) ++outside;
    }
    return outside;
}

}  // namespace

// Peeks at the kind first, so that a paste on an unsuitable selection ends silently before the
// whole file is read. Failures after that point are shown to the user. The room is changed only
// once the checks for its kind have passed.
CommandResult PasteSystem(ProjectContext& ctx) {
    bool readable = false;
    const int kind = PeekCopyFileKind(ctx.copyFilePath, &readable);
    if (!readable) return CommandResult::NoEffect;
    // Set from the file even when nothing is pasted afterwards, so the document also learns of a
    // copy made by another program. Zero means that there is nothing to paste.
    ctx.doc.CopiedKind = kind;
    if (kind == 0) return CommandResult::NoEffect;
    const Current c = Resolve(ctx);
    if (!c.room || (c.kind != FolderOfCopiedKind(kind) && c.kind != ElementOfCopiedKind(kind))) {
        return CommandResult::NoEffect;
    }
    CopiedElement element;
    const Status read = ReadCopyFile(ctx.copyFilePath, element);
    // The file is opened twice and may be replaced in between. The selection was checked against
    // the first kind, so an element of another kind must not go in.
    if (!read || element.kind != kind) {
        // Nothing half-read is added; the reader's own text says why (a
        // file that ends early, a count the project loader would refuse).
        if (MessageHost* messages = ctx.doc.HostServices().messages) {
            std::string text = LoadString(kIdsPasteFailed);
            if (!read && !read.Message().empty()) text += "\n" + read.Message();
            messages->ShowMessage(text, MsgIcon::Warning, MsgButtons::Ok);
        }
        return CommandResult::Failed;
    }
    CRoom& room = *c.room;
    auto& rooms = ctx.doc.Rooms();
    int outside = 0, pastedCount = 0;
    switch (kind) {
        case document::kCopiedLampSystem: {
            // Checked before the undo step and the insertion, so a full room is left untouched.
            if (room.LampSystems.size() >= model::kMaxLampSystemsPerRoom) {
                if (MessageHost* messages = ctx.doc.HostServices().messages)
                    messages->ShowMessage(Format(LoadString(kIdsPasteTooManySystems).c_str(), room.Name.c_str(),
                                                 static_cast<long>(room.LampSystems.size()),
                                                 static_cast<long>(model::kMaxLampSystemsPerRoom)),
                                          MsgIcon::Warning, MsgButtons::Ok);
                return CommandResult::Failed;
            }
            CLampSystem system = std::move(element.lampSystem);
            // The link names a system of the room it was copied from: it
            // holds only there, and only while that source is a plain one.
            const bool keepLink = KeepsPastedLink(ctx, c.roomIndex, room, system);
            // The link had to be judged on the system as it was read: NormaliseModeFactors below
            // can change the factors, and the comparison with the document's copy would then fail.
            ctx.doc.GetSystemLuminaire(system, 0);
            ctx.doc.GetSystemLamp(system, 0);
            if (!keepLink) {
                system.LinkKind = -1;
                system.LinkSource = -1;
            }
            // The system may come from a room with another number of modes. Surplus factors are
            // cut and missing ones become 1.0: {0.5} pasted into a room with three modes becomes
            // {0.5, 1.0, 1.0}.
            NormaliseModeFactors(system, Count(room.Modes));
            // Taken before the insertion, so that undo returns to the room without the pasted
            // system, and after the last refusal, so that a refused paste leaves no undo step.
            ctx.doc.PushUndo(room);
            room.LampSystems.push_back(std::move(system));
            // The tree is given an index into the rooms, so the system has to be in the room
            // first; the last index is the new one.
            ctx.tree.InsertLampSystemItem(rooms, c.roomIndex, Count(room.LampSystems) - 1);
            // Its source now shows as one.
            if (keepLink) ctx.tree.UpdateLampSystemImages(rooms, c.roomIndex);
            CheckFolder(ctx, c.roomIndex, ItemKind::LampSystemsFolder);
            MarkChanged(ctx, &room, true, true);
            // A system copied from a larger room pastes as it was; the
            // designer hears which of its luminaires now stand outside.
            outside = LuminairesOutsidePlan(room, room.LampSystems.back());
            // Counted through the room, because the local system was moved from when it was added.
            pastedCount = Count(room.LampSystems.back().Luminaires);
            break;
        }
        case document::kCopiedWorkSystem: {
            CWorkSystem area = std::move(element.workSystem);
            // The mode index comes from the room of the copy. Mode 3 pasted into a room with two
            // modes falls back to the first one; an index that exists here is kept.
            if (!InRange(room.Modes, area.Mode)) area.Mode = 0;
            if (area.AreaKind == model::kAreaKindSurroundings) area.SurroundedArea = -1;  // its area stayed behind
            room.WorkSystems.push_back(std::move(area));
            ctx.tree.InsertWorkSystemItem(rooms, c.roomIndex, Count(room.WorkSystems) - 1);
            CheckFolder(ctx, c.roomIndex, ItemKind::WorkSystemsFolder);
            // The first flag is false for a task area, as in NewWorkSystem; luminaire systems pass
            // true for both.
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
    // Told last, when the tree and the view already show the system. It is information only: the
    // paste stands and the result is Done. For the other kinds the count stays 0.
    if (outside > 0) {
        if (MessageHost* messages = ctx.doc.HostServices().messages) {
            messages->ShowMessage(Format(LoadString(kIdsPastedOutsidePlan).c_str(), outside, pastedCount,
                                         room.GetLabel().c_str()),
                                  MsgIcon::Warning, MsgButtons::Ok);
        }
    }
    return CommandResult::Done;
}

}  // namespace orvia::shell
