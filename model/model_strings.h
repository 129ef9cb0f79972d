#pragma once
// String-table ids of the model's texts, and the default names of new
// objects ("Režim %d" with its number, ...).
#include <string>

namespace orvia::model {

inline constexpr int kIdsRoomName = 61450;        // "Místnost"
inline constexpr int kIdsLampSystemName = 61451;  // "Soustava svítidel %ld"
inline constexpr int kIdsTaskAreaName = 61453;    // "Místo zrakového úkolu %ld"
inline constexpr int kIdsXSystemName = 61455;     // "Soustava překážek %ld"
inline constexpr int kIdsNamedViewName = 63300;   // "Pojmenovaný pohled %d"
// Load and save failures of the project file.
inline constexpr int kIdsFileUnreadable = 63301;
inline constexpr int kIdsFileNotProject = 63302;
inline constexpr int kIdsFileTooNew = 63303;
inline constexpr int kIdsFileTruncated = 63304;
inline constexpr int kIdsFileBadLength = 63305;
inline constexpr int kIdsFileBadValue = 63306;
inline constexpr int kIdsFileBadGrid = 63307;
// A file asking for more than the editors allow, or more memory than its size.
inline constexpr int kIdsFileTooManyModes = 63309;
inline constexpr int kIdsFileTooManyLuminaires = 63310;
inline constexpr int kIdsFileGridTooLarge = 63311;
inline constexpr int kIdsFileRepairTooLarge = 63312;
inline constexpr int kIdsFileOutOfMemory = 63313;
inline constexpr int kIdsFileValueOutOfRange = 63314;  // a length beyond what the editors allow

// Text of a "%d" or "%ld" name formatted with a number.
std::string NumberedName(int stringId, long number);

}  // namespace orvia::model
