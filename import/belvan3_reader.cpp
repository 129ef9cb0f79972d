/*
 * Turns the text lines of a version-3 daylight file into one room. Reader only moves forward
 * through the lines, so the order of its calls is the file's layout: header, room data, block
 * counts, blocks A and B, obstacles, blocks C, then the task area. Line and the helpers built on
 * it do not report a missing line; lines_ keeps that failure and the code asks for it at chosen
 * points. The room grows in a local object and reaches the caller only after all steps succeed.
 */
#include "import/belvan3_reader.h"

#include "import/import_strings.h"
#include "import/line_fields.h"
#include "import/read_budget.h"
#include "import/text_import.h"
#include "platform/common_string_ids.h"
#include "platform/string_table.h"

namespace orvia::import {
namespace {

using model::CRoom;
using model::CVector;
using model::CWorkSystem;
using model::CXSystem;

// XSystem also reads exactly nine lines, which is why Read can count obstacles together with the
// skipped kinds.
constexpr int kBlockLines = 9;
// A spacing at or below this, zero and negative ones included, means no repetition along that
// axis.
constexpr double kMinSpacingMm = 0.000000001;

class Reader {
public:
    Reader(std::string_view bytes, const std::string& path, std::size_t budgetBytes)
        : lines_(bytes, path), budget_(budgetBytes) {}
    Status Read(CRoom& out);

private:
    std::string Line() {
        std::string line;
        lines_.Next(line);
        return line;
    }
    // The components of v stand wherever ReadDoubles stores nothing; TaskArea passes the default
    // normal this way.
    CVector Vector(CVector v = {}) {
        double xyz[3] = {v.x, v.y, v.z};
        ReadDoubles(Line(), xyz, 3);
        return {xyz[0], xyz[1], xyz[2]};
    }
    CVector Millimetres() { return model::VectorScale(kMillimetre, Vector()); }
    // The product needs 64 bits: the largest count, 2147483647, times 9 does not fit in 32.
    bool SkipBlocks(std::int32_t count) {
        for (std::int64_t i = 0; i < std::int64_t{count} * kBlockLines; ++i)
            if (!lines_.Skip()) return false;
        return true;
    }
    bool XSystem(CRoom& room);
    bool TaskArea(CRoom& room);
    // A refused budget takes precedence over the line error, so the message names the limit that
    // was hit.
    Status BlockError() const { return budget_.ErrorOr(lines_.Path(), lines_.Error()); }

    TextImportLines lines_;
    ReadBudget budget_;
};

// A true result does not mean that the lines were there: Read asks lines_.Failed() after the call.
// The budget is charged first, before memory goes into another obstacle.
bool Reader::XSystem(CRoom& room) {
    if (!budget_.Take(1, sizeof(CXSystem))) return false;
    CXSystem system(0xFFFFFF);
    system.Name = Line();
    system.Origin = Millimetres();
    double spacing[3] = {0, 0, 0};
    ReadDoubles(Line(), spacing, 3);
    std::int32_t counts[3] = {0, 0, 0};
    ReadInts(Line(), counts, 3);
    const bool present[3] = {spacing[0] > kMinSpacingMm, spacing[1] > kMinSpacingMm, spacing[2] > kMinSpacingMm};
    // The file gives a spacing for x, y and z, but a system repeats in two directions at most. A
    // negative index means no axis was chosen; that direction keeps its default count, and the
    // count in the file for an unused axis is not checked.
    const AxisChoice axes = ChooseAxes(present);
    if (axes.first >= 0) {
        if (!CountInRange(counts[axes.first])) return false;
        // 2500 along y becomes (0, 2.5, 0) in metres.
        system.Spacing1 = model::VectorScale(kMillimetre, AxisVector(axes.first, spacing[axes.first]));
        system.Count1 = counts[axes.first];
    }
    if (axes.second >= 0) {
        if (!CountInRange(counts[axes.second])) return false;
        system.Spacing2 = model::VectorScale(kMillimetre, AxisVector(axes.second, spacing[axes.second]));
        system.Count2 = counts[axes.second];
    }
    system.LengthVector = Millimetres();
    system.WidthVector = Millimetres();
    system.HeightVector = Millimetres();
    LineFields(Line()).Int(system.Excluded);
    LineFields(Line()).Double(system.Reflectance);
    system.GeneralSpacing = 1;
    room.XSystems.push_back(std::move(system));
    return true;
}

bool Reader::TaskArea(CRoom& room) {
    CWorkSystem area(0xFFFFFF);
    area.Name = Line();
    if (area.Name.empty()) area.Name = LoadString(kIdsWorkSystemsFolder);
    area.Origin = Millimetres();
    double sizes[2] = {0, 0};  // along y, then along x
    ReadDoubles(Line(), sizes, 2);
    std::int32_t counts[2] = {0, 0};
    ReadInts(Line(), counts, 2);
    if (!CountInRange(counts[0]) || !CountInRange(counts[1])) return false;
    // The first size and first count both belong to Edge1: sizes 6000 and 4000 give the edges (0,
    // 6, 0) and (4, 0, 0).
    area.Edge1 = {0, sizes[0] * kMillimetre, 0};
    area.Edge2 = {sizes[1] * kMillimetre, 0, 0};
    area.Count1 = counts[0];
    area.Count2 = counts[1];
    lines_.Skip();
    lines_.Skip();
    // A direction, so it is not scaled to metres.
    area.Normal = Vector(area.Normal);
    // Tested before the budget, so that a file cut short reports a read error and not a limit.
    if (lines_.Failed()) return false;
    // With both counts at 1023 this comes to 1046529 points.
    const std::size_t points = static_cast<std::size_t>(area.Count1) * static_cast<std::size_t>(area.Count2);
    // The points are built once the whole file is read.
    if (!budget_.Take(points, sizeof(model::CPointCalc))) return false;
    room.WorkSystems.push_back(std::move(area));
    return true;
}

Status Reader::Read(CRoom& out) {
    std::string first;
    if (!lines_.Next(first)) return lines_.Error();
    const Status notBelvan = Status::Error(kIdsNotBelvan3File, LoadString(kIdsNotBelvan3File));
    if (first.compare(0, 4, "@BLV") != 0) return notBelvan;
    std::string second;
    if (!lines_.Next(second)) return lines_.Error();
    if (second.empty() || second[0] != '@') return notBelvan;

    CRoom room;
    room.WorkSystems.clear();
    room.XSystems.clear();
    room.ResultsValid = 0;
    room.SurfaceResultsValid = 0;
    lines_.Skip();
    lines_.Skip();
    room.Name = Line();
    {
        LineFields f(Line());
        for (double* extent : {&room.Length, &room.Width, &room.Height}) {
            double mm = 0;
            // An extent that cannot be read keeps the new room's default.
            if (f.Double(mm)) *extent = mm * kMillimetre;
        }
    }
    lines_.Skip();
    std::int32_t blocks[4] = {0, 0, 0, 0};  // A, B, obstacles, C
    ReadInts(Line(), blocks, 4);
    {
        LineFields f(Line());
        f.Double(room.CeilingReflectance), f.Double(room.FloorReflectance);
        f.Double(room.WallReflectance1), f.Double(room.WallReflectance2);
        f.Double(room.WallReflectance3), f.Double(room.WallReflectance4);
    }
    lines_.Skip();
    std::uint64_t blockLines = 0;
    for (const std::int32_t count : blocks) {
        // Has to precede the cast, which would turn -1 into a huge count.
        if (count < 0) return lines_.Error();
        blockLines += static_cast<std::uint64_t>(count) * kBlockLines;
    }
    // Counts of 2, 1, 3 and 0 need 6 * 9 = 54 lines. Comparing the total with what is left refuses
    // oversized counts before any loop runs on them.
    if (lines_.Failed() || !lines_.MayHoldLines(blockLines)) return lines_.Error();
    if (!SkipBlocks(blocks[0]) || !SkipBlocks(blocks[1])) return lines_.Error();
    for (std::int32_t i = 0; i < blocks[2]; ++i)
        if (!XSystem(room) || lines_.Failed()) return BlockError();
    if (!SkipBlocks(blocks[3])) return lines_.Error();
    if (!TaskArea(room)) return BlockError();
    // Placed after the last step that can fail, so a refused file costs no grid.
    BuildDeferredGrids(room);
    out = std::move(room);
    return Status::Ok();
}

}  // namespace

Status ReadBelvanV3Room(std::string_view bytes, const std::string& path, model::CRoom& out, std::size_t budgetBytes) {
    return Reader(bytes, path, budgetBytes).Read(out);
}

}  // namespace orvia::import
