#pragma once
// What reading an older project may build in memory. The formats store a
// grid's or an array's counts but not its members (a task area of 1023 x
// 1023 points, a luminaire system of 100 x 100 luminaires take a line or a
// few bytes), so a small file can ask for gigabytes. The reader takes every
// object it builds from counts out of this budget before allocating it: at
// most kReadBudgetFloor plus kReadBytesPerFileByte for each byte of the
// file. Projects the predecessor or the daylight program wrote stay far
// below it (a 100 x 100 grid is 2.6 MB); a file asking for more is refused
// with the limit named, and nothing is allocated for it.
#include <cstddef>
#include <string>
#include <utility>

#include "platform/status.h"

namespace orvia::import {

inline constexpr std::size_t kReadBudgetFloor = std::size_t{32} << 20;
inline constexpr std::size_t kReadBytesPerFileByte = 512;

class ReadBudget {
public:
    explicit ReadBudget(std::size_t fileBytes, std::size_t floor = kReadBudgetFloor);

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

}  // namespace orvia::import
