/*
 * Brings the luminaire blocks of an open CAD drawing into a room. The two object imports share one
 * path: connect, select the entities within the room's box, turn each fitting entity into an
 * ImportedBlock and gather these in ImportedSystems, which ReadAndCommit commits once the reading
 * has ended without failure. The attribute route connects in the same way, but wraps the session
 * in a CommandChannel and leaves reading and committing to ImportByAttributeExtraction. The
 * session is a local of each import; the reading lambdas and the channel only refer to it, so it
 * must outlive them.
 */
#include "cad/automation_import.h"

#include <unistd.h>

#include <atomic>
#include <cmath>

#include "cad/attribute_extraction.h"
#include "cad/automation_session.h"
#include "cad/cad_string_ids.h"
#include "cad/dispatch_ids.h"
#include "cad/line_dxf.h"
#include "document/document.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::cad {
namespace {

constexpr double kVerticalTolerance = 0.0001;
const char* const kSelectionSetName = "Orvia";

// The blocks read into a list of their own: the room takes it only when
// the whole drawing was read; a failure of the program on the way leaves
// the room's systems as they were.
template <class Read>
Status ReadAndCommit(document::COrviaDoc& doc, model::CRoom& room, const CadConnection& state, WindowSystem& windows,
                     const RecordByCode& recordByCode, Read read) {
    ImportedSystems imported(doc, recordByCode);
    // Only the reading runs under Guarded. A failure returns here, before the commit, and the
    // blocks gathered so far go with the local list.
    if (Status s = Guarded([&] { read(imported); }); !s) return s;
    windows.BringToForeground(state.mainWindow);
    return CommitImportedSystems(doc, room, imported, LoadString(kIdsCadProgramSource));
}

// The luminaire block of the entity, or false when it is no block
// reference with "SVITIDLO" as its first attribute.
bool ReadAcadBlock(Dispatch& entity, const CadSettings& settings, const model::CRoom& room, ImportedBlock& out) {
    // The type is asked first, since other entities need not have the attribute members used
    // below; a failure there would leave through Guarded and end the whole import, while false
    // only skips this entity.
    if (AsText(Get(entity, acad::kObjectName)) != "AcDbBlockReference") return false;
    if (!AsBool(Get(entity, acad::kHasAttributes))) return false;
    const std::vector<std::shared_ptr<Dispatch>> attributes = AsObjects(Call(entity, acad::kGetAttributes));
    // Only the first attribute decides: a block that carries the tag in a later place is passed
    // over.
    if (attributes.empty() || AsText(Get(*attributes[0], acad::kTagString)) != kIdAttributeTag) return false;
    const std::string text = AsText(Get(*attributes[0], acad::kTextString));
    double p[3];
    // A point that is no array of three numbers gives no position: the
    // block is left out rather than put where the previous one was.
    if (!ReadVariantPoint3(Get(entity, acad::kInsertionPoint), p)) return false;
    // The whole record is assigned here, so the tilted case below must come after it; it also
    // needs the turn angle set here. A rotation of pi, for example, is 180 degrees and gives a
    // turn of 270.
    out = FlatBlock(text, RoomPositionFromDrawing(settings, room, {p[0], p[1], p[2]}),
                    TurnOfRotation(AsDouble(Get(entity, acad::kRotation))));
    // Stays vertical unless the program gives a normal; when none can be read, the condition fails
    // and the block keeps its flat orientation.
    double n[3] = {0, 0, 1};
    if (ReadVariantPoint3(Get(entity, acad::kNormal), n) &&
        (std::abs(n[0]) > kVerticalTolerance || std::abs(n[1]) > kVerticalTolerance)) {
        // The light leaves against the block's normal: a normal of (0.6, 0, 0.8) gives the optical
        // axis (-0.6, 0, -0.8). The axis must be set before the C0 axis, which is worked out from
        // it and the turn.
        out.opticalAxis = {-n[0], -n[1], -n[2]};
        out.c0Axis = model::RotationToC0Axis(out.opticalAxis, out.turnAngle);
        out.generalOrientation = true;
    }
    return true;
}

// The IntelliCAD-type counterpart of ReadAcadBlock: the insertion point comes as an object with
// its own X, Y and Z. No normal is read, so each block taken here keeps the orientation FlatBlock
// gives it.
bool ReadIcadBlock(Dispatch& entity, const CadSettings& settings, const model::CRoom& room, ImportedBlock& out) {
    if (AsText(Get(entity, icad::kEntityName)) != "BlockInsert") return false;
    if (!AsBool(Get(entity, icad::kHasAttributes))) return false;
    std::shared_ptr<Dispatch> attributes = AsObject(Call(entity, icad::kAttributes));
    // This collection counts from 1, so item 1 is the attribute that ReadAcadBlock finds at index
    // 0.
    std::shared_ptr<Dispatch> first = AsObject(Call(*attributes, icad::kItem, {std::int32_t{1}}));
    if (AsText(Get(*first, icad::kTagString)) != kIdAttributeTag) return false;
    const std::string text = AsText(Get(*first, icad::kTextString));
    std::shared_ptr<Dispatch> at = AsObject(Get(entity, icad::kInsertionPoint));
    const model::CVector p{AsDouble(Get(*at, icad::kX)), AsDouble(Get(*at, icad::kY)), AsDouble(Get(*at, icad::kZ))};
    out = FlatBlock(text, RoomPositionFromDrawing(settings, room, p),
                    TurnOfRotation(AsDouble(Get(entity, icad::kRotation))));
    return true;
}

// A selection set of a name no earlier import (of this run or of another)
// has used: the sets stay in the drawing, and adding a name again fails.
// Removing an old set would need calls that the IntelliCAD-type interface
// does not offer.
std::string FreshSelectionSetName() {
    // The process number keeps programs running side by side apart, the counter the imports within
    // one run: process 4120 makes Orvia4120_1, then Orvia4120_2.
    static std::atomic<long> counter{0};
    return Format("%s%ld_%ld", kSelectionSetName, static_cast<long>(getpid()), ++counter);
}

}  // namespace

// With the rule of 90 degrees added, a rotation of 300 degrees becomes 390 and so 30, while 270
// becomes exactly 360 and stays.
double TurnOfRotation(double rotationRadians) { return TurnOfDegrees(model::RadToDeg(rotationRadians)); }

// Needs the program to be running already; with WhenNotRunning::Fail none is started.
Status ImportCadBlockReferences(document::COrviaDoc& doc, model::CRoom& room, const CadConnection& state,
                                WindowSystem& windows, Automation& automation, const RecordByCode& recordByCode) {
    AutomationSession session;
    if (Status s = ConnectCad(automation, state.cadProgId, CadFamily::AutoCad, WhenNotRunning::Fail, session); !s)
        return s;
    windows.BringToForeground(state.mainWindow);
    // The same settings place the selection box in the drawing and bring the found positions back
    // into the room, so both steps must use one copy.
    const CadSettings settings = CadSettingsOf(doc);
    return ReadAndCommit(doc, room, state, windows, recordByCode, [&](ImportedSystems& imported) {
        // This set belongs to the document and may hold an earlier selection; it is emptied before
        // the select, so that only entities from the box are counted, and again after the reading.
        std::shared_ptr<Dispatch> selection = AsObject(Get(*session.doc, acad::kActiveSelectionSet));
        (void)Call(*selection, acad::kSelectionClear);
        const auto [a, b] = SelectionCorners(settings, room);
        (void)Call(*selection, acad::kSelect,
                   {std::int32_t{1}, PointVariant(a.x, a.y, a.z), PointVariant(b.x, b.y, b.z), Missing{}, Missing{}});
        const std::int32_t count = AsInt(Get(*selection, acad::kSelectionCount));
        // Items count from 0 here, unlike in the IntelliCAD-type loop. An entity that is no
        // luminaire block is skipped, and the result of Add does not stop the loop.
        for (std::int32_t i = 0; i < count; ++i) {
            ImportedBlock block;
            if (ReadAcadBlock(*AsObject(Call(*selection, acad::kItem, {i})), settings, room, block))
                (void)imported.Add(block);
        }
        (void)Call(*selection, acad::kSelectionClear);
    });
}

// Unlike the AutoCAD-type import, this one starts the program when none is running.
Status ImportCadLuminaires(document::COrviaDoc& doc, model::CRoom& room, const CadConnection& state,
                           WindowSystem& windows, Automation& automation, const RecordByCode& recordByCode) {
    AutomationSession session;
    if (Status s = ConnectCad(automation, state.icadProgId, CadFamily::IntelliCad, WhenNotRunning::StartNew, session);
        !s)
        return s;
    windows.BringToForeground(state.mainWindow);
    const CadSettings settings = CadSettingsOf(doc);
    // The box reaches as far below the floor as above it.
    const std::pair<model::CVector, model::CVector> box = SelectionCorners(settings, room);
    // Named as plain references because the lambda below captures them, which structured bindings
    // do not allow before C++20.
    const model::CVector& a = box.first;
    const model::CVector& b = box.second;
    return ReadAndCommit(doc, room, state, windows, recordByCode, [&](ImportedSystems& imported) {
        std::shared_ptr<Dispatch> library = AsObject(Get(*session.app, icad::kLibrary));
        // Points must be objects made by the program's own library, where the AutoCAD type takes
        // arrays of numbers.
        auto point = [&](double x, double y, double z) {
            return Variant(AsObject(Call(*library, icad::kNewPoint, {x, y, z})));
        };
        std::shared_ptr<Dispatch> selection =
            AsObject(Call(*AsObject(Get(*session.doc, icad::kSelectionSets)), icad::kAdd, {FreshSelectionSetName()}));
        (void)Call(*selection, icad::kSelectionClear);
        (void)Call(*selection, icad::kSelect,
                   {std::int32_t{6}, point(a.x, a.y, -b.z), point(b.x, b.y, b.z), Missing{}, Missing{}});
        const std::int32_t count = AsInt(Get(*selection, icad::kSelectionCount));
        // Counts from 1 up to and including count; starting at 0 would ask for an item that does
        // not exist and miss the last one.
        for (std::int32_t i = 1; i <= count; ++i) {
            ImportedBlock block;
            if (ReadIcadBlock(*AsObject(Call(*selection, icad::kItem, {i})), settings, room, block))
                (void)imported.Add(block);
        }
        (void)Call(*selection, icad::kSelectionClear);
    });
}

namespace {

// Lets the attribute extraction send its commands through an open session. It keeps a reference,
// so the session must be declared before the channel and outlive it.
class AutomationExtraction : public CommandChannel {
public:
    explicit AutomationExtraction(const AutomationSession& session) : session_(session) {}
    Status SendCommand(const std::string& command) override {
        // A failure thrown by the session becomes a Status here, the form in which CommandChannel
        // reports failures.
        return Guarded([&] { session_.SendCommand(command); });
    }
    Status WaitUntilIdle() override { return Status::Ok(); }

private:
    const AutomationSession& session_;
};

}  // namespace

Status ImportCadLuminairesByAttext(document::COrviaDoc& doc, model::CRoom& room, const CadConnection& state,
                                   WindowSystem& windows, Automation& automation, const RecordByCode& recordByCode) {
    AutomationSession session;
    if (Status s = ConnectCad(automation, state.cadProgId, CadFamily::AutoCad, WhenNotRunning::Fail, session); !s)
        return s;
    windows.BringToForeground(state.mainWindow);
    AutomationExtraction channel(session);
    const Status imported = ImportByAttributeExtraction(doc, room, channel, false, PrivateTempFolder(), recordByCode);
    // Done whether or not the import succeeded; the status is kept first and returned unchanged.
    windows.BringToForeground(state.mainWindow);
    return imported;
}

}  // namespace orvia::cad
