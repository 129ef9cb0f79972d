#pragma once
// Commands that build obstacles and task areas from a few numbers instead
// of through the full editors: the corner that makes a room L-shaped
// (32864-32867), a row of walls along a polyline (32877) and the
// surroundings of a task area (32887). Each takes the dialog's values as a
// struct, works on the tree's current room, appends to its arrays with
// their tree items, marks the project modified and clears the results it
// makes stale.
#include <array>
#include <string>
#include <vector>

#include "model/room.h"
#include "platform/status.h"

namespace orvia::shell {

struct ProjectContext;
enum class CommandResult;

inline constexpr int kIdsCornerName = 61886;         // "Roh místnosti tvaru L"
inline constexpr int kIdsWallName = 61950;           // "Stěna %d"
inline constexpr int kIdsSurroundingsSuffix = 61964; // "okolí"
inline constexpr int kIdsSurroundingsTitle = 61966;  // "Šířka okolí místa úkolu"
inline constexpr int kIdsSurroundingsWidth = 63903;
inline constexpr int kIdsWallHeight = 63904;
inline constexpr int kIdsCornerSize = 63911;

// ---- L corner. Corner 1 at the origin, 2 at (L, 0), 3 at (L, W), 4 at
// (0, W); length along x and width along y in the document's unit.
struct CornerValues {
    int corner = 1;
    double length = 0;
    double width = 0;
    bool switchOffInside = true;  // the dialog always starts with it set
};
// The obstacle of a corner a × b metres of the room, floor to ceiling.
model::CXSystem MakeCornerObstacle(const model::CRoom& room, int corner, double a, double b);
CommandResult NewCornerObstacle(ProjectContext& ctx, const CornerValues& values);

// ---- Wall row. Thickness and height in the document's unit; the points
// as typed in the dialog's grid (X, Y, Z texts in the document's unit).
struct WallRowValues {
    double thickness = 0;
    double height = 0;
    std::vector<std::array<std::string, 3>> points;
};
// What the dialog starts with: the document's wall width, the room's
// height (both in the document's unit) and the room's origin (metres).
struct WallRowPreset {
    double thickness = 0;
    double height = 0;
    model::CVector start;
};
WallRowPreset WallRowPresetOf(const ProjectContext& ctx);
// The walls of a polyline given in metres, named from `firstNumber` on; a
// segment shorter than 0.1 mm or running straight up makes no wall.
std::vector<model::CXSystem> MakeWalls(const std::vector<model::CVector>& points, double thickness, double height,
                                       std::uint32_t colour, int firstNumber);
CommandResult NewWallRow(ProjectContext& ctx, const WallRowValues& values);

// ---- Task surroundings: a ring of points on the centre line of a band of
// width w (metres) around task area `index` of the room.
model::CWorkSystem MakeSurroundings(const model::CWorkSystem& area, int index, double w);
// The text the width dialog starts with: 500 mm or 0.500 m.
std::string SurroundingsWidthText(bool millimetres);
// Reads the typed width (decimal point or comma) and appends the
// surroundings of the current task area.
CommandResult NewTaskSurroundings(ProjectContext& ctx, const std::string& widthText);

}  // namespace orvia::shell
