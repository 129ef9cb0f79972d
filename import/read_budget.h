#pragma once
// What reading an older project may build in memory. The formats store a
// grid's or an array's counts but not its members (a task area of 1023 x
// 1023 points, a luminaire system of 100 x 100 luminaires take a line or a
// few bytes), so a small file can ask for gigabytes. The model's own limits
// (counts per direction, luminaires per system) hold each object; this
// budget holds their sum: kImportBudgetBytes, the memory a calculation may
// take by default, whatever the file's size. A genuine project (a 1023 x
// 1023 grid is 276 MB) fits; a file asking for more is refused with the
// limit named.
//
// The readers take every object they build from counts out of the budget
// as they read, but build the large ones (the grids' default points, the
// luminaires of an array) only once the whole file is read and within the
// budget, so that a refused file allocates next to nothing.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "model/room.h"
#include "platform/status.h"

namespace orvia::import {

inline constexpr std::size_t kImportBudgetBytes = std::size_t{1} << 30;

class ReadBudget {
public:
    explicit ReadBudget(std::size_t limit = kImportBudgetBytes) : limit_(limit) {}

    // Takes room for `count` objects of `bytesEach` bytes; false, taking
    // nothing and marking the budget exceeded, when they do not fit.
    bool Take(std::size_t count, std::size_t bytesEach);
    bool Exceeded() const { return exceeded_; }
    std::size_t Limit() const { return limit_; }
    std::size_t Used() const { return used_; }

    // "Soubor %s nelze importovat: ..." naming the limit in megabytes.
    Status Error(const std::string& path) const;
    // The failure of a read that stopped: the budget's when it ran out,
    // else `otherwise`.
    Status ErrorOr(const std::string& path, Status otherwise) const {
        return exceeded_ ? Error(path) : std::move(otherwise);
    }

private:
    std::size_t limit_;
    std::size_t used_ = 0;
    bool exceeded_ = false;
};

// Gives every task area of the room that was read without its points (its
// counts taken from the budget) its grid of default points.
void BuildDeferredGrids(model::CRoom& room);

}  // namespace orvia::import
