#pragma once
// Vectors and points of the room model, and the vector arithmetic that the
// calculation, the view, the dialogs and the CAD link share.
//
// Angles are degrees wherever they are stored or shown. Degrees and radians
// convert with pi = 3.141592, not the full-precision constant: stored
// projects and every computed result were made with that value, so the
// aiming of existing luminaires only comes back unchanged with it.
namespace orvia::model {

class RecordIO;

struct CVector {
    double x = 0;
    double y = 0;
    double z = 0;

    CVector() = default;
    CVector(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
    bool operator==(const CVector&) const = default;

    // 24-byte record: x, y, z.
    void Serialize(RecordIO& io);
};

// A plain 3D point with the layout of CVector, used by the CAD pick buttons.
struct Muj3dBod {
    double x = 0;
    double y = 0;
    double z = 0;

    bool operator==(const Muj3dBod&) const = default;
    void Serialize(RecordIO& io);
};

inline constexpr double kPi = 3.141592;
inline constexpr double kDegToRad = 0.01745328888888889;  // kPi / 180
inline constexpr double kRadToDeg = 57.29579143313326;    // 180 / kPi

CVector VectorSum(const CVector& a, const CVector& b);
CVector VectorDifference(const CVector& a, const CVector& b);
CVector VectorScale(double s, const CVector& a);
double VectorLength(const CVector& a);
// a / |a|, or (0, 0, 0) when |a| is 0.0001 or less.
CVector UnitVector(const CVector& a);
double DotProduct(const CVector& a, const CVector& b);
CVector CrossProduct(const CVector& a, const CVector& b);
// |a - b|, never below 0.00001 so that callers may divide by it.
double PointDistance(const CVector& a, const CVector& b);
// Angle between a and b in degrees, 0..180.
double VectorAngle(const CVector& a, const CVector& b);
double AbsCosAngle(const CVector& a, const CVector& b);
// Angle from a to b in degrees, 0..360: 360 - angle when a x b points along r.
double SignedAngle(const CVector& a, const CVector& b, const CVector& r);
double DegToRad(double d);
double RadToDeg(double r);
double Determinant3(double a11, double a12, double a13, double a21, double a22, double a23,
                    double a31, double a32, double a33);
// v.x e1/|e1| + v.y e2/|e2| + v.z e3/|e3|
CVector LocalToWorld(const CVector& v, const CVector& e1, const CVector& e2, const CVector& e3);

// Luminaire aiming: tilt from the downward vertical, heading of the tilt
// counter-clockwise from +X, rotation of the C0 axis about the optical axis.
struct AimingAngles {
    double Tilt = 0;
    double Heading = 0;
    double Rotation = 0;
};
struct AimingAxes {
    CVector OpticalAxis;
    CVector C0Axis;
};

AimingAngles AnglesFromAxes(const CVector& axis, const CVector& c0);
CVector RotationToC0Axis(const CVector& axis, double rotation);
AimingAxes AxesFromAngles(double tilt, double heading, double rotation);

}  // namespace orvia::model
