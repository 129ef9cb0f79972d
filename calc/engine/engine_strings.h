#pragma once
// String ids of the calculation run's log lines, messages and surface names
// (texts in platform/strings/calc_engine.inc).
namespace orvia::calc {

inline constexpr int IDS_CALC_START = 61724;             // "Výpočet ... "
inline constexpr int IDS_CALC_COARSE_ELEMENTS = 61984;   // question: element size too large
inline constexpr int IDS_CALC_LUMINAIRE_ABOVE = 62002;   // "Svítidlo %d soustavy %s je nad místností"
inline constexpr int IDS_CALC_TIME = 61726;              // "Čas výpočtu :%02d:%02d:%02d"
inline constexpr int IDS_CALC_TEST_POINTS = 61890;       // "Test bodů v překážkách ..."
inline constexpr int IDS_CALC_SURFACE = 61725;           // "Výpočet plochy %ld - %s ..."
inline constexpr int IDS_CALC_CLEARING = 61709;          // "  Nulování ..."
inline constexpr int IDS_CALC_DIRECT = 61710;            // "  Výpočet přímé složky ..."
inline constexpr int IDS_CALC_REFLECTED = 61712;         // "  Výpočet odražené složky ..."
inline constexpr int IDS_CALC_PASS = 61713;              // "  Odraz %d ... "
inline constexpr int IDS_CALC_PASS_SURFACE = 61714;      // "Plocha %d: "
inline constexpr int IDS_CALC_TASK_AREA = 61708;         // "Výpočet místa úkolu %ld - %s ..."
inline constexpr int IDS_CALC_ROAD_LUMINANCE = 61830;    // "  Výpočet jasu vozovky ..."
inline constexpr int IDS_CALC_UGR = 61868;               // "  Výpočet činitele oslnění UGR ..."
inline constexpr int IDS_CALC_GR = 61986;                // "  Výpočet činitele oslnění GR ..."
inline constexpr int IDS_CALC_UPWARD_FLUX = 62028;       // "Výpočet podílu horního toku ..."
inline constexpr int IDS_CALC_STATISTICS = 61884;        // "Výpočet minimální, maximální a střední hodnoty ..."
inline constexpr int IDS_CALC_STOPPED = 61734;           // " Výpočet přerušen !"
inline constexpr int IDS_CALC_ENDED_WITH_ERRORS = 63440; // "Výpočet skončil s chybami !"
inline constexpr int IDS_CALC_BAD_SUBDIVISION = 61476;   // "Chybné dělení svitidla !"
inline constexpr int IDS_CALC_MAX_POINTS = 62010;        // "Maximální počet bodů v řadě %d !"
inline constexpr int IDS_SURFACE_WALL1 = 61727;          // "Stěna 1"
inline constexpr int IDS_SURFACE_WALL2 = 61887;          // "Stěna 2"
inline constexpr int IDS_SURFACE_WALL3 = 61729;          // "Stěna 3"
inline constexpr int IDS_SURFACE_WALL4 = 61730;          // "Stěna 4"
inline constexpr int IDS_SURFACE_CEILING = 61731;        // "Strop"
inline constexpr int IDS_SURFACE_FLOOR = 61732;          // "Podlaha"
inline constexpr int IDS_SURFACE_OBSTACLE = 61733;       // "Překážka %ld-%ld"

// Shared with the rest of the program.
inline constexpr int IDS_MODE_NAME = 61999;              // "Režim %d"
inline constexpr int IDS_OK = 61711;                     // "O.K."
inline constexpr int IDS_IDLE = 57345;                   // "Orvia připraven"

}  // namespace orvia::calc
