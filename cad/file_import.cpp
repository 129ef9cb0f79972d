#include "cad/file_import.h"

#include <cmath>
#include <functional>

#include "cad/attribute_extraction.h"
#include "cad/cad_string_ids.h"
#include "cad/extraction_file.h"
#include "cad/line_dxf.h"
#include "cad/room_export.h"
#include "document/document.h"
#include "platform/format.h"
#include "platform/input_file.h"
#include "platform/string_table.h"

namespace orvia::cad {
namespace {

using model::CVector;

// A normal leaning off the z axis by more than this is a tilted block.
constexpr double kVerticalTolerance = 0.0001;
// A point on the edge of the plan is in it.
constexpr double kPlanTolerance = 1e-6;
constexpr std::size_t kProbeBytes = 64;
constexpr double kDegToRad = 3.14159265358979323846 / 180;

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The axes of the plane with the normal n, by the DXF arbitrary axis rule.
void PlaneAxes(const CVector& n, CVector& ax, CVector& ay) {
    const double limit = 1.0 / 64;
    ax = model::UnitVector(std::fabs(n.x) < limit && std::fabs(n.y) < limit ? model::CrossProduct({0, 1, 0}, n)
                                                                          : model::CrossProduct({0, 0, 1}, n));
    ay = model::UnitVector(model::CrossProduct(n, ax));
}

CVector Combine(double a, const CVector& u, double b, const CVector& v, double c = 0, const CVector& w = {}) {
    return {a * u.x + b * v.x + c * w.x, a * u.y + b * v.y + c * w.y, a * u.z + b * v.z + c * w.z};
}

bool InPlan(const model::CRoom& room, const CVector& p) {
    return p.x >= -kPlanTolerance && p.x <= room.Length + kPlanTolerance && p.y >= -kPlanTolerance &&
           p.y <= room.Width + kPlanTolerance;
}

Status Refused(int id, const std::string& text) { return Status::Error(id, text); }

// Hands each block of the file in the room's plan to `take`, counts the
// others in `outside`, or returns the failure to show. An extraction output
// is read line by line and each block goes on at once, so the memory is
// that of the luminaires the import keeps.
Status ReadBlocks(const CadSettings& settings, const model::CRoom& room, const std::string& path,
                  const std::function<void(const ImportedBlock&)>& take, int& outside) {
    const std::string name = FileName(path);
    const Status cannotOpen = Refused(kIdsCannotOpen, Format(LoadString(kIdsCannotOpen).c_str(), path.c_str()));
    std::string head;
    if (IsNeitherFileNorFolder(path) || !ReadFileHead(path, kProbeBytes, head)) return cannotOpen;
    int found = 0;
    auto sort = [&](const ImportedBlock& block) {
        ++found;
        if (InPlan(room, block.position))
            take(block);
        else
            ++outside;
    };
    if (!LooksLikeDxf(head)) {
        const Status read = ScanExtractionFile(path, kMaxDrawingBytes, [&](const ExtractedBlock& line) {
            sort(BlockFromExtraction(settings, room, line));
            return true;
        });
        if (!read) return read;
    } else {
        std::string bytes;
        if (Status s = ReadCadOutputFile(path, bytes, kMaxDrawingBytes); !s) return s;
        DrawingBlocks drawing;
        if (Status s = ParseDrawingBlocks(bytes, name, drawing); !s) return s;
        bytes.clear();
        bytes.shrink_to_fit();
        const double f = MetresPerDrawingUnit(drawing.units, settings);
        for (const DrawingBlock& b : drawing.blocks) sort(BlockFromDrawing(b, f));
    }
    if (found == 0)
        return Refused(kIdsNoLuminaireBlocks, Format(LoadString(kIdsNoLuminaireBlocks).c_str(), name.c_str()));
    if (found == outside)
        return Refused(kIdsNoBlockInRoom, Format(LoadString(kIdsNoBlockInRoom).c_str(), outside, name.c_str()));
    return Status::Ok();
}

}  // namespace

double MetresPerDrawingUnit(int insUnits, const CadSettings& settings) {
    switch (insUnits) {
        case 1: return 0.0254;
        case 2: return 0.3048;
        case 4: return 0.001;
        case 5: return 0.01;
        case 6: return 1.0;
        default: return settings.unitmm == 1 ? 0.001 : 1.0;
    }
}

ImportedBlock BlockFromDrawing(const DrawingBlock& block, double metresPerUnit) {
    const CVector n{block.nx, block.ny, block.nz};
    CVector ax, ay;
    PlaneAxes(n, ax, ay);
    const CVector p = Combine(block.x, ax, block.y, ay, block.z, n);
    const CVector position{p.x * metresPerUnit, p.y * metresPerUnit, p.z * metresPerUnit};
    const double r = block.rotation * kDegToRad;
    if (std::fabs(n.x) > kVerticalTolerance || std::fabs(n.y) > kVerticalTolerance) {
        ImportedBlock tilted;
        tilted.text = block.text;
        tilted.position = position;
        tilted.opticalAxis = {-n.x, -n.y, -n.z};
        // The block's y axis in the drawing.
        tilted.c0Axis = Combine(-std::sin(r), ax, std::cos(r), ay);
        tilted.turnAngle = TurnOfDegrees(block.rotation);
        tilted.generalOrientation = true;
        return tilted;
    }
    // Lying flat: the turn of the block's x axis (the luminaire's C) in the
    // plan, whichever way the block faces. The degrees of the drawing are
    // turned into the C0 axis with the exact factor: a block turned by
    // 270 degrees gives (1, 0, 0), not a trace off it.
    const CVector c = Combine(std::cos(r), ax, std::sin(r), ay);
    const double planar = std::atan2(c.y, c.x) / kDegToRad;
    ImportedBlock flat = FlatBlock(block.text, position, TurnOfDegrees(planar < 0 ? planar + 360 : planar));
    const double a = flat.turnAngle * kDegToRad;
    flat.c0Axis = {std::cos(a), std::sin(a), 0};
    return flat;
}

Status ImportLuminairesFromFile(document::COrviaDoc& doc, model::CRoom& room, const std::string& path,
                                const RecordByCode& recordByCode) {
    const CadSettings settings = CadSettingsOf(doc);
    const std::string name = FileName(path);
    ImportedSystems systems(doc, recordByCode);
    int outside = 0;
    const auto add = [&systems](const ImportedBlock& block) { (void)systems.Add(block); };
    if (Status s = ReadBlocks(settings, room, path, add, outside); !s) return s;
    // Blocks of luminaires this data does not have must not empty the room.
    if (systems.Systems().empty())
        return Refused(kIdsNothingImported,
                       Format(LoadString(kIdsNothingImported).c_str(), name.c_str(), systems.Skipped()));
    LogHost* log = doc.HostServices().log;
    if (outside > 0 && log) log->AddLine(Format(LoadString(kIdsBlocksOutsideRoom).c_str(), outside, name.c_str()));
    return CommitImportedSystems(doc, room, systems, name, outside);
}

Status SaveExtractionTemplate(const CadSettings& settings, const std::string& path) {
    return WriteExportFile(path, ExtractionTemplate(settings.unitmm == 1));
}

}  // namespace orvia::cad
