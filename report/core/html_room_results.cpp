/*
 * Writes the results half of a room's report: the lumen method, the luminance limit check and the
 * values at the calculation points. The function at the end picks the sections by the header's
 * settings and lets point results through only for a room whose results are valid. For these,
 * WritePointResults selects the areas by quantity and hands each one to WriteArea with its
 * statistics and a function that reads one point. WriteArea prints the summary lines and passes
 * the same function on to the value tables. Everything is appended to the context's writer, so
 * call order is page order.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "calc/not_computed.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/string_table.h"
#include "report/core/html_sections.h"
#include "report/core/report_ids.h"
#include "report/core/point_results.h"
#include "view/core/quantity.h"

namespace orvia::report {

namespace {

namespace q = view::quantity;
constexpr int kNone = ids::kUnitNone;

// The seven value rows of the lumen method: label, unit, initial and maintained value.
struct LumenRow {
    int label;
    int unit;
    // Pointers to members: the table names the fields once, and the loop in WriteLumenMethod reads
    // them from whichever system it is at.
    double model::CLampSystem::*initial;
    double model::CLampSystem::*maintained;
};
// The position in this table is the index into the arrays of seven values used below. The mean
// illuminance must stay first, because the maintenance factor is taken from element 0. A further
// row needs the array sizes and the loop limits of 7 changed with it.
constexpr LumenRow kLumenRows[] = {
    {ids::kMeanIlluminance, ids::kUnitLux, &model::CLampSystem::IlluminanceNew, &model::CLampSystem::RequiredIlluminance},
    {ids::kReflectedIlluminance, ids::kUnitLux, &model::CLampSystem::ReflectedNew,
     &model::CLampSystem::ReflectedMaintained},
    {ids::kCeilingLuminance, ids::kUnitCdM2, &model::CLampSystem::CeilingLuminanceNew,
     &model::CLampSystem::CeilingLuminanceMaintained},
    {ids::kWallLuminance, ids::kUnitCdM2, &model::CLampSystem::WallLuminanceNew,
     &model::CLampSystem::WallLuminanceMaintained},
    {ids::kFloorLuminance, ids::kUnitCdM2, &model::CLampSystem::FloorLuminanceNew,
     &model::CLampSystem::FloorLuminanceMaintained},
    {ids::kCeilingIlluminance, ids::kUnitLux, &model::CLampSystem::CeilingIlluminanceNew,
     &model::CLampSystem::CeilingIlluminanceMaintained},
    {ids::kWallIlluminance, ids::kUnitLux, &model::CLampSystem::WallIlluminanceNew,
     &model::CLampSystem::WallIlluminanceMaintained},
};

// Totals over the systems that are not excluded, in the row order of kLumenRows.
struct LumenSums {
    long count = 0;
    std::array<double, 7> initial{};
    std::array<double, 7> maintained{};
};

// Writes one table with the columns label, initial, maintained and unit, for a single system or
// for the totals.
void WriteLumenTable(HtmlWriter& w, const std::string& title, long count, const std::array<double, 7>& initial,
                     const std::array<double, 7>& maintained) {
    w.TableStart(100);
    w.ColumnHeadRow(title, ids::kInitial, ids::kMaintained, ids::kUnitLux, 1);
    // The count goes through "%ld" and is read back as a real.
    const double n = StrToDouble(Format("%ld", count));
    // The number of luminaires does not change with ageing, so both columns show the same count.
    w.ValuePairRow(ids::kLuminaireCount, n, n, ids::kFmt0, kNone);
    for (std::size_t r = 0; r < 7; ++r)
        w.ValuePairRow(kLumenRows[r].label, initial[r], maintained[r], ids::kFmt0, kLumenRows[r].unit);
    // A maintenance factor without an initial illuminance has no value.
    const std::string factor = initial[0] != 0 ? HtmlNumbers(LoadString(ids::kFmt3).c_str(), maintained[0] / initial[0])
                                               : LoadString(kNone);
    // The initial state is the reference, so its factor is 1. With 500 lx initial and 400 lx
    // maintained, the second value is 0.8.
    w.TextValuePairRow(ids::kMaintenanceFactor, HtmlNumbers(LoadString(ids::kFmt3).c_str(), 1.0), factor, kNone);
    w.TableEnd();
}

void WriteLumenMethod(HtmlRoomContext& c) {
    c.w.Heading(ids::kLumenResults);
    LumenSums sums;
    const auto& systems = c.room.LampSystems;
    for (std::size_t k = 0; k < systems.size(); ++k) {
        const model::CLampSystem& s = systems[k];
        if (s.Excluded == 1) continue;  // here the test comes before the spacer
        if (k > 0) c.w.Spacer();
        std::array<double, 7> initial{}, maintained{};
        for (std::size_t r = 0; r < 7; ++r) {
            // The member pointer is looked up in the table first and then applied to s; no
            // brackets are needed, since the dot binds tighter than the pointer-to-member
            // operator.
            initial[r] = s.*kLumenRows[r].initial;
            maintained[r] = s.*kLumenRows[r].maintained;
            // Each row is summed by itself, so the factor in the table of totals is the ratio of
            // the sums. Systems of 300 to 240 lx and 200 to 150 lx give 390 / 500 = 0.78, not the
            // average of 0.8 and 0.75.
            sums.initial[r] += initial[r];
            sums.maintained[r] += maintained[r];
        }
        sums.count += s.LuminaireCount;
        WriteLumenTable(c.w, s.Name, s.LuminaireCount, initial, maintained);
    }
    // Counts all systems, excluded ones too: with two systems of which one is excluded, the table
    // of totals appears and repeats the other one.
    if (systems.size() > 1) {
        c.w.Spacer();
        WriteLumenTable(c.w, LoadString(ids::kAllSystems), sums.count, sums.initial, sums.maintained);
    }
}

void WriteLuminanceLimit(HtmlRoomContext& c) {
    c.w.Heading(ids::kLimitResults);
    const HtmlStyle bold{1, 0, 0, 0};
    const std::string f0 = LoadString(ids::kFmt0);
    for (std::size_t k = 0; k < c.room.LampSystems.size(); ++k) {
        const model::CLampSystem& s = c.room.LampSystems[k];
        if (k > 0) c.w.Spacer();
        // LimitMethodApplied alone decides between a full table and a single line saying that the
        // method does not apply.
        if (s.LimitMethodApplied == 0) {
            c.w.TextParagraph(s.Name + " - " + LoadString(ids::kNotApplicable));
            continue;
        }
        c.w.TableStart(100);
        c.w.RowStart();
        c.w.TextCell(s.Name, bold);
        // Four empty cells fill the title row up to the five columns of the table.
        for (int i = 0; i < 4; ++i) c.w.TextCell("", bold);
        c.w.RowEnd();
        c.w.RowStart();
        for (int id : {ids::kAngle, ids::kLuminanceC0, ids::kLimitLuminance, ids::kLuminanceC90, ids::kLimitLuminance})
            c.w.StringCell(id, bold);
        c.w.RowEnd();
        for (std::size_t i = 0; i < 5; ++i) {
            c.w.RowStart();
            // The five rows stand for 45, 55, 65, 75 and 85 degrees.
            c.w.TextCell(Format(LoadString(ids::kDegreesFormat).c_str(), 45 + 10 * static_cast<int>(i)));
            // Both arrays hold the C0 values in elements 0 to 4 and the C90 values in 5 to 9. The
            // 65 degree row (i = 2) therefore takes elements 2 and 7 of each, every luminance
            // followed by its limit.
            for (double v : {s.LimitLuminaireLuminances[i], s.LimitLuminances[i], s.LimitLuminaireLuminances[5 + i],
                             s.LimitLuminances[5 + i]})
                c.w.TextCell(HtmlNumbers(f0.c_str(), v));
            c.w.RowEnd();
        }
        c.w.RowStart();
        c.w.StringCell(ids::kMaxAngle);
        c.w.TextCell(HtmlNumbers(f0.c_str(), s.CutOffAngle0));
        // The blank cell stands in the limit column, so that the second angle falls under C90.
        c.w.TextCell(" ");
        c.w.TextCell(HtmlNumbers(f0.c_str(), s.CutOffAngle1));
        c.w.RowEnd();
        c.w.RowStart();
        c.w.StringCell(ids::kVerdict, bold);
        // Only a verdict of 1 passes; any other value is reported as failed.
        c.w.TextCell(LoadString(s.LimitVerdict == 1 ? orvia::kIdsOk : ids::kFails), bold);
        c.w.RowEnd();
        c.w.TableEnd();
    }
}

using PointValue = std::function<double(const model::CWorkSystem&, int)>;

// Prints the grid with the first direction across and the second down, in tables of at most ten
// columns: 23 columns give tables of 10, 10 and 3.
void WriteValueTables(HtmlWriter& w, const model::CWorkSystem& a, int code, const PointValue& value) {
    const char p = AxisLetter(a.Edge1);
    const char r = AxisLetter(a.Edge2);
    const HtmlStyle bold{1, 0, 0, 0};
    // Negative counts are treated as zero. Without columns no table is written; without rows each
    // table has only its head.
    const int count1 = std::max(0, a.Count1), count2 = std::max(0, a.Count2);
    for (int s = 0; s < count1; s += 10) {
        const int e = std::min(count1, s + 10);
        // 100 for a block of 9 or 10 columns, 0 for a shorter one, as always written.
        w.TableStart(100 * static_cast<long>((e - s + 1) * 0.1));
        w.RowStart();
        // The corner cell names the row axis first and the column axis second, for example "y\x".
        w.TextCell(std::string(1, r) + "\\" + std::string(1, p), bold);
        // The column number i runs on across the tables, so a later table continues the
        // coordinates. With an origin of 0.5 and a spacing of 1.5, column 2 is headed 3.5.
        for (int i = s; i < e; ++i) w.LengthCell(AxisComponent(a.Origin, p) + i * AxisComponent(a.Edge1, p), bold);
        w.RowEnd();
        for (int j = 0; j < count2; ++j) {
            w.RowStart();
            w.LengthCell(AxisComponent(a.Origin, r) + j * AxisComponent(a.Edge2, r), bold);
            for (int i = s; i < e; ++i) {
                // Points are stored with the second direction running fastest: with count2 = 4,
                // column 2 and row 3 give index 11.
                const int index = i * count2 + j;
                // The range is tested before the point is read, and value() is called only once
                // both tests have passed. The functions given by WritePointResults index Points
                // without a check of their own, so they depend on this line.
                if (index >= static_cast<int>(a.Points.size()) || a.Points[static_cast<std::size_t>(index)].Excluded == 1)
                    w.TextCell(LoadString(kNone));
                else
                    w.TextCell(RatingText(code, value(a, index), "%1.1lf"));
            }
            w.RowEnd();
        }
        w.TableEnd();
    }
}

using Stats = PointStatistics;

// code: the quantity shown, so that a glare rating not computed shows its mark.
void WriteArea(HtmlRoomContext& c, std::size_t k, const model::CWorkSystem& a, int code, const Stats& st, int unit,
               bool uniformity, const PointValue& value) {
    const auto& h = c.doc.Header();
    // k is the area's place in the room, not among the areas printed, so the first area shown may
    // also have a spacer above it.
    if (k > 0) c.w.Spacer();
    c.w.TextParagraph(a.Name, {1, 0, 0, 1});
    if (h.PrintPoint != 0) {
        const HtmlStyle bold{1, 0, 0, 0};
        const std::string u = " " + LoadString(unit);
        // The label's own format ("... %8.1lf") gives the number; a rating
        // not computed keeps the label and shows the mark instead.
        auto line = [&](int label, double v) {
            const std::string f = LoadString(label);
            const std::size_t at = f.find('%');
            return at == std::string::npos ? HtmlNumbers(f.c_str(), v)
                                           : f.substr(0, at) + RatingText(code, v, f.substr(at).c_str());
        };
        c.w.TextParagraph(line(ids::kMinimumValue, st.minimum) + u, bold);
        c.w.TextParagraph(line(ids::kMeanValue, st.mean) + u, bold);
        c.w.TextParagraph(line(ids::kMaximumValue, st.maximum) + u, bold);
        if (uniformity) {
            const bool daylight = a.ViewSettings.AddDaylight == 1;
            // Uniformity is minimum over mean, but minimum over maximum once daylight is added. A
            // minimum of 100, mean of 250 and maximum of 500 give 0.4 without daylight and 0.2
            // with it.
            const double reference = daylight ? st.maximum : st.mean;
            // Keeps the division away from zero; an area without light has no uniformity line.
            if (reference > 0.00001)
                c.w.TextParagraph(HtmlNumbers(LoadString(ids::kUniformityValue).c_str(), st.minimum / reference), bold);
        }
        // Both values below are stored with the area; they cannot be derived from the minimum,
        // mean and maximum passed in.
        if (a.QuantityCode == q::kRoadLuminance) {
            c.w.TextParagraph(HtmlNumbers(LoadString(ids::kLongitudinalUniformityValue).c_str(), a.UniformityLongitudinal),
                              bold);
            // The page has no drawing whose summary line shows the threshold
            // increment: it stands here, a dash when no run computed it.
            const std::string ti = LoadString(ids::kThresholdIncrementValue);
            const std::size_t at = ti.find('%');
            // Cutting the text at the percent sign keeps the label in front of the dash.
            // HtmlNumbers by itself would replace the whole line, label included.
            c.w.TextParagraph(calc::IsNotComputed(a.TI) ? ti.substr(0, at) + kHtmlNoNumber : HtmlNumbers(ti, a.TI), bold);
        }
    }
    if (h.PrintPointTabs != 0) WriteValueTables(c.w, a, code, value);
}

void WritePointResults(HtmlRoomContext& c) {
    const model::CRoom& room = c.room;
    const HtmlStyle heading = kHtmlHeading;
    if (room.CalcE == 1) {
        c.w.TextParagraph(Format(LoadString(ids::kMaintainedTitle).c_str(), view::GetQuantityName(q::kHorizontal).c_str()),
                          heading);
        // A room without a list of modes still gets one pass, which prints the areas of mode 0.
        const int modes = std::max<int>(1, static_cast<int>(room.Modes.size()));
        for (int m = 0; m < modes; ++m)
            for (std::size_t k = 0; k < room.WorkSystems.size(); ++k) {
                const model::CWorkSystem& a = room.WorkSystems[k];
                // Glare and road areas are left to the parts below. Exclusion is tested only when
                // there is a single mode; with several, the mode number alone assigns an area to
                // its pass.
                if (a.Mode != m || IsGlareOrRoadCode(a.QuantityCode) || (modes == 1 && a.Excluded == 1)) continue;
                WriteArea(c, k, a, a.QuantityCode, AreaStatistics(a, a.QuantityCode), ids::kUnitLux, true,
                          view::DisplayPointValue);
            }
    }
    struct Part {
        int on;
        int code;
        int title;
        int unit;
        // When true, the title is written even if no area follows; otherwise it waits for the
        // first area that is printed.
        bool headingFirst;
    };
    const Part parts[] = {
        {room.CalcJ, q::kRoadLuminance, ids::kRoadTitle, ids::kUnitCdM2, true},
        {room.CalcO, q::kUGR, ids::kUgrTitle, kNone, false},
        {room.CalcGR, q::kGR, ids::kGrTitle, kNone, true},
    };
    for (const Part& part : parts) {
        if (part.on != 1) continue;
        bool headed = part.headingFirst;
        if (headed) c.w.TextParagraph(LoadString(part.title), heading);
        for (std::size_t k = 0; k < room.WorkSystems.size(); ++k) {
            const model::CWorkSystem& a = room.WorkSystems[k];
            if (a.Excluded == 1 || a.QuantityCode != part.code) continue;
            if (!headed) {
                c.w.TextParagraph(LoadString(part.title), heading);
                headed = true;
            }
            Stats st;
            PointValue value;
            if (part.code == q::kGR) {
                // For GR the three figures come ready from the area, while the other quantities
                // have them worked out by AreaStatistics.
                st = {a.GRMin, a.GRMean, a.GRMax};
                value = [](const model::CWorkSystem& w, int i) { return w.Points[static_cast<std::size_t>(i)].GR; };
            } else if (part.code == q::kUGR) {
                st = AreaStatistics(a, part.code);
                value = [](const model::CWorkSystem& w, int i) { return w.Points[static_cast<std::size_t>(i)].UGR; };
            } else {
                st = AreaStatistics(a, part.code);
                value = [](const model::CWorkSystem& w, int i) {
                    return w.Points[static_cast<std::size_t>(i)].RoadLuminance;
                };
            }
            WriteArea(c, k, a, part.code, st, part.unit, false, value);
        }
    }
}

}  // namespace

void WriteHtmlRoomResults(HtmlRoomContext& c) {
    const auto& h = c.doc.Header();
    if (h.PrintStream != 0) WriteLumenMethod(c);
    if (h.LuminanceLimitMethod != 0) WriteLuminanceLimit(c);
    // With neither summaries nor tables wanted, the notice about invalid results is left out as
    // well.
    if (h.PrintPoint == 0 && h.PrintPointTabs == 0) return;
    // Missing results give the notice and valid ones the tables. A room that is in neither state
    // gets nothing here.
    if (ResultsMissing(c.room))
        c.w.StringParagraph(ids::kResultsNotValid, {1, 0, 0, 0});
    else if (c.room.ResultsValid == 1)
        WritePointResults(c);
}

}  // namespace orvia::report
