#pragma once
// String-table ids of the evaluations' messages and log texts
// (platform/strings/calc_eval.inc).

namespace orvia::calc {

inline constexpr int IDS_EVAL_OK = 61711;                    // "O.K." (common)
inline constexpr int IDS_BAD_SUBDIVISION = 61476;            // "Chybné dělení svitidla !" (direct component's text)
inline constexpr int IDS_LAMP_DATA_INCOMPLETE = 63410;       // "Neuplné údaje v datovem souboru světelných zdrojú o zdroji !"
inline constexpr int IDS_BAD_MAINTENANCE_CATEGORY = 63411;   // "Chybná kategorie údržby svítidla %ld v databázi svítidel !"
inline constexpr int IDS_ZERO_LUMINOUS_AREA = 63412;         // "Svítidla soustavy %s mají nulovou svítící plochu"
inline constexpr int IDS_GR_NO_ENVIRONMENT = 63413;          // "Činitel oslnění GR nelze spočítat: ..."
inline constexpr int IDS_LUMEN_METHOD_START = 63414;         // "Výpočet osvětlenosti tokovou metodou ... "
inline constexpr int IDS_ROOM_TOO_SMALL = 63415;             // "Příliš malé rozměry místnosti !"
inline constexpr int IDS_ZERO_CAVITY_HEIGHT = 63416;         // "Nulová výška vnitřní dutiny !"
inline constexpr int IDS_ZERO_MAINTENANCE_FACTOR = 63417;    // "Nulovy udrzovaci cinitel zadaneho svitidla a zdroje !"
inline constexpr int IDS_LIMIT_METHOD_START = 63418;         // "Výpočet oslnění dle mezních jasů ... "
inline constexpr int IDS_LIMIT_LOW_CEILING = 63419;          // "   ! Metodu mezních jasů nelze použít - malá odraznost stropu ! "
inline constexpr int IDS_LIMIT_LOW_WALLS = 63420;            // "   ! Metodu mezních jasů nelze použít - malá odraznost stěn ! "
inline constexpr int IDS_LIMIT_ROOM_TOO_SMALL = 63421;       // "   ! Příliš malé rozměry místnosti pro vyhodnocení oslnění !"
inline constexpr int IDS_LIMIT_COMPUTED_LUMINANCES = 63422;  // "  - Metoda mezních jasů použila vypočtené jasy svítidla ! "
inline constexpr int IDS_LIMIT_NO_LUMINANCES = 63423;        // "   ! Metodu mezních jasů nelze použít - nezadané jasy svítidla ! "
inline constexpr int IDS_LIMIT_FAILS = 63424;                // "Nevyhovuje"
inline constexpr int IDS_SYSTEM_MF_ZERO = 63425;             // "Nulový udržovací činitel soustavy %s !"
inline constexpr int IDS_LUMEN_ZERO_FLUX = 63426;            // "Nulový světelný tok svítidla soustavy %s !"
inline constexpr int IDS_LUMEN_ZERO_UNCERTAINTY = 63427;     // "Nulový činitel nejistoty výpočtu !"
inline constexpr int IDS_LUMEN_NO_DOWNWARD_FLUX = 63428;     // "Svítidlo soustavy %s nemá tok do dolního poloprostoru !"

}  // namespace orvia::calc
