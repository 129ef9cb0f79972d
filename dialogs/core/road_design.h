#pragma once
// Rules of the road design dialog: the road-surface classes it offers (one
// for each road reflection table "KVX_JV<n>.dat" of the data folder whose
// second line carries a caption), the entries of its value lists, and the
// checks of its OK button. The dialog only collects texts; the road
// generator converts them.
#include <string>
#include <vector>

#include "app/core/road_generator.h"
#include "model/room.h"
#include "platform/status.h"

namespace orvia::dialogs {

using shell::kIdsZeroValue;
inline constexpr int kIdsBadLaneCount = shell::kIdsLanesAtLeastOne;
inline constexpr int kIdsNoSurfaceClass = 64443;  // "Zvolte třídu povrchu vozovky !"

// The class a new road starts with: R3, the usual dry asphalt.
inline constexpr int kDefaultSurfaceClass = 3;

// The caption of a table file: its second line when that begins with "@$",
// with every "@$" and the blanks around it removed, turned from
// Windows-1250 into UTF-8; empty
// when the file cannot be read, has one line only or no caption.
std::string ReadFileCaption(const std::string& path);

struct SurfaceClass {
    std::string caption;
    int number = 0;
    bool operator==(const SurfaceClass&) const = default;
};

// The class number of a table file name: the name without its extension,
// after its last "_", with "JV" removed, read as a whole number
// ("KVX_JV3.dat" → 3, "kvx_jv12.DAT" → 12).
int SurfaceClassNumber(const std::string& fileName);

// The classes of the folder's "KVX_JV*.dat" files (any letter case) that
// have a caption, sorted by caption as the dialog's sorted list shows them.
std::vector<SurfaceClass> ListSurfaceClasses(const std::string& folder);

// The entries of the dialog's editable value lists; the lengths in the
// unit the document shows (millimetres, else metres), as typed entries are
// read.
const std::vector<std::string>& LaneCountEntries();                // lanes in each direction
std::vector<std::string> LaneWidthEntries(bool millimetres);      // lane and surroundings widths
std::vector<std::string> DividingStripEntries(bool millimetres);  // with its repeated tail, as it always was
std::vector<std::string> MountingHeightEntries(bool millimetres);
std::vector<std::string> SpacingEntries(bool millimetres);

// The class the dialog preselects: that of the current room when it is a
// road (it computes road luminance or has lanes), else R3.
int PreselectedSurfaceClass(const model::CRoom* current);

// The texts the OK button checks.
struct RoadDesignTexts {
    std::string lanesLeftToRight;
    std::string lanesRightToLeft;
    std::string laneWidth;
    std::string mountingHeight;
    std::string spacing;
    std::string dividingStrip;
    std::string surroundings;
};

// The dialog's fields as its labels name them in a refusal.
inline constexpr const char* kRoadFieldLanesLeftToRight = "Počet pruhů zleva doprava";
inline constexpr const char* kRoadFieldLanesRightToLeft = "Počet pruhů zprava doleva";
inline constexpr const char* kRoadFieldLaneWidth = "Šířka pruhu";
inline constexpr const char* kRoadFieldDividingStrip = "Šířka dělícího pásu";
inline constexpr const char* kRoadFieldSurroundings = "Šířka pásu okolí";
inline constexpr const char* kRoadFieldSpacing = "Rozteč svítidel";
inline constexpr const char* kRoadFieldMountingHeight = "Výška svítidel";
// The most lanes in one direction, and the longest length a field takes
// (metres): a road within them stays inside what a project can hold.
inline constexpr long kMaxRoadLanes = 20;
inline constexpr double kMaxRoadLength = 1000;

// OK's check, every field named with what it takes when it is refused
// ("Chybná hodnota: Šířka pruhu ! Zadejte číslo větší než 0 a nejvýše
// 1000000."), lengths in the unit shown: the lanes left to right a whole
// number from 1 to 20 (the generator counts lines and areas with it), the
// lanes right to left from 0 to 20 (empty: 0); the lane width, the spacing
// and the mounting height above 0 (a reading of 0.00001 or less is refused
// too) and at most 1000 m; the dividing strip and the surroundings from 0
// to 1000 m (empty: 0). Then a surface class must be chosen (`surfaceClass`
// not negative): the calculation has no table without one.
Status CheckRoadDesign(const RoadDesignTexts& texts, int surfaceClass, bool millimetres);

}  // namespace orvia::dialogs
