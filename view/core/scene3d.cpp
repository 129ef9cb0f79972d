/*
 * Turns a room into a sequence of drawing calls on a GlSink. DrawScene checks its input and hands
 * it to a SceneWriter, which lives for one picture and writes first the shaded surface grids or
 * the wireframe boxes, then the luminaires. Surfaces need two passes: the brightest reflected
 * value over the grids of the lighting mode is found first, because each cell corner is then
 * shaded relative to it. The free functions at the end hold the arithmetic for point totals,
 * corner means, the log scale and the angle step, and keep no state. The writer's one changing
 * state is the name counter, which must be set before anything is drawn.
 */
#include "view/core/scene3d.h"

#include <algorithm>
#include <cmath>

namespace orvia::view {

using model::CRoom;
using model::CVector;
using model::CWorkSystem;

namespace {

using model::VectorDifference;
using model::VectorScale;
using model::VectorSum;

constexpr GlColour kBlue{0, 0, 1};
constexpr GlColour kBlack{0, 0, 0};
constexpr GlColour kBodyColour{0.5, 0.25, 0};
constexpr double kFaceDrop = 0.001;  // the light-emitting face lies 1 mm below the position

// Holds references to the sink, the input and the room, so it must not outlive them. The
// constructor dereferences the room and later steps the settings; DrawScene rules out null for
// both beforehand.
class SceneWriter {
public:
    SceneWriter(GlSink& sink, const SceneInput& in) : sink_(sink), in_(in), room_(*in.room) {}

    void Draw() {
        // OpenGL accepts a LoadName only when the name stack has an entry, so the 0 is pushed
        // before the first NextName can replace it.
        sink_.InitNames();
        sink_.PushName(0);
        sink_.LineWidth(1);
        InitNameCounter();
        DrawObjects();
    }

private:
    // Names start at the number of points in the work systems that are not excluded, less one:
    // grids of 3 x 4 and 2 x 5 points give 22, so the first box or quad is named 21. Without such
    // a system they start at 0.
    void InitNameCounter() {
        long long sum = 0;
        bool any = false;
        for (const CWorkSystem& w : room_.WorkSystems) {
            if (w.Excluded == 1) continue;
            sum += static_cast<long long>(w.Count1) * w.Count2;
            any = true;
        }
        counter_ = static_cast<std::uint32_t>(any ? sum - 1 : 0);
    }
    // Must run before Begin, since OpenGL does not allow a name change between Begin and End.
    void NextName() { sink_.LoadName(counter_++); }

    // An index outside the mode list falls back to 0, also when the list is empty; users of the
    // result therefore still check it against their own lists.
    int CurrentModeIndex() const {
        const int n = static_cast<int>(room_.Modes.size());
        return room_.CurrentMode >= 0 && room_.CurrentMode < n ? room_.CurrentMode : 0;
    }

    // Shaded surfaces replace both the room box and the obstacles; these appear only when the
    // surface results are not valid or filling is switched off. Luminaires depend on their own
    // setting alone and come last in either case.
    void DrawObjects() {
        const model::CViewSettings& s = *in_.settings;
        sink_.LineWidth(1);
        const bool surfacesCurrent = room_.SurfaceResultsValid == 1;
        if (surfacesCurrent && s.FillAreas == 1) {
            const bool currentInRange =
                room_.CurrentMode >= 0 && room_.CurrentMode < static_cast<int>(room_.Modes.size());
            // The report's mode is not range-checked here; DrawSurfaces does that and draws
            // nothing for a mode that does not exist.
            int mode = currentInRange ? (in_.reportOutput ? in_.mode : room_.CurrentMode) : 0;
            DrawSurfaces(mode);
        } else {
            if (s.ShowRoom == 1) DrawRoomBox();
            if (s.ShowObstacles == 1) DrawObstacles();
        }
        if (s.ShowLuminaires == 1) DrawLuminaires(CurrentModeIndex());
    }

    void DrawRoomBox() {
        DrawBox(room_.Origin, {room_.Length, 0, 0}, {0, room_.Width, 0}, {0, 0, room_.Height}, true);
    }

    // Draws the box with corner p and edge vectors a, b and c, which need not be parallel to the
    // axes. It takes two names, one for the loop and one for the separate lines.
    void DrawBox(const CVector& p, const CVector& a, const CVector& b, const CVector& c, bool highlight) {
        sink_.Color(highlight ? kBlue : kBlack);
        NextName();
        // The loop runs round the face at p, back through p to the opposite face and round that;
        // closing it retraces the edge from p + b to p. That covers 9 of the 12 edges, and the
        // Lines below add the 3 remaining ones parallel to b.
        sink_.Begin(GlPrimitive::LineLoop);
        for (const CVector& v : {p, VectorSum(p, a), VectorSum(VectorSum(p, a), c), VectorSum(p, c), p, VectorSum(p, b), VectorSum(VectorSum(p, a), b),
                                 VectorSum(VectorSum(VectorSum(p, a), b), c), VectorSum(VectorSum(p, b), c), VectorSum(p, b)}) {
            sink_.Vertex(v);
        }
        sink_.End();
        NextName();
        sink_.Begin(GlPrimitive::Lines);
        sink_.Vertex(VectorSum(p, a));
        sink_.Vertex(VectorSum(VectorSum(p, a), b));
        sink_.Vertex(VectorSum(VectorSum(p, a), c));
        sink_.Vertex(VectorSum(VectorSum(VectorSum(p, a), b), c));
        sink_.Vertex(VectorSum(p, c));
        sink_.Vertex(VectorSum(VectorSum(p, b), c));
        sink_.End();
    }

    void DrawObstacles() {
        for (std::size_t k = 0; k < room_.XSystems.size(); ++k) {
            const model::CXSystem& xs = room_.XSystems[k];
            if (xs.Excluded == 1) continue;
            // The index counts excluded systems too, so it matches the position in XSystems; -1
            // highlights none.
            const bool highlight = static_cast<int>(k) == in_.selectedObstacleSystem;
            for (int i = 0; i < xs.Count1; ++i) {
                for (int j = 0; j < xs.Count2; ++j) {
                    const CVector p =
                        VectorSum(VectorSum(room_.Origin, xs.Origin), VectorSum(VectorScale(i, xs.Spacing1), VectorScale(j, xs.Spacing2)));
                    DrawBox(p, xs.LengthVector, xs.WidthVector, xs.HeightVector, highlight);
                }
            }
        }
    }

    // A room surface is left out when the eye looks at it from behind.
    bool SurfaceVisible(int code) const {
        // Eye is compared in world coordinates, hence the room origin in each test. With the
        // origin at 0, a height of 3 and the eye at z = 11, code 5 (the plane at z = 3) is left
        // out and code 6 (z = 0) is drawn. An eye exactly in the plane still counts as seeing it.
        const CVector& o = room_.Origin;
        const CVector& e = in_.settings->Eye;
        switch (code) {
        case 1: return o.y <= e.y;
        case 2: return o.x + room_.Length >= e.x;
        case 3: return o.y + room_.Width >= e.y;
        case 4: return o.x <= e.x;
        case 5: return o.z + room_.Height >= e.z;
        case 6: return o.z <= e.z;
        default: return true;
        }
    }

    void DrawSurfaces(int mode) {
        if (mode < 0 || mode >= static_cast<int>(room_.Modes.size())) return;
        const std::vector<CWorkSystem>& grids = room_.Modes[static_cast<std::size_t>(mode)].Surfaces;
        // The maximum includes grids that are hidden from the eye, so turning the view does not
        // change the shading. Grids with Reflected 0 do not count towards it but are still drawn.
        double emax = 0;
        for (const CWorkSystem& g : grids) {
            if (g.Reflected == 0) continue;
            for (int p = 0; p < g.Count1 * g.Count2; ++p) {
                emax = std::max(emax, PointTotalIlluminance(g, p) * g.Reflectance);
            }
        }
        for (const CWorkSystem& g : grids) {
            if (SurfaceVisible(g.SurfaceNumber)) DrawSurface(g, emax);
        }
    }

    void DrawSurface(const CWorkSystem& g, double emax) {
        // The lowest byte of the colour is red, then green, then blue; 255 becomes 0.996.
        const GlColour base{(g.Colour & 0xFF) / 256.0, ((g.Colour >> 8) & 0xFF) / 256.0, ((g.Colour >> 16) & 0xFF) / 256.0};
        const double jas = in_.settings->Brightness;
        // Grid points are cell centres, so half of both edges is taken off to reach the cell's
        // first corner.
        const CVector half = VectorSum(VectorScale(0.5, g.Edge1), VectorScale(0.5, g.Edge2));
        for (int i = 0; i < g.Count1; ++i) {
            for (int k = 0; k < g.Count2; ++k) {
                // Points are stored with the Edge2 index running fastest, the same order
                // CellCornerValue takes apart again.
                const int p = i * g.Count2 + k;
                const CVector q = VectorSum(VectorSum(room_.Origin, g.Origin), VectorSum(VectorScale(i, g.Edge1), VectorScale(k, g.Edge2)));
                const CVector v1 = VectorDifference(q, half);
                const CVector v2 = VectorSum(v1, g.Edge1);
                const CVector v3 = VectorSum(v2, g.Edge2);
                const CVector v4 = VectorDifference(v3, g.Edge1);
                sink_.SmoothShading(true);
                NextName();
                sink_.Begin(GlPrimitive::Quads);
                // The order must match the corner numbers 1 to 4 of CellCornerValue, or values
                // would land on the wrong vertices.
                const CVector corners[4] = {v1, v2, v3, v4};
                for (int c = 0; c < 4; ++c) {
                    // Without any lit grid (emax 0) the log scale has no reference:
                    // the surface shows its own colour at the brightness setting.
                    double t = emax > 0 ? LogBrightness(CellCornerValue(g, p, c + 1), emax, g.Reflectance) * jas * 1.5
                                        : jas;
                    // A corner value of 0 gives minus infinity on the log scale, and one below a
                    // hundredth of the maximum gives a negative number. Values above 1 are passed
                    // on unchanged: the maximum at Brightness 0.8 gives 1.2.
                    if (!std::isfinite(t) || t < 0) t = 0;  // black, as OpenGL's clamp would show it
                    sink_.Color({t * base.r, t * base.g, t * base.b});
                    sink_.Vertex(corners[c]);
                }
                sink_.End();
            }
        }
    }

    // Luminaires load no name of their own and stay under the last one loaded by a box or surface
    // cell, or 0 if there was none. The body is looked up once per system and shared by its
    // luminaires; a system without a body is skipped.
    void DrawLuminaires(int mode) {
        if (in_.luminaires == nullptr) return;
        for (const model::CLampSystem& sys : room_.LampSystems) {
            if (sys.Excluded == 1) continue;
            const std::optional<LuminaireBody> body = in_.luminaires->Body(sys);
            if (!body) continue;
            for (const model::COneLampSystem& l : sys.Luminaires) {
                if (l.Off == 1) continue;
                DrawLuminaire(*body, l, mode);
            }
        }
    }

    void DrawLuminaire(const LuminaireBody& body, const model::COneLampSystem& l, int mode) {
        // The mode's factor dims the yellow of the light-emitting face; a luminaire without a
        // factor for this mode is shown at full brightness.
        const double f = mode >= 0 && mode < static_cast<int>(l.ModeFactors.size())
                             ? l.ModeFactors[static_cast<std::size_t>(mode)]
                             : 1.0;
        // A, B and C form the body's own axes: A points the way the light leaves, B and C span the
        // face. The cross product is normalised again because its length is below 1 when the two
        // given axes are not perpendicular.
        const CVector A = model::UnitVector(l.OpticalAxis);
        const CVector B = model::UnitVector(l.C0Axis);
        const CVector C = model::UnitVector(model::CrossProduct(A, B));
        const CVector P = VectorSum(room_.Origin, l.Position);
        if (body.shape == 1) {
            DrawCylinder(body, P, A, B, C, f);
        } else {
            DrawBlock(body, P, A, B, C, f);
        }
    }

    void DrawCylinder(const LuminaireBody& body, const CVector& P, const CVector& A, const CVector& B,
                      const CVector& C, double f) {
        // The shift is along world z whatever the optical axis, and it moves the whole body. A
        // face mounted at ceiling height thus lies just under the ceiling instead of in its plane.
        const CVector q = VectorDifference(P, {0, 0, kFaceDrop});
        const int step = CylinderStep(in_.cylIncrement);
        auto rim = [&](int deg) {
            const double t = deg * model::kDegToRad;
            return VectorSum(q, VectorScale(body.dim2 / 2, VectorSum(VectorScale(std::cos(t), B), VectorScale(std::sin(t), C))));
        };
        sink_.Color({f, f, 0});
        sink_.Begin(GlPrimitive::TriangleFan);
        sink_.Vertex(q);
        for (int deg = 0; deg <= 360; deg += step) sink_.Vertex(rim(deg));
        sink_.End();
        sink_.Color(kBodyColour);
        // The body extends against the optical axis: with A = (0, 0, -1) and dim3 = 0.1,
        // subtracting back raises the rim by 0.1.
        const CVector back = VectorScale(body.dim3, A);
        int previous = 0;
        for (int deg = 0; deg <= 360; deg += step) {
            sink_.Begin(GlPrimitive::Quads);
            // In the first pass both angles are 0 and the quad has no area; with a step of 30 the
            // following 12 form the mantle.
            sink_.Vertex(rim(previous));
            sink_.Vertex(rim(deg));
            sink_.Vertex(VectorDifference(rim(deg), back));
            sink_.Vertex(VectorDifference(rim(previous), back));
            sink_.End();
            previous = deg;
        }
    }

    void DrawBlock(const LuminaireBody& body, const CVector& P, const CVector& A, const CVector& B,
                   const CVector& C, double f) {
        const CVector aC = VectorScale(body.dim1, C);
        const CVector bB = VectorScale(body.dim2, B);
        const CVector cA = VectorScale(body.dim3, A);
        // Half of both face edges is taken off so that the position is the centre of the face; p2
        // is the corner diagonally opposite p0. Two sides start from each of them, and the last
        // quad closes the back.
        const CVector p0 = VectorDifference(VectorDifference(P, VectorScale(0.5, VectorSum(aC, bB))), {0, 0, kFaceDrop});
        const CVector p2 = VectorSum(VectorSum(p0, aC), bB);
        auto quad = [&](const CVector& a, const CVector& b, const CVector& c, const CVector& d) {
            sink_.Begin(GlPrimitive::Quads);
            for (const CVector& v : {a, b, c, d}) sink_.Vertex(v);
            sink_.End();
        };
        sink_.Color({f, f, 0});
        quad(p0, VectorSum(p0, aC), VectorSum(VectorSum(p0, aC), bB), VectorSum(p0, bB));
        sink_.Color(kBodyColour);
        quad(p0, VectorSum(p0, aC), VectorDifference(VectorSum(p0, aC), cA), VectorDifference(p0, cA));
        quad(p0, VectorSum(p0, bB), VectorDifference(VectorSum(p0, bB), cA), VectorDifference(p0, cA));
        quad(p2, VectorDifference(p2, aC), VectorDifference(VectorDifference(p2, aC), cA), VectorDifference(p2, cA));
        quad(p2, VectorDifference(p2, bB), VectorDifference(VectorDifference(p2, bB), cA), VectorDifference(p2, cA));
        quad(VectorDifference(p2, cA), VectorDifference(VectorDifference(p2, cA), aC), VectorDifference(p0, cA), VectorSum(VectorDifference(p0, cA), aC));
    }

    GlSink& sink_;
    const SceneInput& in_;
    const CRoom& room_;
    std::uint32_t counter_ = 0;
};

}  // namespace

double PointTotalIlluminance(const CWorkSystem& g, int p) {
    // The list of points may be shorter than the grid's counts say; the points it lacks count as
    // 0.
    if (p < 0 || p >= g.Count1 * g.Count2 || p >= static_cast<int>(g.Points.size())) return 0;
    const model::CPointCalc& pt = g.Points[static_cast<std::size_t>(p)];
    return pt.EnDirect + pt.EnReflected;
}

// Neighbouring cells average the same points at a shared corner, so their colours meet without a
// step. In a 3 x 4 grid, point 5 is (1, 1) and its corner 3 averages points 5, 6, 9 and 10; corner
// 1 of point 0 has only point 0 itself.
double CellCornerValue(const CWorkSystem& g, int p, int corner) {
    if (g.Reflected == 0) return 10000;
    if (g.Count2 <= 0) return 0;
    const int i = p / g.Count2;
    const int k = p % g.Count2;
    // Corner c lies between point (i, k) and its neighbour (i + di, k + dk).
    static constexpr int kDi[5] = {0, -1, 1, 1, -1};
    // Entry 0 is a filler so that corner numbers 1 to 4 index the tables directly.
    static constexpr int kDk[5] = {0, -1, -1, 1, 1};
    if (corner < 1 || corner > 4) return 0;
    double sum = 0;
    int n = 0;
    for (int ii : {i, i + kDi[corner]}) {
        for (int kk : {k, k + kDk[corner]}) {
            if (ii < 0 || ii >= g.Count1 || kk < 0 || kk >= g.Count2) continue;
            sum += PointTotalIlluminance(g, ii * g.Count2 + kk);
            ++n;
        }
    }
    return n > 0 ? sum / n : 0;
}

// Needs emax above 0. A hundredth of the maximum gives 0, smaller values are negative and v = 0
// gives minus infinity, which DrawSurface turns into black.
double LogBrightness(double v, double emax, double rho) { return (std::log10(v * 10 / emax * rho) + 1) * 0.5; }

int CylinderStep(double cylIncrement) {
    // The small addition keeps a setting that rounding left just under a whole number, such as 30
    // less 1e-13, from dropping to 29. The lower limit of 1 matters to DrawCylinder, whose loops
    // would never end with a step of 0.
    const double whole = std::floor(cylIncrement + 1e-12);
    return static_cast<int>(std::clamp(whole, 1.0, 360.0));
}

void DrawScene(GlSink& sink, const SceneInput& in) {
    // Returns before the first call on the sink, so an excluded room does not even reset the
    // names.
    if (in.room == nullptr || in.settings == nullptr || in.room->Excluded == 1) return;
    SceneWriter(sink, in).Draw();
}

}  // namespace orvia::view
