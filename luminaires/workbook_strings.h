#pragma once
// String-table ids of the index rebuild and of the import into a
// manufacturer workbook (texts in platform/strings/luminaires.inc; "O.K."
// in common.inc, the unsaved-file text in model.inc).
namespace orvia::luminaires {

inline constexpr int kIdsNoWorkbooksForIndex = 4490;
inline constexpr int kIdsTempIndexNotCreated = 4491;
inline constexpr int kIdsIndexTableNotCreated = 4492;
// "Nemohl jsem nahradit databázi odkazů ..."
inline constexpr int kIdsIndexNotReplaced = 4497;
// "Nelze zapsat údaj %s do tabulky %s souboru %s !"
inline constexpr int kIdsCellNotWritten = 4498;
// "Sešit %s právě mění jiný zápis ..." (another import or save holds the
// workbook: the import was refused)
inline constexpr int kIdsWorkbookBusy = 4499;
// "Soubor %s nelze uložit: %s" (the workbook could not be put back after a
// failed import)
inline constexpr int kIdsPreparingIndex = 61821;
inline constexpr int kIdsPreparingLuminaireIndex = 61822;
inline constexpr int kIdsPreparingLampIndex = 61823;

}  // namespace orvia::luminaires
