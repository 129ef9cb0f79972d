#pragma once
// The main frame's commands of the drawing exchange: the DXF file and the
// Drafton script of the room the view shows, and the commands that need a
// running CAD program (drawing, luminaire import, title block), which end
// at once when the detection finds none.
#include "app/core/project_commands.h"
#include "model/room.h"
#include "model/view_settings.h"

namespace orvia::cad {
struct CadConnection;
}

namespace orvia::shell {

enum class RoomFile { Dxf, Script };

// The save dialog in the project's folder with the project's name, then the
// file written in one piece; "Export proveden" after a DXF file, nothing
// after a script, message 61495 when the file cannot be written. Nothing
// happens without a room shown (room or view null) or on Cancel.
CommandResult ExportRoomFile(ProjectContext& ctx, const model::CRoom* room, const model::CViewSettings* view,
                             RoomFile kind);

// The detection of the platform's CAD program into `state` (and the
// document's CadKind); true when one can be driven.
bool DetectCad(document::COrviaDoc& doc, cad::CadConnection& state);

}  // namespace orvia::shell
