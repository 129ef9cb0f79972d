#pragma once
// String ids used by more than one subsystem, each declared once. The
// texts are in platform/strings/*.inc.

namespace orvia {

inline constexpr int kIdsReady = 57345;              // idle text of the status bar
inline constexpr int kIdsAppTitle = 61921;           // "Brisko Orvia 6.3": the lighting program, its settings' name
inline constexpr int kIdsCannotOpenFile = 61446;     // "Nelze otevřít soubor %s ! (existuje ?)"
inline constexpr int kIdsCannotOpenTable = 61447;    // "Nelze otevřít tabulku %s souboru %s !"
inline constexpr int kIdsLampSystemsFolder = 61452;  // "Soustavy svítidel"
inline constexpr int kIdsWorkSystemsFolder = 61454;  // "Místa zrakového úkolu"
inline constexpr int kIdsBadSubdivision = 61476;     // "Chybné dělení svitidla !"
inline constexpr int kIdsOk = 61711;                 // "O.K."
inline constexpr int kIdsCalcTime = 61726;           // "Čas výpočtu :%02d:%02d:%02d"
inline constexpr int kIdsCalcStopped = 61734;        // " Výpočet přerušen !"
inline constexpr int kIdsOutdoorRoomName = 61742;    // "Prostor"
inline constexpr int kIdsNoLuminaire = 61824;        // "Není vybráno svítidlo !"
inline constexpr int kIdsHours = 61917;              // "%ldhod"
inline constexpr int kIdsModeName = 61999;           // "Režim %d"
inline constexpr int kIdsTooManyPoints = 62010;      // "Maximální počet bodů v řadě %d !"
inline constexpr int kIdsFileNotSaved = 63308;
inline constexpr int kIdsReadError = 63400;  // "Chyba při čtení ze souboru %s !"

}  // namespace orvia
