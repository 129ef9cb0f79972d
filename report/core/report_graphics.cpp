/*
 * Prints the graphics pages of one room: for each mode the task areas of that mode, then the
 * room's own view. PrintGraphicsPages picks the view settings, opens the page and writes the
 * caption, then hands the page either to the scene printer or to Draw2D. Draw2D writes its text
 * lines first and sets up the drawing from where they end, so c.y, shared through the context, has
 * to be up to date at each step.
 */
#include "platform/format.h"
#include "report/core/point_results.h"
#include "report/core/report_ids.h"
#include "report/core/report_sections.h"
#include "report/core/scene_camera.h"
#include "view/core/isoline_drawing.h"
#include "view/core/model_drawing.h"
#include "view/core/quantity.h"
#include "view/core/result_drawing.h"

namespace orvia::report {

namespace {

namespace q = view::quantity;

struct PageView {
    const model::CViewSettings* settings = nullptr;
    const model::CWorkSystem* area = nullptr;  // null: the room's own view
    std::string name;
};

// The scale wins over the mode name, but only on 2D pages: OutScale 50 gives "Hall, 1:50" for a
// room labelled Hall. Modes is indexed only when it has two or more entries, so a room without
// modes falls back to its label.
std::string Caption(ReportContext& c, const model::CRoom& room, const model::CViewSettings& vs, int mode) {
    const int scale = c.doc.Header().OutScale;
    const std::string label = RoomLabel(room);
    if (scale >= 1 && vs.DrawOgl == 0) return Format("%s, 1:%d", label.c_str(), scale);
    if (room.Modes.size() <= 1) return label;
    return Format("%s - %s", label.c_str(), room.Modes[static_cast<std::size_t>(mode)].Name.c_str());
}

// Drawing mode and legend title of a 2D page.
std::pair<int, std::string> Legend(const PageView& v) {
    if (v.area == nullptr) return {view::kDrawReportIlluminance, ""};
    switch (v.area->QuantityCode) {
        case q::kUGR: return {view::kDrawReportUGR, ReportContext::Str(ids::kLegendUgr)};
        case q::kRoadLuminance: return {view::kDrawReportRoad, ReportContext::Str(ids::kRoadTitle)};
        case q::kGR: return {view::kDrawReportGR, ReportContext::Str(ids::kLegendGr)};
        default:
            return {view::kDrawReportIlluminance,
                    ReportContext::Str(v.settings->AddDaylight == 1 ? ids::kCombinedTitle : ids::kLegendMaintained)};
    }
}

view::ViewDocumentSettings DrawingSettings(const ReportContext& c) {
    view::ViewDocumentSettings s;
    s.Unitmm = c.doc.Settings.Unitmm;
    s.CylIncrement = c.doc.Settings.CylIncrement;
    s.DimIncrement = c.doc.Settings.DimIncrement;
    s.ProjectType = c.doc.Header().ProjectType;
    s.font = c.fonts.normal;
    return s;
}

// Expects c.y just below the caption and the caption's font still selected; the first line is
// written in that font before the normal one is set.
void Draw2D(ReportContext& c, const model::CRoom& room, const PageView& v, int mode) {
    const auto [drawingMode, legend] = Legend(v);
    c.view.drawingMode = drawingMode;
    c.y -= 2 * ReportContext::Tenths(c.Text(c.g.xL, c.y, v.name + " - " + legend).y);
    c.SetFont(c.fonts.normal);
    const model::CViewSettings& vs = *v.settings;
    const auto& h = c.doc.Header();

    view::Projection projection;
    projection.box = view::UpdateSceneBounds(&room);
    projection.viewCode = vs.ViewCode;
    projection.perspective = vs.Draw3D == 1;
    auto setUp = [&](view::DrawContext& ctx) {
        ctx.pens = view::PrintPenRoles(h.PrintColor == 1, vs);
        ctx.drawingSelection = c.view.selection;
        ctx.modelSelection = c.view.selection;
        ctx.drawingMode = c.view.drawingMode;  // not the binding: clang 14 cannot capture it
        ctx.reportOutput = true;
        ctx.unitFactor = c.view.unitFactor;
        ctx.doc = DrawingSettings(c);
        ctx.luminaires = c.services.luminaires;
    };
    // Without valid point results the notice takes the summary's place, and the drawing still
    // follows with the point-result layers left out.
    if (ResultsMissing(room)) {
        PrintResultsNotValid(c);
        c.SetFont(c.fonts.normal);
    } else if (v.area != nullptr && room.ResultsValid == 1) {
        // Built before the projection has its viewport, because the viewport depends on the height
        // of the text written here.
        view::DrawContext summary(c.canvas, room, vs, projection);
        setUp(summary);
        c.y -= 2 * ReportContext::Tenths(c.Text(c.g.xL, c.y, view::DrawResultSummary(summary, false, mode)).y);
    }
    view::ViewportRequest request;
    request.right = c.g.xR;
    request.bottom = c.g.height;
    request.print = true;
    // Taken after the last text line has moved c.y; at y = -250 the offset is 250.
    request.verticalOffset = -c.y;
    request.textHeight = c.canvas.TextExtent("Áj").y;
    request.unitFactor = c.view.unitFactor;
    request.page = {static_cast<double>(std::max(0, h.OutScale)), static_cast<double>(h.LeftMargin),
                    static_cast<double>(h.TopMargin), static_cast<double>(h.RightMargin),
                    static_cast<double>(h.BottomMargin)};
    projection.viewport =
        view::SetupViewport(projection.box, vs.ViewCode, vs.VanishingPointX, vs.VanishingPointY, request);

    view::DrawContext ctx(c.canvas, room, vs, projection);
    setUp(ctx);
    // Surface and point results have separate validity flags, so one kind can be drawn without the
    // other. The fills come first because what is drawn later lies on top of them.
    const bool surfaces = room.SurfaceResultsValid == 1;
    const bool results = room.ResultsValid == 1;
    if (surfaces && vs.FillAreas == 1) view::FillSurfaces(ctx, mode);
    if (surfaces && vs.ShowSurfaceLabels == 1) view::DrawSurfaceValues(ctx, mode);
    ctx.plot.SetPen(ctx.pens[view::PenRole::Normal]);
    if (vs.ShowRoom == 1) view::DrawRoomBox(ctx);
    if (vs.ShowLuminaires == 1) {
        view::DrawLuminaires(ctx, false, mode);
        if (vs.ShowCoordinates == 1) view::DrawLuminaireCoordinates(ctx);
    }
    if (vs.ShowAxes == 1) view::DrawAimingLines(ctx);
    if (vs.ShowPoints == 1) view::DrawWorkSystems(ctx, mode);
    if (vs.ShowObstacles == 1) view::DrawObstacles(ctx);
    if (results) {
        if (vs.ShowPointValues == 1) view::DrawPointValues(ctx, mode);
        if (vs.ShowRelief == 1) view::DrawValueRelief(ctx, mode);
        if (vs.ShowIsolines == 1) {
            view::IsolineEngine engine;
            view::DrawIsolines(ctx, engine, mode);
        }
        if (vs.ShowGlareMarks == 1) view::DrawGlareMarks(ctx, true);
    }
    ctx.plot.Flush();
}

}  // namespace

void PrintGraphicsPages(ReportContext& c, int roomIndex) {
    if (c.doc.Header().PrintGraph == 0) return;
    const model::CRoom& room = c.doc.Rooms()[static_cast<std::size_t>(roomIndex)];
    // At least one round, so a room without modes still gets its pages.
    const int modes = std::max<int>(1, static_cast<int>(room.Modes.size()));
    const int T = static_cast<int>(room.WorkSystems.size());
    for (int m = 0; m < modes; ++m) {
        // The index T stands for the room's own view, after the areas. Two modes with three areas
        // in modes 0, 0 and 1 give up to five pages: two areas and the room, then one area and the
        // room.
        for (int i = 0; i <= T; ++i) {
            PageView v;
            if (i == T) {
                v.settings = &room.ViewSettings;
                c.view.settingsIndex = -1;
            } else {
                const model::CWorkSystem& area = room.WorkSystems[static_cast<std::size_t>(i)];
                // Excluded counts only when there is a single mode; with more, the area's Mode
                // alone decides.
                if ((modes == 1 && area.Excluded != 0) || area.Mode != m) continue;
                v.settings = &area.ViewSettings;
                v.area = &area;
                v.name = area.Name;
                c.view.settingsIndex = i;
                c.view.selection.workSystem = i;
            }
            // Tested before NewPage, so a view that is switched off takes no page number.
            if (v.settings->bPrintViewRoom == 0) continue;
            c.NewPage(c.g.y0 - 3 * c.last);
            // Each view is counted as one page, so its content needs laying out only when that
            // page is the one being written.
            if (!c.output) continue;
            c.Align(view::HAlign::Left);
            c.SetFont(c.fonts.largeItalic);
            c.y -= ReportContext::Tenths(c.Text(c.g.xL, c.y, Caption(c, room, *v.settings, m)).y);
            if (v.settings->DrawOgl != 0) {
                // The picture keeps to the page's frame, a gap below the caption.
                const SceneFrame frame{c.g.xL, c.y - ReportContext::kFrameGap, c.g.xR, c.g.bottom};
                // Without a scene printer the page keeps just its caption.
                if (c.services.scenes != nullptr)
                    c.services.scenes->PrintScene(roomIndex, PrintedCamera(room, *v.settings), m, frame);
                continue;
            }
            Draw2D(c, room, v, m);
        }
    }
}

}  // namespace orvia::report
