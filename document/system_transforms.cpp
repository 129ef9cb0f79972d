// Mirrored, diagonal and shifted copies of luminaire systems, for systems
// derived from another system of the same room. The mirrors are their own
// inverse; the shift has CopySystemShifted as its inverse.
#include <cmath>

#include "document/document.h"

namespace orvia::document {
namespace {

// A luminaire whose intensity table is symmetric about its C90-C270 plane.
constexpr int kSymmetricAboutC90 = 3;
constexpr double kTiltedAbove = 0.1;       // degrees
constexpr double kSmallestXMirror = 0.01;  // degrees

enum class Mirror { X, Y, Diagonal };

using PointMap = CVector (*)(const CVector& p, const CVector& d);

void SetLink(CLampSystem& system, const CVector& shift, int kind) {
    if (kind == -1) return;
    system.LinkShift = shift;
    system.LinkKind = kind;
}

void MapPositions(CLampSystem& system, PointMap map) {
    system.Origin = map(system.Origin, system.LinkShift);
    for (COneLampSystem& luminaire : system.Luminaires) {
        luminaire.Position = map(luminaire.Position, system.LinkShift);
    }
}

// 180 - a, brought back into range when a was 180 or more either way.
double Supplement(double a) { return std::abs(a) >= 180 ? 180 - a + 360 : 180 - a; }

double HalfTurn(double a) { return a + 180 >= 360 ? a + 180 - 360 : a + 180; }

model::AimingAngles MirrorAngles(model::AimingAngles a, Mirror mirror, bool symmetric) {
    const bool tilted = std::abs(a.Tilt) > kTiltedAbove;
    switch (mirror) {
        case Mirror::X:
            if (tilted) {
                if (std::abs(a.Heading) > kSmallestXMirror) a.Heading = 360 - a.Heading;
                a.Rotation = symmetric ? 360 - a.Rotation : Supplement(a.Rotation);
            } else if (std::abs(a.Rotation) > kSmallestXMirror) {
                a.Rotation = 360 - a.Rotation;
            }
            break;
        case Mirror::Y:
            if (tilted) {
                a.Heading = Supplement(a.Heading);
                a.Rotation = symmetric ? 360 - a.Rotation : Supplement(a.Rotation);
            } else {
                a.Rotation = Supplement(a.Rotation);
            }
            break;
        case Mirror::Diagonal:
            if (tilted) {
                a.Heading = HalfTurn(a.Heading);
            } else {
                a.Rotation = HalfTurn(a.Rotation);
            }
            break;
    }
    return a;
}

// Mirrors the aiming of the system (whose angles are kept) and of each of
// its single luminaires.
void MirrorAxes(CLampSystem& system, Mirror mirror, bool symmetric) {
    const model::AimingAngles angles =
        MirrorAngles(model::AnglesFromAxes(system.OpticalAxis, system.C0Axis), mirror, symmetric);
    system.Tilt = angles.Tilt;
    system.Heading = angles.Heading;
    system.Rotation = angles.Rotation;
    const model::AimingAxes axes = model::AxesFromAngles(angles.Tilt, angles.Heading, angles.Rotation);
    system.OpticalAxis = axes.OpticalAxis;
    system.C0Axis = axes.C0Axis;
    for (COneLampSystem& luminaire : system.Luminaires) {
        const model::AimingAngles a = MirrorAngles(
            model::AnglesFromAxes(luminaire.OpticalAxis, luminaire.C0Axis), mirror, symmetric);
        const model::AimingAxes ax = model::AxesFromAngles(a.Tilt, a.Heading, a.Rotation);
        luminaire.OpticalAxis = ax.OpticalAxis;
        luminaire.C0Axis = ax.C0Axis;
    }
}

}  // namespace

int COrviaDoc::SystemSymmetry(CLampSystem& system) {
    // The cache index is not stored: a system of a project just opened
    // finds its luminaire here first. One that cannot be loaded counts as
    // having no symmetry.
    if (!GetSystemLuminaire(system, 0)) return 0;
    return LuminaireCache[static_cast<std::size_t>(system.LuminaireIndex)].Symmetry;
}

CLampSystem COrviaDoc::CopySystemsMirrorX(CLampSystem system, CVector shift, int kind) {
    SetLink(system, shift, kind);
    MapPositions(system, [](const CVector& p, const CVector& d) {
        return CVector(p.x, 2 * d.y - p.y, p.z);
    });
    system.Spacing1.y = -system.Spacing1.y;
    system.Spacing2.y = -system.Spacing2.y;
    MirrorAxes(system, Mirror::X, SystemSymmetry(system) == kSymmetricAboutC90);
    return system;
}

CLampSystem COrviaDoc::CopySystemsMirrorY(CLampSystem system, CVector shift, int kind) {
    SetLink(system, shift, kind);
    MapPositions(system, [](const CVector& p, const CVector& d) {
        return CVector(2 * d.x - p.x, p.y, p.z);
    });
    system.Spacing1.x = -system.Spacing1.x;
    system.Spacing2.x = -system.Spacing2.x;
    MirrorAxes(system, Mirror::Y, SystemSymmetry(system) == kSymmetricAboutC90);
    return system;
}

CLampSystem COrviaDoc::CopySystemsMirrored(CLampSystem system, CVector shift, int kind) {
    SetLink(system, shift, kind);
    MapPositions(system, [](const CVector& p, const CVector& d) {
        return CVector(d.x - p.x, d.y - p.y, p.z);
    });
    system.Spacing1.x = -system.Spacing1.x;
    system.Spacing1.y = -system.Spacing1.y;
    system.Spacing2.x = -system.Spacing2.x;
    system.Spacing2.y = -system.Spacing2.y;
    MirrorAxes(system, Mirror::Diagonal, false);
    return system;
}

CLampSystem COrviaDoc::CopySystemsShifted(CLampSystem system, CVector shift, int kind) {
    SetLink(system, shift, kind);
    MapPositions(system, [](const CVector& p, const CVector& d) {
        return CVector(p.x + d.x, p.y + d.y, p.z + d.z);
    });
    return system;
}

CLampSystem COrviaDoc::CopySystemShifted(CLampSystem system, CVector shift, int kind) {
    SetLink(system, shift, kind);
    MapPositions(system, [](const CVector& p, const CVector& d) {
        return CVector(p.x - d.x, p.y - d.y, p.z - d.z);
    });
    return system;
}

}  // namespace orvia::document
