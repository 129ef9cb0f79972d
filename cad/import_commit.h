#pragma once
// What every import of luminaire blocks from a CAD drawing shares, whichever
// channel read the blocks: where the drawing's points lie in the room, the
// identifiers in a block's "SVITIDLO" text, the luminaire and light source
// they name, the grouping of blocks into irregular systems, and the commit.
//
// The blocks are gathered into a list of their own. The room's systems are
// replaced only when the whole import has succeeded, after an undo
// snapshot, so that a failure anywhere on the way (a channel that stops
// answering, an unreadable file, an exception of an automation call, more
// luminaires or systems than a project may hold) leaves the room's systems
// as they were.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cad/luminaire_block.h"
#include "model/geometry.h"
#include "model/lamp_system.h"
#include "model/room.h"
#include "platform/status.h"

namespace orvia::document {
class COrviaDoc;
}

namespace orvia::cad {

// Tokens 7 to 12 of an identification text split at single blanks (counted
// from 1); a missing token or one that does not begin with a number reads
// as 0.
struct BlockIdentifiers {
    long letter = 0;  // 1 for "A", 2 for "B", ...; 0 or less: none
    long number = 0;  // written after the letter; 0 or less: none
    long luminaireWorkbook = 0;
    long luminaireRecord = 0;
    long lampWorkbook = 0;
    long lampRecord = 0;
};
BlockIdentifiers ReadBlockIdentifiers(const std::string& text);

// One luminaire block as read from the drawing.
struct ImportedBlock {
    std::string text;             // the "SVITIDLO" attribute
    model::CVector position;      // metres, relative to the room's origin
    model::CVector opticalAxis{0, 0, -1};
    model::CVector c0Axis{1, 0, 0};
    double turnAngle = 90;        // degrees, kept as read (not reduced)
    bool generalOrientation = false;  // a tilted block: its system aims each luminaire
};

// The turn angle of a block inserted with the rotation (degrees): plus 90,
// less 360 above 360 (exactly 360 stays).
double TurnOfDegrees(double rotation);

// A block lying flat, turned by `turnAngle` degrees: optical axis
// (0, 0, -1), C0 axis (cos a, sin a, 0).
ImportedBlock FlatBlock(std::string text, model::CVector position, double turnAngle);

// A point of the drawing (drawing units) as a position in the room: in
// metres (times 0.001 in a millimetre drawing), less the room's origin.
model::CVector RoomPositionFromDrawing(const CadSettings& settings, const model::CRoom& room, model::CVector point);

// The two corners of the box in which the AutoCAD-type and the extraction
// imports select blocks: the room's origin, and the far corner of its plan
// at the height 100000 (in drawing units: times 1000 in a millimetre
// drawing, but 100000000 for that height).
std::pair<model::CVector, model::CVector> SelectionCorners(const CadSettings& settings, const model::CRoom& room);

// The record of a catalogue code in a luminaire workbook; below 1 when there
// is none (after the workbook reader's message).
using RecordByCode = std::function<long(long workbook, long code)>;

// The systems an import builds, apart from the room.
class ImportedSystems {
public:
    ImportedSystems(document::COrviaDoc& doc, RecordByCode recordByCode)
        : doc_(doc), recordByCode_(std::move(recordByCode)) {}

    // Resolves the block's luminaire (by its numbers or by its legend
    // label) and light source, fetched with messages on, and adds it to the
    // first system of the same luminaire, light source and mounting height
    // (within 0.00001 m), or to a new system "Soustava svítidel <n>". False
    // when the block was skipped.
    // A system that has reached model::kMaxLuminairesPerSystem counts the
    // blocks it gets beyond it without holding them, and no system is made
    // beyond model::kMaxLampSystemsPerRoom: the import is then refused by
    // Limits(), and a hostile drawing cannot grow the memory without end.
    bool Add(const ImportedBlock& block);

    const std::vector<model::CLampSystem>& Systems() const { return systems_; }
    std::vector<model::CLampSystem> Take() { return std::move(systems_); }
    // Blocks whose luminaire or light source could not be found or loaded.
    long Skipped() const { return skipped_; }
    // The refusal, naming the limit, when the systems went beyond what a
    // project may hold; ok otherwise.
    Status Limits() const;

private:
    bool ResolveLuminaire(const BlockIdentifiers& ids, model::CLampSystem& system);

    document::COrviaDoc& doc_;
    RecordByCode recordByCode_;
    std::vector<model::CLampSystem> systems_;
    long skipped_ = 0;
    bool tooManySystems_ = false;
};

// What an import did, as the log and the message tell it.
struct ImportSummary {
    long systems = 0;             // imported
    long luminaires = 0;
    long replacedSystems = 0;     // the room had before
    long replacedLuminaires = 0;
    long keptSwitching = 0;       // luminaires that kept their modes' factors
    long skipped = 0;             // blocks whose luminaire or light source is missing
    long outside = 0;             // blocks outside the room's plan
};
// The summary in words; `source` names where the blocks came from (the
// file's name, or the CAD program).
std::string ImportSummaryText(const ImportSummary& summary, const std::string& source);

// Refuses systems beyond the limits (Limits()), the room unchanged.
// Otherwise takes an undo snapshot of the room's systems, replaces them by
// the imported ones (also by none: a drawing without luminaire blocks in
// the room's box empties the room), the switching of each luminaire kept
// where it can be matched (kept_switching.h), marks the room's results
// stale and the project modified, and tells the summary in the log pane
// and a message. `outside` counts the blocks the caller left out of the
// plan; `source` is as for ImportSummaryText.
Status CommitImportedSystems(document::COrviaDoc& doc, model::CRoom& room, ImportedSystems& systems,
                             const std::string& source, long outside = 0, ImportSummary* summary = nullptr);

}  // namespace orvia::cad
