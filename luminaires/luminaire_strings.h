#pragma once
// String-table ids quoted by the luminaire and light-source code
// (texts in platform/strings/luminaires.inc; 61446 is shared).
namespace orvia::luminaires {

inline constexpr int IDS_FILE_CANNOT_OPEN = 61446;       // "Nelze otevřít soubor %s ! (existuje ?)"
inline constexpr int IDS_TABLE_CANNOT_OPEN = 61447;      // "Nelze otevřít tabulku %s souboru %s !"
inline constexpr int IDS_LUMINAIRE_NOT_FOUND = 61467;    // "Nelze nalézt svítidlo %ld v souboru %s !"
inline constexpr int IDS_INTENSITY_TABLE_UNKNOWN = 61468;
inline constexpr int IDS_INTENSITY_CELL_UNREADABLE = 61469;
inline constexpr int IDS_INTENSITY_COLUMN_NAME = 61470;  // "Nekompatibilní jméno sloupce %d-%s !"
inline constexpr int IDS_LDT_FILTER = 61911;
inline constexpr int IDS_LDT_READ_ERROR = 61912;         // "Chyba při čtení Eulumdat souboru !"
inline constexpr int IDS_LAMP_LIFE_HOURS = 61917;        // "%ldhod"
inline constexpr int IDS_LDT_WRITE_ERROR = 61920;        // "Chyba při zápisu Eulumdat souboru !"
inline constexpr int IDS_IES_FILTER = 61960;

// Shown by the IES reader for photometry other than type C (no string id).
inline constexpr const char* kPhotometryTypeUnreadable = "This photometry type cannot be read !";

}  // namespace orvia::luminaires
