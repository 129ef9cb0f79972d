/*
 * Provides the vector arithmetic and converts a luminaire's aiming between angles and axes.
 * AxesFromAngles builds the optical axis from tilt and heading, then RotationToC0Axis turns the C0
 * axis about it. AnglesFromAxes goes back by measuring signed angles from the same reference
 * direction k, so a change to k in one function needs the same change in the other.
 */
#include "model/geometry.h"

#include <cmath>

#include "model/record_io.h"

namespace orvia::model {

void CVector::Serialize(RecordIO& io) {
    io.Double("x", x);
    io.Double("y", y);
    io.Double("z", z);
}

void Muj3dBod::Serialize(RecordIO& io) {
    io.Double("x", x);
    io.Double("y", y);
    io.Double("z", z);
}

CVector VectorSum(const CVector& a, const CVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

CVector VectorDifference(const CVector& a, const CVector& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

CVector VectorScale(double s, const CVector& a) { return {s * a.x, s * a.y, s * a.z}; }

double VectorLength(const CVector& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

CVector UnitVector(const CVector& a) {
    const double length = VectorLength(a);
    if (length > 0.0001) return {a.x / length, a.y / length, a.z / length};
    return {};
}

double DotProduct(const CVector& a, const CVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

CVector CrossProduct(const CVector& a, const CVector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double PointDistance(const CVector& a, const CVector& b) {
    const double d = VectorLength(VectorDifference(a, b));
    return d < 0.00001 ? 0.00001 : d;
}

double VectorAngle(const CVector& a, const CVector& b) {
    const double la = VectorLength(a);
    const double lb = VectorLength(b);
    if (la <= 0.00001 || lb <= 0.00001) return 0;
    const double c = DotProduct(a, b) / la / lb;
    // Rounding can push c slightly above 1 for parallel vectors, where acos gives NaN; this return
    // and the next keep such values away from it.
    if (std::abs(1 - c) <= 0.00001) return 0;
    if (std::abs(c + 1) <= 0.00001) return 180;
    // acos of |c| gives only 0 to 90, and the sign of c restores the obtuse case: (1, 0, 0) and
    // (-1, 1, 0) have c = -0.707, g = 45 and the result 135.
    const double g = RadToDeg(std::acos(std::abs(c)));
    return c >= 0.00001 ? g : 180 - g;
}

// Both vectors must have a length, as the divisions are not guarded.
double AbsCosAngle(const CVector& a, const CVector& b) {
    return std::abs(DotProduct(a, b)) / VectorLength(a) / VectorLength(b);
}

double SignedAngle(const CVector& a, const CVector& b, const CVector& r) {
    const double la = VectorLength(a);
    const double lb = VectorLength(b);
    if (la <= 0.00001 || lb <= 0.00001) return 0;
    const double c = DotProduct(a, b) / la / lb;
    if (std::abs(1 - c) <= 0.00001) return 0;
    if (std::abs(c + 1) <= 0.00001) return 180;
    const double t = DotProduct(UnitVector(CrossProduct(a, b)), UnitVector(r));
    const double g = RadToDeg(std::acos(std::abs(c)));
    // With r = (0, 0, -1) and a = +X, b = (0, 1, 0) has t = -1 and gives 90, while b = (-1, -1, 0)
    // has t = 1 and g = 45 and gives 225.
    if (t >= 0.00001) return c >= -0.00001 ? 360 - g : g + 180;
    return c >= -0.00001 ? g : 180 - g;
}

double DegToRad(double d) { return d * kDegToRad; }

double RadToDeg(double r) { return r * kRadToDeg; }

// Rule of Sarrus, with the arguments given row by row.
double Determinant3(double a11, double a12, double a13, double a21, double a22, double a23,
                    double a31, double a32, double a33) {
    return a12 * a23 * a31 + a13 * a21 * a32 + a11 * a22 * a33 -
           (a31 * a13 * a22 + a32 * a23 * a11 + a33 * a12 * a21);
}

CVector LocalToWorld(const CVector& v, const CVector& e1, const CVector& e2, const CVector& e3) {
    return VectorSum(VectorSum(VectorScale(v.x, UnitVector(e1)), VectorScale(v.y, UnitVector(e2))),
                     VectorScale(v.z, UnitVector(e3)));
}

AimingAngles AnglesFromAxes(const CVector& axis, const CVector& c0) {
    AimingAngles a;
    a.Tilt = VectorAngle({0, 0, -1}, axis);
    // A vertical axis has no heading, so one built with tilt 0 and heading 40 comes back with
    // heading 0.
    if (std::abs(axis.x) <= 1e-7 && std::abs(axis.y) <= 1e-7) {
        a.Heading = 0;
    } else {
        // The downward reference makes the heading count counter-clockwise seen from above: axis
        // (0, -100, -100) gives 270.
        a.Heading = SignedAngle({1, 0, 0}, {axis.x, axis.y, 0}, {0, 0, -1});
    }
    if (std::abs(axis.z) <= 1e-7) {
        const CVector k = CrossProduct(UnitVector(axis), {0, 0, 1});
        a.Rotation = SignedAngle(k, c0, axis);
    } else if (std::abs(axis.x) <= 1e-6 && std::abs(axis.y) <= 1e-6) {
        a.Rotation = SignedAngle({1, 0, 0}, c0, {0, 0, -1});
    } else {
        // Crossing the axis with its mirror image in the horizontal plane gives a horizontal
        // vector perpendicular to the axis: (100, 0, -100) gives (0, -20000, 0).
        const CVector k = CrossProduct(axis, {axis.x, axis.y, -axis.z});
        a.Rotation = SignedAngle(k, c0, axis);
    }
    return a;
}

CVector RotationToC0Axis(const CVector& axis, double rotation) {
    const bool tilted = std::abs(axis.z) > 0.0001;
    CVector k;
    CVector m;
    if (tilted) {
        k = CrossProduct(axis, {axis.x, axis.y, -axis.z});
        // k and m span the plane perpendicular to the axis: rotation 0 puts the C0 axis along k,
        // 90 along m.
        m = CrossProduct(k, axis);
    } else {
        k = CrossProduct(axis, {0, 0, 1});
        m = {0, 0, 1};
    }
    const double r = DegToRad(rotation);
    // A vertical axis leaves k without a direction: the rotation then turns
    // the C0 axis from +X in the horizontal plane.
    if (VectorLength(k) < 0.001 && tilted) return {std::cos(r), std::sin(r), 0};
    return LocalToWorld({std::cos(r), std::sin(r), 0}, k, m, axis);
}

AimingAxes AxesFromAngles(double tilt, double heading, double rotation) {
    AimingAxes out;
    const double h = DegToRad(heading);
    if (std::abs(tilt) <= 0.00001) {
        out.OpticalAxis = {0, 0, -1};
    } else if (std::abs(tilt - 90) <= 0.00001) {
        out.OpticalAxis = {100 * std::cos(h), 100 * std::sin(h), 0};
    } else {
        // Not normalised: the horizontal or vertical part has length 100.
        const double z = tilt < 90 ? -100 : 100;
        // Tilt 45 gives z = -100 and q of about 100. At tilt 135 the tangent is negative and z is
        // 100; without the absolute value the axis would point opposite to its heading.
        const double q = std::abs(std::tan(DegToRad(tilt)) * z);
        out.OpticalAxis = {q * std::cos(h), q * std::sin(h), z};
    }
    out.C0Axis = RotationToC0Axis(out.OpticalAxis, rotation);
    return out;
}

}  // namespace orvia::model
