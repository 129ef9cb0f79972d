#include "app/core/import_commands.h"

#include <vector>

#include "import/import_strings.h"
#include "import/project_import.h"
#include "luminaires/workbook_names.h"

namespace orvia::shell {
namespace {

constexpr ImportCommand kImportCommands[] = {
    {cmd::kImportPredecessor, import::kIdsFilterPredecessor, "*.inw", 1, 1},
    {cmd::kImportBelvan3Room, import::kIdsFilterBelvan3, "*.inw", 1, 1},
    {cmd::kImportBelvan4, import::kIdsFilterBelvan4, "*.blv", 0, 1},
};

// Holds the import's message boxes until the wait cursor is gone, so that
// the message is not shown under it.
class DeferredMessages : public MessageHost {
public:
    MsgAnswer ShowMessage(const std::string& text, MsgIcon icon, MsgButtons buttons) override {
        held_.push_back({text, icon, buttons});
        return FirstButtonAnswer(buttons);
    }
    void ShowTo(MessageHost* target) const {
        if (!target) return;
        for (const Held& m : held_) target->ShowMessage(m.text, m.icon, m.buttons);
    }

private:
    struct Held {
        std::string text;
        MsgIcon icon;
        MsgButtons buttons;
    };
    std::vector<Held> held_;
};

Status Import(const ImportCommand& command, const std::string& path, document::COrviaDoc& doc, const Host& host,
              const std::string& dataFolder) {
    switch (command.commandId) {
        case cmd::kImportPredecessor:
            return import::ImportPredecessorProject(path, doc, host, {dataFolder, luminaires::kDataFilePrefix});
        case cmd::kImportBelvan3Room: return import::ImportBelvanV3Room(path, doc, host);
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
    // The imports only report (they ask nothing), so holding their
    // messages changes no answer.
    DeferredMessages held;
    Host importHost = host;
    importHost.messages = &held;
    Status status;
    if (host.busy) {
        WaitCursor wait(*host.busy);
        status = Import(command, path, ctx.doc, importHost, dataFolder);
    } else {
        status = Import(command, path, ctx.doc, importHost, dataFolder);
    }
    held.ShowTo(host.messages);
    // A failed import changed nothing, but the tree is refilled all the same,
    // so that it always shows the rooms as they are.
    ctx.tree.Clear();
    ctx.tree.Rebuild(ctx.doc.Rooms());
    ctx.ui.SetStatusRoomSize(StatusRoomSizeText(ctx));
    ctx.ui.SetRoomShown();
    ctx.ui.RedrawView(command.redrawResetCamera, command.redrawUpdateModelview);
    return status;
}

bool ImportReplacingProject(ProjectContext& ctx, DocumentPort& port, const ImportCommand& command,
                            const std::string& path, const Host& host, const std::string& dataFolder) {
    if (!port.SaveModified()) return false;
    // A failure has been shown by the import itself.
    (void)RunImportCommand(ctx, command, path, host, dataFolder);
    return true;
}

}  // namespace orvia::shell
