#pragma once
// Maintenance data: the file "KVX_Z.dat" (luminaire dirt depreciation by
// maintenance category and the room-surface decay, per environment class)
// and the fixed luminaire maintenance table of exterior and road projects.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace orvia::calc {

inline constexpr const char* kMaintenanceFileName = "KVX_Z.dat";
inline constexpr int kMaintenanceCategories = 6;
inline constexpr int kEnvironmentClasses = 5;

// The lines of "KVX_Z.dat" that belong to one environment class.
struct MaintenanceData {
    int environmentClass = 0;
    std::array<double, kMaintenanceCategories> exponents{};     // GAMA: B1..B6
    std::array<double, kMaintenanceCategories> coefficients{};  // TAU_S: A1..A6 of the class
    double surfaceShare = 0.0;          // TAU_P: final room-surface share p
    double surfaceTimeConstant = 0.0;   // TAU_P: tau_p in months
};

// Reads the GAMA line and the TAU_S and TAU_P lines of `environmentClass`
// from "KVX_Z.dat" in the data folder. On any failure shows its message and
// returns nothing:
//   a class outside 1..5 (before the file is opened), the file missing,
//   no GAMA line or one with fewer than 6 numbers, no TAU_S line for the
//   class among the 6 data lines after GAMA or one with fewer than 7 numbers,
//   no TAU_P line among the 5 data lines after it or one with fewer than 3
//   numbers, and tau_p below 1e-9.
std::optional<MaintenanceData> LoadMaintenanceData(const std::string& dataFolder, int environmentClass,
                                                   MessageHost& messages);

// LMF = e^(-Ak * m^Bk) of maintenance category k (1..6) after m months of
// cleaning interval (a negative interval counts as 0). Nothing for a category
// outside 1..6.
std::optional<double> LuminaireMaintenanceFactor(const MaintenanceData& data, int category, int cleaningMonths);

// RSMF = p + (1 - p) * e^(-s / tau_p) after s months between surface renewals
// (a negative interval counts as 0).
double RoomSurfaceMaintenanceFactor(const MaintenanceData& data, int renewalMonths);

// Dust-protection digit of a protection text: the first digit after "IP",
// in any letter case and after blanks ("IP65" and "ip65" give 6, "IP5X" 5).
// A text without "IP" that starts with a digit gives that digit ("65" gives
// 6); any other text gives 0.
int DustDigit(std::string_view protection);

// Luminaire maintenance factor of exterior and road projects from the fixed
// table by dust digit and environment class, straight-line between the
// tabulated cleaning intervals 12, 18, 24, 30 and 36 months (12 below, 36
// above). Nothing for an environment class outside 1..5.
std::optional<double> TabulatedLuminaireMaintenanceFactor(int dustDigit, int environmentClass, int cleaningMonths);

}  // namespace orvia::calc
