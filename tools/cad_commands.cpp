// orvia-tool dxf and script: the DXF file or the Drafton script of a room
// of a project, written as the program's export commands write them, with
// the luminaires of the data folder's manufacturer workbooks and the
// display settings the room has in force.
#include <iostream>

#include "cad/room_export.h"
#include "document/document.h"
#include "model/project_file.h"
#include "tools/console_host.h"
#include "tools/tool_command.h"

namespace orvia::tool {
namespace {

int RunExport(const std::vector<std::string>& args, bool dxf) {
    ProjectRunArgs a;
    std::string out;
    bool ok = true;
    for (std::size_t k = 0; k < args.size() && ok; ++k) {
        // The project comes first; the output file is the other plain argument.
        if (!a.file.empty() && out.empty() && !args[k].starts_with("--")) {
            out = args[k];
            continue;
        }
        ok = TakeProjectRunArg(args, k, a);
    }
    if (!ok || a.file.empty() || a.data.empty() || out.empty()) {
        std::cerr << "usage: orvia-tool " << (dxf ? "dxf" : "script") << " FILE.orv --data DIR [--room N] OUT\n";
        return 2;
    }
    ToolProject project;
    if (!project.Open(a)) return 1;
    document::COrviaDoc& doc = project.Doc();
    const int r = a.room < 0 ? 0 : a.room;
    if (r >= static_cast<int>(doc.Rooms().size())) return RoomOutOfRange(r, doc.Rooms().size());
    model::CRoom& room = doc.Rooms()[static_cast<std::size_t>(r)];
    // A drawing without the luminaires the project names would look
    // complete and be wrong: a luminaire that cannot be loaded fails it.
    for (model::CLampSystem& system : room.LampSystems) {
        if (system.LuminaireDatabase > 0 && system.LuminaireRecord > 0 && !doc.GetSystemLuminaire(system, 0)) {
            std::cerr << "the luminaire of system \"" << system.Name << "\" (manufacturer " << system.LuminaireDatabase
                      << ", record " << system.LuminaireRecord << ") cannot be loaded from " << a.data << "\n";
            return 1;
        }
    }
    const cad::RoomExport in{doc, room, room.CurrentViewSettings()};
    const Status written = cad::WriteExportFile(out, dxf ? cad::ExportDxfText(in) : cad::ExportScriptText(in));
    if (!written) {
        std::cerr << written.Message() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

std::vector<ToolCommand> CadCommands() {
    return {
        {"dxf", "dxf FILE.orv --data DIR [--room N] OUT",
         "write the DXF file of room N (from 0, default 0): luminaire outlines and isolines as the view shows them",
         [](const std::vector<std::string>& args) { return RunExport(args, true); }},
        {"script", "script FILE.orv --data DIR [--room N] OUT",
         "write the Drafton script of room N (from 0, default 0): luminaire blocks and isolines",
         [](const std::vector<std::string>& args) { return RunExport(args, false); }},
    };
}

}  // namespace orvia::tool
