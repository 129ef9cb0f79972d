#pragma once
// The project-properties command (32892) and the folder command (32920) as
// plain functions: what they show, and what their OK writes.
#include <string>

#include "app/core/app_settings.h"
#include "app/core/project_commands.h"
#include "document/document_host.h"
#include "model/project_file.h"
#include "model/room.h"

namespace orvia::shell {

// The current room's calculation switches for a newly chosen project type:
// 0 interior (E, UGR and inter-reflections on), 1 outdoor (E only; the
// room is named "Prostor"), 2 roads (E and road luminance); for outdoor
// and roads the report's two flux tables are switched off.
void ApplyProjectTypeChange(int projectType, model::CRoom& room, model::ProjectHeader& header);

// Shows the project dialog through ctx.ui with the document's values; on
// OK a changed project type resets the current room's switches, then the
// document takes every value (and is marked modified).
CommandResult ProjectProperties(ProjectContext& ctx);

// The three working folders as the folder dialog edits them.
struct FolderTexts {
    std::string data;
    std::string pictures;
    std::string documents;
    bool operator==(const FolderTexts&) const = default;
};
// The folders without their trailing separator.
FolderTexts FolderTextsOf(const AppSettings& settings);
// OK of the folder dialog: the texts as they stand go to PathData, PathPict
// and PathDoc of section "Main"; the settings take them with one trailing
// separator. Nothing is checked: an empty folder is stored empty.
void ApplyFolderTexts(const FolderTexts& texts, SettingsStore& store, AppSettings& settings);

}  // namespace orvia::shell
