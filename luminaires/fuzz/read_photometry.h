#pragma once
// What the program derives from an imported luminaire, for the photometric
// fuzz targets: the flux, the downward share and intensities between the
// table's angles, so that the fuzzer reaches the arithmetic on the values a
// file can give, not only the parsing.
#include "luminaires/flux_shares.h"
#include "luminaires/luminaire.h"

namespace orvia::luminaires {

inline void ReadPhotometry(const CLuminaire& lum) {
    (void)lum.ComputeFlux();
    (void)DownwardFluxPercent(lum);
    for (double c = 0; c < 360; c += 7.3) {
        for (double gamma = 0; gamma <= 180; gamma += 2.7) (void)lum.GetIntensity(c, gamma);
    }
}

}  // namespace orvia::luminaires
