/*
 * Draws one room in layers, from surface fills at the bottom to the mouse overlay on top. The room
 * index is resolved first, then the font is set, the viewport is fitted with the measured text
 * height, and a shared context carries projection, pens and selections to the drawing functions.
 * Stored results are drawn only while the room marks them as valid, so reordering the calls
 * changes what covers what.
 */
#include "view/core/view_drawing.h"

#include "view/core/isoline_drawing.h"
#include "view/core/model_drawing.h"
#include "view/core/result_drawing.h"

namespace orvia::view {

const model::CRoom* ResolvePaintRoom(const std::vector<model::CRoom>& rooms, int roomIndex) {
    // The negative test must come before the cast, which would turn -1 into a huge index. The
    // returned pointer refers into the vector and dies when that reallocates.
    if (roomIndex < 0 || static_cast<std::size_t>(roomIndex) >= rooms.size()) return nullptr;
    return &rooms[static_cast<std::size_t>(roomIndex)];
}

std::optional<Projection> DrawView2D(Canvas& canvas, const std::vector<model::CRoom>& rooms,
                                     const ViewDrawRequest& req, IsolineEngine& engine) {
    const model::CRoom* room = ResolvePaintRoom(rooms, req.roomIndex);
    if (room == nullptr) return std::nullopt;
    const model::CViewSettings& vs = req.settings != nullptr ? *req.settings : room->ViewSettings;

    // The font has to be set before the text height is measured below, as the fit depends on it.
    canvas.SetFont(req.doc.font);
    canvas.SetBrush(Brush::None());
    canvas.SetTextColour(Rgb(0, 0, 0));
    canvas.SetTextAlign({HAlign::Left, VAlign::Top});

    Projection projection;
    projection.box = UpdateSceneBounds(room);
    projection.viewCode = vs.ViewCode;
    projection.perspective = vs.Draw3D == 1;
    ViewportRequest vr = req.viewport;
    // An accented capital and a letter with a descender together span the full height of a line.
    vr.textHeight = canvas.TextExtent("Áj").y;
    projection.viewport = SetupViewport(projection.box, vs.ViewCode, vs.VanishingPointX, vs.VanishingPointY, vr);

    DrawContext ctx(canvas, *room, vs, projection);
    ctx.pens = ScreenPenRoles(vs);
    ctx.drawingSelection = req.drawingSelection;
    ctx.modelSelection = req.modelSelection;
    ctx.edited = req.edited;
    ctx.drawingMode = kDrawScreen;
    ctx.unitFactor = vr.unitFactor;
    ctx.doc = req.doc;
    ctx.luminaires = req.luminaires;

    const int mode = room->CurrentMode;
    const bool surfaces = room->SurfaceResultsValid == 1;
    const bool results = room->ResultsValid == 1;
    // Fills come first because they would paint over lines and values drawn earlier.
    if (surfaces && vs.FillAreas == 1) FillSurfaces(ctx, mode);
    if (surfaces && vs.ShowSurfaceLabels == 1) DrawSurfaceValues(ctx, mode);
    ctx.plot.SetPen(ctx.pens[PenRole::Normal]);
    if (vs.ShowRoom == 1) DrawRoomBox(ctx);
    if (vs.ShowObstacles == 1) DrawObstacles(ctx);
    if (vs.ShowPoints == 1) DrawWorkSystems(ctx, mode);
    if (results && vs.ShowPointValues == 1) DrawPointValues(ctx, mode);
    if (results && vs.ShowRelief == 1) DrawValueRelief(ctx, mode);
    if (results && vs.ShowIsolines == 1) DrawIsolines(ctx, engine, mode);
    if (results && vs.ShowGlareMarks == 1) DrawGlareMarks(ctx, false);
    if (results) DrawResultSummary(ctx, true, mode);
    if (vs.ShowLuminaires == 1) DrawLuminaires(ctx, true, ctx.CurrentModeOrZero());
    if (vs.ShowLuminaires == 1 && vs.ShowCoordinates == 1) DrawLuminaireCoordinates(ctx);
    if (vs.ShowLuminaires == 1 && req.overlay.aimingPreview) {
        ctx.plot.SetPen(ctx.pens[PenRole::Selected]);
        ctx.plot.MoveTo3d(req.overlay.previewStart);
        ctx.plot.LineTo3d(req.overlay.previewEnd);
    }
    if (vs.ShowAxes == 1) DrawAimingLines(ctx);
    // The band is given in logical units, so it goes straight to the canvas without the room
    // projection. The empty brush keeps the picture inside it visible.
    if (req.overlay.band) {
        ctx.plot.SetPen({PenStyle::Solid, 0, Rgb(4, 0, 0)});
        ctx.plot.canvas().SetBrush(Brush::None());
        ctx.plot.canvas().DrawRectangle(req.overlay.bandRect);
    }
    ctx.plot.Flush();
    return projection;
}

}  // namespace orvia::view
