#pragma once
// String-table ids of the imports of older projects (platform/strings/import.inc).
namespace orvia::import {

inline constexpr int kIdsFilterPredecessor = 61826;
inline constexpr int kIdsFilterBelvan3 = 61948;
inline constexpr int kIdsFilterBelvan4 = 61953;
inline constexpr int kIdsNotPredecessorFile = 63860;  // "Soubor %s není souborem Orvia 5.x !"
inline constexpr int kIdsNotBelvan3File = 63861;      // "Soubor nevypadá jako Belvan 3.x vstupní !"
inline constexpr int kIdsNotFoundIn = 63862;          // "Nenalezeno %s v %s"
// A file describing more than its size can hold, a value out of range, and
// the log line of a plane whose stored values do not fit its grid.
inline constexpr int kIdsImportTooLarge = 63863;
inline constexpr int kIdsImportValueOutOfRange = 63864;
inline constexpr int kIdsImportPointsDropped = 63865;
// "Chybí sešity světelných zdrojů %s: ..." (the file names)
inline constexpr int kIdsLampWorkbookMissing = 64410;

}  // namespace orvia::import
