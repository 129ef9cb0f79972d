// orvia-tool dxf and script: the DXF file or the Drafton script of a room
// of a project, written as the program's export commands write them, with
// the luminaires of the data folder's manufacturer workbooks and the
// display settings the room has in force. orvia-tool cad-import: the
// luminaire import from a DXF drawing or an attribute-extraction output
// into a room, as the program's command imports it, saved to a new file.
#include <iostream>

#include "cad/file_import.h"
#include "cad/room_export.h"
#include "document/document.h"
#include "model/project_file.h"
#include "tools/console_host.h"
#include "tools/tool_command.h"

namespace orvia::tool {
namespace {

// The arguments FILE.orv --data DIR [--room N] then the plain arguments
// `plain` (their count fixed); false and the usage printed when they do not fit.
bool TakeArgs(const std::vector<std::string>& args, ProjectRunArgs& a, std::vector<std::string>& plain,
              std::size_t count) {
    bool ok = true;
    for (std::size_t k = 0; k < args.size() && ok; ++k) {
        // The project comes first; the plain arguments follow it.
        if (!a.file.empty() && plain.size() < count && !args[k].starts_with("--")) {
            plain.push_back(args[k]);
            continue;
        }
        ok = TakeProjectRunArg(args, k, a);
    }
    return ok && !a.file.empty() && !a.data.empty() && plain.size() == count;
}

// Room N of the project (0 when not given); null after the message when the
// project has no such room.
model::CRoom* RoomOf(document::COrviaDoc& doc, const ProjectRunArgs& a) {
    const int r = a.room < 0 ? 0 : a.room;
    if (r >= static_cast<int>(doc.Rooms().size())) {
        (void)RoomOutOfRange(r, doc.Rooms().size());
        return nullptr;
    }
    return &doc.Rooms()[static_cast<std::size_t>(r)];
}

int RunExport(const std::vector<std::string>& args, bool dxf) {
    ProjectRunArgs a;
    std::vector<std::string> plain;
    if (!TakeArgs(args, a, plain, 1)) {
        std::cerr << "usage: orvia-tool " << (dxf ? "dxf" : "script") << " FILE.orv --data DIR [--room N] OUT\n";
        return 2;
    }
    ToolProject project;
    if (!project.Open(a)) return 1;
    document::COrviaDoc& doc = project.Doc();
    model::CRoom* room = RoomOf(doc, a);
    if (room == nullptr) return 1;
    // A drawing without the luminaires the project names would look
    // complete and be wrong: a luminaire that cannot be loaded fails it.
    for (model::CLampSystem& system : room->LampSystems) {
        if (system.LuminaireDatabase > 0 && system.LuminaireRecord > 0 && !doc.GetSystemLuminaire(system, 0)) {
            std::cerr << "the luminaire of system \"" << system.Name << "\" (manufacturer " << system.LuminaireDatabase
                      << ", record " << system.LuminaireRecord << ") cannot be loaded from " << a.data << "\n";
            return 1;
        }
    }
    const cad::RoomExport in{doc, *room, room->CurrentViewSettings()};
    const Status written = cad::WriteExportFile(plain[0], dxf ? cad::ExportDxfText(in) : cad::ExportScriptText(in));
    if (!written) {
        std::cerr << written.Message() << "\n";
        return 1;
    }
    return 0;
}

int RunCadImport(const std::vector<std::string>& args) {
    ProjectRunArgs a;
    std::vector<std::string> files;
    if (!TakeArgs(args, a, files, 2)) {
        std::cerr << "usage: orvia-tool cad-import FILE.orv --data DIR [--room N] DRAWING.dxf|EXTRACT.txt OUT.orv\n";
        return 2;
    }
    ToolProject project;
    if (!project.Open(a)) return 1;
    document::COrviaDoc& doc = project.Doc();
    model::CRoom* room = RoomOf(doc, a);
    if (room == nullptr) return 1;
    const cad::RecordByCode byCode = [&doc](long workbook, long code) { return doc.FindRecordByCode(workbook, code); };
    if (const Status imported = cad::ImportLuminairesFromFile(doc, *room, files[0], byCode); !imported) {
        std::cerr << imported.Message() << "\n";
        return 1;
    }
    return doc.OnSaveDocument(files[1]) ? 0 : 1;
}

}  // namespace

std::vector<ToolCommand> CadCommands() {
    return {
        {"dxf", "dxf FILE.orv --data DIR [--room N] OUT",
         "write the DXF file of room N (from 0, default 0): luminaire blocks and isolines as the view shows them",
         [](const std::vector<std::string>& args) { return RunExport(args, true); }},
        {"script", "script FILE.orv --data DIR [--room N] OUT",
         "write the Drafton script of room N (from 0, default 0): luminaire blocks and isolines",
         [](const std::vector<std::string>& args) { return RunExport(args, false); }},
        {"cad-import", "cad-import FILE.orv --data DIR [--room N] DRAWING.dxf|EXTRACT.txt OUT.orv",
         "import the luminaire blocks of a DXF drawing or an attribute-extraction output into room N (from 0, "
         "default 0), replacing its luminaire systems, and save the project as OUT.orv",
         [](const std::vector<std::string>& args) { return RunCadImport(args); }},
    };
}

}  // namespace orvia::tool
