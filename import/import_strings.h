#pragma once
// String-table ids of the imports of older projects (platform/strings/import.inc).
namespace orvia::import {

inline constexpr int kIdsFilterPredecessor = 61826;
inline constexpr int kIdsFilterBelvan3 = 61948;
inline constexpr int kIdsFilterBelvan4 = 61953;
inline constexpr int kIdsNotPredecessorFile = 63860;  // "Soubor %s není souborem Orvia 5.x !"
inline constexpr int kIdsNotBelvan3File = 63861;      // "Soubor nevypadá jako Belvan 3.x vstupní !"
inline constexpr int kIdsNotFoundIn = 63862;          // "Nenalezeno %s v %s"

}  // namespace orvia::import
