/*
 * Draws calculated results over a view of the room: numbers at grid points, shaded surfaces, a
 * relief of the values, a summary line and glare marks for each viewing direction. The drawers
 * share a DrawContext with the room, the projection, the selections and the plotter. GridPoint
 * gives a point's place in the room and PointIndex its place in the stored results. Numbers and
 * fills go straight to the canvas, while relief and marks go through the plotter and end with its
 * Flush. A drawer that changes canvas state puts it back, because the others rely on the defaults.
 */
#include "view/core/result_drawing.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "calc/not_computed.h"
#include "platform/format.h"
#include "platform/string_table.h"
#include "view/core/area_filter.h"
#include "view/core/quantity.h"

namespace orvia::view {
namespace {

using model::CPointCalc;
using model::CWorkSystem;

CVector Add(const CVector& a, const CVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
CVector Mul(double s, const CVector& a) { return {s * a.x, s * a.y, s * a.z}; }

// Edge1 and Edge2 are the steps from one point to the next, not the full sides: i = 2, k = 1 lies
// at Origin + 2 * Edge1 + Edge2.
CVector GridPoint(const CWorkSystem& g, int i, int k) {
    return Add(g.Origin, Add(Mul(i, g.Edge1), Mul(k, g.Edge2)));
}

// k runs fastest: with Count2 = 4, i = 2 and k = 3 give 11. The stored points may be fewer than
// Count1 * Count2, so callers compare the index with Points.size() or leave that to the quantity
// functions.
std::size_t PointIndex(const CWorkSystem& g, int i, int k) {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(g.Count2) + static_cast<std::size_t>(k);
}

// The surface grids of mode m (0 when m is not below the mode count).
const std::vector<CWorkSystem>* SurfaceGrids(const model::CRoom& room, int m) {
    // Null means that the room has no modes at all. Otherwise the result points into the room and
    // is valid only while its Modes stay unchanged.
    if (room.Modes.empty()) return nullptr;
    if (m < 0 || static_cast<std::size_t>(m) >= room.Modes.size()) m = 0;
    return &room.Modes[static_cast<std::size_t>(m)].Surfaces;
}

// Task areas that the point values, the relief and the summary consider.
bool InFilter(const DrawContext& ctx, const CWorkSystem& area, int m, bool needVisible) {
    return AreaInMode(ctx.room, area, m) && (!needVisible || IsObjectVisible(ctx, area));
}

bool OwnSwitchOn(const CWorkSystem& area) {
    const model::CViewSettings& s = area.ViewSettings;
    switch (KindOf(area.QuantityCode)) {
        case QuantityKind::UGR: return s.ShowUGR == 1;
        case QuantityKind::RoadLuminance: return s.ShowRoadLuminance == 1;
        case QuantityKind::GR: return s.ShowGR == 1;
        case QuantityKind::Illuminance: return s.ShowE == 1;
    }
    return false;
}

// v + 0.5 above 0, else v - 0.5, truncated: rounds half away from zero.
int RoundAway(double v) { return static_cast<int>(v > 0 ? v + 0.5 : v - 0.5); }

}  // namespace

double GetPointTotal(const CPointCalc& p) { return p.EnDirect + p.EnReflected; }

// Leaves out the surface between the viewer and the room, which would cover everything behind it,
// such as the ceiling in the plan from above. Wall kinds and wall views are numbered two apart:
// kind 0 belongs to kViewWall3, not to kViewWall1.
bool IsSurfaceLeftOut(int surfaceKind, int viewCode) {
    switch (surfaceKind) {
        case 0: return viewCode == kViewWall3;
        case 1: return viewCode == kViewWall4;
        case 2: return viewCode == kViewWall1;
        case 3: return viewCode == kViewWall2;
        case model::kSurfaceKindCeiling: return viewCode == kViewFloor;
        case model::kSurfaceKindFloor: return viewCode == kViewCeiling;
        default: return false;
    }
}

Colour ShadeColour(Colour c, double brightness, double maximum) {
    // The factor runs from about 0.64 for no light to just under 1 for the brightest cell, so a
    // part of 255 becomes 164 to 254 and dark surfaces stay recognisable. maximum must be above 0
    // and no smaller than brightness; FillSurfaces sees to both.
    const double f = 0.64453125 + 0.3515625 * (brightness / maximum);
    auto part = [f](int v) { return static_cast<int>(v * f); };
    return Rgb(part(RedOf(c)), part(GreenOf(c)), part(BlueOf(c)));
}

void DrawPointValues(DrawContext& ctx, int m) {
    const auto& list = ctx.room.WorkSystems;
    Canvas& canvas = ctx.plot.canvas();
    for (std::size_t a = 0; a < list.size(); ++a) {
        // While an area is being edited, its working copy is drawn in place of the list entry with
        // the same index.
        const bool useEdited = ctx.edited.workSystem != nullptr && static_cast<int>(a) == ctx.drawingSelection.workSystem;
        const CWorkSystem& area = useEdited ? *ctx.edited.workSystem : list[a];
        if (!InFilter(ctx, area, m, true)) continue;
        const AreaStatistics st = DisplayStatistics(area);
        const std::string minText = FormatValue(st.minimum);
        const std::string maxText = FormatValue(st.maximum);
        for (int i = 0; i < area.Count1; ++i) {
            for (int k = 0; k < area.Count2; ++k) {
                const std::size_t idx = PointIndex(area, i, k);
                if (idx >= area.Points.size() || area.Points[idx].Excluded == 1) continue;
                const std::string v = FormatPointValue(area, static_cast<int>(idx));
                Colour colour = Rgb(0, 0, 0);
                // Minimum and maximum are judged at the displayed precision;
                // a point without a rating is neither.
                if (!IsPointNotComputed(area, static_cast<int>(idx))) {
                    // The texts are read back as numbers so that what looks equal is marked equal:
                    // with a minimum of 199.6, a point of 200.3 also shows 200 and turns green.
                    // The minimum is tested first, so when both extremes show the same number,
                    // matching points are green.
                    const double shown = StrToDouble(v);
                    if (std::abs(shown - StrToDouble(minText)) <= 0.001) colour = Rgb(0, 255, 0);
                    else if (std::abs(shown - StrToDouble(maxText)) <= 0.001) colour = Rgb(255, 0, 0);
                }
                canvas.SetTextColour(colour);
                const Point at = ctx.projection.Project(GridPoint(area, i, k));
                canvas.DrawText(at, v);
                // Values are written left and top aligned, the canvas's default.
                ctx.valueBoxes.Add(TextBoxOf(canvas, at, v, TextAlign{}));
            }
        }
    }
    // Later texts would otherwise inherit the colour of the last point.
    canvas.SetTextColour(Rgb(0, 0, 0));
}

void DrawSurfaceValues(DrawContext& ctx, int m) {
    const std::vector<CWorkSystem>* grids = SurfaceGrids(ctx.room, m);
    if (grids == nullptr) return;
    Canvas& canvas = ctx.plot.canvas();
    canvas.SetTextAlign({HAlign::Centre, VAlign::Top});
    for (const CWorkSystem& g : *grids) {
        if (IsSurfaceLeftOut(g.SurfaceKind, ctx.projection.viewCode)) continue;
        for (int i = 0; i < g.Count1; ++i) {
            for (int k = 0; k < g.Count2; ++k) {
                const std::size_t idx = PointIndex(g, i, k);
                if (idx >= g.Points.size()) continue;
                double v = GetPointTotal(g.Points[idx]);
                // Changes illuminance into the luminance of a diffuse surface: 500 at a
                // reflectance of 0.5 is shown as 80.
                if (ctx.room.SurfaceLuminances == 1) v *= g.Reflectance * kOneOverPi;
                canvas.DrawText(ctx.projection.Project(GridPoint(g, i, k)), Format("%1.0f", v));
            }
        }
    }
    // DrawPointValues sets no alignment of its own; with centring left on, its texts would no
    // longer match the boxes it stores for them.
    canvas.SetTextAlign({HAlign::Left, VAlign::Top});
}

// Works in two passes, since each cell's shade depends on the brightest value of all the surfaces
// drawn. Surfaces left out of the view are skipped in both, so a bright hidden one does not darken
// the rest. Returns that maximum, or -9999 when there is no grid or no point to take it from.
double FillSurfaces(DrawContext& ctx, int m) {
    const std::vector<CWorkSystem>* grids = SurfaceGrids(ctx.room, m);
    if (grids == nullptr) return -9999.0;
    const int view = ctx.projection.viewCode;
    double maximum = -9999.0;
    for (const CWorkSystem& g : *grids) {
        if (IsSurfaceLeftOut(g.SurfaceKind, view)) continue;
        for (const CPointCalc& p : g.Points) maximum = std::max(maximum, GetPointTotal(p) * g.Reflectance);
    }
    // Nothing lit: no brightness to scale by, so no shading at all.
    if (!(maximum > 0)) return maximum;
    Canvas& canvas = ctx.plot.canvas();
    // Without a pen the cells join seamlessly; an outline would draw the grid over the shading.
    canvas.SetPen({PenStyle::Null, 0, 0});
    for (const CWorkSystem& g : *grids) {
        if (IsSurfaceLeftOut(g.SurfaceKind, view)) continue;
        // Each grid point is the centre of its cell, so half a step each way reaches the corners.
        // They are listed in order around the cell; swapping two would make the polygon cross
        // itself.
        const CVector h1 = Mul(0.5, g.Edge1), h2 = Mul(0.5, g.Edge2);
        const CVector m1 = Mul(-1, h1), m2 = Mul(-1, h2);
        for (int i = 0; i < g.Count1; ++i) {
            for (int k = 0; k < g.Count2; ++k) {
                const std::size_t idx = PointIndex(g, i, k);
                if (idx >= g.Points.size()) continue;
                const CVector P = GridPoint(g, i, k);
                const std::vector<Point> cell = {
                    ctx.projection.Project(Add(P, Add(m1, m2))), ctx.projection.Project(Add(P, Add(h1, m2))),
                    ctx.projection.Project(Add(P, Add(h1, h2))), ctx.projection.Project(Add(P, Add(m1, h2)))};
                // Must be the same product as in the maximum above, or the ratio could exceed 1.
                canvas.SetBrush(Brush::Solid(ShadeColour(g.Colour, GetPointTotal(g.Points[idx]) * g.Reflectance, maximum)));
                canvas.DrawPolygon(cell);
            }
        }
    }
    canvas.SetBrush(Brush::None());
    // The plotter's pen no longer matches the canvas: make the next SetPen take effect.
    ctx.plot.SetPen({PenStyle::Null, 0, 0});
    return maximum;
}

// Draws each area as a mesh whose height shows the value, scaled so that the area's maximum
// reaches 70 % of the room's size along that axis.
void DrawValueRelief(DrawContext& ctx, int m) {
    ctx.plot.SetPen(ctx.pens[PenRole::Normal]);
    const double L = ctx.room.Length, W = ctx.room.Width, H = ctx.room.Height;
    for (const CWorkSystem& area : ctx.room.WorkSystems) {
        if (!InFilter(ctx, area, m, true)) continue;
        const double K = DisplayStatistics(area).maximum;
        // All values 0: there is no height to scale the relief by.
        if (!(std::abs(K) > 1e-12)) continue;
        // An axis is flat when neither edge has a component along it, so the area lies square to
        // it and that coordinate is free to carry the value. A horizontal area is flat in z only;
        // a sloping area may have no flat axis, and its mesh then stays in its own plane.
        const bool flatX = std::abs(area.Edge1.x) < 1e-12 && std::abs(area.Edge2.x) < 1e-12;
        const bool flatY = std::abs(area.Edge1.y) < 1e-12 && std::abs(area.Edge2.y) < 1e-12;
        const bool flatZ = std::abs(area.Edge1.z) < 1e-12 && std::abs(area.Edge2.z) < 1e-12;
        auto relief = [&](int i, int k) {
            CVector p = GridPoint(area, i, k);
            // Needs no bounds check: an index beyond the stored points gives the value 0.
            const double d = DisplayPointValue(area, static_cast<int>(PointIndex(area, i, k)));
            if (flatX) p.x = d * L / K * 0.7;
            if (flatY) p.y = d * W / K * 0.7;
            // The height replaces the coordinate and is measured from 0, not from the area's own
            // plane. In a room 3 m high with a maximum of 500, a value of 250 stands at 250 * 3 /
            // 500 * 0.7 = 1.05 m.
            if (flatZ) p.z = d * H / K * 0.7;
            return p;
        };
        // A point without a rating has no height: the lines break there.
        auto gap = [&](int i, int k) { return IsPointNotComputed(area, static_cast<int>(PointIndex(area, i, k))); };
        for (int i = 0; i < area.Count1; ++i) {
            // Starting anew for each row keeps its first point from being joined to the end of the
            // row before. With a gap at k = 2 of five points, 0-1 and 3-4 are joined and nothing
            // crosses the gap.
            bool drawing = false;
            for (int k = 0; k < area.Count2; ++k) {
                if (gap(i, k)) { drawing = false; continue; }
                if (!drawing) ctx.plot.MoveTo3d(relief(i, k)); else ctx.plot.LineTo3d(relief(i, k));
                drawing = true;
            }
        }
        // The second set of lines runs along the other edge and completes the mesh.
        for (int k = 0; k < area.Count2; ++k) {
            bool drawing = false;
            for (int i = 0; i < area.Count1; ++i) {
                if (gap(i, k)) { drawing = false; continue; }
                if (!drawing) ctx.plot.MoveTo3d(relief(i, k)); else ctx.plot.LineTo3d(relief(i, k));
                drawing = true;
            }
        }
    }
    ctx.plot.Flush();
}

// Reports on the selected area if there is one, else on the first in the mode whose own switch is
// on, else on the last in the list. The selected area is taken without testing mode or switch. The
// line is returned even when draw is false, and without the quantity name that the drawn text puts
// in front.
std::string DrawResultSummary(DrawContext& ctx, bool draw, int m) {
    const auto& list = ctx.room.WorkSystems;
    if (list.empty()) return {};
    const CWorkSystem* area = nullptr;
    const int sel = ctx.drawingSelection.workSystem;
    if (sel >= 0 && static_cast<std::size_t>(sel) < list.size()) area = &list[static_cast<std::size_t>(sel)];
    for (std::size_t a = 0; area == nullptr && a < list.size(); ++a) {
        if (InFilter(ctx, list[a], m, false) && OwnSwitchOn(list[a])) area = &list[a];
    }
    if (area == nullptr) area = &list.back();
    const AreaStatistics st = DisplayStatistics(*area);
    const double mn = st.minimum, me = st.mean, mx = st.maximum;
    const double z = area->EffectiveMaintenanceFactor;
    const model::CViewSettings& vs = area->ViewSettings;
    std::string line;
    // A rating that could not be computed shows as such, never as a value.
    const bool unrated = calc::IsNotComputed(mx);
    // The first entry belongs to the limit, which is a setting and therefore stays a number when
    // the ratings are missing.
    const std::vector<bool> ratingGaps{false, unrated, unrated, unrated};
    switch (area->QuantityCode) {
        case quantity::kUGR:
            // unrated is tested separately so that the line with dashes appears whatever number
            // stands for "not computed". An area whose ratings are all 0 gives no line.
            if (mx > 0.00001 || unrated) line = FormatWithGaps(LoadString(61967), {vs.LimitUGR, mn, me, mx}, ratingGaps);
            break;
        case quantity::kRoadLuminance:
            // The gap flags go by position: TI is the sixth value, so the sixth flag is its own.
            line = FormatWithGaps(LoadString(62015),
                                  {mn, me, mx, area->Uniformity, area->UniformityLongitudinal, area->TI, z},
                                  {false, false, false, false, false, calc::IsNotComputed(area->TI), false});
            break;
        case quantity::kGR:
            if (mx > 0.00001 || unrated) line = FormatWithGaps(LoadString(61989), {vs.LimitGR, mn, me, mx}, ratingGaps);
            break;
        case quantity::kLuminancePlus:
        case quantity::kLuminanceMinus:
            // The guard also protects the division by the mean. The arguments must match the
            // conversions of the loaded text in number and order, so a change to either needs the
            // other.
            if (me > 0.00001) line = Format(LoadString(62035).c_str(), mn, me, mx, mn / me, z);
            break;
        case quantity::kEntered:
            if (mx > 0.00001) line = Format(LoadString(61961).c_str(), mn, me, mx, mn / mx);
            break;
        default:
            // With daylight added the ratio is minimum to maximum, while the indoor line without
            // it uses minimum to mean: for 100, 250 and 400 that is 0.25 against 0.4.
            if (vs.AddDaylight == 1) {
                if (mx > 0.00001) line = Format(LoadString(61961).c_str(), mn, me, mx, mn / mx);
            } else if (ctx.doc.ProjectType == 1) {
                // The outdoor line is labelled Emin/Emax, so it shows that ratio.
                if (me > 0.00001 && mx > 0.00001) {
                    line = Format(LoadString(62027).c_str(), mn, me, mx, mn / mx, z, ctx.room.UpwardFluxRatio * 100);
                }
            } else if (me > 0.00001) {
                line = Format(LoadString(61940).c_str(), mn, me, mx, mn / me, z);
            }
            break;
    }
    if (draw && !line.empty()) {
        const double at = ctx.Scale(10);
        ctx.plot.canvas().DrawText({at, at}, GetQuantityName(area->QuantityCode) + ": " + line);
    }
    return line;
}

// Draws at each rated point one shaft per viewing direction, with two short strokes at its tip
// that tell whether the limit is kept.
void DrawGlareMarks(DrawContext& ctx, bool print) {
    if (ctx.settings.IzoO.empty()) return;
    const double L = print ? 2.0 * ctx.settings.MarkSize : ctx.settings.MarkSize;
    const double E = print ? 5.0 : 2.5;
    // Screen y runs down and page y runs up, so the sine is negated on screen to keep angles
    // counter-clockwise on both.
    const double s = print ? 1 : -1;
    const auto& list = ctx.room.WorkSystems;
    for (std::size_t a = 0; a < list.size(); ++a) {
        const bool useEdited = ctx.edited.workSystem != nullptr && static_cast<int>(a) == ctx.drawingSelection.workSystem;
        const CWorkSystem& area = useEdited ? *ctx.edited.workSystem : list[a];
        const bool selected = useEdited || static_cast<int>(a) == ctx.modelSelection.workSystem;
        ctx.plot.SetPen(ctx.pens[selected ? PenRole::Selected : PenRole::Normal]);
        const int code = area.QuantityCode;
        if (!IsObjectVisible(ctx, area) || area.Excluded == 1) continue;
        if (code != quantity::kUGR && code != quantity::kGR) continue;
        const double limit = code == quantity::kUGR ? area.ViewSettings.LimitUGR : area.ViewSettings.LimitGR;
        for (int i = 0; i < area.Count1; ++i) {
            for (int k = 0; k < area.Count2; ++k) {
                const std::size_t idx = PointIndex(area, i, k);
                if (idx >= area.Points.size() || area.Points[idx].Excluded == 1) continue;
                const CPointCalc& p = area.Points[idx];
                const std::vector<double>& values = code == quantity::kUGR ? p.UGRByDirection : p.GRByDirection;
                const CVector P = GridPoint(area, i, k);
                for (int n = 0; n < area.ViewCount; ++n) {
                    // No rating in this direction: no mark, neither pass nor fail.
                    if (static_cast<std::size_t>(n) >= values.size()) continue;
                    if (calc::IsNotComputed(values[static_cast<std::size_t>(n)])) continue;
                    const double deg = area.ViewAzimuth + n * area.ViewStep;
                    // A rating exactly at the limit still passes.
                    const bool above = values[static_cast<std::size_t>(n)] > limit;
                    ctx.plot.SetPen(ctx.pens[above ? PenRole::Red : PenRole::Green]);
                    // Above the limit the strokes stand at right angles and form a crossbar;
                    // otherwise they point back at 135 and 225 degrees from the shaft and form an
                    // arrowhead. Pass and fail thus differ in shape as well as colour.
                    const double heads[2] = {above ? deg + 90 : deg + 135, above ? deg - 90 : deg + 225};
                    const double ar = model::DegToRad(deg);
                    ctx.plot.MoveTo3d(P);
                    // Rounding away from zero gives opposite directions equal lengths: 2.5 becomes
                    // 3 and -2.5 becomes -3. RoundHalfUp would give 3 and -2.
                    ctx.plot.LineToRelative(RoundAway(std::cos(ar) * L), s * RoundAway(std::sin(ar) * L));
                    // Kept because each stroke moves the current position; without going back, the
                    // second would start at the end of the first.
                    const Point end = ctx.plot.Current();
                    for (double h : heads) {
                        const double hr = model::DegToRad(h);
                        ctx.plot.MoveTo(end);
                        ctx.plot.LineToRelative(RoundAway(std::cos(hr) * E), s * RoundAway(std::sin(hr) * E));
                    }
                }
            }
        }
    }
    ctx.plot.Flush();
}

}  // namespace orvia::view
