#pragma once
// String-table ids of the model's texts, and the default names of new
// objects ("Režim %d" with its number, ...).
#include <string>

namespace orvia::model {

inline constexpr int IDS_ROOM_NAME = 61450;          // "Místnost"
inline constexpr int IDS_LAMP_SYSTEM_NAME = 61451;   // "Soustava svítidel %ld"
inline constexpr int IDS_TASK_AREA_NAME = 61453;     // "Místo zrakového úkolu %ld"
inline constexpr int IDS_X_SYSTEM_NAME = 61455;      // "Soustava překážek %ld"
inline constexpr int IDS_OUTDOOR_ROOM_NAME = 61742;  // "Prostor"
inline constexpr int IDS_MODE_NAME = 61999;          // "Režim %d"
inline constexpr int IDS_NAMED_VIEW_NAME = 63300;    // "Pojmenovaný pohled %d"
// Load and save failures of the project file.
inline constexpr int IDS_FILE_UNREADABLE = 63301;
inline constexpr int IDS_FILE_NOT_PROJECT = 63302;
inline constexpr int IDS_FILE_TOO_NEW = 63303;
inline constexpr int IDS_FILE_TRUNCATED = 63304;
inline constexpr int IDS_FILE_BAD_LENGTH = 63305;
inline constexpr int IDS_FILE_BAD_VALUE = 63306;
inline constexpr int IDS_FILE_BAD_GRID = 63307;
inline constexpr int IDS_FILE_NOT_SAVED = 63308;
// A file asking for more than the editors allow, or more memory than its size.
inline constexpr int IDS_FILE_TOO_MANY_MODES = 63309;
inline constexpr int IDS_FILE_TOO_MANY_LUMINAIRES = 63310;
inline constexpr int IDS_FILE_GRID_TOO_LARGE = 63311;
inline constexpr int IDS_FILE_REPAIR_TOO_LARGE = 63312;
inline constexpr int IDS_FILE_OUT_OF_MEMORY = 63313;

// Text of a "%d" or "%ld" name formatted with a number.
std::string NumberedName(int stringId, long number);

}  // namespace orvia::model
