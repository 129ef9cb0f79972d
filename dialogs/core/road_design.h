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
};

// The mounting height, the lane width and the spacing must each read more
// than 0.00001 (decimal point or comma): else "Nulová hodnota". The lanes
// left to right must be a whole number of at least 1 (the generator counts
// lines and areas with it); the lanes right to left may be 0 and are not
// checked. A surface class must be chosen (`surfaceClass` not negative):
// the calculation has no table without one.
Status CheckRoadDesign(const RoadDesignTexts& texts, int surfaceClass);

}  // namespace orvia::dialogs
