#pragma once
// Flux figures of a luminaire's intensity table that an EULUMDAT file
// carries besides the table: the downward flux fraction and the direct
// ratios for the ten standard room indices.
#include <array>
#include <optional>
#include <string>

#include "calc/data/utilisation_table.h"
#include "luminaires/luminaire.h"

namespace orvia::luminaires {

// Room indices k of the ten direct ratios, in file order.
inline constexpr std::array<double, 10> kDirectRatioRoomIndices = {0.6, 0.8, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0};

// Share of the table's flux below the horizontal (gamma under 90 degrees)
// in per cent, over the same zones as CLuminaire::ComputeFlux; 0 for a
// table without light.
double DownwardFluxPercent(const CLuminaire& lum);

// For each room index k: the share of the downward flux that reaches the
// working plane directly, from the zonal multipliers of the lumen method
// (room cavity ratio 5 / k, spacing-to-height ratio 1). 0 without
// downward light.
std::array<double, 10> DirectRatios(const CLuminaire& lum, const calc::UtilisationTable& zonal);

// The zonal multipliers of the data folder ("kvx_str.dat"), read without
// messages; nullopt when the file is missing or unreadable.
std::optional<calc::UtilisationTable> ReadZonalMultipliers(const std::string& dataFolder);

}  // namespace orvia::luminaires
