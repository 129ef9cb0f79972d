/*
 * Carries the edits of the two editors into the model. While an editor is open, most calls change
 * only its working copy; the Finish functions then put that copy in the room's list and mark
 * dependent results stale. Recolouring also reaches into the room at once. Functions that return a
 * Status check first and write afterwards, so a refusal changes nothing.
 */
#include "dialogs/core/area_editors.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "dialogs/core/task_area.h"
#include "model/geometry.h"
#include "platform/string_table.h"

namespace orvia::dialogs {

namespace {
constexpr int kIdsZeroValue = 61955;  // "Nulová hodnota"
constexpr int kIdsIlluminance = 61980;  // "Osvětlenost"
constexpr int kEnteredValues = 168;     // the area holds values typed into its table
}  // namespace

// ---------------------------------------------------------------- task area

bool HoldsDaylightValues(const model::CWorkSystem& area) {
    // In a task area ObstacleIndex serves as the daylight mark, which FinishTaskAreaEdit resets to
    // 0.
    return area.ObstacleIndex == 1 && area.ViewSettings.HasDaylight != 0;
}

bool SetCountAndRebuild(model::CWorkSystem& area, int which, long count) {
    (which == 1 ? area.Count1 : area.Count2) = static_cast<std::int32_t>(std::clamp<long>(count, -1, 1 << 20));
    // A refused count stays stored while the points keep their old layout: typing 5000 sets the
    // count but leaves the list alone until both counts pass.
    if (!CheckGridCounts(area.Count1, area.Count2).ok()) return false;
    RebuildPoints(area);
    return true;
}

Status FinishTaskAreaEdit(const model::CWorkSystem& copy, int areaIndex, bool forgetDaylight, model::CRoom& room,
                          document::COrviaDoc& doc) {
    // Checked again because SetCountAndRebuild can leave a refused count in the copy.
    if (Status counts = CheckGridCounts(copy.Count1, copy.Count2); !counts) return counts;
    if (areaIndex < 0 || areaIndex >= static_cast<int>(room.WorkSystems.size())) return Status::Error(0, "");
    model::CWorkSystem& area = room.WorkSystems[static_cast<std::size_t>(areaIndex)];
    area = copy;
    if (forgetDaylight) {
        // Must follow the assignment above, which would otherwise bring the copy's daylight mark
        // back.
        room.ViewSettings.HasDaylight = 0;
        area.ObstacleIndex = 0;
    }
    // Entered values are results of their own: other areas' results are
    // not made current by them, nor stale.
    if (copy.QuantityCode != kEnteredValues) room.ResultsValid = 0;
    doc.SetModifiedFlag();
    return Status::Ok();
}

std::vector<QuantityEntry> TaskAreaQuantities() {
    const std::string illuminance = LoadString(kIdsIlluminance);
    // Only an ASCII first letter is lowered; a byte from 0x80 up may be part of a multi-byte
    // letter, which changing one byte would break.
    auto lowerFirst = [](std::string text) {
        if (!text.empty() && static_cast<unsigned char>(text[0]) < 0x80)
            text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
        return text;
    };
    std::vector<QuantityEntry> entries;
    // Parallel to the consecutive string ids from 61833: the fourth entry pairs string 61836 with
    // code 91. Reordering one side alone would list quantities under wrong codes.
    const int codes[] = {126, 127, 128, 91, 93, 94, 97, 98, 95, 96};
    for (int i = 0; i < 10; ++i)
        entries.push_back({illuminance + " " + lowerFirst(LoadString(61833 + i)), codes[i]});
    entries.push_back({illuminance + " " + lowerFirst(LoadString(61949)), 160});
    // These texts stand alone, without the illuminance prefix.
    const std::pair<int, int> rest[] = {{61843, 141}, {61981, 89}, {61988, 161}, {62033, 166}, {62034, 167},
                                        {62037, kEnteredValues}};
    for (const auto& [id, code] : rest) entries.push_back({LoadString(id), code});
    return entries;
}

// ---------------------------------------------------------------- obstacle system

model::CVector& ObstacleVectorOf(model::CXSystem& system, ObstacleVector which) {
    switch (which) {
        case kOrigin: return system.Origin;
        case kLengthVector: return system.LengthVector;
        case kWidthVector: return system.WidthVector;
        case kHeightVector: return system.HeightVector;
        case kSpacing1: return system.Spacing1;
        case kSpacing2: return system.Spacing2;
    }
    // Reached only for a value outside the enumeration.
    return system.Origin;
}

// Everything starts enabled and the rules only switch components off, so their order does not
// matter. With rectangular boxes the length vector (index 1) keeps component 3 and loses 4 and 5;
// a raster then takes 3 away as well.
std::array<bool, kObstacleComponents> ObstacleComponentsEnabled(bool rectangular, bool generalSpacing, bool raster) {
    std::array<bool, kObstacleComponents> on{};
    on.fill(true);
    auto set = [&on](ObstacleVector v, int axis, bool value) { on[static_cast<std::size_t>(v * 3 + axis)] = value; };
    if (rectangular) {
        set(kLengthVector, 1, false);
        set(kLengthVector, 2, false);
        set(kWidthVector, 0, false);
        set(kWidthVector, 2, false);
        set(kHeightVector, 0, false);
        set(kHeightVector, 1, false);
    }
    if (raster)
        for (ObstacleVector v : {kLengthVector, kWidthVector, kHeightVector})
            for (int axis = 0; axis < 3; ++axis) set(v, axis, false);
    if (!generalSpacing) {
        set(kSpacing1, 1, false);
        set(kSpacing1, 2, false);
        set(kSpacing2, 0, false);
        set(kSpacing2, 2, false);
    }
    return on;
}

Status CheckObstacleTexts(const std::array<std::string, kObstacleComponents>& lengths,
                          const std::array<bool, kObstacleComponents>& enabled, const std::string& count1,
                          const std::string& count2, bool mm) {
    // A box's vectors and a raster's spacings may point either way.
    VectorRow rows[6];
    for (std::size_t r = 0; r < 6; ++r) rows[r] = {kObstacleRowLabels[r], Allowed::Any};
    // Lengths are checked before counts, so the first refusal met is the one reported. The parsed
    // count is dropped, since only the status is wanted here.
    if (Status s = CheckVectorRows(lengths, enabled, rows, mm); !s) return s;
    long count = 0;
    if (Status s = CheckedCount(count1, kGridCountLabels[0], 1, kMaxPointsInRow, count); !s) return s;
    return CheckedCount(count2, kGridCountLabels[1], 1, kMaxPointsInRow, count);
}

Status ObstacleCountsBySpacing(model::CXSystem& system, double roomLength, double roomWidth) {
    // Both divisors are tested before either count is written, so a refusal cannot leave one count
    // updated.
    if (std::fabs(system.Spacing1.x) < 0.001 || std::fabs(system.Spacing2.y) < 0.001)
        return Status::Error(kIdsZeroValue);
    // The cast drops the fraction: a length of 10 with spacing 3 gives 3.
    system.Count1 = static_cast<std::int32_t>(roomLength / system.Spacing1.x);
    system.Count2 = static_cast<std::int32_t>(roomWidth / system.Spacing2.y);
    return Status::Ok();
}

// Points are scaled before the room's origin is subtracted, as that is already in model units. In
// millimetres, (1000, 2000, 0) and (4000, 3000, 0) in a room at the zero point with height 3 give
// origin (1, 2, 0), length 3, width 1 and height 3.
void BoxFromPickedPoints(const model::CVector& p1, const model::CVector& p2, const model::CRoom& room, bool mm,
                         model::CXSystem& system) {
    const double unit = mm ? 0.001 : 1.0;
    const model::CVector d = model::VectorDifference(p2, p1);
    system.Origin = model::VectorDifference(model::VectorScale(unit, p1), room.Origin);
    system.LengthVector = {d.x * unit, 0, 0};
    system.WidthVector = {0, d.y * unit, 0};
    system.HeightVector = {0, 0, d.z > 0.00001 ? d.z * unit : room.Height};
}

// Result flags stay untouched. The room's own system receives the colour only when
// FinishObstacleEdit stores the copy.
void RecolourObstacle(model::CXSystem& copy, int index, std::uint32_t colour, model::CRoom& room,
                      document::COrviaDoc& doc) {
    copy.Colour = colour;
    for (model::CLampState& mode : room.Modes)
        for (model::CWorkSystem& grid : mode.Surfaces)
            if (grid.SurfaceKind == model::kSurfaceKindObstacle && grid.ObstacleIndex == index)
                grid.Colour = colour;
    doc.SetModifiedFlag();
}

void FinishObstacleEdit(const model::CXSystem& copy, int index, bool changed, model::CRoom& room,
                        document::COrviaDoc& doc) {
    // An index outside the list ends the edit without any change.
    if (index < 0 || index >= static_cast<int>(room.XSystems.size())) return;
    room.XSystems[static_cast<std::size_t>(index)] = copy;
    // The copy is stored even when unchanged, but then results stay current and the document is
    // not marked modified.
    if (!changed) return;
    room.SurfaceResultsValid = 0;
    room.ResultsValid = 0;
    doc.SetModifiedFlag();
}

}  // namespace orvia::dialogs
