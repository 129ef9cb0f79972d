#pragma once
// Isolines of the task areas drawn onto the canvas: the levels of each
// area's own list, coloured by how they compare with the area's limit and
// labelled at every third segment.
#include <string>
#include <vector>

#include "view/core/draw_context.h"
#include "view/core/isoline_engine.h"

namespace orvia::view {

struct IsolineLevels {
    std::vector<double> levels;
    double limit = 0;
};
// The level list and limit that belong to the area's quantity.
IsolineLevels LevelsOf(const model::CWorkSystem& area);

// "%1.2f" below 1, "%1.1f" below 10, else "%1.0f".
std::string IsolineLabel(double level);
// Level 2 at the limit, level 3 above it, level 1 below.
PenRole IsolinePenRole(double level, double limit);

// Draws the levels of one area whose grid the engine holds.
void DrawIsolineLevels(DrawContext& ctx, IsolineEngine& engine, const model::CWorkSystem& area);
// Draws the isolines of every qualifying task area of the room in mode m.
// An area the engine refuses is left out: drawing shows no messages.
void DrawIsolines(DrawContext& ctx, IsolineEngine& engine, int mode);

}  // namespace orvia::view
