/*
 * Draws the room model as lines and texts, with one function per layer: room, obstacles, areas,
 * luminaires, aiming lines and coordinates. The layers that can show a selection go through
 * Choose, so an object being edited is drawn from its working copy in place of the stored one.
 * Geometry is built in room coordinates with the small vector helpers and projected by the
 * plotter, while crosses and some labels are placed at points already projected. DrawLuminaires
 * passes each luminaire on to the outline and, if wanted, the characteristic. Pens change as
 * drawing proceeds, so each function sets its own, except the room box and the plain helpers,
 * which use the current one.
 */
#include "view/core/model_drawing.h"

#include <cmath>
#include <cstddef>

#include "platform/format.h"
#include "platform/string_table.h"
#include "view/core/area_filter.h"
#include "view/core/quantity.h"

namespace orvia::view {
namespace {

using model::CLampSystem;
using model::COneLampSystem;
using model::CWorkSystem;
using model::CXSystem;

CVector Add(const CVector& a, const CVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
CVector Sub(const CVector& a, const CVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
CVector Mul(double s, const CVector& a) { return {s * a.x, s * a.y, s * a.z}; }

// The object and its pen: the working copy of the drawing selection with
// the selected pen, else the room's object, selected or normal.
template <class T>
struct Chosen {
    // Points into the room's list or at the working copy and owns neither, so it must not outlive
    // them.
    const T* object;
    bool selected;
    bool edited;
};

// The working copy replaces just the entry at drawingSel and always counts as selected. For the
// others modelSel decides. The index is compared as a signed number, so a negative selection
// matches nothing.
template <class T>
Chosen<T> Choose(const std::vector<T>& list, std::size_t i, int drawingSel, int modelSel, const T* edited) {
    if (edited != nullptr && static_cast<int>(i) == drawingSel) return {edited, true, true};
    return {&list[i], static_cast<int>(i) == modelSel, false};
}

const Pen& SelectedOrNormal(const DrawContext& ctx, bool selected) {
    return ctx.pens[selected ? PenRole::Selected : PenRole::Normal];
}

double ModeFactor(const COneLampSystem& l, int mode) {
    // A luminaire without a factor for this mode has never been dimmed in it.
    if (mode < 0 || static_cast<std::size_t>(mode) >= l.ModeFactors.size()) return 1.0;
    return l.ModeFactors[static_cast<std::size_t>(mode)];
}

// Pen of one luminaire of a system: an irregular system open in its editor
// marks its selected luminaire.
const Pen& LuminairePen(const DrawContext& ctx, const CLampSystem& s, std::size_t systemIndex, std::size_t i,
                        const Pen& systemPen) {
    // The result can be the systemPen reference itself, so it must not be kept longer than the
    // caller's pen.
    if (s.Irregular == 1 && ctx.edited.lampSystem != nullptr &&
        static_cast<int>(systemIndex) == ctx.modelSelection.lampSystem) {
        return SelectedOrNormal(ctx, static_cast<int>(i) == s.SelectedLuminaire);
    }
    return systemPen;
}

}  // namespace

// Gives a whole step from 1 to 360 for the loop around a circular body, which would never end with
// a step of 0. 7.8 becomes 7, while 0.4 and NaN become 1. The cap at 360 also keeps the conversion
// to int in range, and the small addition saves a value just under a whole number from losing a
// degree.
int CircleStepDegrees(double cylIncrement) {
    const double step = std::floor(cylIncrement + 1e-12);
    return step < 1 || std::isnan(step) ? 1 : static_cast<int>(std::min(step, 360.0));
}

void DrawCross(DrawContext& ctx, Point c, int arm) {
    ctx.plot.MoveTo({c.x - arm, c.y});
    ctx.plot.LineTo({c.x + arm, c.y});
    ctx.plot.MoveTo({c.x, c.y - arm});
    ctx.plot.LineTo({c.x, c.y + arm});
    // Leaves the current position at the centre instead of at the end of the last arm.
    ctx.plot.MoveTo(c);
}

// One corner of the room is the coordinate origin. Floor and ceiling are closed outlines, and the
// four uprights then join them.
void DrawRoomBox(DrawContext& ctx) {
    Plotter& p = ctx.plot;
    const double L = ctx.room.Length, W = ctx.room.Width, H = ctx.room.Height;
    for (double z : {0.0, H}) {
        p.MoveTo3d(0, 0, z);
        p.LineTo3d(L, 0, z);
        p.LineTo3d(L, W, z);
        p.LineTo3d(0, W, z);
        p.LineTo3d(0, 0, z);
    }
    const double corners[4][2] = {{0, 0}, {L, 0}, {L, W}, {0, W}};
    for (const auto& c : corners) {
        p.MoveTo3d(c[0], c[1], 0);
        p.LineTo3d(c[0], c[1], H);
    }
}

// Three vectors from the corner P span the box, so it may be turned or skewed. The path draws each
// of the twelve edges once: a base edge followed by an upright at its end, four times over, and
// then the top outline.
void DrawObstacleBox(DrawContext& ctx, const CXSystem& xs, const CVector& P) {
    Plotter& p = ctx.plot;
    const CVector& a = xs.LengthVector;
    const CVector& b = xs.WidthVector;
    const CVector& c = xs.HeightVector;
    const CVector pa = Add(P, a), pab = Add(pa, b), pb = Add(P, b);
    p.MoveTo3d(P);
    p.LineTo3d(pa);
    p.LineTo3d(Add(pa, c));
    p.MoveTo3d(pa);
    p.LineTo3d(pab);
    p.LineTo3d(Add(pab, c));
    p.MoveTo3d(pab);
    p.LineTo3d(pb);
    p.LineTo3d(Add(pb, c));
    p.MoveTo3d(pb);
    p.LineTo3d(P);
    p.LineTo3d(Add(P, c));
    p.LineTo3d(Add(Add(P, c), a));
    p.LineTo3d(Add(Add(Add(P, c), a), b));
    p.LineTo3d(Add(Add(P, c), b));
    p.LineTo3d(Add(P, c));
}

void DrawObstacles(DrawContext& ctx) {
    const auto& list = ctx.room.XSystems;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Chosen<CXSystem> ch =
            Choose(list, i, ctx.drawingSelection.xSystem, ctx.modelSelection.xSystem, ctx.edited.xSystem);
        const CXSystem& xs = *ch.object;
        // The dash flag picks the dashed variant of the pen.
        const bool dashed = xs.AuxSwitch == 1;
        const PenRole role = ch.selected ? (dashed ? PenRole::SelectedDashed : PenRole::Selected)
                                         : (dashed ? PenRole::NormalDashed : PenRole::Normal);
        ctx.plot.SetPen(ctx.pens[role]);
        if (xs.Excluded == 1) continue;
        // Corner of cell (j, k), counted from the origin in steps of the two spacing vectors.
        auto corner = [&](int j, int k) { return Add(xs.Origin, Add(Mul(j, xs.Spacing1), Mul(k, xs.Spacing2))); };
        // A raster is drawn as a flat net instead of boxes. Its lines bound the cells, so one more
        // line than cells is needed across each direction: 3 by 2 cells take 3 * 3 segments along
        // the first spacing and 4 * 2 along the second.
        if (xs.Raster == 1) {
            for (int j = 0; j < xs.Count1; ++j) {
                for (int k = 0; k <= xs.Count2; ++k) {
                    ctx.plot.MoveTo3d(corner(j, k));
                    ctx.plot.LineTo3d(Add(corner(j, k), xs.Spacing1));
                }
            }
            for (int j = 0; j <= xs.Count1; ++j) {
                for (int k = 0; k < xs.Count2; ++k) {
                    ctx.plot.MoveTo3d(corner(j, k));
                    ctx.plot.LineTo3d(Add(corner(j, k), xs.Spacing2));
                }
            }
        } else {
            for (int j = 0; j < xs.Count1; ++j) {
                for (int k = 0; k < xs.Count2; ++k) DrawObstacleBox(ctx, xs, corner(j, k));
            }
        }
    }
    ctx.plot.Flush();
}

void DrawWorkSystems(DrawContext& ctx, int mode) {
    const auto& list = ctx.room.WorkSystems;
    for (std::size_t a = 0; a < list.size(); ++a) {
        const Chosen<CWorkSystem> ch =
            Choose(list, a, ctx.drawingSelection.workSystem, ctx.modelSelection.workSystem, ctx.edited.workSystem);
        const CWorkSystem& area = *ch.object;
        const Pen& areaPen = SelectedOrNormal(ctx, ch.selected);
        ctx.plot.SetPen(areaPen);
        if (!IsObjectVisible(ctx, area) || !AreaInMode(ctx.room, area, mode)) continue;
        // These two quantities depend on an observer's position, which is marked by a circle with
        // a cross reaching beyond it.
        if (area.QuantityCode == quantity::kCamera || area.QuantityCode == quantity::kRoadLuminance) {
            const Point o = ctx.projection.Project(area.CameraPoint);
            const double r = ctx.Scale(3);
            ctx.plot.canvas().DrawEllipse({o.x - r, o.y - r, o.x + r, o.y + r});
            DrawCross(ctx, o, ctx.Scale(5));
        }
        for (int i = 0; i < area.Count1; ++i) {
            for (int k = 0; k < area.Count2; ++k) {
                // The second index runs fastest, the order in which the isoline engine reads the
                // same list. With Count2 = 4, the point i = 1, k = 2 is number 6.
                const std::size_t idx = static_cast<std::size_t>(i) * static_cast<std::size_t>(area.Count2) +
                                        static_cast<std::size_t>(k);
                // A position without a stored point counts as switched on, so a grid that has no
                // results yet is still drawn in full.
                const bool off = idx < area.Points.size() && area.Points[idx].Excluded == 1;
                if (off && area.HideExcludedPoints == 1) continue;
                // The pen is set anew for each point because the previous one may have left the
                // switched-off pen active.
                ctx.plot.SetPen(off ? SwitchedOffPen() : areaPen);
                const CVector P = Add(area.Origin, Add(Mul(i, area.Edge1), Mul(k, area.Edge2)));
                DrawCross(ctx, ctx.projection.Project(P), ctx.Scale(2));
            }
        }
    }
    ctx.plot.Flush();
}

void DrawLuminaires(DrawContext& ctx, bool drawSwitchedOff, int mode) {
    const auto& list = ctx.room.LampSystems;
    const model::CViewSettings& vs = ctx.settings;
    for (std::size_t s = 0; s < list.size(); ++s) {
        const Chosen<CLampSystem> ch =
            Choose(list, s, ctx.drawingSelection.lampSystem, ctx.modelSelection.lampSystem, ctx.edited.lampSystem);
        const CLampSystem& sys = *ch.object;
        // A copy, because the pen of a single luminaire may differ and the next one has to start
        // from the system's pen again.
        const Pen systemPen = SelectedOrNormal(ctx, ch.selected);
        if (sys.Excluded == 1) continue;
        // No luminaire (not in any database): nothing to draw, and no message.
        if (ctx.luminaires == nullptr || !ctx.luminaires->Body(sys)) continue;
        const std::string typeLabel = ctx.luminaires->TypeLabel(sys);
        const long n = static_cast<long>(s) + 1;
        for (std::size_t i = 0; i < sys.Luminaires.size(); ++i) {
            const COneLampSystem& lum = sys.Luminaires[i];
            // The fifth luminaire of the second system is "2:5" if the system is irregular; in a
            // regular system all luminaires share the label "2".
            const std::string number = sys.Irregular == 1 ? Format("%ld:%ld", n, static_cast<long>(i) + 1)
                                                          : Format("%ld", n);
            Pen pen = LuminairePen(ctx, sys, s, i, systemPen);
            // A factor this small in the current mode counts as switched off, just like the Off
            // flag.
            if (lum.Off == 1 || ModeFactor(lum, mode) <= 0.001) {
                if (!drawSwitchedOff) continue;
                pen = SwitchedOffPen();
            }
            ctx.plot.MoveTo3d(lum.Position);
            DrawLuminaireOutline(ctx, sys, lum, lum.Position, pen);
            if (vs.ShowLuminaireTypes == 1 || vs.ShowSystemLabels == 1) {
                // Type label and number are joined without a separator, and whichever is not
                // wanted contributes an empty string.
                const std::string text = (vs.ShowLuminaireTypes == 1 ? typeLabel : std::string()) +
                                         (vs.ShowSystemLabels == 1 ? number : std::string());
                ctx.plot.canvas().SetTextAlign({HAlign::Centre, VAlign::Top});
                ctx.plot.TextOut3d(lum.Position, text);
                ctx.plot.canvas().SetTextAlign({HAlign::Left, VAlign::Top});
            }
            // Regular systems are left out here; their positions follow from the spacing and are
            // labelled by DrawLuminaireCoordinates.
            if (vs.ShowCoordinates == 1 && sys.Irregular == 1) {
                const CVector& p = lum.Position;
                // The model holds metres, so the millimetre text needs the factor 1000. Both table
                // texts must take three floating-point values in the order x, y, z.
                const std::string text = ctx.doc.Unitmm == 1
                    ? Format(LoadString(61951).c_str(), p.x * 1000, p.y * 1000, p.z * 1000)
                    : Format(LoadString(61952).c_str(), p.x, p.y, p.z);
                ctx.plot.TextOut3d(p, text);
            }
            if (vs.ShowCharacteristics == 1) {
                // The outline has moved the current position, so it is put back to the luminaire
                // first.
                ctx.plot.MoveTo3d(lum.Position);
                DrawLuminaireCharacteristic(ctx, sys, lum, lum.Position, pen);
            }
        }
    }
    ctx.plot.Flush();
}

// P is the centre of the light-emitting face, and the body extends from there against the optical
// axis. Face edges and body edges take different pens, which shows in the drawing which way the
// luminaire points.
void DrawLuminaireOutline(DrawContext& ctx, const CLampSystem& system, const COneLampSystem& lum, const CVector& P,
                          const Pen& pen) {
    if (ctx.luminaires == nullptr) return;
    const std::optional<LuminaireBody> body = ctx.luminaires->Body(system);
    if (!body) return;
    Plotter& p = ctx.plot;
    const double a = body->dim1, b = body->dim2, c = body->dim3;
    const CVector A = model::UnitVector(lum.OpticalAxis);
    const CVector B = model::UnitVector(lum.C0Axis);
    // The third direction is perpendicular to both axes. It is normalised again because the
    // product of two unit vectors is shorter than 1 unless they are at right angles.
    const CVector C = model::UnitVector(model::CrossProduct(A, B));
    const CVector back = Mul(-c, A);
    // A report shows the face in the luminaire's own pen; elsewhere it is red.
    const Pen& facePen = ctx.reportOutput ? pen : ctx.pens[PenRole::Red];
    if (body->shape == 1) {
        const int step = CircleStepDegrees(ctx.doc.CylIncrement);
        CVector R = Add(P, Mul(b / 2, B));
        // The bound of 361 lets t reach 360, so a step such as 15 closes the circle. In the first
        // pass R and R2 coincide, and just the side line at 0 degrees results.
        for (int t = 0; t < 361; t += step) {
            const double r = model::DegToRad(t);
            const CVector R2 = Add(P, Mul(b / 2, Add(Mul(std::cos(r), B), Mul(std::sin(r), C))));
            p.SetPen(facePen);
            // Each pass draws one facet: the chord of the face, the side line to the rear and the
            // rear chord back to the previous angle.
            p.MoveTo3d(R);
            p.LineTo3d(R2);
            p.SetPen(pen);
            p.LineTo3d(Add(R2, back));
            p.LineTo3d(Add(R, back));
            R = R2;
        }
    } else {
        // P0 is the corner half a width and half a length away from the centre, and the others
        // follow by going once around. P0 is repeated at the end of the array so that the loop
        // closes the face.
        const CVector P0 = Sub(P, Mul(0.5, Add(Mul(a, C), Mul(b, B))));
        const CVector P1 = Add(P0, Mul(a, C));
        const CVector P2 = Add(P1, Mul(b, B));
        const CVector P3 = Sub(P2, Mul(a, C));
        const CVector face[5] = {P0, P1, P2, P3, P0};
        for (int e = 0; e < 4; ++e) {
            p.MoveTo3d(face[e]);
            p.SetPen(facePen);
            // Face edge first, then the side line from its end to the rear, so four passes give
            // the face and all four side lines.
            p.LineTo3d(face[e + 1]);
            p.SetPen(pen);
            p.LineTo3d(Add(face[e + 1], back));
        }
        // The rear outline repeats the face shifted by the body's depth.
        const CVector R0 = Add(P0, back);
        p.MoveTo3d(R0);
        p.LineTo3d(Add(R0, Mul(a, C)));
        p.LineTo3d(Add(Add(R0, Mul(a, C)), Mul(b, B)));
        p.LineTo3d(Add(R0, Mul(b, B)));
        p.LineTo3d(R0);
    }
    // The caller gets back its pen and a position at the luminaire.
    p.SetPen(pen);
    p.MoveTo3d(P);
}

// Draws the light distribution as a net of curves around P, where the distance from P is the
// intensity times the chosen scale. Both families of curves visit the same 37 by 19 directions, so
// one luminaire asks the source for 1406 intensities.
void DrawLuminaireCharacteristic(DrawContext& ctx, const CLampSystem& system, const COneLampSystem& lum,
                                 const CVector& P, const Pen& pen) {
    if (ctx.luminaires == nullptr || !ctx.luminaires->Body(system)) return;
    const CVector A = model::UnitVector(lum.OpticalAxis);
    const CVector B = model::UnitVector(lum.C0Axis);
    const CVector D = model::UnitVector(model::CrossProduct(B, A));
    const double k = ctx.settings.CharacteristicScale;
    // t runs from -90 to 90 and gamma is t + 90. At t = -90 the direction is the optical axis
    // itself with gamma 0, at t = 0 it is perpendicular to it, and at t = 90 it points backwards
    // with gamma 180.
    auto point = [&](int cDeg, int tDeg) {
        const double cr = model::DegToRad(cDeg), tr = model::DegToRad(tDeg);
        const double i = ctx.luminaires->Intensity(system, cDeg, tDeg + 90);
        const CVector dir = Sub(Add(Mul(std::cos(cr) * std::cos(tr), B), Mul(std::sin(cr) * std::cos(tr), D)),
                                Mul(std::sin(tr), A));
        return Add(P, Mul(k * i, dir));
    };
    Plotter& p = ctx.plot;
    const Pen& red = ctx.pens[PenRole::Red];
    for (int c = 0; c <= 360; c += 10) {
        p.SetPen(red);
        for (int t = -90; t <= 90; t += 10) {
            // The red pen covers gamma up to 90, and the segment that ends at gamma 100 is the
            // first in the luminaire's pen. The pen is set back to red at the start of each curve.
            if (t >= 10) p.SetPen(pen);
            if (t == -90) p.MoveTo3d(point(c, t)); else p.LineTo3d(point(c, t));
        }
    }
    // The second family holds gamma fixed and goes around the axis. The point at 360 degrees is
    // drawn as well to close each ring.
    for (int t = -90; t <= 90; t += 10) {
        p.SetPen(t > 0 ? pen : red);
        for (int c = 0; c <= 360; c += 10) {
            if (c == 0) p.MoveTo3d(point(c, t)); else p.LineTo3d(point(c, t));
        }
    }
    p.Flush();
}

// Extends each optical axis to the horizontal plane at the height of the first area's origin.
// Without an area there is no such plane and no line is drawn.
void DrawAimingLines(DrawContext& ctx) {
    const auto& list = ctx.room.LampSystems;
    const bool haveArea = !ctx.room.WorkSystems.empty();
    const double h = haveArea ? ctx.room.WorkSystems.front().Origin.z : 0;
    for (std::size_t s = 0; s < list.size(); ++s) {
        const Chosen<CLampSystem> ch =
            Choose(list, s, ctx.drawingSelection.lampSystem, ctx.modelSelection.lampSystem, ctx.edited.lampSystem);
        const CLampSystem& sys = *ch.object;
        if (sys.Excluded == 1) continue;
        const Pen systemPen = SelectedOrNormal(ctx, ch.selected);
        for (std::size_t i = 0; i < sys.Luminaires.size(); ++i) {
            const COneLampSystem& lum = sys.Luminaires[i];
            // The Off flag alone counts here; the function is given no mode, so dimming factors
            // play no part.
            const Pen& pen = lum.Off == 1 ? SwitchedOffPen() : LuminairePen(ctx, sys, s, i, systemPen);
            ctx.plot.MoveTo3d(lum.Position);
            const CVector& ax = lum.OpticalAxis;
            // An almost horizontal axis meets the plane far away or not at all, and the division
            // below would yield a huge or infinite length.
            if (!haveArea || std::abs(ax.z) <= 0.0001) continue;
            ctx.plot.SetPen(pen);
            // From z = 3 to a plane at 0.75 with an axis z of -0.9, the factor is -2.25 / -0.9 =
            // 2.5. The axis need not have unit length, since its length cancels out.
            ctx.plot.LineTo3d(Add(lum.Position, Mul((h - lum.Position.z) / ax.z, ax)));
        }
    }
    ctx.plot.Flush();
}

void DrawLuminaireCoordinates(DrawContext& ctx) {
    ctx.plot.SetPen(ctx.pens[PenRole::Normal]);
    Canvas& canvas = ctx.plot.canvas();
    canvas.SetTextAlign({HAlign::Centre, VAlign::Top});
    const double half = ctx.TextHeight() / 2;
    auto label = [&](const CVector& at, double value) {
        const Point q = ctx.projection.Project(at);
        // The text is aligned by its top edge, so it is shifted by half its height to sit centred
        // on the point.
        canvas.DrawText({q.x, q.y - half}, ctx.doc.FormatLength(value));
    };
    for (const CLampSystem& sys : ctx.room.LampSystems) {
        if (sys.Irregular == 1) continue;
        // Each direction is walked from the system's origin by itself, which labels every row and
        // column once instead of every luminaire.
        const std::pair<const CVector*, int> rows[2] = {{&sys.Spacing1, sys.Count1}, {&sys.Spacing2, sys.Count2}};
        for (const auto& [v, count] : rows) {
            for (int j = 0; j < count; ++j) {
                const CVector Q = Add(sys.Origin, Mul(j, *v));
                // A direction with an x component is labelled with x values on the wall y = 0, any
                // other with y values on the wall x = 0. An origin at x = 1 with a spacing of 2
                // along x and a count of 3 gives the labels 1, 3 and 5.
                if (std::abs(v->x) > 0.0001) label({Q.x, 0, Q.z}, Q.x);
                else label({0, Q.y, Q.z}, Q.y);
            }
        }
    }
    canvas.SetTextAlign({HAlign::Left, VAlign::Top});
}

}  // namespace orvia::view
