/*
 * Prints the point results of a room: for each selected task area a title, a small statistics
 * table and the grid of values. PrintPointResults decides what is printed and fixes one column
 * layout for the room; illuminance areas and glare or road areas then take separate routes to the
 * same table printers. The routines share the context's cursor: c.y falls as rows are printed, and
 * c.last keeps the latest row height, which callers subtract once more for a blank line. Font and
 * alignment also stay set in the context, so each routine sets what it needs before drawing.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/format.h"
#include "report/core/point_results.h"
#include "report/core/report_ids.h"
#include "report/core/report_sections.h"
#include "view/core/quantity.h"

namespace orvia::report {

namespace q = view::quantity;

namespace {

using Statistics = PointStatistics;

int StatisticsWidth(ReportContext& c) {
    // The bold font stays selected on return, and PrintStatisticsTable relies on that for its
    // rows. Measuring in another font would also misplace the value column.
    c.SetFont(c.fonts.bold);
    // The second text is a reserve that is never printed.
    return ReportContext::Tenths(c.canvas.TextExtent(c.Str(ids::kMinimum) + "moje rezerva").x);
}

// code: the quantity, so that a glare rating not computed shows its mark;
// `longitudinal`: a road lane's longitudinal uniformity, printed when not negative.
void PrintStatisticsTable(ReportContext& c, int code, const Statistics& s, double uniformity,
                          const std::string& unit, double longitudinal = -1) {
    int W = StatisticsWidth(c);
    // The lane's label is the longest: the value column stands clear of it.
    if (longitudinal >= 0) {
        // Label and value are measured as one string because they share the row, the label from
        // the left edge and the value ending at W.
        const std::string widest = c.Str(ids::kLongitudinalUniformity) + Format("%8.2lf", longitudinal);
        W = std::max(W, ReportContext::Tenths(c.canvas.TextExtent(widest).x));
    }
    c.Align(view::HAlign::Left);
    const int x = c.g.xL;
    // Draws the label from the left and the value against the right edge at the same height, then
    // moves down. The label's height is saved first, as it sets both the step and c.last.
    auto row = [&](int label, const std::string& value) {
        c.Align(view::HAlign::Left);
        const int h = ReportContext::Tenths(c.TextId(x, c.y, label).y);
        c.Align(view::HAlign::Right);
        c.Text(x + W, c.y, value);
        c.last = h;
        c.y -= h;
    };
    row(ids::kMinimum, RatingText(code, s.minimum, "%8.1lf") + " " + unit);
    row(ids::kMean, RatingText(code, s.mean, "%8.1lf") + " " + unit);
    row(ids::kMaximum, RatingText(code, s.maximum, "%8.1lf") + " " + unit);
    // A uniformity of 0 means there is none to show, as with UGR and GR. The longitudinal one uses
    // a negative number for that, so a real 0 is still printed.
    if (uniformity > 1e-12) row(ids::kUniformity, Format("%8.2lf", uniformity));
    if (longitudinal >= 0) row(ids::kLongitudinalUniformity, Format("%8.2lf", longitudinal));
    c.Align(view::HAlign::Left);
}

using PointValue = std::function<double(const model::CWorkSystem&, int)>;

// Column layout shared by all areas of a room. The width is kept ten times finer than the page
// coordinates, so rounding does not add up: with 187 the columns end at 18, 37 and 56, not at 18,
// 36 and 54.
struct TableLayout {
    int columnWidth = 1;  // C, 0.01 mm
    int perBlock = 1;     // U
};

// Prints the corner text, row axis before column axis as in y\x, and the coordinates of columns
// first to end - 1.
void PrintHeadingRow(ReportContext& c, const model::CWorkSystem& area, const TableLayout& t, int first, int end,
                     char p, char r) {
    c.SetFont(c.fonts.normal);
    c.Align(view::HAlign::Left);
    const int h = ReportContext::Tenths(c.Text(c.g.xL, c.y, std::string(1, r) + "\\" + std::string(1, p)).y);
    c.Align(view::HAlign::Right);
    for (int s = first; s < end; ++s)
        c.Length(c.g.xL + (s - first + 1) * t.columnWidth / 10, c.y,
                 AxisComponent(area.Origin, p) + s * AxisComponent(area.Edge1, p));
    c.last = h;
    c.y -= h;
}

void PrintValueTables(ReportContext& c, const model::CWorkSystem& area, int code, const TableLayout& t,
                      const Statistics& st, const PointValue& value) {
    const char p = AxisLetter(area.Edge1);
    const char r = AxisLetter(area.Edge2);
    // A negative count becomes 0 and gives no rows or columns instead of a wrong index.
    const int count1 = std::max(0, area.Count1), count2 = std::max(0, area.Count2);
    const std::string pattern = c.Str(ids::kFmt1);
    // A wide grid is cut into blocks printed one below the other: 25 columns at 10 a block give
    // 0-9, 10-19 and 20-24. perBlock must be at least 1 or the loop would not advance.
    for (int first = 0; first < count1; first += t.perBlock) {
        const int end = std::min(count1, first + t.perBlock);
        if (!c.Fits(6)) c.NewPageBelowHeader();
        PrintHeadingRow(c, area, t, first, end, p, r);
        for (int w = 0; w < count2; ++w) {
            if (!c.Fits(5)) {
                c.NewPageBelowHeader();
                // The heading is repeated on the new page, since the columns could not be
                // identified there without it.
                PrintHeadingRow(c, area, t, first, end, p, r);
            }
            c.SetFont(c.fonts.normal);
            c.Align(view::HAlign::Left);
            const int h = ReportContext::Tenths(
                c.Length(c.g.xL, c.y, AxisComponent(area.Origin, r) + w * AxisComponent(area.Edge2, r)).y);
            c.Align(view::HAlign::Right);
            for (int s = first; s < end; ++s) {
                // Points are stored column by column along the first edge. With count2 = 4, column
                // 2 and row 1 give index 9.
                const int index = s * count2 + w;
                const int x = c.g.xL + (s - first + 1) * t.columnWidth / 10;
                // A grid whose counts promise more points than it holds.
                if (index >= static_cast<int>(area.Points.size()) ||
                    area.Points[static_cast<std::size_t>(index)].Excluded != 0) {
                    c.SetFont(c.fonts.normal);
                    c.TextId(x, c.y, ids::kUnitNone);
                    continue;
                }
                // Reached after the bounds and exclusion tests above, which is what allows the
                // value functions to index without checks.
                const double v = value(area, index);
                // Every point that equals the minimum or maximum is set in bold, so several cells
                // may be marked. The tolerance works only if the statistics hold the same quantity
                // as the cells.
                const bool extreme = std::abs(v - st.minimum) < 1e-12 || std::abs(v - st.maximum) < 1e-12;
                c.SetFont(extreme ? c.fonts.bold : c.fonts.normal);
                c.Text(x, c.y, RatingText(code, v, pattern));
            }
            c.last = h;
            c.y -= h;
        }
        c.y -= c.last;
    }
}

void PrintTitle(ReportContext& c, const std::string& title, const model::CWorkSystem& area) {
    const auto& h = c.doc.Header();
    // Space asked for so that the title is not left alone at the foot of a page: 9 with
    // statistics, 4 without, 2 more when tables follow. Both together ask for 11.
    const int n = (h.PrintPoint != 0 ? 9 : 4) + (h.PrintPointTabs != 0 ? 2 : 0);
    if (!c.Fits(n)) c.NewPageBelowHeader();
    c.Align(view::HAlign::Left);
    c.SetFont(c.fonts.largeItalic);
    c.y -= 2 * ReportContext::Tenths(c.Text(c.g.xL, c.y, title + " - " + area.Name).y);
}

void PrintIlluminanceArea(ReportContext& c, const model::CWorkSystem& area, const TableLayout& t) {
    const auto& h = c.doc.Header();
    const bool daylight = area.ViewSettings.AddDaylight == 1;
    const int code = area.QuantityCode;
    PrintTitle(c,
               code == q::kHorizontal && daylight
                   ? c.Str(ids::kCombinedTitle)
                   : Format(c.Str(ids::kMaintainedTitle).c_str(), view::GetQuantityName(code).c_str()),
               area);
    const Statistics st = AreaStatistics(area, code);
    if (h.PrintPoint != 0) {
        // The same width as PrintStatisticsTable computes without a longitudinal row, so the
        // maintenance factor stands in line with the values below it.
        const int W = StatisticsWidth(c);
        c.Align(view::HAlign::Left);
        const int rh = ReportContext::Tenths(c.TextId(c.g.xL, c.y, ids::kMaintenanceFactor).y);
        c.Align(view::HAlign::Right);
        c.Text(c.g.xL + W, c.y, Format("%8.2lf ", area.EffectiveMaintenanceFactor));
        c.last = rh;
        c.y -= rh;
        // With daylight the minimum is related to the maximum, otherwise to the mean. For 200, 400
        // and 500 that is 0.40 or 0.50.
        const double reference = daylight ? st.maximum : st.mean;
        // An area with practically no light gets no statistics table, which also keeps the
        // division from a zero reference.
        if (reference > 0.00001) {
            PrintStatisticsTable(c, code, st, st.minimum / reference, c.Str(ids::kUnitLux));
            c.y -= c.last;
        }
    }
    if (h.PrintPointTabs != 0) PrintValueTables(c, area, code, t, st, view::DisplayPointValue);
    c.y -= c.last;
}

// One kind of result besides illuminance: the room's switch for it, the quantity code that selects
// its areas, and the ids of its title and unit.
struct OtherPart {
    int switchOn;
    int code;
    int title;
    int unit;
};

void PrintOtherArea(ReportContext& c, const model::CWorkSystem& area, const OtherPart& part, const TableLayout& t) {
    const auto& h = c.doc.Header();
    PrintTitle(c, c.Str(part.title), area);
    Statistics st;
    double uniformity = 0;
    double longitudinal = -1;
    PointValue value;
    if (part.code == q::kGR) {
        // The braces fill the statistics by position, so this line depends on the order of members
        // in PointStatistics. GR takes its figures from the area's stored fields, the other
        // quantities from AreaStatistics.
        st = {area.GRMin, area.GRMean, area.GRMax};
        value = [](const model::CWorkSystem& a, int i) { return a.Points[static_cast<std::size_t>(i)].GR; };
    } else if (part.code == q::kUGR) {
        st = AreaStatistics(area, part.code);
        value = [](const model::CWorkSystem& a, int i) { return a.Points[static_cast<std::size_t>(i)].UGR; };
    } else {
        st = AreaStatistics(area, part.code);
        uniformity = area.Uniformity;
        longitudinal = area.UniformityLongitudinal;
        value = [](const model::CWorkSystem& a, int i) { return a.Points[static_cast<std::size_t>(i)].RoadLuminance; };
    }
    if (h.PrintPoint != 0) PrintStatisticsTable(c, part.code, st, uniformity, c.Str(part.unit), longitudinal);
    if (h.PrintPointTabs != 0) PrintValueTables(c, area, part.code, t, st, value);
    c.y -= c.last;
}

}  // namespace

void PrintResultsNotValid(ReportContext& c) {
    c.SetFont(c.fonts.bold);
    c.Align(view::HAlign::Left);
    c.y -= 2 * ReportContext::Tenths(c.TextId(c.g.xL, c.y, ids::kResultsNotValid).y);
}

void PrintPointResults(ReportContext& c, const model::CRoom& room) {
    const auto& h = c.doc.Header();
    if (h.PrintPoint == 0 && h.PrintPointTabs == 0) return;
    // Results of other data would be wrong numbers: the room says why it has none.
    if (ResultsMissing(room)) {
        c.EnsureSpace(4);
        PrintResultsNotValid(c);
        return;
    }
    // Whatever is neither missing nor valid is passed over without a message.
    if (room.ResultsValid != 1) return;
    // The column is measured in bold, the font of the extreme values, so that those also fit their
    // column.
    c.SetFont(c.fonts.bold);
    TableLayout t;
    t.columnWidth = std::max(1, static_cast<int>(std::lround(c.canvas.TextExtent("1234567890").x * 10)));
    // At least one column a block, whatever the margins leave.
    t.perBlock = std::max(1, (c.g.xR - c.g.xL - 20) * 10 / t.columnWidth);
    if (room.CalcE != 0) {
        // A room without modes still gets one pass, which prints the areas of mode 0. Otherwise
        // the areas come out grouped by mode.
        const int modes = std::max<int>(1, static_cast<int>(room.Modes.size()));
        for (int m = 0; m < modes; ++m)
            for (const model::CWorkSystem& area : room.WorkSystems) {
                if (area.Mode != m || IsGlareOrRoadCode(area.QuantityCode)) continue;
                // Exclusion of an area counts here when there is a single mode; with several, an
                // excluded area is still printed under its mode.
                if (modes == 1 && area.Excluded != 0) continue;
                PrintIlluminanceArea(c, area, t);
            }
    }
    const OtherPart parts[] = {
        {room.CalcJ, q::kRoadLuminance, ids::kRoadTitle, ids::kUnitCdM2},
        {room.CalcO, q::kUGR, ids::kUgrTitle, ids::kUnitNone},
        {room.CalcGR, q::kGR, ids::kGrTitle, ids::kUnitNone},
    };
    for (const OtherPart& part : parts) {
        if (part.switchOn == 0) continue;
        for (const model::CWorkSystem& area : room.WorkSystems)
            if (area.Excluded == 0 && area.QuantityCode == part.code) PrintOtherArea(c, area, part, t);
    }
}

}  // namespace orvia::report
