#pragma once
// String-table ids of the manufacturer-database tree, the database dialog
// and the picture window (texts in platform/strings/dbui.inc).
namespace orvia::shell {

inline constexpr int kIdsProgramNotStarted = 61854;  // "Program %s nelze spustit s parametrem %s !"
inline constexpr int kIdsDatabaseDialog = 63720;     // "Databáze svítidel"
inline constexpr int kIdsGridType = 63721;
inline constexpr int kIdsGridName = 63722;
inline constexpr int kIdsGridProtection = 63723;
inline constexpr int kIdsGridSource = 63724;
inline constexpr int kIdsGridEfficiency = 63725;
inline constexpr int kIdsGridSize = 63726;
inline constexpr int kIdsFilterButton = 63727;       // "Filtrovat"
inline constexpr int kIdsEditButton = 63728;         // "Editovat"
inline constexpr int kIdsCatalogueButton = 63729;    // " Katalogový list "
inline constexpr int kIdsExportLdtButton = 63730;    // "Export LDT"
inline constexpr int kIdsImportLdtButton = 63731;    // "Import LDT"
inline constexpr int kIdsImportIesButton = 63732;    // "Import IES"
inline constexpr int kIdsNumberingBox = 63733;       // "Číslovat"
inline constexpr int kIdsPictureWindow = 63734;      // "Zobrazení svítidla"
inline constexpr int kIdsImportIsMaintainersStep = 63736;  // tooltip of the disabled import buttons

}  // namespace orvia::shell
