#pragma once
// "Nová vozovka": a straight road with one or two carriageways built as a
// new room: the road with its surroundings strips, one row of luminaires,
// the painted lines as obstacle systems outside the calculation, task areas
// over each carriageway (and each lane when road luminance is computed)
// with their observers, and two areas over the surroundings.
#include <string>

#include <optional>

#include "app/core/road_luminaire.h"
#include "model/room.h"
#include "platform/status.h"

namespace orvia::shell {

struct ProjectContext;
enum class CommandResult;

inline constexpr int kIdsRoadName = 61954;       // "Vozovka"
inline constexpr int kIdsZeroValue = 61955;      // "Nulová hodnota"
inline constexpr int kIdsLanesRight = 61956;     // "Jízdní pás doprava (dolní)"
inline constexpr int kIdsLanesLeft = 61957;      // "Jízdní pás doleva (horní)"
inline constexpr int kIdsLaneRight = 61958;      // "Jízdní pruh doprava %d"
inline constexpr int kIdsLaneLeft = 61959;       // "Jízdní pruh doleva %d"
inline constexpr int kIdsLaneLines = 62012;      // "Dělící čáry"
inline constexpr int kIdsSurroundings = 62013;   // "Okolí vozovky"
inline constexpr int kIdsEdgeLines = 62014;      // "Vodící čáry"
inline constexpr int kIdsLanesAtLeastOne = 63870;  // "Počet pruhů zleva doprava musí být celé číslo, nejméně 1 !"

// The road dialog's entries as typed: lengths in the document's unit.
struct RoadDesignTexts {
    std::string lanesRight = "1";  // lanes of the first carriageway (towards +x)
    std::string lanesLeft = "1";   // lanes of the second carriageway (towards -x)
    std::string laneWidth;
    std::string divider;           // central reserve
    std::string surroundings;      // each surroundings strip
    std::string spacing;           // of the luminaires along the road
    std::string height;            // mounting height
    int surfaceClass = 1;
    bool luminance = false;        // road luminance, else illuminance
    bool staggered = false;
};

// The entries read: lane counts both as whole numbers (they count areas and
// lines) and as reals (they widen the road); lengths in metres.
struct RoadDesign {
    int lanesRight = 1;
    int lanesLeft = 1;
    double lanesRightReal = 1;
    double lanesLeftReal = 1;
    double laneWidth = 3.5;
    double divider = 0;
    double surroundings = 2;
    double spacing = 30;
    double height = 8;
    int surfaceClass = 1;
    bool luminance = false;
    bool staggered = false;
    // The luminaire of the row; none leaves the row's luminaire unchosen.
    std::optional<RoadLuminaire> luminaire;
};

// Reads the texts (decimal point or comma; millimetres when unitMm) and
// checks what the road needs: a mounting height, lane width and spacing
// above 0.00001 ("Nulová hodnota"), and a whole number of at least 1 lane
// from left to right; lanes from right to left may be 0.
Status ReadRoadDesign(const RoadDesignTexts& texts, bool unitMm, RoadDesign& design);

// The room of the road (the lighting mode and luminaire system of a new
// room kept, its default task area replaced). The row stands at the edge of
// the first carriageway, at the mounting height, in the road-luminaire
// convention: its C0-C180 plane along the road and C90 across it, towards
// the road; it has the design's luminaire.
model::CRoom BuildRoadRoom(const RoadDesign& design);

// Appends the road's room at the end of the rooms and of the tree, makes it
// current and marks the project modified. addToTree false: the caller
// refills the tree itself (a new road project).
CommandResult AddRoad(ProjectContext& ctx, const RoadDesign& design, bool addToTree = true);

}  // namespace orvia::shell
