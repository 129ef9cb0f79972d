/*
 * Carries the results of two dialogs into the program: project properties into the document and
 * its current room, working folders into the settings store and the settings in memory. The
 * project dialog edits a copy of the document's values, so Cancel leaves everything as it was. On
 * OK the current room's switches follow a changed type first, and the document takes the values
 * last.
 */
#include "app/core/project_properties.h"

#include "platform/common_string_ids.h"
#include "platform/string_table.h"

namespace orvia::shell {

void ApplyProjectTypeChange(int projectType, model::CRoom& room, model::ProjectHeader& header) {
    room.CalcE = 1;
    room.CalcO = projectType == model::kProjectInterior ? 1 : 0;
    room.CalcJ = projectType == model::kProjectRoads ? 1 : 0;
    room.IndirectCalculation = projectType == model::kProjectInterior ? 1 : 0;
    // Interior stops here, so the room's name and the two print switches keep whatever they held
    // before.
    if (projectType == model::kProjectInterior) return;
    if (projectType == model::kProjectOutdoor) room.Name = LoadString(kIdsOutdoorRoomName);
    header.PrintStream = 0;
    header.PrintStreamTotal = 0;
}

CommandResult ProjectProperties(ProjectContext& ctx) {
    document::ProjectDialogData data = ctx.doc.ProjectDialogValues();
    if (!ctx.ui.EditProjectProperties(data)) return CommandResult::Cancelled;
    const int room = ctx.tree.CurrentRoomIndex();
    auto& rooms = ctx.doc.Rooms();
    // Compared while the header still holds the old type; once the document has taken the values
    // there would be no difference left to find.
    if (data.ProjectType != ctx.doc.Header().ProjectType && room >= 0 && room < static_cast<int>(rooms.size())) {
        model::CRoom& changed = rooms[static_cast<std::size_t>(room)];
        ApplyProjectTypeChange(data.ProjectType, changed, ctx.doc.Header());
        // An outdoor room is renamed: its tree item shows the new label at once.
        ctx.tree.SetText(ctx.tree.RoomItem(room), changed.GetLabel());
    }
    ctx.doc.ApplyProjectProperties(data);
    return CommandResult::Done;
}

FolderTexts FolderTextsOf(const AppSettings& settings) {
    return {WithoutTrailingSeparator(settings.PathData), WithoutTrailingSeparator(settings.PathPict),
            WithoutTrailingSeparator(settings.PathDoc)};
}

void ApplyFolderTexts(const FolderTexts& texts, SettingsStore& store, AppSettings& settings) {
    store.SetString(kSectionMain, "PathData", texts.data);
    store.SetString(kSectionMain, "PathPict", texts.pictures);
    store.SetString(kSectionMain, "PathDoc", texts.documents);
    settings.PathData = WithTrailingSeparator(texts.data);
    settings.PathPict = WithTrailingSeparator(texts.pictures);
    settings.PathDoc = WithTrailingSeparator(texts.documents);
}

}  // namespace orvia::shell
