/*
 * Splits a grid of luminaires into single rows or columns. SplitParts builds the new systems
 * without touching the source; SplitSystem checks the tree's current item, appends the parts to
 * its room and then hands the source to DeleteCurrent. The checks that can refuse come before
 * PushUndo, so a refused split leaves the room and its undo history alone.
 */
#include "app/core/split_commands.h"

#include "app/core/command_helpers.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::shell {

using model::CLampSystem;

Status SplitParts(const CLampSystem& s, SplitInto into, std::vector<CLampSystem>& parts) {
    if (s.Irregular == 1) return Status::Error(kIdsSplitIrregular);
    const long grid = static_cast<long>(s.Count1) * s.Count2;
    if (s.Count1 < 1 || s.Count2 < 1 || static_cast<long>(s.Luminaires.size()) < grid) {
        return Status::Error(kIdsSplitIncomplete,
                             Format(LoadString(kIdsSplitIncomplete).c_str(), static_cast<long>(s.Luminaires.size()), grid));
    }
    const bool columns = into == SplitInto::Columns;
    const int count = columns ? s.Count1 : s.Count2;
    // Cleared only after the checks, so a refusal leaves the caller's vector as it was.
    parts.clear();
    for (int k = 0; k < count; ++k) {
        CLampSystem p = s;
        if (columns) {
            p.Count1 = 1;
            p.Origin = model::VectorSum(s.Origin, model::VectorScale(k, s.Spacing1));
            p.Spacing1.x = 0;
            p.LuminaireCount = p.Count2;
        } else {
            p.Count2 = 1;
            p.Origin = model::VectorSum(s.Origin, model::VectorScale(k, s.Spacing2));
            p.Spacing2.y = 0;
            p.LuminaireCount = p.Count1;
        }
        p.Name = Format("%s-%d", s.Name.c_str(), k + 1);
        p.ExpandToLuminaires();
        for (std::size_t n = 0; n < p.Luminaires.size(); ++n) {
            // The source holds its grid column after column, Count2 luminaires in each. For Count1
            // = 3 and Count2 = 2, column k = 1 takes places 2 and 3, and row k = 1 takes places 1,
            // 3 and 5.
            const int at = columns ? k * s.Count2 + static_cast<int>(n) : static_cast<int>(n) * s.Count2 + k;
            const model::COneLampSystem& from = s.Luminaires[static_cast<std::size_t>(at)];
            p.Luminaires[n].Off = from.Off;
            p.Luminaires[n].ModeFactors = from.ModeFactors;
        }
        parts.push_back(std::move(p));
    }
    return Status::Ok();
}

CommandResult SplitSystem(ProjectContext& ctx, SplitInto into) {
    const CurrentObject c = CurrentObjectOf(ctx);
    if (c.room == nullptr || c.kind != ItemKind::LampSystem || c.index < 0 ||
        static_cast<std::size_t>(c.index) >= c.room->LampSystems.size()) {
        return CommandResult::NoEffect;
    }
    model::CRoom& room = *c.room;
    // The parts would carry a link, and deleting the source would leave
    // other links naming the wrong system.
    if (room.IsSystemLinked(c.index, 0)) {
        SayToUser(ctx, LoadString(kIdsSplitLinked));
        return CommandResult::Refused;
    }
    std::vector<CLampSystem> parts;
    // The parts are finished copies before the first push_back below, which may move the room's
    // systems in memory.
    const Status split = SplitParts(room.LampSystems[static_cast<std::size_t>(c.index)], into, parts);
    if (!split) {
        SayToUser(ctx, split.Message());
        return CommandResult::Refused;
    }
    ctx.doc.PushUndo(room);
    const int modes = static_cast<int>(room.Modes.size());
    for (CLampSystem& part : parts) {
        NormaliseModeFactors(part, modes);
        // Appending at the end leaves the indexes of the existing systems alone; the new tree item
        // gets the last index.
        room.LampSystems.push_back(std::move(part));
        ctx.tree.InsertLampSystemItem(ctx.doc.Rooms(), c.roomIndex, static_cast<int>(room.LampSystems.size()) - 1);
    }
    CheckRoomFolder(ctx, c.roomIndex, ItemKind::LampSystemsFolder);
    MarkRoomChanged(ctx, room, true, true);
    // The split system is still the current item: offer to delete it.
    ctx.tree.SetCaret(c.item);
    // The result is not used: the split counts as done whether or not the source is deleted.
    DeleteCurrent(ctx);
    ctx.ui.SetRoomShown();
    ctx.ui.RedrawView(0, 1);
    return CommandResult::Done;
}

}  // namespace orvia::shell
