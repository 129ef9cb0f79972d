#pragma once
// Aiming of a luminaire system: the C0 axis laid into the horizontal plane
// or perpendicular to it, the C0 axis for a rotation about the optical
// axis, rotation steps, moves that keep the aim point, and the azimuth
// rule of a tilt edit. The optical axes made here have length 100.
#include <optional>

#include "model/geometry.h"

namespace orvia::dialogs {

// The auxiliary vector of the aiming rules: (0, 0, 1) for a horizontal
// axis (|z| < 0.0001), else (x, y, -z).
model::CVector AuxiliaryVector(const model::CVector& axis);

// Both |x| and |y| below the threshold.
bool IsVertical(const model::CVector& axis, double threshold);

// "C90 || XY" (rotation 90): the C0 axis in the vertical plane through the
// optical axis; (0, 100, 0) for a vertical axis. Nothing for an axis
// shorter than 0.00001.
std::optional<model::CVector> C0Perpendicular(const model::CVector& axis);

// "C0 || XY" (rotation 0): a horizontal C0 axis perpendicular to the
// optical axis; (100, 0, 0) for a vertical axis with general orientation
// on, nothing with it off. Nothing for an axis shorter than 1e-7.
std::optional<model::CVector> C0InXY(const model::CVector& axis, bool generalOrientation);

// The C0 direction R for rotation r (degrees) about the optical axis: the
// edits show R, the system stores its unit vector. A vertical axis gives
// (cos r, sin r, 0); otherwise rotation 0 is the direction of "C0 || XY"
// and 90 that of "C90 || XY", with length 100.
model::CVector C0ForRotation(const model::CVector& axis, double rotation);

// rotation + step, brought into 0 .. 360.
double StepRotation(double rotation, double step);

// A move in the plan that keeps the point the axis aims at on the floor.
struct AimedMove {
    model::CVector origin;
    model::CVector axis;  // length 100, towards the old aim point
};
AimedMove MoveKeepingAim(const model::CVector& origin, const model::CVector& axis, double dx, double dy);

// The azimuth after a tilt edit: a luminaire that leaves the straight-down
// position (stored tilt below 0.1, new tilt above 0.1, in absolute value)
// swings towards its rotation.
double AzimuthAfterTiltEdit(double storedTilt, double newTilt, double azimuth, double rotation);

// In aim-point mode an optical-axis edit is a coordinate of the aim point:
// the axis component becomes that coordinate minus the origin's.
model::CVector AxisFromAimPoint(const model::CVector& origin, const model::CVector& aimPoint);

}  // namespace orvia::dialogs
