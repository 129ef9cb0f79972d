#pragma once
// String-table ids quoted by the luminaire and light-source code
// (texts in platform/strings/luminaires.inc; 61446 is shared).
namespace orvia::luminaires {

inline constexpr int kIdsLuminaireNotFound = 61467;  // "Nelze nalézt svítidlo %ld v souboru %s !"
inline constexpr int kIdsIntensityTableUnknown = 61468;
inline constexpr int kIdsIntensityCellUnreadable = 61469;
inline constexpr int kIdsIntensityColumnName = 61470;  // "Nekompatibilní jméno sloupce %d-%s !"
inline constexpr int kIdsLdtFilter = 61911;
inline constexpr int kIdsLdtReadError = 61912;   // "Chyba při čtení Eulumdat souboru !"
inline constexpr int kIdsLdtWriteError = 61920;  // "Chyba při zápisu Eulumdat souboru !"
inline constexpr int kIdsIesFilter = 61960;
// "Svítidlo %s nemá údaje o světelných zdrojích: ..." (an export without
// lamp data writes the table's 1000 lm)
inline constexpr int kIdsLdtNoLampFlux = 4530;
// "Soubor %s: svítivosti dávají účinnost %1.1lf %%, soubor udává ..." (an
// imported table integrates to more than 100 %: EULUMDAT, IES)
inline constexpr int kIdsEfficiencyAboveLor = 4531;
inline constexpr int kIdsEfficiencyAboveLampFlux = 4532;
// "Tabulka %s sešitu %s nemá sloupec ImportLamp: ..." (an import into a
// sheet that cannot keep the lamp sets)
inline constexpr int kIdsLampSetsNotKept = 4533;
// "Soubor %s má %d rovin C po %1.1lf° ..." (an import whose intensity sheet
// would need more columns than a sheet holds)
inline constexpr int kIdsTooManyPlanes = 4534;
// Why a photometric file could not be read (read_failures.cpp).
inline constexpr int kIdsReadEndsInHeader = 4540;
inline constexpr int kIdsReadBadSymmetry = 4541;
inline constexpr int kIdsReadEndsInLampSets = 4542;
inline constexpr int kIdsReadEndsInDirectRatios = 4543;
inline constexpr int kIdsReadEndsInCAngles = 4544;
inline constexpr int kIdsReadEndsInGammaAngles = 4545;
inline constexpr int kIdsReadGammaNotRising = 4546;
inline constexpr int kIdsReadEndsInIntensities = 4547;
inline constexpr int kIdsReadPlanesUnknown = 4548;
inline constexpr int kIdsReadAbsoluteWithoutFlux = 4549;
inline constexpr int kIdsReadEmptyFile = 4550;
inline constexpr int kIdsReadNoTilt = 4551;
inline constexpr int kIdsReadEndsInTilt = 4552;
inline constexpr int kIdsReadLampLineIncomplete = 4553;
inline constexpr int kIdsReadNotTypeC = 4554;
inline constexpr int kIdsReadBallastLineIncomplete = 4555;
inline constexpr int kIdsReadNoLamps = 4556;
inline constexpr int kIdsReadNoLumens = 4557;
inline constexpr int kIdsReadAngleCounts = 4558;
inline constexpr int kIdsReadEndsInVertical = 4559;
inline constexpr int kIdsReadEndsInHorizontal = 4560;
inline constexpr int kIdsReadMirroredStart = 4561;
inline constexpr int kIdsReadAbsoluteWithoutLight = 4562;
inline constexpr int kIdsReadNoAngles = 4563;
inline constexpr int kIdsReadTooFewValues = 4564;
inline constexpr int kIdsReadCAngleRange = 4565;
inline constexpr int kIdsReadGammaAngleRange = 4566;
inline constexpr int kIdsReadCStep = 4567;
inline constexpr int kIdsReadGammaStep = 4568;
inline constexpr int kIdsReadNotPhotometric = 4569;

// Shown by the IES reader for photometry other than type C (no string id).
inline constexpr const char* kPhotometryTypeUnreadable = "This photometry type cannot be read !";

}  // namespace orvia::luminaires
