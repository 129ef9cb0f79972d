#pragma once
// String ids of the calculation run's log lines, messages and surface names
// (texts in platform/strings/calc_engine.inc).
namespace orvia::calc {

inline constexpr int kIdsCalcStart = 61724;           // "Výpočet ... "
inline constexpr int kIdsCalcCoarseElements = 61984;  // question: element size too large
inline constexpr int kIdsCalcLuminaireAbove = 62002;  // "Svítidlo %d soustavy %s je nad místností"
inline constexpr int kIdsCalcRoomWithoutSize = 63445;        // %s: the room's name
inline constexpr int kIdsCalcSystemWithoutLuminaire = 63446;  // %s %s: the room's and the system's names
inline constexpr int kIdsCalcOutOfMemoryBudget = 63477;  // room, MB needed, MB allowed
inline constexpr int kIdsCalcValueOutOfRange = 63478;    // room, field, value, what is allowed
inline constexpr int kIdsCalcTestPoints = 61890;      // "Test bodů v překážkách ..."
inline constexpr int kIdsCalcSurface = 61725;         // "Výpočet plochy %ld - %s ..."
inline constexpr int kIdsCalcClearing = 61709;        // "  Nulování ..."
inline constexpr int kIdsCalcDirect = 61710;          // "  Výpočet přímé složky ..."
inline constexpr int kIdsCalcReflected = 61712;       // "  Výpočet odražené složky ..."
inline constexpr int kIdsCalcPass = 61713;            // "  Odraz %d ... "
inline constexpr int kIdsCalcPassSurface = 61714;     // "Plocha %d: "
inline constexpr int kIdsCalcTaskArea = 61708;        // "Výpočet místa úkolu %ld - %s ..."
inline constexpr int kIdsCalcRoadLuminance = 61830;   // "  Výpočet jasu vozovky ..."
inline constexpr int kIdsCalcUgr = 61868;             // "  Výpočet činitele oslnění UGR ..."
inline constexpr int kIdsCalcGr = 61986;              // "  Výpočet činitele oslnění GR ..."
inline constexpr int kIdsCalcUpwardFlux = 62028;      // "Výpočet podílu horního toku ..."
inline constexpr int kIdsCalcStatistics = 61884;  // "Výpočet minimální, maximální a střední hodnoty ..."
inline constexpr int kIdsCalcEndedWithErrors = 63440;  // "Výpočet skončil s chybami !"
inline constexpr int kIdsSurfaceWall1 = 61727;         // "Stěna 1"
inline constexpr int kIdsSurfaceWall2 = 61887;         // "Stěna 2"
inline constexpr int kIdsSurfaceWall3 = 61729;         // "Stěna 3"
inline constexpr int kIdsSurfaceWall4 = 61730;         // "Stěna 4"
inline constexpr int kIdsSurfaceCeiling = 61731;       // "Strop"
inline constexpr int kIdsSurfaceFloor = 61732;         // "Podlaha"
inline constexpr int kIdsSurfaceObstacle = 61733;      // "Překážka %ld-%ld"

// Shared with the rest of the program.

}  // namespace orvia::calc
