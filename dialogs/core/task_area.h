#pragma once
// Rules of the task-area editor: the plane kinds and their codes, the grid
// derivations against the room (spacings from counts, counts from
// spacings, centring), the check of the counts, the controls each result
// quantity enables, and the grid taken from two points picked in a CAD
// program. The editor works on a working copy; these functions change
// only the copy they are given.
#include <array>
#include <span>
#include <string>

#include "dialogs/core/numeric_input.h"
#include "model/geometry.h"
#include "model/work_system.h"
#include "platform/status.h"

namespace orvia::dialogs {

inline constexpr int kMaxPointsInRow = 1023;
// A room dimension (%s) leaves no room for the grid: over 0 m, or over 2 m
// with the margin "1 m od stěn".
inline constexpr int kIdsRoomTooSmallForGrid = 63895;
inline constexpr int kIdsRoomTooSmallForMargin = 63896;
// The room's dimensions along x, y and z, as the refusals name them.
inline constexpr const char* kRoomDimensionNames[3] = {"Délka", "Šířka", "Výška"};

enum class PlaneKind { Horizontal, VerticalYZ, VerticalXZ, General };
// 112 and 113 horizontal, 115 and 117 vertical YZ, 114 and 116 vertical XZ,
// any other code general.
PlaneKind PlaneKindOfCode(int planeCode);
// The code stored back: 112, 115, 114 or 0.
int PlaneCodeOf(PlaneKind kind);

struct RoomExtent {
    double length = 0;  // x
    double width = 0;   // y
    double height = 0;  // z
};

// "Dle počtu": spacings from the counts across the room; with the margin
// ("1 m od stěn") the first and last points lie 1 m from the walls, else
// each point sits in the middle of its share. The general plane keeps its
// vectors. Refused, nothing changed, when a count is not from 1 (2 with the
// margin) to 1023, naming the count and the counts it takes, or when the
// room's dimension leaves no length (kIdsRoomTooSmallForGrid, or
// kIdsRoomTooSmallForMargin with the margin).
Status DeriveSpacingsFromCounts(model::CWorkSystem& area, PlaneKind kind, const RoomExtent& room, bool margin);

// "Dle rozteče": counts from the spacings, the points centred (margin
// off) or from 1 m of the walls (margin on); the other vector components
// become 0 and the point list is rebuilt. The general plane keeps its
// spacings and counts. A spacing below 0.0001 is refused naming it ("Rozteč
// 1", "Rozteč 2": a number above 0); a room dimension of 2 m or less with
// the margin, or of 0 without, as for "Dle počtu"; counts over 1023 with
// kIdsTooManyPoints. Nothing changes on a refusal.
Status DeriveCountsFromSpacings(model::CWorkSystem& area, PlaneKind kind, const RoomExtent& room, bool margin);

// "Centrovat": the grid's x and y centred in the room's plan, whatever the plane.
void CentreInRoom(model::CWorkSystem& area, const RoomExtent& room);

// Both counts from 1 to 1023: over 1023 the message with 1023 in it, below
// 1 the count named with the counts it takes.
Status CheckGridCounts(long count1, long count2);

// The grid fields of the editor as typed: origin, spacing 1, spacing 2 and
// camera (x, y, z each, in the unit shown; a disabled field is not read)
// and the two counts.
struct GridTexts {
    std::array<std::string, 12> lengths;
    std::array<bool, 12> enabled{};
    std::string count1, count2;
};
// The rows' and counts' labels, which name a refused field.
inline constexpr const char* kGridRowLabels[4] = {"Souřadnice", "Rozteč 1", "Rozteč 2", "Kamera"};
inline constexpr const char* kGridCountLabels[2] = {"Počet 1", "Počet 2"};
// One row of x, y, z lengths in an editor: its label and what its
// components can be.
struct VectorRow {
    const char* label;
    Allowed allowed;
};
// The rows' texts (three a row, in the unit shown; disabled fields are not
// read): a text that is no number, or outside what its row allows, refuses
// with "Chybná hodnota: <row> <axis> !".
Status CheckVectorRows(std::span<const std::string> lengths, std::span<const bool> enabled,
                       std::span<const VectorRow> rows, bool millimetres);
// The origin, spacing 1, spacing 2 and camera rows of a grid: spacings zero
// and above unless spacingsAnySign.
Status CheckGridRows(std::span<const std::string> lengths, std::span<const bool> enabled, bool spacingsAnySign,
                     bool millimetres);
// A count typed as a whole number, whatever its range.
Status CheckCountText(const std::string& text, const char* field, long& out);

// OK's check of the grid fields: a text that is no number refuses with
// "Chybná hodnota: <field> !"; a spacing of a plane grid below zero too (a
// zero keeps its meaning: one row); a count that is not a whole number
// from 1 to 1023 names its field and the counts a grid takes.
Status CheckGridTexts(const GridTexts& texts, PlaneKind kind, bool millimetres);

// count1 × count2 default points.
void RebuildPoints(model::CWorkSystem& area);

// What a result quantity enables in the editor and shows in the area's view.
struct QuantityControls {
    bool directions = false;  // tilt, from, count, step of the view directions
    bool camera = false;
    bool reflectedForcedOn = false;  // "Odražená složka" checked and disabled
    int editValues = -1;             // "Editovat": 1 on, 0 off, -1 unchanged
    int glareMarks = 0, illuminance = 1, roadLuminance = 0, ugr = 0, gr = 0;
};
QuantityControls QuantityControlsFor(int quantityCode);
// Writes the five display switches of QuantityControlsFor into the area's view settings.
void ApplyQuantityDisplay(model::CWorkSystem& area, const QuantityControls& controls);

// The grid from two picked points (drawing units: millimetres when
// `millimetres`, else metres): counts from the extent over the spacing
// lengths, origin half a spacing inside P1, relative to the room's origin.
// A zero-length spacing vector gives count 0 in that direction.
struct PickedGrid {
    long count1 = 0;
    long count2 = 0;
    double originX = 0;  // drawing units
    double originY = 0;
};
PickedGrid GridFromPickedPoints(const model::CVector& p1, const model::CVector& p2, const model::CWorkSystem& area,
                                const model::CVector& roomOrigin, bool millimetres);

}  // namespace orvia::dialogs
