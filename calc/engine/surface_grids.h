#pragma once
// The room-surface grids of a lighting mode: walls, ceiling, floor and the
// faces of every obstacle box, each divided into elements no larger than the
// room's element size. Inter-reflection computes their light first and then
// uses them as diffuse sources.
#include "model/room.h"

namespace orvia::calc {

// Most elements along one side of a grid (the view and the editors hold at
// most 1023 points in a direction).
inline constexpr int kMaxElementsPerSide = 1023;

// Element count of a side of length `side` for element size `maxdel`:
// (long)(side / maxdel) + 1, 1 when maxdel is 0.00001 or less, at least 1,
// at most kMaxElementsPerSide (`capped` is set when the cap applied).
int ElementCount(double side, double maxdel, bool& capped);

// Replaces the Surfaces of Modes[mode] with new grids of zeroed points.
// projectType 2 (roads) builds the walls with Reflected 0. Returns false
// when an element count had to be capped (the caller tells the user).
bool BuildRoomSurfaces(model::CRoom& room, int mode, int projectType);

// Appends the faces of box (ii, jj) of obstacle system `obstacle` to
// Modes[mode].Surfaces (without points; BuildRoomSurfaces adds them).
// Returns false when an element count had to be capped.
bool BuildObstacleSurfaces(model::CRoom& room, int obstacle, int ii, int jj, int mode);

// The grids and elements BuildRoomSurfaces builds for one mode, counted
// without building them (an obstacle system of 1023 x 1023 boxes has six
// million faces): what the run checks against its memory before it starts.
struct SurfaceCount {
    double grids = 0;
    double elements = 0;
};
SurfaceCount CountRoomSurfaces(const model::CRoom& room);

}  // namespace orvia::calc
