/*
 * Checks the aiming geometry with fixed vectors: the C0 directions, rotation steps, moving a
 * luminaire while it keeps its aim point, and the azimuth after a tilt edit. Most results are
 * compared as text with three decimals or within a tolerance, because they come from roots and
 * trigonometry; the exact comparisons use values that need neither.
 */
#include <gtest/gtest.h>

#include "dialogs/core/aiming.h"
#include "platform/format.h"

namespace orvia::dialogs {
namespace {

using model::CVector;

std::string Shown(const CVector& v) { return Format("%1.3lf %1.3lf %1.3lf", v.x, v.y, v.z); }

TEST(Aiming, C0AndC90ButtonsForVerticalAndTiltedAxes) {
    struct Case {
        CVector axis;
        bool general;
        const char* c0;   // "C0 || XY", "" = nothing happens
        const char* c90;  // "C90 || XY"
    };
    // A zero axis has no direction, so both functions return nothing and the expected text is
    // empty.
    const Case cases[] = {
        {{0, 0, -1}, true, "100.000 0.000 0.000", "0.000 100.000 0.000"},
        {{0, 0, -1}, false, "", "0.000 100.000 0.000"},
        {{1, 0, -1}, false, "0.000 -100.000 0.000", "70.711 0.000 70.711"},
        {{0, 0, 0}, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Shown(c.axis));
        const auto c0 = C0InXY(c.axis, c.general);
        EXPECT_EQ(c0 ? Shown(*c0) : "", c.c0);
        const auto c90 = C0Perpendicular(c.axis);
        EXPECT_EQ(c90 ? Shown(*c90) : "", c.c90);
    }
}

TEST(Aiming, RotationTurnsC0FromTheC0ToTheC90Direction) {
    const CVector axis{1, 0, -1};
    const auto near = [](const CVector& a, const CVector& b) { return model::VectorLength(model::VectorDifference(a, b)) < 1e-3; };
    EXPECT_TRUE(near(C0ForRotation(axis, 0), *C0InXY(axis, false)));
    EXPECT_TRUE(near(C0ForRotation(axis, 90), *C0Perpendicular(axis)));
    // For a vertical axis C0InXY gives no value without the general flag, so literal vectors are
    // used here.
    EXPECT_TRUE(near(C0ForRotation({0, 0, -1}, 90), {0, 1, 0}));
    EXPECT_TRUE(near(C0ForRotation({0, 0, -1}, 0), {1, 0, 0}));
}

TEST(Aiming, RotationStepsWrapAroundTheCircle) {
    EXPECT_DOUBLE_EQ(StepRotation(350, 15), 5);
    EXPECT_DOUBLE_EQ(StepRotation(5, -15), 350);
    // A full turn comes back as 0, not 360.
    EXPECT_DOUBLE_EQ(StepRotation(345, 15), 0);
}

TEST(Aiming, MoveKeepingTheAimPoint) {
    // From (2, 2, 3) aimed straight at (2, 2, 0), 0.5 m to the right.
    const AimedMove m = MoveKeepingAim({2, 2, 3}, {0, 0, -100}, 0.5, 0);
    EXPECT_EQ(m.origin, (CVector{2.5, 2, 3}));
    // The direction from (2.5, 2, 3) to (2, 2, 0) is (-0.5, 0, -3) with length 3.041; scaled to
    // 100 it gives -16.440 and -98.639.
    EXPECT_EQ(Format("%1.3lf", m.axis.x), "-16.440");
    EXPECT_EQ(Format("%1.3lf", m.axis.y), "0.000");
    EXPECT_EQ(Format("%1.3lf", m.axis.z), "-98.639");
    // A nearly horizontal axis has no floor point: the axis itself serves.
    const AimedMove h = MoveKeepingAim({0, 0, 3}, {100, 0, 0}, 0, 1);
    EXPECT_EQ(h.origin, (CVector{0, 1, 3}));
}

TEST(Aiming, AimPointAndTiltRules) {
    // The axis is the plain difference from position to aim point, not scaled to a set length.
    EXPECT_EQ(AxisFromAimPoint({1, 1, 3}, {4, 1, 0}), (CVector{3, 0, -3}));
    // Tilt from 0 to 30 with rotation 45: the azimuth swings to 45; from 30 to 45 it stays.
    EXPECT_DOUBLE_EQ(AzimuthAfterTiltEdit(0, 30, 0, 45), 45);
    EXPECT_DOUBLE_EQ(AzimuthAfterTiltEdit(30, 45, 10, 45), 10);
}

}  // namespace
}  // namespace orvia::dialogs
