#pragma once
// The luminaire import through a file, the route that needs no CAD program
// running beside this one: the designer hands over
// - a DXF drawing (any CAD program's, or our DXF export edited there):
//   every insertion whose first attribute is "SVITIDLO" is a luminaire.
//   Its coordinates are room coordinates, as the DXF export writes them,
//   in the unit of the drawing's $INSUNITS (the project's unit when the
//   drawing names none); only the blocks whose insertion point lies in
//   the room's plan are taken, the others are counted in the log pane;
// - or the output of a CAD program's attribute extraction by our template
//   (extraction_file.h), whose coordinates are those of the drawing the
//   CAD program holds (the room's origin added, as our drawing channels
//   draw), in the project's unit.
// Both go through the shared steps of import_commit.h. A file without any
// luminaire block, or none in the room's plan, is refused and the room
// keeps its systems: a wrong file must not empty a room.
#include <string>

#include "cad/drawing_blocks.h"
#include "cad/import_commit.h"
#include "platform/status.h"

namespace orvia::cad {

// Metres per drawing unit: by $INSUNITS (1 inch, 2 foot, 4 mm, 5 cm, 6 m),
// else by the project's unit.
double MetresPerDrawingUnit(int insUnits, const CadSettings& settings);

// A block of a DXF drawing in the room: position in metres, the block's
// plane and turn as its optical and C0 axes. A block whose normal leans
// off the z axis is tilted (its system aims each luminaire); any other one
// lies flat with the turn angle of its plan rotation plus 90 degrees (less
// 360 above 360), as the automation import reads blocks.
ImportedBlock BlockFromDrawing(const DrawingBlock& block, double metresPerUnit);

// The whole import of the file into `room` (the kind by the file's first
// bytes); the room's systems are replaced, after an undo snapshot, only
// when it succeeded.
Status ImportLuminairesFromFile(document::COrviaDoc& doc, model::CRoom& room, const std::string& path,
                                const RecordByCode& recordByCode);

// Writes the extraction template for the project's unit to `path`
// (message 61495 with the path when it cannot be written).
Status SaveExtractionTemplate(const CadSettings& settings, const std::string& path);

}  // namespace orvia::cad
