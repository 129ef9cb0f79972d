/*
 * Pins the numeric conventions of the geometry functions: length thresholds, the shortened pi, the
 * sense of signed angles, and the conversion between aiming angles and axes in both directions.
 * Exact comparisons mark results that are snapped or fixed, while tolerances cover results that
 * pass through trigonometry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/geometry.h"

namespace orvia::model {
namespace {

void ExpectVector(const CVector& v, double x, double y, double z, double tol = 1e-12) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

TEST(Geometry, ThresholdsOfLengthsAndAngles) {
    // The cut-off lies between these two lengths: 0.00005 counts as no vector and gives zero,
    // 0.0002 is scaled to length 1.
    EXPECT_EQ(UnitVector({0.00005, 0, 0}), CVector(0, 0, 0));
    EXPECT_EQ(UnitVector({0, 0, 0.0002}), CVector(0, 0, 1));
    // Coincident points give 0.00001 rather than 0, so dividing by the distance stays defined.
    EXPECT_EQ(PointDistance({1, 2, 3}, {1, 2, 3}), 0.00001);
    EXPECT_DOUBLE_EQ(PointDistance({0, 0, 0}, {3, 4, 0}), 5);
    EXPECT_EQ(VectorAngle({1, 2, 3}, {1, 2, 3}), 0);
    EXPECT_EQ(VectorAngle({1, 2, 3}, {-1, -2, -3}), 180);
    // A vector too short to have a direction gives the angle 0.
    EXPECT_EQ(VectorAngle({0.000001, 0, 0}, {1, 0, 0}), 0);
    // With the short pi a true right angle converts to about 90.00002 degrees, hence the wider
    // tolerance.
    EXPECT_NEAR(VectorAngle({1, 0, 0}, {0, 1, 0}), 90, 1e-4);
    EXPECT_NEAR(VectorAngle({1, 0, 0}, {-1, 1, 0}), 135, 1e-4);
    // pi is 3.141592, not the full-precision constant.
    EXPECT_EQ(DegToRad(180), 180 * 0.01745328888888889);
    EXPECT_NEAR(DegToRad(180), 3.141592, 1e-15);
    EXPECT_NEAR(RadToDeg(3.141592), 180, 1e-12);
}

TEST(Geometry, SignedAngleTakesItsSenseFromTheReference) {
    const CVector x{1, 0, 0};
    const CVector y{0, 1, 0};
    // x turned to y has its cross product along +z. A reference against it gives the plain angle,
    // one along it gives 360 minus that angle, so 90 becomes 270 and 135 becomes 225.
    EXPECT_NEAR(SignedAngle(x, y, {0, 0, -1}), 90, 1e-4);
    EXPECT_NEAR(SignedAngle(x, y, {0, 0, 1}), 270, 1e-4);
    EXPECT_NEAR(SignedAngle(x, {-1, 1, 0}, {0, 0, -1}), 135, 1e-4);
    EXPECT_NEAR(SignedAngle(x, {-1, 1, 0}, {0, 0, 1}), 225, 1e-4);
    // Opposite vectors have no cross product, and 180 is the same in either sense.
    EXPECT_EQ(SignedAngle(x, {-2, 0, 0}, {0, 0, 1}), 180);
}

TEST(Geometry, ProductsAndDeterminant) {
    ExpectVector(CrossProduct({1, 0, 0}, {0, 1, 0}), 0, 0, 1);
    EXPECT_EQ(DotProduct({1, 2, 3}, {4, 5, 6}), 32);
    EXPECT_EQ(Determinant3(2, 0, 0, 0, 3, 0, 0, 0, 4), 24);
    EXPECT_EQ(Determinant3(1, 2, 3, 4, 5, 6, 7, 8, 10), -3);
    // The axes have lengths 5, 0.1 and 7, yet the point comes back as 1, 2, 3: only their
    // directions count.
    ExpectVector(LocalToWorld({1, 2, 3}, {5, 0, 0}, {0, 0.1, 0}, {0, 0, 7}), 1, 2, 3);
    EXPECT_NEAR(AbsCosAngle({1, 0, 0}, {-1, 1, 0}), std::sqrt(0.5), 1e-12);
}

TEST(Geometry, DefaultAimingOfANewSystem) {
    const AimingAngles a = AnglesFromAxes({0, 0, -1}, {0, 1, 0});
    EXPECT_EQ(a.Tilt, 0);
    EXPECT_EQ(a.Heading, 0);
    EXPECT_NEAR(a.Rotation, 90, 1e-4);

    const AimingAxes axes = AxesFromAngles(0, 0, 90);
    EXPECT_EQ(axes.OpticalAxis, CVector(0, 0, -1));
    // The cosine of 3.141592 / 2 is about 0.00000033 and not 0, which is why this component is not
    // compared exactly.
    EXPECT_NEAR(axes.C0Axis.x, 0.00000033, 1e-8);  // pi = 3.141592
    EXPECT_NEAR(axes.C0Axis.y, 1, 1e-12);
    EXPECT_EQ(axes.C0Axis.z, 0);

    // An optical axis need not have length 1, so callers should compare directions, not raw
    // components.
    EXPECT_EQ(AxesFromAngles(90, 0, 33).OpticalAxis, CVector(100, 0, 0));
    // 179.9 is within the snapping range of 180, so the round trip returns exactly 180.
    EXPECT_EQ(AnglesFromAxes(AxesFromAngles(0, 0, 179.9).OpticalAxis,
                             AxesFromAngles(0, 0, 179.9).C0Axis).Rotation,
              180);
}

// Angles within about 0.256 degrees of 0 or 180 snap; every other angle
// comes back within 0.0001 degrees.
TEST(Geometry, AimingRoundTripOverTiltHeadingRotation) {
    // The values 1, 179, 181 and 359 lie just outside the snapping ranges, where an error in the
    // sense or the quadrant would show.
    const double tilts[] = {0, 1, 10, 30, 45, 60, 89.5, 90, 91, 120, 150, 179};
    const double headings[] = {0, 1, 45, 90, 135, 179, 181, 225, 270, 315, 359};
    const double rotations[] = {0, 1, 30, 90, 135, 179, 181, 200, 270, 300, 359};
    for (double tilt : tilts) {
        for (double heading : headings) {
            for (double rotation : rotations) {
                // Names the failing triple, since the loops run 12 x 11 x 11 = 1452 combinations.
                SCOPED_TRACE(testing::Message() << tilt << " / " << heading << " / " << rotation);
                const AimingAxes axes = AxesFromAngles(tilt, heading, rotation);
                const AimingAngles back = AnglesFromAxes(axes.OpticalAxis, axes.C0Axis);
                EXPECT_NEAR(back.Tilt, tilt, 1e-4);
                // A vertical axis has no heading.
                EXPECT_NEAR(back.Heading, tilt == 0 ? 0 : heading, 1e-4);
                // Holds for tilt 0 too: heading 45 comes back as 0, and the lost heading must not
                // turn up in the rotation.
                EXPECT_NEAR(back.Rotation, rotation, 1e-4);
            }
        }
    }
}

}  // namespace
}  // namespace orvia::model
