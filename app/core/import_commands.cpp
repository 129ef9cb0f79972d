#include "app/core/import_commands.h"

#include "import/import_strings.h"
#include "import/project_import.h"
#include "luminaires/workbook_names.h"

namespace orvia::shell {
namespace {

constexpr ImportCommand kImportCommands[] = {
    {32855, import::IDS_FILTER_PREDECESSOR, "*.inw", 1, 1},
    {32875, import::IDS_FILTER_BELVAN3, "*.inw", 1, 1},
    {32878, import::IDS_FILTER_BELVAN4, "*.blv", 0, 1},
};

Status Import(const ImportCommand& command, const std::string& path, document::COrviaDoc& doc, const Host& host,
              const std::string& dataFolder) {
    switch (command.commandId) {
        case 32855:
            return import::ImportPredecessorProject(path, doc, host, {dataFolder, luminaires::kDataFilePrefix});
        case 32875: return import::ImportBelvanV3Room(path, doc, host);
        default: return import::ImportBelvanV4Project(path, doc, host);
    }
}

}  // namespace

const ImportCommand* FindImportCommand(int commandId) {
    for (const ImportCommand& command : kImportCommands)
        if (command.commandId == commandId) return &command;
    return nullptr;
}

Status RunImportCommand(ProjectContext& ctx, const ImportCommand& command, const std::string& path,
                        const Host& host, const std::string& dataFolder) {
    Status status;
    if (host.busy) {
        WaitCursor wait(*host.busy);
        status = Import(command, path, ctx.doc, host, dataFolder);
    } else {
        status = Import(command, path, ctx.doc, host, dataFolder);
    }
    // A failed import changed nothing, but the tree is refilled all the same,
    // so that it always shows the rooms as they are.
    ctx.tree.Clear();
    ctx.tree.Rebuild(ctx.doc.Rooms());
    ctx.ui.SetStatusRoomSize(StatusRoomSizeText(ctx));
    ctx.ui.SetRoomShown();
    ctx.ui.RedrawView(command.redrawResetCamera, command.redrawUpdateModelview);
    return status;
}

}  // namespace orvia::shell
