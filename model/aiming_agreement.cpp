/*
 * Turns a system's angles into axes and compares directions; only on a mismatch are the angles
 * computed back from the stored axes. Because the comparison comes first, angles that already fit
 * keep their exact stored values.
 */
#include "model/aiming_agreement.h"

namespace orvia::model {

namespace {

// Unit directions closer than this (about 0.006 degrees apart) agree.
constexpr double kSameDirection = 1e-4;
constexpr double kNoDirection = 1e-9;

bool SameDirection(const CVector& a, const CVector& b) {
    return VectorLength(VectorDifference(UnitVector(a), UnitVector(b))) < kSameDirection;
}

bool Usable(const CLampSystem& s) {
    return VectorLength(s.OpticalAxis) > kNoDirection && VectorLength(s.C0Axis) > kNoDirection;
}

}  // namespace

bool AimingAgrees(const CLampSystem& s) {
    // Reporting agreement for a missing axis is what makes AgreeAimingAngles leave such a system
    // alone, since no angles can be derived from it.
    if (!Usable(s)) return true;
    const AimingAxes axes = AxesFromAngles(s.Tilt, s.Heading, s.Rotation);
    return SameDirection(axes.OpticalAxis, s.OpticalAxis) && SameDirection(axes.C0Axis, s.C0Axis);
}

bool AgreeAimingAngles(CLampSystem& s) {
    if (AimingAgrees(s)) return false;
    const AimingAngles angles = AnglesFromAxes(s.OpticalAxis, s.C0Axis);
    s.Tilt = angles.Tilt;
    s.Heading = angles.Heading;
    s.Rotation = angles.Rotation;
    return true;
}

void AimStraightDown(CLampSystem& system) {
    system.Tilt = 0;
    system.Heading = 0;
    system.Rotation = 0;
    const AimingAxes axes = AxesFromAngles(system.Tilt, system.Heading, system.Rotation);
    system.OpticalAxis = axes.OpticalAxis;
    system.C0Axis = axes.C0Axis;
}

}  // namespace orvia::model
