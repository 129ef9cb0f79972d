#pragma once
// The luminaire import by automation: the blocks inside the room's plan
// box, read through the AutoCAD-type objects (crossing selection of the
// document's active set, tilted blocks recognised by their normal) or the
// IntelliCAD-type objects (the selection set "Orvia", made afresh each
// time), resolved and grouped by the steps every import shares
// (import_commit.h), then committed. Failures to reach the program
// (61856-61858) and failures of the program while reading leave the room
// as it was; the status carries the message to show.
#include "cad/cad_detection.h"
#include "cad/import_commit.h"
#include "platform/status.h"

namespace orvia::cad {

Status ImportCadBlockReferences(document::COrviaDoc& doc, model::CRoom& room, const CadConnection& state,
                                WindowSystem& windows, Automation& automation, const RecordByCode& recordByCode);
Status ImportCadLuminaires(document::COrviaDoc& doc, model::CRoom& room, const CadConnection& state,
                           WindowSystem& windows, Automation& automation, const RecordByCode& recordByCode);

// The turn of a block with that rotation (radians) read by automation: the
// rotation in degrees plus 90, less 360 above 360 (exactly 360 stays).
double TurnOfRotation(double rotationRadians);

// The import by attribute extraction for the second family: the commands
// go through the document's SendCommand, which returns when the program is
// done, so there is nothing to wait for. 61856-61858 when the program
// cannot be reached.
Status ImportCadLuminairesByAttext(document::COrviaDoc& doc, model::CRoom& room, const CadConnection& state,
                                   WindowSystem& windows, Automation& automation, const RecordByCode& recordByCode);

}  // namespace orvia::cad
