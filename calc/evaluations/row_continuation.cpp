#include "calc/evaluations/row_continuation.h"

#include <cmath>

#include "calc/evaluations/luminaire_geometry.h"

namespace orvia::calc {
namespace {

// Horizontal direction of a spacing within 0.001 rad of the x axis: a row
// typed along the road, or turned there by a rounding of its heading.
bool AlongX(const model::CVector& spacing) {
    const double x = std::abs(spacing.x);
    return x > 1e-9 && std::abs(spacing.y) <= 1e-3 * x;
}

bool NearTheGrid(const model::CVector& position, const GridPoints& grid, double heights) {
    for (std::size_t k = 0; k < grid.Count(); ++k) {
        const model::CVector p = grid.Position(k);
        const double h = position.z - p.z;
        if (h > 0 && HorizontalDistance(position, p) <= heights * h) return true;
    }
    return false;
}

}  // namespace

std::optional<RowAxis> RowAlongTheRoad(const model::CLampSystem& system) {
    if (system.Irregular != 0) return std::nullopt;
    const RowAxis first{1, system.Spacing1, system.Count1, system.Count2};
    const RowAxis second{2, system.Spacing2, system.Count2, system.Count1};
    const bool firstRuns = first.along > 1 && AlongX(first.spacing);
    const bool secondRuns = second.along > 1 && AlongX(second.spacing);
    if (firstRuns && secondRuns) {
        // The shorter step continues both: which index is which does not matter.
        return std::abs(second.spacing.x) < std::abs(first.spacing.x) ? second : first;
    }
    if (firstRuns) return first;
    if (secondRuns) return second;
    return std::nullopt;
}

std::vector<model::COneLampSystem> RowContinuation(const model::CLampSystem& system, const GridPoints& grid,
                                                   double heights) {
    std::vector<model::COneLampSystem> added;
    const std::optional<RowAxis> row = RowAlongTheRoad(system);
    if (!row || row->across < 1 || grid.Count() == 0) return added;
    const model::CVector acrossSpacing = row->index == 1 ? system.Spacing2 : system.Spacing1;
    const double spacing = model::VectorLength(row->spacing);
    const int steps = static_cast<int>(std::min(std::floor(kRowReach / spacing), 1e5));
    // Step n before the first luminaire along the road (index -n) and after
    // the last (along - 1 + n); a side stops at the first step that adds
    // nothing, since the row only leaves the grid further from there.
    for (const int side : {-1, 1}) {
        for (int n = 1; n <= steps; ++n) {
            const int i = side < 0 ? -n : row->along - 1 + n;
            bool any = false;
            for (int j = 0; j < row->across; ++j) {
                model::COneLampSystem one;
                one.Position = model::VectorSum(
                    system.Origin, model::VectorSum(model::VectorScale(i, row->spacing),
                                                    model::VectorScale(j, acrossSpacing)));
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
