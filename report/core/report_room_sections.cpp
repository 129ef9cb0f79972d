/*
 * Lays out three blocks of a room: its data, its maintenance factor and its task areas. They share
 * one layout state, c.y, the running vertical position, which moves down the page by subtraction.
 * A block remembers its c.y as top before its first row, prints rows, then passes top to c.Frame,
 * so a page change has to come before top is taken. Spacing after a block is added at its end, and
 * the next block relies on it.
 */
#include "calc/data/road_table.h"
#include "platform/format.h"
#include "report/core/report_ids.h"
#include "report/core/report_sections.h"
#include "view/core/quantity.h"

namespace orvia::report {

namespace {

// The looked-up text serves as the format pattern, so it has to hold one floating-point conversion
// and nothing that reads a second argument.
std::string Fmt(int formatId, double v) { return Format(ReportContext::Str(formatId).c_str(), v); }
std::string Num(long v) { return Format("%ld", v); }
std::string Unit(int id) { return ReportContext::Str(id); }

}  // namespace

// The dimensions and the reflectances are switched on separately but share one frame, which starts
// at whichever half prints first. No page change is made here.
void PrintRoomData(ReportContext& c, const model::CRoom& room) {
    const auto& h = c.doc.Header();
    // A starting value that is replaced before use: c.Frame runs when at least one half is
    // printed, and the first half printed sets top.
    int top = c.y;
    const bool data = h.PrintRoomdim != 0;
    // The print switch is not enough: a room without indirect calculation shows no reflectances.
    const bool reflectances = h.PrintRoomro != 0 && room.IndirectCalculation != 0;
    if (data) {
        c.y -= 3 * c.Line();
        c.Align(view::HAlign::Left);
        c.SetFont(c.fonts.title);
        // The drop comes from the extent that Text returns, plus one line. Because top is taken
        // after it, the title stays outside the frame.
        c.y -= c.Tenths(c.Text(c.g.xL, c.y, RoomLabel(room)).y) + c.Line();
        top = c.y;
        c.SetFont(c.fonts.bold);
        c.Row(c.Str(ids::kSpace), Unit(ids::kUnitNone), {RoomLabel(room)});
        // The standard's room type, as the room sheet and the rooms legend keep it.
        if (!room.RoomNumberSuffix.empty()) {
            c.SetFont(c.fonts.normal);
            c.Row(c.Str(ids::kStandard), Unit(ids::kUnitNone), {room.RoomNumberSuffix});
        }
        c.Rule();
        c.y -= c.Line();
        c.SetFont(c.fonts.normal);
        c.LengthRow(ids::kLength, room.Length);
        c.LengthRow(ids::kWidth, room.Width);
        c.LengthRow(ids::kHeight, room.Height);
    }
    if (reflectances) {
        // With the dimensions above, a rule divides the two halves; without them, top is taken
        // here and the frame encloses the reflectances alone.
        if (data) c.Rule();
        c.y -= c.last;
        if (!data) top = c.y;
        c.SetFont(c.fonts.normal);
        c.Row(c.Str(ids::kCeilingReflectance), Unit(ids::kUnitNone), {Fmt(ids::kFmt2, room.CeilingReflectance)});
        c.Row(c.Str(ids::kWallReflectances), Unit(ids::kUnitNone),
              {Format("%1.2lf  %1.2lf  %1.2lf  %1.2lf", room.WallReflectance1, room.WallReflectance2,
                      room.WallReflectance3, room.WallReflectance4)});
        c.Row(c.Str(ids::kFloorReflectance), Unit(ids::kUnitNone), {Fmt(ids::kFmt2, room.FloorReflectance)});
    }
    if (data || reflectances) c.Frame(top);
    // This step is taken even when neither half was printed.
    c.y -= 2 * c.last;
}

// Method 1 prints the inputs of a computed factor; other values print the two factors entered
// directly.
void PrintMaintenance(ReportContext& c, const model::CRoom& room) {
    const bool computed = room.MaintenanceMethod == 1;
    // Space is claimed before top is taken, or the frame could start on one page and end on
    // another. The computed form asks for 3 more because it can print six rows before the optional
    // ones, against three.
    c.EnsureSpace(computed ? 12 : 9);
    const int top = c.y;
    c.SetFont(c.fonts.bold);
    c.Row(c.Str(ids::kMaintenanceFactor), Unit(ids::kUnitNone), {c.Str(computed ? ids::kComputed : ids::kEntered)});
    c.Rule();
    c.y -= c.last;
    c.SetFont(c.fonts.normal);
    if (computed) {
        // Classes 1 to 5 select the texts that directly follow kReliability, so class 3 reads id
        // kReliability + 3. Those ids must stay consecutive. A class outside the range keeps its
        // row with an empty value.
        const int cls = room.EnvironmentClass;
        c.Row(c.Str(ids::kEnvironment), Unit(ids::kUnitNone),
              {cls >= 1 && cls <= 5 ? c.Str(ids::kReliability + cls) : std::string()});
        c.Row(c.Str(ids::kCleaningInterval), Unit(ids::kUnitMonths), {Num(room.CleaningInterval)});
        c.Row(c.Str(ids::kRenewalInterval), Unit(ids::kUnitMonths), {Num(room.SurfaceRenewalInterval)});
        if (room.LampReplacementMode == 1) {
            // The calculation uses the reliability with individual
            // replacement, so that is where the report shows it.
            c.Row(c.Str(ids::kReplacementInterval), Unit(ids::kUnitNone), {c.Str(ids::kIndividual)});
            c.Row(c.Str(ids::kReliability), Unit(ids::kUnitNone), {Fmt(ids::kFmt2, room.LampSurvivalFactor)});
        } else {
            c.Row(c.Str(ids::kReplacementInterval), Unit(ids::kUnitHours), {Num(room.LampReplacementInterval)});
        }
    } else {
        c.Row(c.Str(ids::kDirectMaintenance), "", {Fmt(ids::kFmt3, room.DirectMaintenanceFactor)});
        c.Row(c.Str(ids::kReflectanceReduction), "", {Fmt(ids::kFmt3, room.ReflectanceReduction)});
    }
    if (c.doc.Settings.PrintUncer == 1)
        c.Row(c.Str(ids::kUncertainty), Unit(ids::kUnitPercent), {Fmt(ids::kFmt1, room.Uncertainty)});
    // The stored class is turned into a table file name through the data folder, and that name is
    // what the reader sees.
    if (room.CalcJ != 0)
        c.Row(c.Str(ids::kRoadSurfaceClass), Unit(ids::kUnitNone),
              {calc::GetRoadTableFileName(c.services.dataFolder, room.RoadSurfaceClass)});
    c.Frame(top);
    c.y -= 2 * c.last;
}

// The heading is printed even if the areas are all excluded.
void PrintTaskAreas(ReportContext& c, const model::CRoom& room) {
    // More is asked for than the 12 of a single area, because the heading stands above the first
    // table.
    if (!c.Fits(16)) c.NewPageBelowHeader();
    c.Align(view::HAlign::Left);
    c.SetFont(c.fonts.largeItalic);
    c.y -= c.Tenths(c.TextId(c.g.xL, c.y, ids::kTaskAreas).y);
    for (const model::CWorkSystem& area : room.WorkSystems) {
        // Skipping before the space check means an excluded area cannot cause a page change.
        if (area.Excluded != 0) continue;
        if (!c.Fits(12)) c.NewPageBelowHeader();
        c.y -= c.PageTextHeight();
        const int top = c.y;
        c.SetFont(c.fonts.bold);
        c.Row(c.Str(ids::kTaskArea), Unit(ids::kUnitNone), {area.Name});
        c.Rule();
        c.y -= c.last;
        c.SetFont(c.fonts.normal);
        c.VectorRow(ids::kFirstPoint, area.Origin);
        c.VectorRow(ids::kPointSpacing1, area.Edge1);
        c.VectorRow(ids::kPointSpacing2, area.Edge2);
        c.Row(c.Str(ids::kCounts), Unit(ids::kUnitNone), {Num(area.Count1), Num(area.Count2)});
        // SkipPointTest suppresses both optional rows. The inclination also depends on the room's
        // CalcO, while the observer depends on the quantity code alone.
        if (area.SkipPointTest == 0) {
            const int code = area.QuantityCode;
            if (room.CalcO != 0 && code == view::quantity::kUGR)
                c.Row(c.Str(ids::kInclination), Unit(ids::kUnitNone), {Num(area.ViewElevation)});
            if (code == view::quantity::kRoadLuminance || code == view::quantity::kCamera)
                c.VectorRow(ids::kObserver, area.CameraPoint);
        }
        c.Frame(top);
        c.y -= c.last;
    }
    // Added to the step after the last area, this leaves a gap of two, as after the other blocks
    // here.
    c.y -= c.last;
}

}  // namespace orvia::report
