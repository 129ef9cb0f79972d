#pragma once
// The luminaires and isolines of the room shown in the view, as a DXF file
// (outlines in room coordinates) or as a script for the Drafton CAD
// program (block insertions and isolines, room origin added). Both files
// are built in memory and written in one piece: a failed write leaves no
// half file and an existing file as it was.
#include <string>

#include "cad/luminaire_block.h"
#include "model/room.h"
#include "model/view_settings.h"
#include "platform/status.h"

namespace orvia::document {
class COrviaDoc;
}

namespace orvia::cad {

struct RoomExport {
    document::COrviaDoc& doc;  // settings, and the luminaire cache that the export fills
    const model::CRoom& room;
    // The view's settings in force: which of luminaires and isolines it
    // shows and which task areas.
    const model::CViewSettings& view;
};

// The DXF file's bytes: switched-off systems and luminaires are left out;
// a luminaire that cannot be loaded is left out after the loader's message.
std::string ExportDxfText(const RoomExport& in);
// The script's bytes (CR LF line ends): systems whose luminaire has no
// block get a line in the log pane and are left out.
std::string ExportScriptText(const RoomExport& in);

// Writes the bytes to the path; message 61495 with the path when it cannot.
Status WriteExportFile(const std::string& path, const std::string& bytes);

// The name the save dialog proposes: the project's name with the given
// extension (".dxf", ".scr"); for a project never saved just the extension.
std::string ProposedExportName(const std::string& projectPath, const std::string& extension);
// The project's folder, empty for a project never saved.
std::string ProjectFolder(const std::string& projectPath);

}  // namespace orvia::cad
