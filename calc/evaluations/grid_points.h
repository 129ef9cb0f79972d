#pragma once
// Positions of the points of a grid: point (i, j) at Origin + i Edge1 +
// j Edge2, stored at index i * Count2 + j.
#include <cstddef>

#include "model/work_system.h"

namespace orvia::calc {

class GridPoints {
public:
    explicit GridPoints(const model::CWorkSystem& area);

    // Points that both the counts and the stored array have, so that a grid
    // whose array does not match its counts is never read beyond its end.
    std::size_t Count() const { return count_; }
    model::CVector Position(std::size_t index) const;

private:
    model::CVector origin_, edge1_, edge2_;
    std::size_t count2_ = 1;
    std::size_t count_ = 0;
};

}  // namespace orvia::calc
