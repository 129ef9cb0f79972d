#pragma once
// The rules of the generator dialogs: how a wall-row point row shows the
// X, Y, Z edits, the rows a polyline picked in the CAD program gives, and
// what OK takes in the wall-row and L-corner dialogs.
#include <array>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "platform/status.h"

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

// OK of the L-corner dialog: "Délka" and "Šířka" numbers above zero (their
// room's own bounds are the command's to check), else BadValue naming the
// field.
Status CheckCornerTexts(const std::string& length, const std::string& width);

// OK of the wall-row dialog: "Tloušťka" and "Výška" numbers above zero and
// every point row's X, Y and Z a number ("Bod 2 Y" names the field).
Status CheckWallRowTexts(const std::string& thickness, const std::string& height,
                         const std::vector<PointTexts>& points);

}  // namespace orvia::dialogs
