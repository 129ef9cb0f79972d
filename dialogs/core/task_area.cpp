/*
 * Checks the grid fields of a task area and derives its spacing vectors, origin and counts from
 * the room. A plane kind is first mapped to two axes; each direction is then computed on its own
 * in local variables, and the area is written only after both directions have passed, so a refusal
 * leaves it as it was. RebuildPoints comes last in a derivation because it sizes the point list
 * from the stored counts. The quantity and picked-point functions do not write the grid: they
 * return values for the caller to apply.
 */
#include "dialogs/core/task_area.h"

#include <climits>
#include <cmath>

#include "dialogs/core/numeric_input.h"
#include "model/quantity_codes.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::dialogs {

namespace quantity = model::quantity;

namespace {

// Spacings below this are refused before anything is divided by them; the same comparison also
// refuses zero and negative ones.
constexpr double kTinySpacing = 0.0001;

// Which components a plane kind derives: vector 1 along axis `first`,
// vector 2 along axis `second`, across the room dimensions of those axes.
struct Axes {
    int first;
    int second;
};

// False means the plane has no room axes to derive along and leaves `axes` untouched; both
// derivations test this before using it.
bool AxesOf(PlaneKind kind, Axes& axes) {
    switch (kind) {
        case PlaneKind::Horizontal: axes = {0, 1}; return true;
        case PlaneKind::VerticalYZ: axes = {1, 2}; return true;
        case PlaneKind::VerticalXZ: axes = {0, 2}; return true;
        case PlaneKind::General: return false;
    }
    return false;
}

// Returns a reference so that callers can assign a single component and leave the other two alone.
// Any axis other than 0 or 1 means z.
double& Component(model::CVector& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
double Dimension(const RoomExtent& room, int axis) {
    return axis == 0 ? room.length : axis == 1 ? room.width : room.height;
}

model::CVector Along(int axis, double length) {
    model::CVector v{0, 0, 0};
    Component(v, axis) = length;
    return v;
}

// The room's dimension along `axis` leaves no room for the grid: with the
// margin it must be over 2 m, else over 0.
Status RoomTooSmall(int axis, bool margin) {
    const int id = margin ? kIdsRoomTooSmallForMargin : kIdsRoomTooSmallForGrid;
    return Status::Error(id, Format(LoadString(id).c_str(), kRoomDimensionNames[axis]));
}

// The counts a grid takes: from 1 (2 with the margin, which needs a first
// and a last point) to 1023.
NumberRule CountRule(bool margin) { return NumberRule::WholeBetween(margin ? 2 : 1, kMaxPointsInRow); }

// One direction of "Dle rozteče": the count for spacing `s` across `d`, the
// spacing adjusted with the margin, the origin coordinate. `k` names the
// spacing, `axis` the room's dimension.
Status CountFromSpacing(double d, bool margin, int k, int axis, double& s, long& count, double& origin) {
    if (s < kTinySpacing) return RefuseValue(kGridRowLabels[1 + k], NumberRule::Above(0));
    if (!margin) {
        if (d <= 0) return RoomTooSmall(axis, false);
        // The quotient is cut down to whole spacings and the rest is split between both ends: 5 m
        // at 2 m gives 2 points, at 1.5 and 3.5. A spacing longer than the room gives count 0,
        // which the caller refuses through CheckGridCounts.
        count = static_cast<long>(d / s);
        origin = (d - s * static_cast<double>(count - 1)) * 0.5;
        return Status::Ok();
    }
    const double usable = d - 2.0;
    if (usable <= 0) return RoomTooSmall(axis, true);
    // Limiting the spacing to the usable length keeps the quotient at 1 or more, so the count is
    // at least 2 and the division by count - 1 below never meets zero.
    if (usable < s) s = usable;
    count = static_cast<long>(usable / s) + 1;
    // Stretches the spacing so that the last point lands exactly 1 m from the far wall: 7 m leaves
    // 5 m usable, 2 m gives 3 points, and the spacing becomes 2.5 with points at 1, 3.5 and 6.
    s = usable / static_cast<double>(count - 1);
    origin = 1.0;
    return Status::Ok();
}

}  // namespace

PlaneKind PlaneKindOfCode(int planeCode) {
    switch (planeCode) {
        case 112: case 113: return PlaneKind::Horizontal;
        case 115: case 117: return PlaneKind::VerticalYZ;
        case 114: case 116: return PlaneKind::VerticalXZ;
        default: return PlaneKind::General;
    }
}

// Not a full inverse of PlaneKindOfCode: two codes share each plane kind, so 113 comes back as 112
// and 117 as 115.
int PlaneCodeOf(PlaneKind kind) {
    switch (kind) {
        case PlaneKind::Horizontal: return 112;
        case PlaneKind::VerticalYZ: return 115;
        case PlaneKind::VerticalXZ: return 114;
        case PlaneKind::General: return 0;
    }
    return 0;
}

Status CheckGridCounts(long count1, long count2) {
    // The upper limit is tested for both counts before the lower one, so counts of 0 and 2000 give
    // the message about too many points.
    if (count1 > kMaxPointsInRow || count2 > kMaxPointsInRow)
        return Status::Error(kIdsTooManyPoints, Format(LoadString(kIdsTooManyPoints).c_str(), kMaxPointsInRow));
    const long counts[2] = {count1, count2};
    for (int k = 0; k < 2; ++k)
        if (counts[k] < 1) return RefuseValue(kGridCountLabels[k], CountRule(false));
    return Status::Ok();
}

Status CheckVectorRows(std::span<const std::string> lengths, std::span<const bool> enabled,
                       std::span<const VectorRow> rows, bool mm) {
    static constexpr const char* kAxes[3] = {"X", "Y", "Z"};
    // Texts are laid out three to a row: index 7 is row 2, axis Y. The loop ends with the shortest
    // of the three lists, and the first refused field ends the check.
    for (std::size_t i = 0; i < lengths.size() && i < enabled.size() && i / 3 < rows.size(); ++i) {
        if (!enabled[i]) continue;
        const VectorRow& row = rows[i / 3];
        const std::string field = std::string(row.label) + " " + kAxes[i % 3];
        // The parsed number is dropped; only the status matters here.
        double value = 0;
        if (Status s = CheckedLength(lengths[i], mm, field, row.allowed, value); !s) return s;
    }
    return Status::Ok();
}

Status CheckGridRows(std::span<const std::string> lengths, std::span<const bool> enabled, bool spacingsAnySign,
                     bool mm) {
    const Allowed spacing = spacingsAnySign ? Allowed::Any : Allowed::NonNegative;
    const VectorRow rows[] = {{kGridRowLabels[0], Allowed::Any},
                              {kGridRowLabels[1], spacing},
                              {kGridRowLabels[2], spacing},
                              {kGridRowLabels[3], Allowed::Any}};
    return CheckVectorRows(lengths, enabled, rows, mm);
}

Status CheckCountText(const std::string& text, const char* field, long& out) {
    return CheckedCount(text, field, LONG_MIN, LONG_MAX, out);
}

Status CheckGridTexts(const GridTexts& texts, PlaneKind kind, bool mm) {
    // The general plane's vectors are directions; a plane grid's spacings are distances.
    if (Status s = CheckGridRows(texts.lengths, texts.enabled, kind == PlaneKind::General, mm); !s) return s;
    // A typed count is refused with its field and the counts a grid takes.
    const std::string* counts[2] = {&texts.count1, &texts.count2};
    // The lower limit is 1 even when the margin is in use; the stricter limit of 2 is applied by
    // DeriveSpacingsFromCounts.
    for (int k = 0; k < 2; ++k) {
        double count = 0;
        if (Status s = ReadByRule(*counts[k], kGridCountLabels[k], CountRule(false), count); !s) return s;
    }
    return Status::Ok();
}

// Every existing point is replaced by a default one, so computed values are lost. Negative counts
// are raised to 0 first, since converting them to an unsigned size would ask for a huge list.
void RebuildPoints(model::CWorkSystem& area) {
    area.Points.assign(static_cast<std::size_t>(std::max(0, area.Count1)) *
                           static_cast<std::size_t>(std::max(0, area.Count2)),
                       model::CPointCalc{});
}

Status DeriveSpacingsFromCounts(model::CWorkSystem& area, PlaneKind kind, const RoomExtent& room, bool margin) {
    Axes axes{};
    if (!AxesOf(kind, axes)) return Status::Ok();
    const long counts[2] = {area.Count1, area.Count2};
    const int axis[2] = {axes.first, axes.second};
    double spacing[2] = {0, 0};
    double origin[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const double d = Dimension(room, axis[k]);
        // This must come before the spacing is computed: with the margin a count of 1 would divide
        // by zero.
        if (counts[k] < (margin ? 2 : 1) || counts[k] > kMaxPointsInRow)
            return RefuseValue(kGridCountLabels[k], CountRule(margin));
        if ((margin ? d - 2.0 : d) <= 0) return RoomTooSmall(axis[k], margin);
        // For 12 m and 3 points the spacing is 4 with points at 2, 6 and 10; with the margin it is
        // 5 with points at 1, 6 and 11.
        spacing[k] = margin ? (d - 2.0) / static_cast<double>(counts[k] - 1) : d / static_cast<double>(counts[k]);
        origin[k] = margin ? 1.0 : spacing[k] * 0.5;
    }
    area.Edge1 = Along(axis[0], spacing[0]);
    area.Edge2 = Along(axis[1], spacing[1]);
    // Only the two in-plane coordinates are set. The third keeps its value, for example the height
    // of a horizontal plane.
    Component(area.Origin, axis[0]) = origin[0];
    Component(area.Origin, axis[1]) = origin[1];
    RebuildPoints(area);
    return Status::Ok();
}

Status DeriveCountsFromSpacings(model::CWorkSystem& area, PlaneKind kind, const RoomExtent& room, bool margin) {
    Axes axes{};
    // A general plane has nothing to derive, but its counts are still checked and its point list
    // rebuilt from them.
    if (!AxesOf(kind, axes)) {
        const Status counts = CheckGridCounts(area.Count1, area.Count2);
        if (counts.ok()) RebuildPoints(area);
        return counts;
    }
    const int axis[2] = {axes.first, axes.second};
    // Only the component along the plane's own axis is taken as the spacing; whatever the other
    // components held is replaced by 0 when the vectors are written back.
    double spacing[2] = {Component(area.Edge1, axis[0]), Component(area.Edge2, axis[1])};
    long count[2] = {0, 0};
    double origin[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const Status one = CountFromSpacing(Dimension(room, axis[k]), margin, k, axis[k], spacing[k], count[k], origin[k]);
        if (!one.ok()) return one;
    }
    const Status counts = CheckGridCounts(count[0], count[1]);
    if (!counts.ok()) return counts;
    area.Edge1 = Along(axis[0], spacing[0]);
    area.Edge2 = Along(axis[1], spacing[1]);
    Component(area.Origin, axis[0]) = origin[0];
    Component(area.Origin, axis[1]) = origin[1];
    // Both counts are between 1 and 1023 at this point, so the narrowing loses nothing.
    area.Count1 = static_cast<std::int32_t>(count[0]);
    area.Count2 = static_cast<std::int32_t>(count[1]);
    RebuildPoints(area);
    return Status::Ok();
}

// The grid spans count - 1 spacings from first to last point, and both vectors add to x and y, so
// slanted grids are centred too. In a 10 m room 5 points at 2 m span 8 m and start at 1 m. The z
// coordinate is not touched.
void CentreInRoom(model::CWorkSystem& area, const RoomExtent& room) {
    const double c1 = area.Count1 - 1;
    const double c2 = area.Count2 - 1;
    area.Origin.x = (room.length - (c1 * area.Edge1.x + c2 * area.Edge2.x)) * 0.5;
    area.Origin.y = (room.width - (c1 * area.Edge1.y + c2 * area.Edge2.y)) * 0.5;
}

QuantityControls QuantityControlsFor(int quantityCode) {
    QuantityControls c;
    switch (quantityCode) {
        case quantity::kUGR:
            c.directions = true;
            c.reflectedForcedOn = true;
            c.glareMarks = 1;
            c.illuminance = 0;
            c.ugr = 1;
            break;
        case quantity::kGR:
            c.directions = true;
            c.glareMarks = 1;
            c.illuminance = 0;
            c.gr = 1;
            break;
        case quantity::kCamera: c.camera = true; break;
        case quantity::kRoadLuminance:
            c.camera = true;
            c.illuminance = 0;
            c.roadLuminance = 1;
            break;
        // The four quantities above leave editValues at -1, so the editor keeps its state; any
        // other code sets it to on or off. Illuminance stays shown by default.
        default: c.editValues = quantityCode == quantity::kEntered ? 1 : 0; break;
    }
    return c;
}

void ApplyQuantityDisplay(model::CWorkSystem& area, const QuantityControls& c) {
    area.ViewSettings.ShowGlareMarks = c.glareMarks;
    area.ViewSettings.ShowE = c.illuminance;
    area.ViewSettings.ShowRoadLuminance = c.roadLuminance;
    area.ViewSettings.ShowUGR = c.ugr;
    area.ViewSettings.ShowGR = c.gr;
}

PickedGrid GridFromPickedPoints(const model::CVector& p1, const model::CVector& p2, const model::CWorkSystem& area,
                                const model::CVector& roomOrigin, bool millimetres) {
    const double scale = millimetres ? 0.001 : 1.0;   // drawing units to metres
    const double toDrawing = millimetres ? 1000.0 : 1.0;
    const double a = std::hypot(area.Edge1.x, area.Edge1.y, area.Edge1.z);
    const double b = std::hypot(area.Edge2.x, area.Edge2.y, area.Edge2.z);
    PickedGrid grid;
    // Adding 0.5 before the cut rounds a positive extent to the nearest whole count: 5900 mm at 2
    // m spacing is 2.95, giving 3. A zero-length vector skips the division and leaves the count at
    // 0.
    if (a > 0) grid.count1 = static_cast<long>((p2.x - p1.x) / a * scale + 0.5);
    if (b > 0) grid.count2 = static_cast<long>((p2.y - p1.y) / b * scale + 0.5);
    // The picked point is in drawing units while the vectors and the room origin are in metres, so
    // these are scaled before they are combined.
    grid.originX = p1.x + (area.Edge1.x + area.Edge2.x) / 2 * toDrawing - roomOrigin.x * toDrawing;
    grid.originY = p1.y + (area.Edge1.y + area.Edge2.y) / 2 * toDrawing - roomOrigin.y * toDrawing;
    return grid;
}

}  // namespace orvia::dialogs
