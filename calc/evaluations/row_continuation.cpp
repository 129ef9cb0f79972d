#include "calc/evaluations/row_continuation.h"

#include <cmath>

#include "calc/evaluations/luminaire_geometry.h"

namespace orvia::calc {
namespace {

bool NearTheGrid(const model::CVector& position, const GridPoints& grid, double heights) {
    for (std::size_t k = 0; k < grid.Count(); ++k) {
        const model::CVector p = grid.Position(k);
        const double h = position.z - p.z;
        if (h > 0 && HorizontalDistance(position, p) <= heights * h) return true;
    }
    return false;
}

}  // namespace

std::vector<model::COneLampSystem> RowContinuation(const model::CLampSystem& system, const GridPoints& grid,
                                                   double heights) {
    std::vector<model::COneLampSystem> added;
    const double spacing = model::VectorLength(system.Spacing1);
    if (system.Irregular != 0 || !(spacing > 1e-9) || system.Count1 < 1 || grid.Count() == 0) return added;
    const int steps = static_cast<int>(std::min(std::floor(kRowReach / spacing), 1e5));
    // Step n before the first luminaire (index -n) and after the last
    // (Count1 - 1 + n); a side stops at the first step that adds nothing,
    // since the row only leaves the grid further from there.
    for (const int side : {-1, 1}) {
        for (int n = 1; n <= steps; ++n) {
            const int i = side < 0 ? -n : system.Count1 - 1 + n;
            bool any = false;
            for (int j = 0; j < std::max(1, system.Count2); ++j) {
                model::COneLampSystem one;
                one.Position = model::VectorSum(
                    system.Origin, model::VectorSum(model::VectorScale(i, system.Spacing1),
                                                    model::VectorScale(j, system.Spacing2)));
                if (!NearTheGrid(one.Position, grid, heights)) continue;
                one.OpticalAxis = system.OpticalAxis;
                one.C0Axis = system.C0Axis;
                added.push_back(std::move(one));
                any = true;
            }
            if (!any) break;
        }
    }
    return added;
}

}  // namespace orvia::calc
