/*
 * Draws the isolines of the room's areas by passing each one through the engine. DrawIsolines
 * filters the areas and loads a qualifying one into the shared engine, whose grid
 * DrawIsolineLevels then traces level by level. LevelsOf supplies levels and limit, and the limit
 * decides the pen. The engine holds one area at a time, so loading and drawing must alternate.
 */
#include "view/core/isoline_drawing.h"

#include <cmath>

#include "platform/format.h"
#include "view/core/area_filter.h"
#include "view/core/quantity.h"

namespace orvia::view {

// A quantity without a case of its own keeps the defaults set before the switch, IzoE with LimitE.
// The list is read through a pointer, so no strings are copied.
IsolineLevels LevelsOf(const model::CWorkSystem& area) {
    const model::CViewSettings& vs = area.ViewSettings;
    const std::vector<std::string>* list = &vs.IzoE;
    IsolineLevels r;
    r.limit = vs.LimitE;
    switch (area.QuantityCode) {
        case quantity::kUGR: list = &vs.IzoO; r.limit = vs.LimitUGR; break;
        case quantity::kRoadLuminance: list = &vs.IzoJ; r.limit = vs.LimitL; break;
        case quantity::kGR: list = &vs.IzoG; r.limit = vs.LimitGR; break;
        default: break;
    }
    for (const std::string& t : *list) r.levels.push_back(ParseLevel(t));
    return r;
}

// The format is picked before rounding, so 0.5 gives "0.50" and 12.4 gives "12", while 9.96 still
// takes one decimal and gives "10.0".
std::string IsolineLabel(double level) {
    if (level < 1) return Format("%1.2f", level);
    if (level < 10) return Format("%1.1f", level);
    return Format("%1.0f", level);
}

PenRole IsolinePenRole(double level, double limit) {
    // The tolerance test has to come first, since a level equal to the limit would also pass the
    // >= test below.
    if (std::abs(level - limit) < 0.0001) return PenRole::Level2;
    if (level >= limit) return PenRole::Level3;
    return PenRole::Level1;
}

void DrawIsolineLevels(DrawContext& ctx, IsolineEngine& engine, const model::CWorkSystem& area) {
    const IsolineLevels lv = LevelsOf(area);
    Plotter& plot = ctx.plot;
    plot.canvas().SetTextAlign({HAlign::Centre, VAlign::Top});
    // This changes the loaded grid and must precede the first trace.
    engine.AvoidLevels(lv.levels);
    int labelCounter = 0;  // runs on across the polylines and levels of one area
    for (double level : lv.levels) {
        plot.SetPen(ctx.pens[IsolinePenRole(level, lv.limit)]);
        const std::string label = IsolineLabel(level);
        for (const std::vector<int>& line : engine.TracePolylines(level)) {
            plot.MoveTo3d(engine.ToRoom(engine.CrossingA(line[0]), engine.CrossingB(line[0])));
            for (std::size_t s = 1; s < line.size(); ++s) {
                const model::CVector p = engine.ToRoom(engine.CrossingA(line[s]), engine.CrossingB(line[s]));
                plot.LineTo3d(p);
                // A skipped label leaves the counter at 3 or more, so the very next vertex tries
                // again; only a drawn label resets it.
                if (++labelCounter < 3) continue;
                // A label that would cover a point value waits for the next
                // vertex that is clear of them.
                const Rect box = TextBoxOf(ctx.canvas, ctx.projection.Project(p), label,
                                           {HAlign::Centre, VAlign::Top});
                if (ctx.valueBoxes.Overlaps(box)) continue;
                plot.TextOut3d(p, label);
                labelCounter = 0;
            }
        }
    }
    plot.Flush();
    plot.canvas().SetTextAlign({HAlign::Left, VAlign::Top});
}

void DrawIsolines(DrawContext& ctx, IsolineEngine& engine, int mode) {
    for (const model::CWorkSystem& area : ctx.room.WorkSystems) {
        // SkipPointTest is the area's no-evaluation flag, AuxFlag its output switch.
        if (area.SkipPointTest == 1 || area.AuxFlag == 0) continue;
        if (!AreaInMode(ctx.room, area, mode) || !IsObjectVisible(ctx, area)) continue;
        const bool glare = area.QuantityCode == quantity::kUGR || area.QuantityCode == quantity::kGR;
        if (glare && area.ViewSettings.ShowGlareMarks == 1) continue;
        // A returned text means refusal, and the engine then has no grid to draw.
        if (engine.Load(area)) continue;
        DrawIsolineLevels(ctx, engine, area);
    }
}

}  // namespace orvia::view
