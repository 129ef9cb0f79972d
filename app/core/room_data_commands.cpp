/*
 * Puts a task area's results on the clipboard as tab-separated text, and stores and reloads a
 * room's view settings. Each command first finds the room of the tree's current item and has no
 * effect when there is none. The named-view commands then ask for a path and pass it to
 * LoadNamedView or SaveNamedView; a failed Status becomes a warning to the user and
 * CommandResult::Failed.
 */
#include "app/core/room_data_commands.h"

#include <algorithm>

#include "app/core/message_text.h"
#include "app/core/project_commands.h"
#include "document/object_file.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/string_table.h"
#include "view/core/quantity.h"

namespace orvia::shell {

namespace {

inline constexpr int kIdsSaveError = 63682;   // "Soubor pojmenovaného zobrazení %s nelze uložit:\n%s"

std::string DecimalComma(std::string text) {
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// The result points at the document's own room, so changes made through it change the project.
// Negative indexes are ruled out before the cast, which would turn them into huge ones.
model::CRoom* CurrentRoom(ProjectContext& ctx) {
    const int index = ctx.tree.RoomIndexOf(ctx.tree.CurrentItem());
    if (index < 0 || static_cast<std::size_t>(index) >= ctx.doc.Rooms().size()) return nullptr;
    return &ctx.doc.Rooms()[static_cast<std::size_t>(index)];
}

// Without a message host the text is dropped; the calling command still reports the failure by its
// result.
void Say(ProjectContext& ctx, const std::string& text) {
    if (MessageHost* messages = ctx.doc.HostServices().messages) {
        messages->ShowMessage(text, MsgIcon::Warning, MsgButtons::Ok);
    }
}

}  // namespace

std::string ResultsTableText(const model::CWorkSystem& area) {
    // The empty first cell stands above the column of y coordinates, so the x headings line up
    // with their values.
    std::string text = "\t";
    for (int i = 0; i < area.Count1; ++i) text += Format("%1.0f\t", (area.Origin.x + i * area.Edge1.x) * 1000);
    text += "\n";
    for (int j = area.Count2 - 1; j >= 0; --j) {
        text += Format("%1.0f\t", (area.Origin.y + j * area.Edge2.y) * 1000);
        for (int i = 0; i < area.Count1; ++i) {
            // Points run along y within each x column. With Count1 = 3 and Count2 = 2, the first
            // row written is j = 1 and takes points 1, 3 and 5; the last takes 0, 2 and 4.
            const int p = i * area.Count2 + j;
            // An area with fewer points than its grid shows 0,0 in the missing cells instead of
            // reading past the end.
            const double value = p < static_cast<int>(area.Points.size()) ? view::GetDisplayedPointValue(area, p) : 0;
            text += DecimalComma(Format("%1.1f\t", value));
        }
        text += "\n";
    }
    return text;
}

std::string NamedViewFolder(const std::string& dataFolder) {
    for (const char* data : {"/Data/", "\\Data\\"}) {
        const std::size_t at = dataFolder.find(data);
        if (at == std::string::npos) continue;
        std::string folder = dataFolder;
        // The match starts at the separator, so the four letters to replace begin one further:
        // /srv/orvia/Data/ gives /srv/orvia/View/. The search minds case and needs the closing
        // separator, so /srv/orvia/data/ or a path ending in /Data comes back unchanged.
        folder.replace(at + 1, 4, "View");
        return folder;
    }
    return dataFolder;
}

Status LoadNamedView(const std::string& path, model::CViewSettings& settings) {
    model::CViewSettings loaded;
    if (!document::LoadObjectFromFile(path, loaded)) {
        return Status::Error(kIdsReadError, Format(LoadString(kIdsReadError).c_str(), path.c_str()));
    }
    settings = std::move(loaded);
    return Status::Ok();
}

Status SaveNamedView(const std::string& path, const model::CViewSettings& settings) {
    if (const Status stored = document::StoreObjectToFile(path, settings); !stored) {
        return Status::Error(kIdsSaveError,
                             Format(LoadString(kIdsSaveError).c_str(), path.c_str(), stored.Text().c_str()));
    }
    return Status::Ok();
}

CommandResult CopyResultsTable(ProjectContext& ctx) {
    const TreeItemId item = ctx.tree.CurrentItem();
    model::CRoom* room = CurrentRoom(ctx);
    if (room == nullptr || ctx.tree.KindOf(item) != ItemKind::WorkSystem || room->ResultsValid != 1) {
        return CommandResult::NoEffect;
    }
    const int index = ctx.tree.DataOf(item);
    if (index < 0 || static_cast<std::size_t>(index) >= room->WorkSystems.size()) return CommandResult::NoEffect;
    ctx.ui.SetClipboardText(ResultsTableText(room->WorkSystems[static_cast<std::size_t>(index)]));
    return CommandResult::Done;
}

CommandResult LoadNamedViewCommand(ProjectContext& ctx) {
    model::CRoom* room = CurrentRoom(ctx);
    if (room == nullptr) return CommandResult::NoEffect;
    const std::string path =
        ctx.ui.ChooseOpenFile(LoadString(kIdsNamedViewFilter), NamedViewFolder(ctx.dataFolder), kNamedViewExtension);
    if (path.empty()) return CommandResult::Cancelled;
    // A failed load leaves the room's settings as they were, so the error path has nothing to
    // restore.
    const Status status = LoadNamedView(path, room->ViewSettings);
    if (!status) {
        Say(ctx, status.Message());
        return CommandResult::Failed;
    }
    // A loaded view is part of the project: it is saved with it, and shown at once.
    ctx.doc.SetModifiedFlag(1);
    ctx.ui.RedrawView(1, 1);
    return CommandResult::Done;
}

CommandResult SaveNamedViewCommand(ProjectContext& ctx) {
    model::CRoom* room = CurrentRoom(ctx);
    if (room == nullptr) return CommandResult::NoEffect;
    const std::string path = ctx.ui.ChooseSaveFile(LoadString(kIdsNamedViewFilter), NamedViewFolder(ctx.dataFolder),
                                                   room->ViewSettings.Name, kNamedViewExtension);
    if (path.empty()) return CommandResult::Cancelled;
    const Status status = SaveNamedView(path, room->ViewSettings);
    if (!status) {
        Say(ctx, status.Message());
        return CommandResult::Failed;
    }
    return CommandResult::Done;
}

}  // namespace orvia::shell
