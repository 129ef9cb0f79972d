#pragma once
// Zonal multipliers of the lumen method, file "kvx_str.dat": the share of
// each downward 10-degree zone's flux that reaches the working plane
// directly, by spacing-to-height ratio and room cavity ratio.
#include <array>
#include <optional>
#include <string>

#include "platform/host.h"

namespace orvia::calc {

inline constexpr const char* kUtilisationFileName = "kvx_str.dat";
inline constexpr int kUtilisationSpacings = 3;   // spacing-to-height ratio 0.4, 0.7, 1.0
inline constexpr int kUtilisationZones = 9;      // gamma 0-10, 10-20, ... 80-90 degrees
inline constexpr int kUtilisationRatios = 10;    // room cavity ratio 1..10

// The document's `UtilisationTable`: T(s, z, k) as shares[s][z][k - 1].
struct UtilisationTable {
    std::array<std::array<std::array<double, kUtilisationRatios>, kUtilisationZones>, kUtilisationSpacings> shares{};
};

// Reads "kvx_str.dat" from the data folder: "@" lines and empty lines are
// skipped; 27 data lines of 10 comma-separated numbers, for each zone 0..8
// three lines for the spacings 0.4, 0.7 and 1.0; later lines are not read.
// A missing file shows "Nelze otevřít soubor %s ! (existuje ?)"; fewer than
// 27 data lines, a line with fewer than 10 numbers, or a share outside 0..1
// shows "Chyba při čtení ze souboru %s !". Nothing is returned then.
std::optional<UtilisationTable> LoadUtilisationTable(const std::string& dataFolder, MessageHost& messages);

// Share of zone `zone` (0..8) reaching the working plane directly, for a
// spacing-to-height ratio and a room cavity ratio: along the cavity ratio
// straight-line between whole ratios (ratio 1 below 1, ratio 10 from 10 on),
// then along the spacing between 0.4, 0.7 and 1.0 (the end lines outside).
// A zone outside 0..8 has no share (0).
double ZonalShare(const UtilisationTable& table, int zone, double spacingRatio, double cavityRatio);

}  // namespace orvia::calc
