#pragma once
// The geometry behind the room view's mouse: snapping to the length step,
// the cursor point at a depth, moving and aiming luminaire systems, moving
// obstacle systems and task areas, switching points with a rubber band or
// a double click, and finding the object nearest to a double click.
// Plain functions over the model; the window code supplies the mouse.
#include <optional>

#include "model/room.h"
#include "view/core/canvas.h"
#include "view/core/projection.h"

namespace orvia::view {

// Snapping with the document's length step. A step of 0 (or less) leaves
// the value alone. Both snap the same way on either side of 0.
double SnapNearest(double v, double step);   // to the nearest step (luminaires)
double SnapDown(double v, double step);      // to the step at or below (obstacles, task areas)
CVector SnapNearest(const CVector& v, double step);
CVector SnapDown(const CVector& v, double step);

enum class DragMode { None, Move, Aim, MoveKeepingAim };
// Chosen by the keys held at the first move with the button down.
DragMode ChooseDragMode(bool ctrl, bool shift);

// The rubber band between the press point and the mouse, in scrolled
// client coordinates.
Rect BandRect(Point press, Point mouse, Point scroll);

// The depth at which an aiming drag reads the cursor: the room's whole
// extent along the view axis.
double AimDepth(const model::CRoom& room, int viewCode);

// The point a luminaire system is dragged by: the selected luminaire of an
// irregular system, else the system origin.
CVector LampDragReference(const model::CLampSystem& system, bool irregular);

// Move drag of a luminaire system: the selected luminaire and the origin
// go to the cursor point snapped to the nearest step; returns that point.
CVector DragMoveLampSystem(model::CLampSystem& system, const CVector& cursor, double step);

// Aim drag: the selected luminaire's optical axis points at the snapped
// cursor point, its rotation about the axis kept. Only for systems with a
// general orientation; a cursor on the luminaire itself would give no
// direction, so the axes are then kept. Returns the aim point, or none
// when nothing changed.
std::optional<CVector> DragAimLampSystem(model::CLampSystem& system, const CVector& cursor, double step);

// Move keeping the aim: the luminaire moves to the snapped cursor point and
// turns to keep looking at the floor point it aimed at before. Returns the
// new position.
CVector DragMoveKeepingAim(model::CLampSystem& system, const CVector& cursor, double step);

// Where a luminaire's optical axis meets the floor z = 0; the axis itself
// when it is (nearly) horizontal.
CVector AxisFloorPoint(const model::COneLampSystem& luminaire);

// Move drag of an obstacle system or task area origin: snapped down.
CVector DragMoveOrigin(CVector& origin, const CVector& cursor, double step);

// Task areas that surround the moved one follow it.
void MoveLinkedWorkSystems(model::CRoom& room, int movedIndex, const model::CWorkSystem& moved);

// Flips the switched-off flag of every point of the area that lies between
// the two room corners in the view's plane; returns how many flipped.
int ToggleBandPoints(model::CWorkSystem& area, const Projection& projection, const CVector& corner1,
                     const CVector& corner2);

// Flips one point's flag: 1 becomes 0, anything else 1.
void TogglePoint(model::CPointCalc& point);

// Nearest objects to a cursor point, measured in the plane of the view
// (3D distance where asked); ties keep the first. -1 for none.
int NearestPoint(const model::CWorkSystem& area, const Projection& projection, const CVector& cursor);
int NearestLuminaire(const model::CLampSystem& system, const Projection& projection, const CVector& cursor,
                     bool inViewPlane);

// Double click with no editor open: the nearest obstacle system, task area
// (by its nearest point) or luminaire system (by its regular array
// positions); each object is read at the depth of its own origin. px, py
// are scrolled client coordinates.
int NearestObstacleSystem(const model::CRoom& room, const Projection& projection, double px, double py);
int NearestTaskArea(const model::CRoom& room, const Projection& projection, double px, double py);
int NearestLampSystem(const model::CRoom& room, const Projection& projection, double px, double py);

}  // namespace orvia::view
