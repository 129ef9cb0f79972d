/*
 * Prints a room's lamp systems and obstacle systems as framed tables, moving c.y down the page as
 * it goes. Luminaire and lamp names come from the document's caches through the indices stored in
 * a system. A regular lamp system ends with its summary table, while an irregular one continues in
 * PrintSingleLuminaires, which lists the luminaires that are switched on and may run over several
 * pages. A table's top must be taken after a page change, because the frame is drawn from top to
 * the current c.y.
 */
#include <algorithm>

#include "platform/format.h"
#include "report/core/report_ids.h"
#include "report/core/report_sections.h"

namespace orvia::report {

namespace {

std::string Num(long v) { return Format("%ld", v); }
std::string None() { return ReportContext::Str(ids::kUnitNone); }
std::string F(int id, double v) { return Format(ReportContext::Str(id).c_str(), v); }

// An index outside the cache, such as -1, gives the "not given" text. The label is appended after
// a slash unless it is "*", so type A with label B reads "A / B".
std::string LuminaireText(const ReportContext& c, const model::CLampSystem& s) {
    // The negative test must come before the index is cast to std::size_t, where -1 would become a
    // huge number.
    if (s.LuminaireIndex < 0 || s.LuminaireIndex >= static_cast<int>(c.doc.LuminaireCache.size()))
        return c.Str(ids::kNotGiven);
    std::string text = c.doc.LuminaireCache[static_cast<std::size_t>(s.LuminaireIndex)].Type;
    const std::string mark = c.doc.GetLuminaireLampLabel(s);
    if (mark != "*") text += " / " + mark;
    return text;
}

// A system with its own flux shows it in whole lumens after the name: lamp L with 3349.6 reads "L
// - 3350 lm".
std::string LampText(const ReportContext& c, const model::CLampSystem& s) {
    if (s.LampIndex < 0 || s.LampIndex >= static_cast<int>(c.doc.LampCache.size())) return c.Str(ids::kNotGiven);
    const std::string& name = c.doc.LampCache[static_cast<std::size_t>(s.LampIndex)].LampName;
    if (s.UseOwnFlux != 0) return Format("%s - %1.0lf lm", name.c_str(), s.OwnFlux);
    return name;
}

// The luminaires switched on: those the table below lists and the calculation lights.
long LuminaireCount(const model::CLampSystem& s) {
    // A regular system without a luminaire list is counted from its grid, 3 by 4 giving 12. Once a
    // list exists its entries decide, and an irregular system with an empty list counts 0. The
    // cast comes before the multiplication so that the product is formed as a long.
    if (s.Irregular == 0 && s.Luminaires.empty()) return static_cast<long>(s.Count1) * s.Count2;
    return static_cast<long>(std::count_if(s.Luminaires.begin(), s.Luminaires.end(),
                                           [](const model::COneLampSystem& l) { return l.Off == 0; }));
}

// The part of an irregular system's table on one page.
void CloseTablePart(ReportContext& c, int top) {
    // Nothing is drawn when output is off. Since c.y is not changed here, the layout is the same
    // either way.
    if (!c.output) return;
    const int gap = ReportContext::kFrameGap;
    // Heights grow upwards, so adding the gap to top and subtracting it from c.y widens the border
    // around the rows. The vertical line below uses the same two heights and has to change with
    // them.
    c.canvas.DrawRectangle({static_cast<double>(c.g.xL - gap), static_cast<double>(top + gap),
                            static_cast<double>(c.g.xR), static_cast<double>(c.y - gap)});
    c.DrawLine(c.g.xL + 480, top + gap, c.g.xL + 480, c.y - gap);
}

// Called with c.y already r below the summary frame; the further r taken here makes the gap two.
void PrintSingleLuminaires(ReportContext& c, const model::CLampSystem& s, int r) {
    if (!c.Fits(8)) {
        c.NewPageBelowHeader();
        // The value passed in was measured before the page change, so the step is read again.
        r = c.last;
    }
    c.y -= r;
    int top = c.y;
    c.SetFont(c.fonts.bold);
    c.Align(view::HAlign::Right);
    c.TextId(c.g.LabelX(), c.y, ids::kLuminaire);
    c.Align(view::HAlign::Left);
    c.TextId(c.g.ValueX(0), c.y, ids::kCoordinates);
    c.TextId(c.g.ValueX(1), c.y, ids::kOpticalAxisHead);
    // The earlier headings leave c.y alone so that they share one line; the last one moves it
    // down. The rows below work the same way.
    c.y -= c.Tenths(c.TextId(c.g.ValueX(2), c.y, ids::kC0AxisHead).y);
    c.Rule();
    c.y -= c.last;
    c.SetFont(c.fonts.normal);
    // The axes use the metre pattern in both unit settings: they are directions and are not
    // multiplied by 1000 as the positions are.
    const std::string axisFormat = c.Str(ids::kPositionM);
    for (std::size_t i = 0; i < s.Luminaires.size(); ++i) {
        const model::COneLampSystem& l = s.Luminaires[i];
        // A luminaire that is off leaves a gap in the numbering: with the second of three off, the
        // rows are numbered 1 and 3.
        if (l.Off != 0) continue;
        // A row that would not fit whole above the footer starts the next page.
        if (!c.RowFits(c.last)) {
            // The order matters: the finished part needs the old top and c.y, so it is closed
            // before the page changes. The row font is then selected again and top restarts on the
            // new page. The column headings are not repeated.
            CloseTablePart(c, top);
            c.NewPageBelowHeader();
            c.SetFont(c.fonts.normal);
            top = c.y;
        }
        c.Align(view::HAlign::Right);
        c.Text(c.g.LabelX(), c.y, Format(c.Str(ids::kSingleLuminaire).c_str(), static_cast<int>(i + 1)));
        c.Align(view::HAlign::Left);
        const model::CVector& p = l.Position;
        // Positions are stored in metres, so a height of 2.8 is printed as 2800 when millimetres
        // are chosen.
        c.Text(c.g.ValueX(0), c.y,
               c.Millimetres() ? Format(c.Str(ids::kPositionMm).c_str(), p.x * 1000, p.y * 1000, p.z * 1000)
                               : Format(axisFormat.c_str(), p.x, p.y, p.z));
        c.Text(c.g.ValueX(1), c.y, Format(axisFormat.c_str(), l.OpticalAxis.x, l.OpticalAxis.y, l.OpticalAxis.z));
        c.y -= c.Tenths(c.Text(c.g.ValueX(2), c.y, Format(axisFormat.c_str(), l.C0Axis.x, l.C0Axis.y, l.C0Axis.z)).y);
    }
    // Closes the last or sole part. If the luminaires are all off, it encloses just the headings.
    CloseTablePart(c, top);
    c.y -= 2 * c.last;
}

}  // namespace

void PrintLampSystems(ReportContext& c, const model::CRoom& room) {
    if (!c.Fits(20)) c.NewPageBelowHeader();
    c.Align(view::HAlign::Left);
    c.SetFont(c.fonts.largeItalic);
    c.y -= c.Tenths(c.TextId(c.g.xL, c.y, ids::kLampSystems).y);
    for (std::size_t i = 0; i < room.LampSystems.size(); ++i) {
        const model::CLampSystem& s = room.LampSystems[i];
        if (s.Excluded != 0) continue;  // its number is not reused
        if (!c.Fits(17)) c.NewPageBelowHeader();
        c.y -= c.PageTextHeight();
        // Taken after the possible page change and the step down, so the frame starts on the page
        // that holds the rows.
        const int top = c.y;
        c.SetFont(c.fonts.bold);
        c.Row(Format(c.Str(ids::kLampSystemNumbered).c_str(), static_cast<long>(i + 1)), None(), {s.Name});
        c.Rule();
        c.y -= c.last;
        c.SetFont(c.fonts.normal);
        c.Row(c.Str(ids::kLuminaire), None(), {LuminaireText(c, s)});
        c.Row(c.Str(ids::kLamp), None(), {LampText(c, s)});
        c.VectorRow(ids::kFirstLuminaire, s.Origin);
        c.VectorRow(ids::kLampSpacing1, s.Spacing1);
        c.VectorRow(ids::kLampSpacing2, s.Spacing2);
        // These are the grid counts as stored; the next row may show a smaller number when
        // luminaires are switched off.
        c.Row(c.Str(ids::kCounts), None(), {Num(s.Count1), Num(s.Count2)});
        c.Row(c.Str(ids::kLuminaireCount), None(), {Num(LuminaireCount(s))});
        const model::CVector& a = s.OpticalAxis;
        const model::CVector& b = s.C0Axis;
        c.Row(c.Str(ids::kOpticalAxis), None(), {F(ids::kFmt2, a.x), F(ids::kFmt2, a.y), F(ids::kFmt2, a.z)});
        c.Row(c.Str(ids::kC0Axis), None(), {F(ids::kFmt2, b.x), F(ids::kFmt2, b.y), F(ids::kFmt2, b.z)});
        const std::string degrees = c.Str(ids::kUnitDegrees);
        c.Row(c.Str(ids::kRotation), degrees, {F(ids::kFmt0, s.Rotation)});
        c.Row(c.Str(ids::kTilt), degrees, {F(ids::kFmt0, s.Tilt)});
        c.Row(c.Str(ids::kAzimuth), degrees, {F(ids::kFmt0, s.Heading)});
        c.Frame(top);
        const int r = c.last;
        c.y -= r;
        // A regular system ends here with a gap of 3 r in total. For an irregular one the table
        // adds its own spacing.
        if (s.Irregular == 0)
            c.y -= 2 * r;
        else
            PrintSingleLuminaires(c, s, r);
    }
}

// A room without obstacle systems gets no heading. One whose systems are all skipped below still
// gets it.
void PrintObstacles(ReportContext& c, const model::CRoom& room) {
    if (room.XSystems.empty()) return;
    if (!c.Fits(18)) c.NewPageBelowHeader();
    c.Align(view::HAlign::Left);
    c.SetFont(c.fonts.largeItalic);
    c.y -= c.Tenths(c.TextId(c.g.xL, c.y, ids::kObstacles).y);
    for (const model::CXSystem& x : room.XSystems) {
        // Excluded and raster systems are passed over before the space check, so they cause no
        // page change.
        if (x.Excluded != 0 || x.Raster != 0) continue;
        if (!c.Fits(14)) c.NewPageBelowHeader();
        c.y -= c.PageTextHeight();
        const int top = c.y;
        c.SetFont(c.fonts.bold);
        c.Row(c.Str(ids::kObstacleSystem), None(), {x.Name});
        c.Rule();
        c.y -= c.last;
        c.SetFont(c.fonts.normal);
        c.VectorRow(ids::kFirstObstacle, x.Origin);
        c.VectorRow(ids::kObstacleSpacing1, x.Spacing1);
        c.VectorRow(ids::kObstacleSpacing2, x.Spacing2);
        c.Row(c.Str(ids::kCounts), None(), {Num(x.Count1), Num(x.Count2)});
        c.VectorRow(ids::kObstacleLength, x.LengthVector);
        c.VectorRow(ids::kObstacleWidth, x.WidthVector);
        c.VectorRow(ids::kObstacleHeight, x.HeightVector);
        c.Row(c.Str(ids::kObstacleReflectance), None(), {F(ids::kFmt3, x.Reflectance)});
        c.Row(c.Str(ids::kObstacleTransmittance), None(), {F(ids::kFmt3, x.Transmittance)});
        c.Frame(top);
        c.y -= 2 * c.last;
    }
}

}  // namespace orvia::report
