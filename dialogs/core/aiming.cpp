/*
 * Vector arithmetic that keeps no state between calls. The C0 functions take cross products of the
 * axis with its auxiliary vector; for a vertical axis the two are parallel and the product is
 * zero, so each tests that case first.
 */
#include "dialogs/core/aiming.h"

#include <cmath>

#include "document/document.h"

namespace orvia::dialogs {

using model::CVector;

CVector AuxiliaryVector(const CVector& axis) {
    // Mirroring z would return a horizontal axis unchanged, and its product with itself is zero.
    if (std::abs(axis.z) < 0.0001) return {0, 0, 1};
    return {axis.x, axis.y, -axis.z};
}

bool IsVertical(const CVector& axis, double threshold) {
    return std::abs(axis.x) < threshold && std::abs(axis.y) < threshold;
}

std::optional<CVector> C0Perpendicular(const CVector& axis) {
    if (model::VectorLength(axis) < 0.00001) return std::nullopt;
    if (IsVertical(axis, 0.00001)) {
        const double r = model::DegToRad(90);
        return CVector{100 * std::cos(r), 100 * std::sin(r), 0};
    }
    // The double product keeps the part of the auxiliary vector perpendicular to the axis: (1, 0,
    // -1) gives (2, 0, 2), scaled to about (70.7, 0, 70.7).
    const CVector inPlane = model::CrossProduct(axis, model::CrossProduct(AuxiliaryVector(axis), axis));
    return model::VectorScale(100, model::UnitVector(inPlane));
}

std::optional<CVector> C0InXY(const CVector& axis, bool generalOrientation) {
    if (model::VectorLength(axis) < 1e-7) return std::nullopt;
    CVector v;
    if (IsVertical(axis, 1e-7)) {
        if (!generalOrientation) return std::nullopt;
        v = {100, 0, 0};
    } else {
        v = model::CrossProduct(axis, AuxiliaryVector(axis));
    }
    return model::VectorScale(100, model::UnitVector(v));
}

CVector C0ForRotation(const CVector& axis, double rotation) {
    const double r = model::DegToRad(rotation);
    if (IsVertical(axis, 0.0001)) return {std::cos(r), std::sin(r), 0};
    // e1 is horizontal and e2 is the vector C0Perpendicular builds; as both are normalised, the
    // sum keeps length 100.
    const CVector e1 = model::CrossProduct(axis, AuxiliaryVector(axis));
    const CVector e2 = model::CrossProduct(e1, axis);
    return model::VectorScale(
        100, model::VectorSum(model::VectorScale(std::cos(r), model::UnitVector(e1)),
                              model::VectorScale(std::sin(r), model::UnitVector(e2))));
}

double StepRotation(double rotation, double step) {
    double r = rotation + step;
    // One turn is corrected: 350 + 15 gives 5, and 5 - 15 gives 350.
    if (r >= 360) r -= 360;
    if (r < 0) r += 360;
    return r;
}

AimedMove MoveKeepingAim(const CVector& origin, const CVector& axis, double dx, double dy) {
    model::COneLampSystem at;
    at.Position = origin;
    at.OpticalAxis = axis;
    // The aim point is taken from the old position, before the origin moves.
    const CVector aim = document::COrviaDoc::GetAxisAimPoint(at);
    AimedMove move;
    move.origin = {origin.x + dx, origin.y + dy, origin.z};
    move.axis = model::VectorScale(100, model::UnitVector(model::VectorDifference(aim, move.origin)));
    return move;
}

double AzimuthAfterTiltEdit(double storedTilt, double newTilt, double azimuth, double rotation) {
    if (std::abs(storedTilt) < 0.1 && std::abs(newTilt) > 0.1) return rotation;
    return azimuth;
}

CVector AxisFromAimPoint(const CVector& origin, const CVector& aimPoint) {
    return model::VectorDifference(aimPoint, origin);
}

}  // namespace orvia::dialogs
