#pragma once
// What the 3D picture of a room shows: the room and its obstacle systems as
// wireframe boxes, the room-surface grids as smooth quads whose brightness
// follows the illuminance on a log scale, and the luminaire bodies. Drawn
// in world coordinates (room origin added) into a GlSink; the screen's
// renderer and the report's off-screen render both call DrawScene with the
// room and settings they show.
#include "model/room.h"
#include "view/core/gl_sink.h"
#include "view/core/luminaire_source.h"

namespace orvia::view {

struct SceneInput {
    const model::CRoom* room = nullptr;  // none: an empty scene
    const model::CViewSettings* settings = nullptr;
    int mode = 0;                 // the report page's lighting mode, else 0
    bool reportOutput = false;    // drawing a report page: surfaces of `mode`
    int selectedObstacleSystem = -1;  // drawn highlighted (blue)
    double cylIncrement = 30;     // degrees per step of a circular body
    const LuminaireSource* luminaires = nullptr;
};

void DrawScene(GlSink& sink, const SceneInput& in);

// Direct plus reflected illuminance of point p; 0 outside the grid.
double PointTotalIlluminance(const model::CWorkSystem& grid, int p);
// Corner 1..4 of point p's cell: the mean of the totals of the existing grid
// points whose cells share that corner; 10000 when the grid takes no part
// in the inter-reflection.
double CellCornerValue(const model::CWorkSystem& grid, int p, int corner);
// (log10(v * 10 / emax * rho) + 1) / 2: 1 at the maximum, 0.5 at a tenth.
double LogBrightness(double v, double emax, double rho);

// The angle step of a circular body: the whole part of the setting, kept
// within 1 to 360 degrees.
int CylinderStep(double cylIncrement);

}  // namespace orvia::view
