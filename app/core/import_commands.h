#pragma once
// The main window's three imports of older projects (32855 the
// predecessor's ".inw", 32875 the daylight program's version-3 ".inw",
// 32878 its version-4 ".blv"): which file-dialog filter each offers, and
// what runs once a file was chosen. The frame shows the dialog.
#include <string>

#include "app/core/document_port.h"
#include "app/core/project_commands.h"
#include "platform/host.h"
#include "platform/status.h"

namespace orvia::shell {

struct ImportCommand {
    int commandId;
    int filterId;                  // string of the open-file dialog's filter
    const char* defaultExtension;  // "*.inw" or "*.blv"
    int redrawResetCamera;         // the view's redraw afterwards
    int redrawUpdateModelview;
};

// The entry of an import command, or nullptr.
const ImportCommand* FindImportCommand(int commandId);

// Runs the import of `path` under the wait cursor; then, whatever the
// outcome, the project tree is refilled from the rooms, the view set to
// show a room and redrawn. The import shows its own message on failure.
Status RunImportCommand(ProjectContext& ctx, const ImportCommand& command, const std::string& path,
                        const Host& host, const std::string& dataFolder);

// Every import replaces the open project's rooms, so a modified project is
// first offered for saving, as opening a file does (`port.SaveModified`).
// When the user cancels, or the save fails, nothing is imported and the
// tree and the view stay as they are; false then.
bool ImportReplacingProject(ProjectContext& ctx, DocumentPort& port, const ImportCommand& command,
                            const std::string& path, const Host& host, const std::string& dataFolder);

}  // namespace orvia::shell
