#pragma once
// The rules of the wall-row dialog: how a point row shows the X, Y, Z
// edits, and the rows a polyline picked in the CAD program gives.
#include <array>
#include <string>
#include <vector>

#include "model/geometry.h"

namespace orvia::dialogs {

using PointTexts = std::array<std::string, 3>;

// One coordinate as a row shows it: "%1.0lf" in millimetre mode, else
// "%1.3lf" (the edits are already in the document's unit).
std::string PointCoordinateText(double value, bool millimetres);

// The rows of a picked polyline: each vertex (drawing units: millimetres
// in millimetre mode, else metres) less the room's origin (metres) unless
// the caller keeps drawing coordinates, in the document's unit, every row
// with the Z of the dialog's edit.
std::vector<PointTexts> PolylineRows(const std::vector<model::CVector>& vertices, const model::CVector& originOffset,
                                     bool keepAbsolute, double z, bool millimetres);

}  // namespace orvia::dialogs
