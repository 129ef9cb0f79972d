/*
 * Adds up what a reader wants to build from counts against one limit, and later builds the grids
 * whose points were only counted.
 */
#include "import/read_budget.h"

#include "import/import_strings.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::import {

bool ReadBudget::Take(std::size_t count, std::size_t bytesEach) {
    // Cannot wrap below zero, because used_ grows only by amounts that fit.
    const std::size_t left = limit_ - used_;
    // Dividing avoids an overflow of count * bytesEach: with 100 bytes left and 40 each, 100 / 40
    // = 2, so a count of 3 is refused. After one refusal even a small request fails.
    if (exceeded_ || (bytesEach != 0 && count > left / bytesEach)) {
        exceeded_ = true;
        return false;
    }
    used_ += count * bytesEach;
    return true;
}

Status ReadBudget::Error(const std::string& path) const {
    const long megabytes = static_cast<long>(limit_ >> 20);
    return Status::Error(kIdsImportTooLarge,
                         Format(LoadString(kIdsImportTooLarge).c_str(), path.c_str(), megabytes));
}

void BuildDeferredGrids(model::CRoom& room) {
    for (model::CWorkSystem& area : room.WorkSystems) {
        // A negative count would turn into a huge size_t in the product below.
        if (area.Count1 < 0 || area.Count2 < 0) continue;
        const std::size_t points = static_cast<std::size_t>(area.Count1) * static_cast<std::size_t>(area.Count2);
        if (area.Points.empty() && points > 0) area.Points.assign(points, model::CPointCalc{});
    }
}

}  // namespace orvia::import
