#pragma once
// Inter-reflected light: every element of the room-surface grids of a mode
// is a diffuse emitter of its reflectance x (direct + reflected) / pi; its
// light reaches the points of a target grid split into sub-elements by the
// distance, every ray tested against the obstacles.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "calc/engine/direct_component.h"
#include "calc/engine/page_buffer.h"

namespace orvia::calc {

// Sets the reflected values of the points of `target` from the surface
// grids of Modes[mode] as they stand in `room` (a source named like the
// target is left out). A task area (NormalFromEdges 1) also receives the
// reflected part of its directional values and of its viewing directions.
StepResult CalcReflectedComponent(const model::CRoom& room, model::CWorkSystem& target, int mode,
                                  const GridStepContext& context);

// The reflection passes repeat the same geometry for every surface: what
// reaches point i of surface t from element k of surface s per unit of
// that element's emission (sub-elements, form factor and transmittance
// summed) does not change between passes. The transfer factors are
// computed once per run, and each pass step of a surface is then one sum
// per point over its row, in the sources' order, from the values the
// surfaces hold at that moment: the same physics as CalcReflectedComponent,
// summed in another order.
class SurfaceTransfer {
public:
    // Rows take 12 bytes per (point, source element) pair: 1 GB holds
    // rooms of up to about 9000 elements.
    // The factors of every surface of Modes[mode] that a pass computes, as
    // many rows as budgetBytes holds (surface by surface, point by point);
    // the passes compute the rays of the rows left out as they go, so the
    // time grows smoothly past the budget (Done all the same).
    StepResult Build(const model::CRoom& room, int mode, const GridStepContext& context, std::size_t budgetBytes);
    bool Built() const { return built_; }

    // One pass step for surface `index` of the mode: sets the reflected
    // values of its points, as CalcReflectedComponent would.
    StepResult Pass(const model::CRoom& room, int mode, int index, model::CWorkSystem& target,
                    const GridStepContext& context) const;

private:
    // Every row has a slot as long as its sources have elements, all slots
    // in two page buffers: a row is written in place by whichever thread
    // computes it, nothing is copied or grown, and pages that no factor
    // reaches are never given memory.
    struct Slot {
        std::size_t start = 0;
        std::uint32_t length = 0;  // factors written
    };
    bool built_ = false;
    std::vector<std::size_t> offset_;  // first global element of each surface
    struct SurfaceRows {
        std::size_t first = 0;  // its first slot
        int count = -1;         // -1: no rows, the pass computes its rays
    };
    std::vector<SurfaceRows> surfaceRows_;  // per surface
    std::vector<Slot> slots_;
    PageBuffer columns_;  // std::uint32_t: global element index
    PageBuffer factors_;  // double
    const std::uint32_t* Columns() const { return static_cast<const std::uint32_t*>(columns_.Data()); }
    const double* Factors() const { return static_cast<const double*>(factors_.Data()); }
};

}  // namespace orvia::calc
