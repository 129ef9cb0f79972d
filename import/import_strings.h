#pragma once
// String-table ids of the imports of older projects (platform/strings/import.inc).
namespace orvia::import {

inline constexpr int IDS_FILE_CANNOT_OPEN = 61446;   // "Nelze otevřít soubor %s ! (existuje ?)"
inline constexpr int IDS_TABLE_CANNOT_OPEN = 61447;  // "Nelze otevřít tabulku %s souboru %s !"
inline constexpr int IDS_FILE_READ_ERROR = 63400;    // "Chyba při čtení ze souboru %s !"
inline constexpr int IDS_TASK_AREAS = 61454;         // "Místa zrakového úkolu"
inline constexpr int IDS_FILTER_PREDECESSOR = 61826;
inline constexpr int IDS_FILTER_BELVAN3 = 61948;
inline constexpr int IDS_FILTER_BELVAN4 = 61953;
inline constexpr int IDS_NOT_PREDECESSOR_FILE = 63860;  // "Soubor %s není souborem Orvia 5.x !"
inline constexpr int IDS_NOT_BELVAN3_FILE = 63861;      // "Soubor nevypadá jako Belvan 3.x vstupní !"
inline constexpr int IDS_NOT_FOUND_IN = 63862;          // "Nenalezeno %s v %s"

}  // namespace orvia::import
