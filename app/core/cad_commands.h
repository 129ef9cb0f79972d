#pragma once
// The main frame's commands of the drawing exchange: the DXF file and the
// Drafton script of the room the view shows, and the commands that need a
// running CAD program (drawing, luminaire import, title block), which end
// at once when the detection finds none.
#include <functional>
#include <optional>
#include <utility>

#include "app/core/project_commands.h"
#include "cad/automation_tables.h"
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

// 32860: the room shown drawn into the CAD program the detection finds,
// through the channel of its kind, after the list of luminaire types is
// rebuilt (which loads the caches). A program that cannot be reached or
// fails while drawing is reported; nothing happens without a room shown
// or a CAD program.
CommandResult DrawRoomInCad(ProjectContext& ctx, const model::CRoom* room, const model::CViewSettings* view,
                            cad::CadConnection& state);

// 32861: the luminaire blocks of the CAD drawing inside the plan of the
// tree's current room replace the room's systems (undo snapshot first; a
// failed import leaves them and is reported). With a CAD program the
// detection finds, the drawing it holds is read through its channel;
// without one (always so on this system) the designer chooses a file, a
// DXF drawing or an attribute-extraction output (cad/file_import.h). The
// tree is refilled with the room's item current and expanded, and the
// view redrawn.
CommandResult ImportLuminairesFromCad(ProjectContext& ctx, cad::CadConnection& state);

// The same import from the file at `path` (the tool's, and the command's
// once the file is chosen).
CommandResult ImportLuminairesFromFile(ProjectContext& ctx, int roomIndex, const std::string& path);

// "Uložit šablonu pro extrakci": the attribute-extraction template for the
// project's unit, written where the designer chooses ("Orvia.txt"
// proposed in the project's folder); the CAD program's extraction command
// with it writes the file the import reads.
CommandResult SaveExtractionTemplateCommand(ProjectContext& ctx);

// Two points picked in the CAD program; nothing when the user cancelled.
using PickTwoPoints = std::function<std::optional<std::pair<cad::Point2, cad::Point2>>()>;

// 32925: the project's title block hung from the top-left corner of two
// picked points, through the route of the detected program (typed into its
// command window by `typed` for the LT kind and for full AutoCAD of the
// first family). A cancelled pick draws nothing; a program that cannot be
// reached is reported.
CommandResult DrawTitleBlockCommand(ProjectContext& ctx, cad::CadConnection& state, const PickTwoPoints& pick,
                                    const cad::TypedSender& typed);

}  // namespace orvia::shell
