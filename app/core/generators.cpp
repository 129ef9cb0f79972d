/*
 * Builds obstacles and task areas from a few dialog values and adds them to the current room. Each
 * command looks up the current object, converts the values to metres and stops before changing
 * anything if they cannot be used. A Make function then builds the result without touching the
 * room. The command appends it and only then inserts its tree item, because the item is addressed
 * by the index of the last element. Marking the room changed and redrawing come last, when the
 * room is complete.
 */
#include "app/core/generators.h"

#include <cmath>

#include "app/core/command_helpers.h"
#include "calc/engine/obstacle_scene.h"
#include "model/model_strings.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::shell {

using model::CRoom;
using model::CVector;
using model::CWorkSystem;
using model::CXSystem;

namespace {

double ToMetres(double value, bool millimetres) { return millimetres ? value * 0.001 : value; }

bool Millimetres(const ProjectContext& ctx) { return ctx.doc.Settings.Unitmm == 1; }

void AppendObstacle(ProjectContext& ctx, const CurrentObject& c, CXSystem obstacle) {
    c.room->XSystems.push_back(std::move(obstacle));
    ctx.tree.InsertXSystemItem(ctx.doc.Rooms(), c.roomIndex, static_cast<int>(c.room->XSystems.size()) - 1);
    CheckRoomFolder(ctx, c.roomIndex, ItemKind::XSystemsFolder);
}

}  // namespace

// ---- L corner.

CXSystem MakeCornerObstacle(const CRoom& room, int corner, double a, double b) {
    CXSystem obstacle(room.ViewSettings.Color4);
    obstacle.Name = LoadString(kIdsCornerName);
    // Corners 2 and 3 lie at the far end in x, corners 3 and 4 at the far end in y. In a 6 x 4 m
    // room, corner 3 with a = 2 and b = 1 starts at (4, 3), so it ends exactly at (6, 4).
    const double x = (corner == 2 || corner == 3) ? room.Length - a : 0;
    const double y = (corner == 3 || corner == 4) ? room.Width - b : 0;
    obstacle.Origin = {x, y, 0};
    obstacle.LengthVector = {a, 0, 0};
    obstacle.WidthVector = {0, b, 0};
    obstacle.HeightVector = {0, 0, room.Height};
    obstacle.Count1 = obstacle.Count2 = 1;
    obstacle.Reflectance = room.WallReflectance1;
    return obstacle;
}

CommandResult NewCornerObstacle(ProjectContext& ctx, const CornerValues& values) {
    const CurrentObject c = CurrentObjectOf(ctx);
    // A missing room or a corner outside 1 to 4 ends silently; only a bad size is explained to the
    // user.
    if (c.room == nullptr || values.corner < 1 || values.corner > 4) return CommandResult::NoEffect;
    const double a = ToMetres(values.length, Millimetres(ctx));
    const double b = ToMetres(values.width, Millimetres(ctx));
    // A corner of no size, or one that takes the whole room, is no L.
    if (!(a > 0.00001 && b > 0.00001 && a < c.room->Length && b < c.room->Width)) {
        SayToUser(ctx, LoadString(kIdsCornerSize));
        return CommandResult::Refused;
    }
    AppendObstacle(ctx, c, MakeCornerObstacle(*c.room, values.corner, a, b));
    // Must follow the append, so that the new corner is among the room's obstacles when the points
    // are tested.
    if (values.switchOffInside) calc::TestPointsInObstacles(*c.room);
    MarkRoomChanged(ctx, *c.room, true, true);
    ctx.ui.SetRoomShown();
    ctx.ui.RedrawView(0, 1);
    return CommandResult::Done;
}

// ---- Wall row.

WallRowPreset WallRowPresetOf(const ProjectContext& ctx) {
    WallRowPreset preset;
    const double scale = ctx.doc.Settings.Unitmm == 1 ? 1000 : 1;
    preset.thickness = ctx.doc.Settings.WallWidth * scale;
    const int r = ctx.tree.CurrentRoomIndex();
    const auto& rooms = ctx.doc.Rooms();
    // Without a current room only the thickness is preset and the height stays 0.
    if (r >= 0 && static_cast<std::size_t>(r) < rooms.size()) {
        const CRoom& room = rooms[static_cast<std::size_t>(r)];
        preset.height = room.Height * scale;
        preset.start = room.Origin;
    }
    return preset;
}

std::vector<CXSystem> MakeWalls(const std::vector<CVector>& points, double thickness, double height,
                                std::uint32_t colour, int firstNumber) {
    std::vector<CXSystem> walls;
    const CVector up{0, 0, height};
    for (std::size_t i = 1; i < points.size(); ++i) {
        const CVector along = model::VectorDifference(points[i], points[i - 1]);
        // The wall grows to the right of the walking direction, seen from above: from (0, 0, 0) to
        // (3, 0, 0) with thickness 0.2 the width vector is (0, -0.2, 0). Reversing the order of
        // the points moves the thickness to the other side.
        const CVector across = model::UnitVector(model::CrossProduct(along, up));
        // A repeated point or a vertical segment has no side to be thick on.
        if (model::VectorLength(along) < 0.0001 || model::VectorLength(across) == 0) continue;
        CXSystem wall(colour);
        // Counts the walls made, not the segments, so a skipped segment leaves no gap in the
        // names.
        wall.Name = model::NumberedName(kIdsWallName, firstNumber + static_cast<long>(walls.size()));
        wall.Origin = points[i - 1];
        wall.LengthVector = along;
        wall.HeightVector = up;
        wall.WidthVector = model::VectorScale(thickness, across);
        walls.push_back(std::move(wall));
    }
    return walls;
}

CommandResult NewWallRow(ProjectContext& ctx, const WallRowValues& values) {
    const CurrentObject c = CurrentObjectOf(ctx);
    if (c.room == nullptr) return CommandResult::NoEffect;
    const bool mm = Millimetres(ctx);
    const double t = ToMetres(values.thickness, mm);
    const double h = ToMetres(values.height, mm);
    // Written as a negation so that a height that is not a number is refused too, along with zero
    // and negative ones.
    if (!(h > 0.00001)) {
        SayToUser(ctx, LoadString(kIdsWallHeight));
        return CommandResult::Refused;
    }
    std::vector<CVector> points;
    for (const auto& row : values.points) {
        points.push_back({ToMetres(StrToDouble(row[0]), mm), ToMetres(StrToDouble(row[1]), mm),
                          ToMetres(StrToDouble(row[2]), mm)});
    }
    // Numbering goes on from the obstacles already present: in a room with four of them the first
    // wall gets number 5.
    std::vector<CXSystem> walls = MakeWalls(points, t, h, c.room->ViewSettings.Color4,
                                            static_cast<int>(c.room->XSystems.size()) + 1);
    // Fewer than two points, or only segments that make no wall, leave the room unmarked and its
    // results untouched.
    if (walls.empty()) return CommandResult::NoEffect;
    for (CXSystem& wall : walls) AppendObstacle(ctx, c, std::move(wall));
    MarkRoomChanged(ctx, *c.room, true, true);
    ctx.ui.SetRoomShown();
    ctx.ui.RedrawView(0, 1);
    return CommandResult::Done;
}

// ---- Task surroundings.

CWorkSystem MakeSurroundings(const CWorkSystem& a, int index, double w) {
    // Starts as a full copy, so whatever is not overwritten below is inherited from the task area.
    CWorkSystem s = a;
    s.Name = a.Name + " - " + LoadString(kIdsSurroundingsSuffix);
    const CVector u1 = model::UnitVector(a.Edge1);
    const CVector u2 = model::UnitVector(a.Edge2);
    s.Origin = model::VectorDifference(a.Origin, model::VectorSum(model::VectorScale(w / 2, u1),
                                                                  model::VectorScale(w / 2, u2)));
    const int c1 = a.Count1;
    const int c2 = a.Count2;
    s.Count1 = c1 + 1;
    s.Count2 = c2 + 1;
    // An edge is the step between neighbouring points, not the whole side. Five points 0.5 m apart
    // span 2 m; with w = 1 the ring needs 3 m, so six points get a step of (4 * 0.5 + 1) / 5 = 0.6
    // m. Both counts must be at least 1, as they are divisors here.
    s.Edge1 = model::VectorScale(1.0 / c1, model::VectorSum(model::VectorScale(c1 - 1, a.Edge1), model::VectorScale(w, u1)));
    s.Edge2 = model::VectorScale(1.0 / c2, model::VectorSum(model::VectorScale(c2 - 1, a.Edge2), model::VectorScale(w, u2)));
    // Replaces the copied points, whose number no longer fits the new counts.
    s.Points.assign(static_cast<std::size_t>(s.Count1) * static_cast<std::size_t>(s.Count2), model::CPointCalc{});
    for (int i = 0; i < s.Count1; ++i) {
        for (int j = 0; j < s.Count2; ++j) {
            // Only the outer ring stays active: of 6 x 6 points 20 are kept and 16 excluded.
            // Points are stored with j running fastest.
            const bool border = i == 0 || j == 0 || i == s.Count1 - 1 || j == s.Count2 - 1;
            s.Points[static_cast<std::size_t>(i * s.Count2 + j)].Excluded = border ? 0 : 1;
        }
    }
    s.NormalFromEdges = 1;
    s.SkipPointTest = 1;
    s.HideExcludedPoints = 1;
    s.PlaneCode = 0;
    s.AreaKind = model::kAreaKindSurroundings;
    s.SurroundedArea = index;
    // The same half-width shift as in the origin above, given as components along the two edges.
    s.SurroundOffset = {-w / 2, -w / 2, 0};
    s.ViewSettings.ShowPoints = 1;
    s.ViewSettings.ShowIsolines = 1;
    s.ViewSettings.Draw3D = 0;
    s.ViewSettings.DrawOgl = 0;
    s.ViewSettings.FillAreas = 0;
    s.ViewSettings.bPrintViewRoom = 0;
    return s;
}

std::string SurroundingsWidthText(bool millimetres) {
    return millimetres ? Format("%1.0lf", 500.0) : Format("%1.3lf", 0.5);
}

CommandResult NewTaskSurroundings(ProjectContext& ctx, const std::string& widthText) {
    const CurrentObject c = CurrentObjectOf(ctx);
    if (c.room == nullptr || c.kind != ItemKind::WorkSystem || c.index < 0 ||
        static_cast<std::size_t>(c.index) >= c.room->WorkSystems.size()) {
        return CommandResult::NoEffect;
    }
    const CWorkSystem& area = c.room->WorkSystems[static_cast<std::size_t>(c.index)];
    const double w = ToMetres(StrToDouble(widthText), Millimetres(ctx));
    // The count checks protect the divisions in MakeSurroundings.
    if (!(w > 0.00001) || area.Count1 < 1 || area.Count2 < 1) {
        SayToUser(ctx, LoadString(kIdsSurroundingsWidth));
        return CommandResult::Refused;
    }
    // The new area is built completely before the append, which may move the array's elements;
    // `area` must not be used after this line.
    c.room->WorkSystems.push_back(MakeSurroundings(area, c.index, w));
    ctx.tree.InsertWorkSystemItem(ctx.doc.Rooms(), c.roomIndex, static_cast<int>(c.room->WorkSystems.size()) - 1);
    CheckRoomFolder(ctx, c.roomIndex, ItemKind::WorkSystemsFolder);
    // Returns the selection to the item that was current when the command began.
    ctx.tree.SetCaret(c.item);
    // The new area has no results yet; the surfaces are unchanged.
    MarkRoomChanged(ctx, *c.room, false, true);
    ctx.ui.SetRoomShown();
    ctx.ui.RedrawView(0, 1);
    return CommandResult::Done;
}

}  // namespace orvia::shell
