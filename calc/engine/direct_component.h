#pragma once
// Direct light: the illuminance that reaches every point of a grid straight
// from the luminaires of one lighting mode, each luminaire split into point
// sources by its distance, every ray tested against the obstacles.
#include <functional>

#include "calc/engine/obstacle_scene.h"
#include "calc/engine/photometry.h"
#include "calc/engine/worker_pool.h"
#include "model/room.h"

namespace orvia::calc {

// Zeroes the values the direct and reflected components add to (the
// exclusion flag, GR, the entered value and the per-direction arrays stay).
void ClearGridResults(model::CWorkSystem& grid);

// What a per-grid step needs besides the room and the grid.
struct GridStepContext {
    const PhotometryTable* photometry = nullptr;
    const ObstacleScene* obstacles = nullptr;
    WorkerPool* pool = nullptr;
    // Called by the calling thread while the workers compute; true = stop.
    std::function<bool()> poll;
};

// Adds the direct component of mode `mode` to the points of `grid` (clear
// it first). Failed when a luminaire cannot be subdivided (negative size or
// subdivision ratio): the caller shows 61476.
StepResult CalcDirectComponent(const model::CRoom& room, model::CWorkSystem& grid, int mode,
                               const GridStepContext& context);

}  // namespace orvia::calc
