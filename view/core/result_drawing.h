#pragma once
// The 2D drawing of calculation results: values at the task-area points,
// values and shading of the room surfaces, the value relief, the summary
// line of an area's statistics and the glare marks of UGR and GR areas.
#include <string>

#include "view/core/draw_context.h"

namespace orvia::view {

void DrawPointValues(DrawContext& ctx, int mode);
void DrawSurfaceValues(DrawContext& ctx, int mode);
// Shades the surface grids by brightness; returns the maximum used, and
// draws nothing when no cell is brighter than 0.
double FillSurfaces(DrawContext& ctx, int mode);
void DrawValueRelief(DrawContext& ctx, int mode);
// The summary line of the selected (or first shown) area; written at the
// top left when draw is set. Empty when no line applies.
std::string DrawResultSummary(DrawContext& ctx, bool draw, int mode);
// print doubles the marks and turns them for a y-up page.
void DrawGlareMarks(DrawContext& ctx, bool print);

// The sum of a point's direct and inter-reflected illuminance.
double GetPointTotal(const model::CPointCalc& point);
// Whether a surface grid lies between the viewer and the room in a view.
bool IsSurfaceLeftOut(int surfaceKind, int viewCode);
// Brush colour of a shaded cell: the surface colour dimmed to 0.64..0.996.
Colour ShadeColour(Colour surface, double brightness, double maximum);

}  // namespace orvia::view
