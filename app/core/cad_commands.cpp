#include "app/core/cad_commands.h"

#include "cad/cad_detection.h"
#include "cad/cad_string_ids.h"
#include "cad/room_export.h"
#include "document/document.h"
#include "platform/string_table.h"

namespace orvia::shell {

CommandResult ExportRoomFile(ProjectContext& ctx, const model::CRoom* room, const model::CViewSettings* view,
                             RoomFile kind) {
    if (room == nullptr || view == nullptr) return CommandResult::NoEffect;
    const bool dxf = kind == RoomFile::Dxf;
    const std::string& project = ctx.doc.PathName();
    const std::string path = ctx.ui.ChooseExportFile(LoadString(dxf ? cad::kIdsDxfFilter : cad::kIdsScriptFilter),
                                                     cad::ProjectFolder(project),
                                                     cad::ProposedExportName(project, dxf ? ".dxf" : ".scr"),
                                                     dxf ? "dxf" : "scr");
    if (path.empty()) return CommandResult::Cancelled;
    Host& host = ctx.doc.HostServices();
    if (host.busy) host.busy->BeginWaitCursor();
    const cad::RoomExport in{ctx.doc, *room, *view};
    const Status written = cad::WriteExportFile(path, dxf ? cad::ExportDxfText(in) : cad::ExportScriptText(in));
    if (host.busy) host.busy->EndWaitCursor();
    if (!written) {
        if (host.messages) host.messages->ShowMessage(written.Message(), MsgIcon::Warning, MsgButtons::Ok);
        return CommandResult::Failed;
    }
    if (dxf && host.messages) host.messages->ShowMessage(LoadString(kIdsExportDone), MsgIcon::Warning, MsgButtons::Ok);
    return CommandResult::Done;
}

bool DetectCad(document::COrviaDoc& doc, cad::CadConnection& state) {
    const int found = cad::DetectCadProgram(cad::CurrentWindowSystem(), cad::CurrentAutomation(), state);
    doc.CadKind = state.kind;
    return found == 1;
}

}  // namespace orvia::shell
