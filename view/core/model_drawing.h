#pragma once
// The 2D drawing of a room's model: its outline, obstacle systems,
// calculation grids and luminaires with their labels, coordinates,
// intensity solids and aiming lines. Shared by the screen and the report.
#include "view/core/draw_context.h"

namespace orvia::view {

void DrawRoomBox(DrawContext& ctx);
void DrawObstacles(DrawContext& ctx);
void DrawObstacleBox(DrawContext& ctx, const model::CXSystem& xs, const CVector& corner);
void DrawWorkSystems(DrawContext& ctx, int mode);
// drawSwitchedOff: the screen shows switched-off luminaires in the
// switched-off pen; the report leaves them out.
void DrawLuminaires(DrawContext& ctx, bool drawSwitchedOff, int mode);
void DrawLuminaireOutline(DrawContext& ctx, const model::CLampSystem& system, const model::COneLampSystem& lum,
                          const CVector& position, const Pen& pen);
void DrawLuminaireCharacteristic(DrawContext& ctx, const model::CLampSystem& system,
                                 const model::COneLampSystem& lum, const CVector& position, const Pen& pen);
void DrawAimingLines(DrawContext& ctx);
void DrawLuminaireCoordinates(DrawContext& ctx);

// A cross of arms of the given length around a logical point.
void DrawCross(DrawContext& ctx, Point centre, int arm);

// The step in whole degrees between the side lines of a round luminaire;
// never below 1, so that a setting below one degree cannot loop forever.
int CircleStepDegrees(double cylIncrement);

}  // namespace orvia::view
