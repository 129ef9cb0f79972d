#include "app/core/cad_commands.h"

#include "cad/automation_drawing.h"
#include "cad/cad_detection.h"
#include "cad/cad_string_ids.h"
#include "cad/automation_import.h"
#include "cad/attribute_extraction.h"
#include "cad/cad_session.h"
#include "cad/file_import.h"
#include "cad/line_dxf.h"
#include "cad/lt_drawing.h"
#include "document/doc_globals.h"
#include "cad/room_export.h"
#include "document/document.h"
#include "platform/format.h"
#include "platform/string_table.h"
#include "report/core/report_ids.h"

namespace orvia::shell {
namespace {

void ShowFailure(document::COrviaDoc& doc, const Status& status) {
    if (status) return;
    if (MessageHost* messages = doc.HostServices().messages)
        messages->ShowMessage(status.Message(), MsgIcon::Warning, MsgButtons::Ok);
}

// The wait cursor around one CAD operation.
template <class Operation>
Status Waiting(document::COrviaDoc& doc, Operation operation) {
    BusyHost* busy = doc.HostServices().busy;
    if (busy) busy->BeginWaitCursor();
    const Status status = operation();
    if (busy) busy->EndWaitCursor();
    return status;
}

cad::RecordByCode RecordsOf(document::COrviaDoc& doc) {
    return [&doc](long workbook, long code) { return doc.FindRecordByCode(workbook, code); };
}

Status DrawByKind(document::COrviaDoc& doc, const cad::RoomDrawing& in, const cad::CadConnection& state) {
    cad::WindowSystem& windows = cad::CurrentWindowSystem();
    cad::Automation& automation = cad::CurrentAutomation();
    switch (state.kind) {
        case cad::kCadLt: {
            cad::LtDrawingChannel channel(doc, windows, state.mainWindow, document::g_bAcadUnicode == 1);
            return cad::DrawRoom(in, channel);
        }
        case cad::kCadIntelliCad: {
            cad::IcadDrawingChannel channel(doc, state, windows, automation);
            return cad::DrawRoom(in, channel);
        }
        default: {
            cad::AcadDrawingChannel channel(doc, state, windows, automation);
            return cad::DrawRoom(in, channel);
        }
    }
}

Status ImportByKind(document::COrviaDoc& doc, model::CRoom& room, const cad::CadConnection& state) {
    cad::WindowSystem& windows = cad::CurrentWindowSystem();
    cad::Automation& automation = cad::CurrentAutomation();
    const cad::RecordByCode byCode = RecordsOf(doc);
    if (state.kind == cad::kCadIntelliCad) return cad::ImportCadLuminaires(doc, room, state, windows, automation, byCode);
    if (state.kind == cad::kCadLt) {
        cad::LtSession session(windows, state.mainWindow, document::g_bAcadUnicode == 1, cad::LineDxfPath());
        if (Status s = session.Open(true); !s) return s;
        return cad::ImportByAttributeExtraction(doc, room, session, true, cad::PrivateTempFolder(), byCode);
    }
    if (state.secondFamily == 1) return cad::ImportCadLuminairesByAttext(doc, room, state, windows, automation, byCode);
    return cad::ImportCadBlockReferences(doc, room, state, windows, automation, byCode);
}

}  // namespace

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
    if (dxf && host.messages) host.messages->ShowMessage(LoadString(kIdsExportDone), MsgIcon::Information, MsgButtons::Ok);
    return CommandResult::Done;
}

bool DetectCad(document::COrviaDoc& doc, cad::CadConnection& state) {
    const int found = cad::DetectCadProgram(cad::CurrentWindowSystem(), cad::CurrentAutomation(), state);
    doc.CadKind = state.kind;
    return found == 1;
}

CommandResult DrawRoomInCad(ProjectContext& ctx, const model::CRoom* room, const model::CViewSettings* view,
                            cad::CadConnection& state) {
    if (room == nullptr || view == nullptr || !DetectCad(ctx.doc, state)) return CommandResult::NoEffect;
    const Status drawn = Waiting(ctx.doc, [&] {
        ctx.doc.RebuildLuminaireLampList();
        return DrawByKind(ctx.doc, cad::RoomDrawing{ctx.doc, *room, *view}, state);
    });
    ShowFailure(ctx.doc, drawn);
    return drawn ? CommandResult::Done : CommandResult::Failed;
}

namespace {

// After an import, successful or not: the tree refilled with the room's
// item current and expanded, the view redrawn.
CommandResult ShowImported(ProjectContext& ctx, int roomIndex, const Status& imported) {
    ShowFailure(ctx.doc, imported);
    // The refill moves the selection, which drops the undo snapshots; the
    // one the import took must stay so that the old systems can come back.
    const std::vector<model::CUndoData> undo = ctx.doc.UndoStack;
    const int undoIndex = ctx.doc.UndoIndex;
    ctx.tree.Clear();
    ctx.tree.Rebuild(ctx.doc.Rooms());
    const TreeItemId item = ctx.tree.RoomItem(roomIndex);
    ctx.tree.SetCaret(item);
    ctx.tree.SetExpanded(item, true);
    ctx.doc.UndoStack = undo;
    ctx.doc.UndoIndex = undoIndex;
    ctx.ui.RedrawView(0, 1);
    return imported ? CommandResult::Done : CommandResult::Failed;
}

bool IsRoom(const ProjectContext& ctx, int roomIndex) {
    return roomIndex >= 0 && static_cast<std::size_t>(roomIndex) < ctx.doc.Rooms().size();
}

}  // namespace

CommandResult ImportLuminairesFromCad(ProjectContext& ctx, cad::CadConnection& state) {
    const int roomIndex = ctx.tree.CurrentRoomIndex();
    if (!IsRoom(ctx, roomIndex)) return CommandResult::NoEffect;
    if (!DetectCad(ctx.doc, state)) {
        const std::string path = ctx.ui.ChooseOpenFile(LoadString(cad::kIdsDrawingFilter),
                                                       cad::ProjectFolder(ctx.doc.PathName()), "dxf");
        if (path.empty()) return CommandResult::Cancelled;
        return ImportLuminairesFromFile(ctx, roomIndex, path);
    }
    model::CRoom& room = ctx.doc.Rooms()[static_cast<std::size_t>(roomIndex)];
    const Status imported = Waiting(ctx.doc, [&] { return ImportByKind(ctx.doc, room, state); });
    return ShowImported(ctx, roomIndex, imported);
}

CommandResult ImportLuminairesFromFile(ProjectContext& ctx, int roomIndex, const std::string& path) {
    if (!IsRoom(ctx, roomIndex)) return CommandResult::NoEffect;
    model::CRoom& room = ctx.doc.Rooms()[static_cast<std::size_t>(roomIndex)];
    const Status imported =
        Waiting(ctx.doc, [&] { return cad::ImportLuminairesFromFile(ctx.doc, room, path, RecordsOf(ctx.doc)); });
    return ShowImported(ctx, roomIndex, imported);
}

CommandResult SaveExtractionTemplateCommand(ProjectContext& ctx) {
    const std::string path = ctx.ui.ChooseExportFile(LoadString(cad::kIdsTemplateFilter),
                                                     cad::ProjectFolder(ctx.doc.PathName()), "Orvia.txt", "txt");
    if (path.empty()) return CommandResult::Cancelled;
    const Status written = cad::SaveExtractionTemplate(cad::CadSettingsOf(ctx.doc), path);
    ShowFailure(ctx.doc, written);
    if (!written) return CommandResult::Failed;
    if (MessageHost* messages = ctx.doc.HostServices().messages)
        messages->ShowMessage(Format(LoadString(cad::kIdsTemplateSaved).c_str(), path.c_str()), MsgIcon::Information,
                              MsgButtons::Ok);
    return CommandResult::Done;
}

CommandResult DrawTitleBlockCommand(ProjectContext& ctx, cad::CadConnection& state, const PickTwoPoints& pick,
                                    const cad::TypedSender& typed) {
    if (!DetectCad(ctx.doc, state)) return CommandResult::NoEffect;
    const auto points = pick ? pick() : std::nullopt;
    if (!points) return CommandResult::Cancelled;
    const model::ProjectHeader& h = ctx.doc.Header();
    const cad::TitleBlockTexts texts{LoadString(report::ids::kProgramLine), ctx.doc.PathName(), h.BuildingName,
                                     h.ProjectName, h.ProjectCompany, h.ProjectDesigner};
    const Status drawn = cad::DrawTitleBlock(state, cad::CurrentWindowSystem(), cad::CurrentAutomation(), points->first,
                                             points->second, h.DxfScale, texts, typed);
    ShowFailure(ctx.doc, drawn);
    return drawn ? CommandResult::Done : CommandResult::Failed;
}

}  // namespace orvia::shell
