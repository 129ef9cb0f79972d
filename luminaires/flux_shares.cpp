/*
 * Derives flux figures by sampling a luminaire's intensities at the middle of small angular
 * patches. Each sample is weighted by the sine of gamma, because rings near the vertical axis
 * cover less solid angle. Patch size is left out, since the results are ratios in which it
 * cancels.
 */
#include "luminaires/flux_shares.h"

#include <cmath>

#include "platform/host.h"

namespace orvia::luminaires {
namespace {

constexpr double kPi = 3.141592;
constexpr int kZones = calc::kUtilisationZones;  // 10-degree zones from nadir to the horizontal

double Radians(double degrees) { return degrees * kPi / 180.0; }

// Flux of each downward 10-degree zone, up to a common factor: the table
// summed over every 5-degree C sector and every degree of gamma.
std::array<double, kZones> ZoneFluxes(const CLuminaire& lum) {
    std::array<double, kZones> zones{};
    for (int z = 0; z < kZones; ++z) {
        for (int ic = 0; ic < 72; ++ic) {
            const double c = 2.5 + 5.0 * ic;
            for (int g = 0; g < 10; ++g) {
                // Samples sit at half degrees, so zone 3 takes gamma 30.5 to 39.5.
                const double gamma = 10.0 * z + g + 0.5;
                zones[static_cast<std::size_t>(z)] += lum.GetIntensity(c, gamma) * std::sin(Radians(gamma));
            }
        }
    }
    return zones;
}

// Answers with the first button, so loading goes on without showing anything.
class SilentMessages : public MessageHost {
public:
    MsgAnswer ShowMessage(const std::string&, MsgIcon, MsgButtons buttons) override {
        return FirstButtonAnswer(buttons);
    }
};

}  // namespace

double DownwardFluxPercent(const CLuminaire& lum) {
    double down = 0;
    double total = 0;
    for (int ic = 0; ic < 72; ++ic) {
        const double c = 2.5 + 5.0 * ic;
        for (int ig = 0; ig < 36; ++ig) {
            const double gamma = 2.5 + 5.0 * ig;
            const double flux = lum.GetIntensity(c, gamma) * std::fabs(std::sin(Radians(gamma)));
            total += flux;
            // The samples nearest the horizontal are 87.5 and 92.5, so none falls on 90 and has to
            // be split.
            if (gamma < 90) down += flux;
        }
    }
    return total > 0 ? 100.0 * down / total : 0.0;
}

std::array<double, 10> DirectRatios(const CLuminaire& lum, const calc::UtilisationTable& zonal) {
    std::array<double, 10> ratios{};
    const std::array<double, kZones> zones = ZoneFluxes(lum);
    double down = 0;
    for (double flux : zones) down += flux;
    // Without downward light the zeroed ratios are returned, which also avoids dividing by zero.
    if (!(down > 0)) return ratios;
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        // Room index 1.25 gives cavity ratio 4; smaller indices give larger ratios.
        const double cavityRatio = 5.0 / kDirectRatioRoomIndices[i];
        double direct = 0;
        for (int z = 0; z < kZones; ++z) {
            direct += calc::ZonalShare(zonal, z, 1.0, cavityRatio) * zones[static_cast<std::size_t>(z)];
        }
        ratios[i] = direct / down;
    }
    return ratios;
}

std::optional<calc::UtilisationTable> ReadZonalMultipliers(const std::string& dataFolder) {
    SilentMessages silent;
    return calc::LoadUtilisationTable(dataFolder, silent);
}

}  // namespace orvia::luminaires
