#pragma once
// String-table ids of the evaluations' messages and log texts
// (platform/strings/calc_eval.inc).

namespace orvia::calc {

inline constexpr int kIdsLampDataIncomplete =
    63410;  // "Neuplné údaje v datovem souboru světelných zdrojú o zdroji !"
inline constexpr int kIdsBadMaintenanceCategory =
    63411;  // "Chybná kategorie údržby svítidla %ld v databázi svítidel !"
inline constexpr int kIdsZeroLuminousArea = 63412;       // "Svítidla soustavy %s mají nulovou svítící plochu"
inline constexpr int kIdsGrNoEnvironment = 63413;        // "Činitel oslnění GR nelze spočítat: ..."
inline constexpr int kIdsLumenMethodStart = 63414;       // "Výpočet osvětlenosti tokovou metodou ... "
inline constexpr int kIdsRoomTooSmall = 63415;           // "Příliš malé rozměry místnosti !"
inline constexpr int kIdsZeroCavityHeight = 63416;       // "Nulová výška vnitřní dutiny !"
inline constexpr int kIdsZeroMaintenanceFactor = 63417;  // "Nulovy udrzovaci cinitel zadaneho svitidla a zdroje !"
inline constexpr int kIdsLimitMethodStart = 63418;       // "Výpočet oslnění dle mezních jasů ... "
inline constexpr int kIdsLimitLowCeiling =
    63419;  // "   ! Metodu mezních jasů nelze použít - malá odraznost stropu ! "
inline constexpr int kIdsLimitLowWalls =
    63420;  // "   ! Metodu mezních jasů nelze použít - malá odraznost stěn ! "
inline constexpr int kIdsLimitRoomTooSmall =
    63421;  // "   ! Příliš malé rozměry místnosti pro vyhodnocení oslnění !"
inline constexpr int kIdsLimitComputedLuminances =
    63422;  // "  - Metoda mezních jasů použila vypočtené jasy svítidla ! "
inline constexpr int kIdsLimitNoLuminances =
    63423;  // "   ! Metodu mezních jasů nelze použít - nezadané jasy svítidla ! "
inline constexpr int kIdsLimitFails = 63424;            // "Nevyhovuje"
inline constexpr int kIdsSystemMfZero = 63425;          // "Nulový udržovací činitel soustavy %s !"
inline constexpr int kIdsLumenZeroFlux = 63426;         // "Nulový světelný tok svítidla soustavy %s !"
inline constexpr int kIdsLumenZeroUncertainty = 63427;  // "Nulový činitel nejistoty výpočtu !"
inline constexpr int kIdsLumenNoDownwardFlux = 63428;  // "Svítidlo soustavy %s nemá tok do dolního poloprostoru !"
inline constexpr int kIdsRoadLuminairesCounted = 64442;  // "    Jas počítán se svítidly soustavy %s: ..."

}  // namespace orvia::calc
