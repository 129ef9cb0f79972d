#pragma once
// What the program derives from an imported luminaire, for the photometric
// fuzz targets: the flux, the downward share and intensities between the
// table's angles, so that the fuzzer reaches the arithmetic on the values a
// file can give, not only the parsing.
#include <limits>

#include "luminaires/flux_shares.h"
#include "luminaires/luminaire.h"

namespace orvia::luminaires {

inline void ReadPhotometry(const CLuminaire& lum) {
    (void)lum.ComputeFlux();
    (void)DownwardFluxPercent(lum);
    // A few directions reach every path of the lookup: whole degrees and
    // fractions along both axes, the table's ends and the clamps beyond
    // them, and NaN. A dense sweep only repeated them thousands of times an
    // input.
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kC[] = {-1, 0, 0.5, 7.3, 90, 179.2, 270.8, 359.7, 360, 361, kNaN};
    constexpr double kGamma[] = {-1, 0, 2.7, 45, 89.4, 90.6, 179.5, 180, 181, kNaN};
    for (double c : kC) {
        for (double gamma : kGamma) (void)lum.GetIntensity(c, gamma);
    }
}

}  // namespace orvia::luminaires
