#include <gtest/gtest.h>

#include "dialogs/core/intensity_curve.h"

namespace orvia::dialogs {
namespace {

TEST(IntensityCurve, MaximumZeroDrawsOnlyTheGrid) {
    luminaires::CLuminaire empty;
    empty.MaxIntensity = 0;
    const CurvePicture none = IntensityCurvePicture(&empty, 200, 100);
    EXPECT_EQ(none.grid.size(), 2u + 12u);  // two circles, twelve radii
    EXPECT_TRUE(none.planes0.empty());
    EXPECT_TRUE(none.planes90.empty());
    EXPECT_TRUE(IntensityCurvePicture(nullptr, 200, 100).planes0.empty());
}

TEST(IntensityCurve, CurvesScaleToTheRadius) {
    luminaires::CLuminaire l;
    l.MaxIntensity = 200;
    for (int g = 0; g <= 180; ++g) {
        l.Intensity[0][g] = 200;  // a circle of radius R in C0
        l.Intensity[180][g] = 100;
    }
    const CurvePicture p = IntensityCurvePicture(&l, 200, 100);
    ASSERT_EQ(p.planes0.size(), 2u);
    // R = min(100, 50) x 95 / 100 = 47; gamma 0 points straight down the picture (+y).
    EXPECT_DOUBLE_EQ(p.planes0[0][0].y, 50 + 47);
    EXPECT_NEAR(p.planes0[0][18].x, 100 + 47, 1e-3);        // gamma 90 in C0: to the right
    EXPECT_NEAR(p.planes0[1][18].x, 100 - 23.5, 1e-3);      // C180 at half the intensity: to the left
}

}  // namespace
}  // namespace orvia::dialogs
