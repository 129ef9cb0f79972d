/*
 * Turns coordinates into the texts of point rows and checks the texts the dialogs hand over on OK.
 * A row travels as three strings in X, Y, Z order, and no widget is touched here. The checks
 * return at the first refusal, so one bad field is reported at a time.
 */
#include "dialogs/core/wall_row.h"

#include "dialogs/core/numeric_input.h"
#include "platform/format.h"

namespace orvia::dialogs {

std::string PointCoordinateText(double value, bool millimetres) {
    return Format(millimetres ? "%1.0lf" : "%1.3lf", value);
}

std::vector<PointTexts> PolylineRows(const std::vector<model::CVector>& vertices, const model::CVector& originOffset,
                                     bool keepAbsolute, double z, bool millimetres) {
    // Vertex and origin are subtracted in metres, then scaled back. In millimetre mode a vertex x
    // of 2500 with an origin x of 1 gives 2.5 - 1 = 1.5, shown as "1500". The z argument is
    // already in the shown unit and is not scaled.
    const double toMetres = millimetres ? 0.001 : 1;
    const double toShown = millimetres ? 1000 : 1;
    std::vector<PointTexts> rows;
    for (const model::CVector& v : vertices) {
        double x = v.x * toMetres;
        double y = v.y * toMetres;
        if (!keepAbsolute) {
            x -= originOffset.x;
            y -= originOffset.y;
        }
        rows.push_back({PointCoordinateText(x * toShown, millimetres), PointCoordinateText(y * toShown, millimetres),
                        PointCoordinateText(z, millimetres)});
    }
    return rows;
}

Status CheckCornerTexts(const std::string& length, const std::string& width) {
    // Receives the parsed number, which is dropped; just the Status matters.
    double value = 0;
    if (Status s = CheckedReal(length, "Délka", Allowed::Positive, value); !s) return s;
    return CheckedReal(width, "Šířka", Allowed::Positive, value);
}

Status CheckWallRowTexts(const std::string& thickness, const std::string& height,
                         const std::vector<PointTexts>& points) {
    double value = 0;
    if (Status s = CheckedReal(thickness, "Tloušťka", Allowed::Positive, value); !s) return s;
    if (Status s = CheckedReal(height, "Výška", Allowed::Positive, value); !s) return s;
    static constexpr const char* kAxes[3] = {"X", "Y", "Z"};
    for (std::size_t row = 0; row < points.size(); ++row) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            // Row index 1 with axis index 1 gives "Bod 2 Y".
            const std::string field = Format("Bod %d %s", static_cast<int>(row + 1), kAxes[axis]);
            if (Status s = CheckedReal(points[row][axis], field, Allowed::Any, value); !s) return s;
        }
    }
    return Status::Ok();
}

}  // namespace orvia::dialogs
