#pragma once
// String-table ids of the calculation data files' messages.

namespace orvia::calc {

inline constexpr int kIdsKvxzBadGama = 63401;          // "Chybné údaje GAMA v KVX_Z !"
inline constexpr int kIdsKvxzBadTauS = 63402;          // "Chybné údaje TAU_S v KVX_Z !"
inline constexpr int kIdsKvxzBadTauP = 63403;          // "Chybné údaje TAU_P v KVX_Z !"
inline constexpr int kIdsKvxzZeroData = 63404;         // "Neuplné (nulové) údaje v souboru KVX_Z.DAT !"
inline constexpr int kIdsBadEnvironmentClass = 63405;  // "Chybná třída prostředí %ld, ..."
inline constexpr int kIdsRoadNoQ0 = 63406;             // "Soubor %s neobsahuje v popisu kladnou hodnotu Q0 !"

}  // namespace orvia::calc
