#pragma once
// String-table ids of the calculation data files' messages.

namespace orvia::calc {

inline constexpr int IDS_FILE_CANNOT_OPEN = 61446;     // "Nelze otevřít soubor %s ! (existuje ?)"
inline constexpr int IDS_FILE_READ_ERROR = 63400;      // "Chyba při čtení ze souboru %s !"
inline constexpr int IDS_KVXZ_BAD_GAMA = 63401;        // "Chybné údaje GAMA v KVX_Z !"
inline constexpr int IDS_KVXZ_BAD_TAU_S = 63402;       // "Chybné údaje TAU_S v KVX_Z !"
inline constexpr int IDS_KVXZ_BAD_TAU_P = 63403;       // "Chybné údaje TAU_P v KVX_Z !"
inline constexpr int IDS_KVXZ_ZERO_DATA = 63404;       // "Neuplné (nulové) údaje v souboru KVX_Z.DAT !"
inline constexpr int IDS_BAD_ENVIRONMENT_CLASS = 63405;  // "Chybná třída prostředí %ld, ..."
inline constexpr int IDS_ROAD_NO_Q0 = 63406;           // "Soubor %s neobsahuje v popisu kladnou hodnotu Q0 !"

}  // namespace orvia::calc
