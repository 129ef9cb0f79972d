#include "dialogs/core/wall_row.h"

#include "platform/format.h"

namespace orvia::dialogs {

std::string PointCoordinateText(double value, bool millimetres) {
    return Format(millimetres ? "%1.0lf" : "%1.3lf", value);
}

std::vector<PointTexts> PolylineRows(const std::vector<model::CVector>& vertices, const model::CVector& originOffset,
                                     bool keepAbsolute, double z, bool millimetres) {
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

}  // namespace orvia::dialogs
