#pragma once
// Import of luminaire blocks by the CAD program's attribute extraction: the
// program selects the blocks in the room's box and writes their "SVITIDLO"
// attribute, insertion point and rotation into "OrviaExt.txt" by the
// template "Orvia.txt"; the import reads that file. The command window of
// the LT kind and the automation of the second family send the same
// commands; only the object option of the extraction differs. The files:
// extraction_file.h.

#include <string>

#include "cad/command_channel.h"
#include "cad/extraction_file.h"
#include "cad/import_commit.h"
#include "platform/status.h"

namespace orvia::document {
class COrviaDoc;
}

namespace orvia::cad {

// The block of a line: the position in the room, the turn angle the
// rotation plus 90 degrees (not reduced), lying flat.
ImportedBlock BlockFromExtraction(const CadSettings& settings, const model::CRoom& room, const ExtractedBlock& line);

// The whole import into `room`: template written (61446 when it cannot be),
// old output deleted, the commands (a wait after the selection and after
// the extraction), the output read whole, the blocks resolved and grouped;
// the room's systems are replaced, after an undo snapshot, only when all of
// it succeeded. `folder` is where both files live.
Status ImportByAttributeExtraction(document::COrviaDoc& doc, model::CRoom& room, CommandChannel& channel, bool lt,
                                   const std::string& folder, const RecordByCode& recordByCode);

}  // namespace orvia::cad
