/*
 * Turns blocks read from a drawing into luminaire systems and puts them into a room in place of
 * its old ones. The text of a block yields identifiers, which are resolved to a luminaire and a
 * lamp through the document; the block then joins a collected system or opens a new one. The room
 * stays untouched while blocks are added. The commit comes last: it checks the limits, takes the
 * collected systems over and swaps them in after an undo snapshot.
 */
#include "cad/import_commit.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "cad/cad_string_ids.h"
#include "cad/kept_switching.h"
#include "document/document.h"
#include "model/model_strings.h"
#include "model/project_repair.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::cad {
namespace {

constexpr double kSameHeight = 0.00001;

// The token read as a whole number the way the C library's atol reads it
// (leading digits, a sign), kept within 32 bits: the numbers end up in the
// project's 32-bit fields, and a hostile text must not wrap them round.
long TokenNumber(const std::string& token) {
    if (token.empty()) return 0;
    errno = 0;
    const long long v = std::strtoll(token.c_str(), nullptr, 10);
    // strtoll stops at its own limits on overflow, so even a 30-digit number ends here as
    // 2147483647. A token without leading digits gives 0.
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<long>(v);
}

// Fields of a text split at each occurrence of the separator.
std::vector<std::string> Split(const std::string& text, char separator) {
    // There is at least one field, even for an empty text, so callers may read the first without a
    // check. Two separators in a row give an empty field between them.
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        fields.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return fields;
        start = end + 1;
    }
}

bool SameLuminaireAndLamp(const model::CLampSystem& a, const model::CLampSystem& b) {
    return a.LuminaireDatabase == b.LuminaireDatabase && a.LuminaireRecord == b.LuminaireRecord &&
           a.LampDatabase == b.LampDatabase && a.LampRecord == b.LampRecord;
}

// Token numbers already fit; a record returned by `recordByCode_` has not been held to 32 bits
// before.
std::int32_t To32(long v) { return static_cast<std::int32_t>(std::max<long>(INT32_MIN, std::min<long>(INT32_MAX, v))); }

}  // namespace

BlockIdentifiers ReadBlockIdentifiers(const std::string& text) {
    const std::vector<std::string> tokens = Split(text, ' ');
    // Tokens are counted from 1 and a missing one reads 0. A doubled blank counts as an empty
    // token and shifts those after it.
    auto token = [&](std::size_t n) { return n <= tokens.size() ? TokenNumber(tokens[n - 1]) : 0L; };
    BlockIdentifiers ids;
    ids.letter = token(7);
    ids.number = token(8);
    ids.luminaireWorkbook = token(9);
    ids.luminaireRecord = token(10);
    ids.lampWorkbook = token(11);
    ids.lampRecord = token(12);
    return ids;
}

double TurnOfDegrees(double rotation) {
    // One subtraction is enough only for rotations up to 360. 300 gives 30, while 270 gives 360
    // and not 0, because the test is strict.
    const double turn = rotation + 90;
    return turn > 360 ? turn - 360 : turn;
}

ImportedBlock FlatBlock(std::string text, model::CVector position, double turnAngle) {
    ImportedBlock block;
    block.text = std::move(text);
    block.position = position;
    block.turnAngle = turnAngle;
    const double a = model::DegToRad(turnAngle);
    block.c0Axis = {std::cos(a), std::sin(a), 0};
    return block;
}

model::CVector RoomPositionFromDrawing(const CadSettings& settings, const model::CRoom& room, model::CVector point) {
    // The origin is in metres, so the point is converted before it is subtracted: 12500 in a
    // millimetre drawing with the origin at 10 gives 2.5.
    const double f = settings.unitmm == 1 ? 0.001 : 1.0;
    return {point.x * f - room.Origin.x, point.y * f - room.Origin.y, point.z * f - room.Origin.z};
}

std::pair<model::CVector, model::CVector> SelectionCorners(const CadSettings& settings, const model::CRoom& room) {
    const double f = settings.UnitFactor();
    const model::CVector o = room.Origin;
    // The box covers the room's plan from its origin, but its top lies 100000 m up in either unit,
    // so the room's height does not limit the selection.
    return {{o.x * f, o.y * f, o.z * f},
            {(o.x + room.Length) * f, (o.y + room.Width) * f, settings.unitmm == 1 ? 100000000.0 : 100000.0}};
}

bool ImportedSystems::ResolveLuminaire(const BlockIdentifiers& ids, model::CLampSystem& system) {
    long workbook = ids.luminaireWorkbook, record = ids.luminaireRecord;
    // A workbook and record that are both at least 1 win over the label. `system` is written only
    // once a route has succeeded.
    if (!(workbook >= 1 && record >= 1) && ids.letter >= 1) {
        // By the legend label: the letter, then the number when there is one.
        if (ids.letter > 126 - 64) return false;  // no printable letter: no label can match
        const char letter = static_cast<char>(ids.letter + 64);
        // Letter 1 is "A", so letter 1 with number 3 looks for "A3", and without a number for "A".
        const std::string label = ids.number >= 1 ? Format("%c%ld", letter, ids.number) : std::string(1, letter);
        const auto& codes = doc_.LegendLampCodes;
        const auto& labels = doc_.LegendLampNames;
        // Codes and labels are paired by index. The label list may be the shorter one, hence the
        // size test before each comparison.
        std::size_t k = 0;
        while (k < codes.size() && (k >= labels.size() || labels[k] != label)) ++k;
        if (k == codes.size()) return false;
        // A code such as "3-120" means workbook 3 and code 120, which the callback turns into a
        // record. Without a callback, or with a result below 1, the block is not resolved.
        const std::vector<std::string> fields = Split(codes[k], '-');
        const long w = TokenNumber(fields[0]);
        const long code = fields.size() > 1 ? TokenNumber(fields[1]) : 0;
        const long found = recordByCode_ ? recordByCode_(w, code) : 0;
        if (found < 1) return false;
        workbook = w;
        record = found;
    } else if (workbook < 1) {
        return false;
    }
    system.LuminaireDatabase = To32(workbook);
    system.LuminaireRecord = To32(record);
    return true;
}

bool ImportedSystems::Add(const ImportedBlock& block) {
    const BlockIdentifiers ids = ReadBlockIdentifiers(block.text);
    model::CLampSystem system;
    ++skipped_;  // until the block has found its system
    if (!ResolveLuminaire(ids, system)) return false;
    system.Irregular = 1;
    // This must succeed before LuminaireIndex is used to reach into the cache below.
    if (doc_.GetSystemLuminaire(system, 1) == 0) return false;
    // The luminaire's standard light source, unless the text names another.
    const std::vector<std::string> source =
        Split(doc_.LuminaireCache[static_cast<std::size_t>(system.LuminaireIndex)].Source, '-');
    long lampWorkbook = TokenNumber(source[0]);
    long lampRecord = source.size() > 1 ? TokenNumber(source[1]) : 0;
    // The text replaces the standard source only when both its numbers are set; one alone is
    // ignored.
    if (ids.lampWorkbook != 0 && ids.lampRecord != 0) {
        lampWorkbook = ids.lampWorkbook;
        lampRecord = ids.lampRecord;
    }
    system.LampDatabase = To32(lampWorkbook);
    system.LampRecord = To32(lampRecord);
    if (doc_.GetSystemLamp(system, 1) == 0) return false;
    --skipped_;

    model::COneLampSystem one;
    one.Position = block.position;
    one.OpticalAxis = block.opticalAxis;
    one.C0Axis = block.c0Axis;
    for (model::CLampSystem& s : systems_) {
        // Height separates systems: blocks at 2.8 and 2.800004 share one, while 2.8 and 2.8001 do
        // not.
        if (!SameLuminaireAndLamp(s, system) || std::fabs(s.Origin.z - block.position.z) > kSameHeight) continue;
        // Beyond the limit only counted: the import is refused anyway.
        if (s.Luminaires.size() < model::kMaxLuminairesPerSystem) s.Luminaires.push_back(one);
        if (s.LuminaireCount < INT32_MAX) ++s.LuminaireCount;
        return true;
    }
    if (systems_.size() >= model::kMaxLampSystemsPerRoom) {
        // The luminaire is known, so the block is not counted as skipped; the flag makes Limits
        // refuse the import.
        tooManySystems_ = true;
        return true;
    }
    system.Name = model::NumberedName(model::kIdsLampSystemName, static_cast<long>(systems_.size()) + 1);
    // The first block sets the system's origin and axes. Later ones keep their own in their
    // Luminaires entry.
    system.Origin = block.position;
    system.OpticalAxis = block.opticalAxis;
    system.C0Axis = block.c0Axis;
    system.Rotation = block.turnAngle;
    system.LuminaireCount = 1;
    if (block.generalOrientation) system.GeneralOrientation = 1;
    system.Luminaires = {one};
    systems_.push_back(std::move(system));
    return true;
}

Status ImportedSystems::Limits() const {
    for (const model::CLampSystem& s : systems_) {
        // The count is tested because the vector stops growing at the limit and could not show an
        // excess.
        if (static_cast<std::size_t>(s.LuminaireCount) <= model::kMaxLuminairesPerSystem) continue;
        return Status::Error(kIdsImportTooManyLuminaires,
                             Format(LoadString(kIdsImportTooManyLuminaires).c_str(), s.Name.c_str(),
                                    static_cast<long>(s.LuminaireCount),
                                    static_cast<long>(model::kMaxLuminairesPerSystem)));
    }
    if (tooManySystems_)
        return Status::Error(kIdsImportTooManySystems, Format(LoadString(kIdsImportTooManySystems).c_str(),
                                                              static_cast<long>(model::kMaxLampSystemsPerRoom)));
    return Status::Ok();
}

std::string ImportSummaryText(const ImportSummary& s, const std::string& source) {
    // The order of these arguments must match the placeholders of the string resource.
    return Format(LoadString(kIdsImportSummary).c_str(), source.c_str(), s.systems, s.luminaires, s.replacedSystems,
                  s.replacedLuminaires, s.keptSwitching, s.skipped, s.outside);
}

Status CommitImportedSystems(document::COrviaDoc& doc, model::CRoom& room, ImportedSystems& imported,
                             const std::string& source, long outside, ImportSummary* summary) {
    // A refusal leaves the room and the undo list as they were. An empty import passes and would
    // clear the room, so callers check for systems first.
    if (Status s = imported.Limits(); !s) return s;
    ImportSummary done;
    done.replacedSystems = static_cast<long>(room.LampSystems.size());
    for (const model::CLampSystem& s : room.LampSystems) done.replacedLuminaires += static_cast<long>(s.Luminaires.size());
    std::vector<model::CLampSystem> systems = imported.Take();
    // This compares against the room's old systems, so it must run before they are replaced.
    done.keptSwitching = static_cast<long>(KeepSwitching(room, systems));
    done.systems = static_cast<long>(systems.size());
    for (const model::CLampSystem& s : systems) done.luminaires += static_cast<long>(s.Luminaires.size());
    done.skipped = imported.Skipped();
    done.outside = outside;

    // The snapshot has to precede the swap to hold the old systems. The result flags are cleared
    // because those results belong to the replaced luminaires.
    doc.PushUndo(room);
    room.LampSystems = std::move(systems);
    room.ResultsValid = 0;
    room.SurfaceResultsValid = 0;
    doc.SetModifiedFlag();
    const std::string text = ImportSummaryText(done, source);
    Host& host = doc.HostServices();
    if (host.log) host.log->AddLine(text);
    if (host.messages) host.messages->ShowMessage(text, MsgIcon::Information, MsgButtons::Ok);
    if (summary) *summary = done;
    return Status::Ok();
}

}  // namespace orvia::cad
