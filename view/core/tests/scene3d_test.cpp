#include "view/core/scene3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace orvia::view {
namespace {

using model::CRoom;
using model::CVector;
using model::CWorkSystem;

// Bodies by luminaire record; a record without a body does not load.
class FakeLuminaires : public LuminaireSource {
public:
    std::map<int, LuminaireBody> bodies;
    std::optional<LuminaireBody> Body(const model::CLampSystem& s) const override {
        auto it = bodies.find(s.LuminaireRecord);
        if (it == bodies.end()) return std::nullopt;
        return it->second;
    }
    double Intensity(const model::CLampSystem&, double, double) const override { return 0; }
    std::string TypeLabel(const model::CLampSystem&) const override { return {}; }
};

CWorkSystem Grid(int n1, int n2, double firstTotal = 0) {
    CWorkSystem g;
    g.Count1 = n1;
    g.Count2 = n2;
    g.Reflectance = 1;
    g.Points.resize(static_cast<std::size_t>(n1 * n2));
    for (int p = 0; p < n1 * n2; ++p) {
        g.Points[static_cast<std::size_t>(p)].EnDirect = firstTotal + p;  // total = direct + reflected
        g.Points[static_cast<std::size_t>(p)].EnReflected = 0;
    }
    return g;
}

// An empty 10 x 6 x 3 room with one lighting mode and the settings the scene reads.
struct Scene {
    CRoom room;
    model::CViewSettings settings;
    FakeLuminaires luminaires;
    RecordingGlSink sink;

    Scene() {
        room.LampSystems.clear();
        room.WorkSystems.clear();
        room.XSystems.clear();
        settings.ViewCode = 112;
        settings.Eye = {5, 3, 11};
    }
    void Draw(int mode = 0, bool report = false) {
        SceneInput in;
        in.room = &room;
        in.settings = &settings;
        in.mode = mode;
        in.reportOutput = report;
        in.luminaires = &luminaires;
        DrawScene(sink, in);
    }
    std::size_t Boxes() const { return sink.Of(GlPrimitive::LineLoop).size(); }
};

model::CLampSystem System(int record, std::vector<model::COneLampSystem> luminaires) {
    model::CLampSystem s;
    s.LuminaireRecord = record;
    s.Luminaires = std::move(luminaires);
    return s;
}

model::COneLampSystem Luminaire(CVector position) {
    model::COneLampSystem l;
    l.Position = position;
    l.OpticalAxis = {0, 0, -1};
    l.C0Axis = {0, 1, 0};
    return l;
}

TEST(Scene3dTest, BrightnessIsLogarithmic) {
    EXPECT_DOUBLE_EQ(LogBrightness(10, 100, 1), 0.5);
    EXPECT_DOUBLE_EQ(LogBrightness(100, 100, 1), 1);
    EXPECT_DOUBLE_EQ(LogBrightness(1, 100, 1), 0);
}

TEST(Scene3dTest, CornerValuesAverageTheCellsThatShareTheCorner) {
    CWorkSystem g = Grid(3, 3, 1);  // T(i, k) = 1 + 3i + k
    const auto T = [](int i, int k) { return 1.0 + 3 * i + k; };
    EXPECT_DOUBLE_EQ(CellCornerValue(g, 0, 1), T(0, 0));
    EXPECT_DOUBLE_EQ(CellCornerValue(g, 0, 2), (T(0, 0) + T(1, 0)) / 2);
    EXPECT_DOUBLE_EQ(CellCornerValue(g, 0, 3), (T(0, 0) + T(1, 0) + T(1, 1) + T(0, 1)) / 4);
    EXPECT_DOUBLE_EQ(CellCornerValue(g, 0, 4), (T(0, 0) + T(0, 1)) / 2);
    EXPECT_DOUBLE_EQ(CellCornerValue(g, 4, 1), (T(0, 0) + T(1, 0) + T(0, 1) + T(1, 1)) / 4);

    // One point along the second edge: the existing neighbours only, so the cell shades evenly.
    CWorkSystem strip = Grid(3, 1, 10);
    EXPECT_DOUBLE_EQ(CellCornerValue(strip, 1, 1), (10 + 11) / 2.0);
    EXPECT_DOUBLE_EQ(CellCornerValue(strip, 1, 4), (10 + 11) / 2.0);

    strip.Reflected = 0;
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(CellCornerValue(strip, 1, c), 10000);
}

TEST(Scene3dTest, SurfaceFillReplacesTheBoxesOnlyWhileResultsAreCurrent) {
    Scene s;
    model::CXSystem desk;
    desk.LengthVector = {1, 0, 0};
    desk.WidthVector = {0, 1, 0};
    desk.HeightVector = {0, 0, 1};
    s.room.XSystems.push_back(desk);
    s.room.Modes[0].Surfaces.push_back(Grid(2, 2, 100));
    s.settings.FillAreas = 1;

    s.room.SurfaceResultsValid = 0;
    s.Draw();
    EXPECT_EQ(s.Boxes(), 2u);  // room and desk
    EXPECT_EQ(s.sink.Of(GlPrimitive::Quads).size(), 0u);
    // The room box is always blue.
    EXPECT_EQ(s.sink.Of(GlPrimitive::LineLoop)[0]->colours[0], (GlColour{0, 0, 1}));
    EXPECT_EQ(s.sink.Of(GlPrimitive::LineLoop)[1]->colours[0], (GlColour{0, 0, 0}));

    s.sink = {};
    s.room.SurfaceResultsValid = 1;
    s.Draw();
    EXPECT_EQ(s.Boxes(), 0u);
    EXPECT_EQ(s.sink.Of(GlPrimitive::Quads).size(), 4u);
    EXPECT_TRUE(s.sink.Of(GlPrimitive::Quads)[0]->smooth);
}

TEST(Scene3dTest, WallBehindTheEyeIsLeftOut) {
    Scene s;
    s.room.SurfaceResultsValid = 1;
    for (int code = 1; code <= 6; ++code) {
        CWorkSystem g = Grid(1, 1, 50);
        g.SurfaceNumber = code;
        g.Origin = {10.0 * code, 0, 0};  // tells the quads apart
        s.room.Modes[0].Surfaces.push_back(g);
    }
    s.settings.ViewCode = 114;
    s.settings.Eye = {5, 12.5, 1.5};  // beyond "Stěna 3" (y = 6)
    s.Draw();
    EXPECT_EQ(s.sink.Of(GlPrimitive::Quads).size(), 5u);
    for (const auto* q : s.sink.Of(GlPrimitive::Quads)) EXPECT_NE(q->vertices[0].x, 30 - 0.5);

    s.sink = {};
    s.settings.Eye = {5, 3, 1.5};  // inside the room: all six
    s.Draw();
    EXPECT_EQ(s.sink.Of(GlPrimitive::Quads).size(), 6u);
}

TEST(Scene3dTest, SurfaceColoursFollowTheLogScaleAndStayFinite) {
    Scene s;
    s.room.SurfaceResultsValid = 1;
    CWorkSystem lit = Grid(1, 1, 100);
    lit.Colour = 0x0000FF;  // red
    CWorkSystem off = Grid(1, 1, 5000);
    off.Reflected = 0;  // no part in the maximum
    s.room.Modes[0].Surfaces = {lit, off};
    s.settings.Brightness = 0.5;
    s.Draw();
    const auto quads = s.sink.Of(GlPrimitive::Quads);
    ASSERT_EQ(quads.size(), 2u);
    // The lit grid is the maximum: t = 1 * 0.5 * 1.5 and red 255/256.
    EXPECT_DOUBLE_EQ(quads[0]->colours[0].r, 0.75 * 255 / 256);
    EXPECT_DOUBLE_EQ(quads[0]->colours[0].g, 0);

    // Without any lit grid the surfaces take their colour at the brightness setting.
    s.sink = {};
    s.room.Modes[0].Surfaces = {Grid(1, 1, 0)};
    s.room.Modes[0].Surfaces[0].Points[0].EnDirect = 0;
    s.Draw();
    for (const GlColour& c : s.sink.Of(GlPrimitive::Quads)[0]->colours) {
        EXPECT_TRUE(std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b));
        EXPECT_DOUBLE_EQ(c.r, 0.5 * 255 / 256);
    }
}

TEST(Scene3dTest, CircularBodyIsAFanAndSideQuads) {
    Scene s;
    s.luminaires.bodies[1] = {0, 0.3, 0.1, 1};
    s.room.LampSystems.push_back(System(1, {Luminaire({2, 2, 2.9})}));
    s.Draw();
    const auto fans = s.sink.Of(GlPrimitive::TriangleFan);
    ASSERT_EQ(fans.size(), 1u);
    EXPECT_EQ(fans[0]->vertices.size(), 14u);  // centre and 13 rim points
    EXPECT_NEAR(fans[0]->vertices[0].z, 2.899, 1e-12);
    EXPECT_NEAR(fans[0]->vertices[1].y, 2.15, 1e-12);  // rim at 0 degrees along C0, radius 0.15
    const auto sides = s.sink.Of(GlPrimitive::Quads);
    ASSERT_EQ(sides.size(), 13u);
    EXPECT_EQ(sides[0]->vertices[0], sides[0]->vertices[1]);  // the first quad is empty
    EXPECT_NEAR(sides[1]->vertices[2].z, 2.999, 1e-12);  // the body rises against the optical axis
}

TEST(Scene3dTest, BoxBodyHasSixQuadsWithTheModesDimming) {
    Scene s;
    s.luminaires.bodies[1] = {1.2, 0.3, 0.1, 0};
    model::COneLampSystem l = Luminaire({2, 2, 2.9});
    l.ModeFactors = {0.5, 0};
    s.room.Modes.resize(2);
    s.room.CurrentMode = 1;
    s.room.LampSystems.push_back(System(1, {l}));
    s.Draw();
    const auto quads = s.sink.Of(GlPrimitive::Quads);
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_EQ(quads[0]->colours[0], (GlColour{0, 0, 0}));  // dimmed to 0 in the current mode: a black face
    EXPECT_EQ(quads[1]->colours[0], (GlColour{0.5, 0.25, 0}));
    // The face spans 1.2 m across C0 (C = A x B = +x here) and 0.3 m along it.
    EXPECT_NEAR(quads[0]->vertices[0].x, 1.4, 1e-12);
    EXPECT_NEAR(quads[0]->vertices[0].y, 1.85, 1e-12);
    EXPECT_NEAR(quads[0]->vertices[2].x, 2.6, 1e-12);
}

TEST(Scene3dTest, HiddenThingsAreNotDrawn) {
    Scene s;
    s.luminaires.bodies[1] = {1, 1, 1, 0};
    model::COneLampSystem off = Luminaire({1, 1, 2});
    off.Off = 1;
    model::CLampSystem excluded = System(1, {Luminaire({1, 1, 2})});
    excluded.Excluded = 1;
    s.room.LampSystems = {System(1, {off}), excluded, System(2, {Luminaire({1, 1, 2})})};  // record 2 does not load
    model::CXSystem hidden;
    hidden.Excluded = 1;
    s.room.XSystems.push_back(hidden);
    s.Draw();
    EXPECT_EQ(s.sink.Of(GlPrimitive::Quads).size(), 0u);
    EXPECT_EQ(s.Boxes(), 1u);  // the room only

    s.sink = {};
    s.room.Excluded = 1;
    s.Draw();
    EXPECT_TRUE(s.sink.primitives.empty());
}

TEST(Scene3dTest, ReportPageShowsItsModesSurfaces) {
    Scene s;
    s.room.SurfaceResultsValid = 1;
    s.room.Modes.resize(3);
    s.room.Modes[2].Surfaces.push_back(Grid(1, 2, 10));
    s.Draw(2, true);
    EXPECT_EQ(s.sink.Of(GlPrimitive::Quads).size(), 2u);
    s.sink = {};
    s.Draw(2, false);  // on screen the room's current mode (0, no grids)
    EXPECT_EQ(s.sink.Of(GlPrimitive::Quads).size(), 0u);
}

TEST(Scene3dTest, CylinderStepIsClamped) {
    EXPECT_EQ(CylinderStep(30), 30);
    EXPECT_EQ(CylinderStep(7.9), 7);
    EXPECT_EQ(CylinderStep(0.5), 1);
    EXPECT_EQ(CylinderStep(1000), 360);
}

}  // namespace
}  // namespace orvia::view
