#pragma once
// Inter-reflected light: every element of the room-surface grids of a mode
// is a diffuse emitter of its reflectance x (direct + reflected) / pi; its
// light reaches the points of a target grid split into sub-elements by the
// distance, every ray tested against the obstacles.
#include "calc/engine/direct_component.h"

namespace orvia::calc {

// Intensity of element k of a surface grid at theta degrees from its
// normal, from the maintained values of its point (Initial: the values
// without maintenance). The element's area is |Edge1 x Edge2|.
double ElementContribution(const model::CWorkSystem& source, int k, double theta);
double SurfaceElementContribution(const model::CWorkSystem& source, int k, double theta);

// Sets the reflected values of the points of `target` from the surface
// grids of Modes[mode] as they stand in `room` (a source named like the
// target is left out). A task area (NormalFromEdges 1) also receives the
// reflected part of its directional values and of its viewing directions.
StepResult CalcReflectedComponent(const model::CRoom& room, model::CWorkSystem& target, int mode,
                                  const GridStepContext& context);

}  // namespace orvia::calc
