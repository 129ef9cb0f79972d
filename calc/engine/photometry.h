#pragma once
// The photometry of the luminaire systems of a room for one run, indexed
// like the room's LampSystems: the luminaire whose intensity table the rays
// read and the total lamp flux. A system without a luminaire (switched off,
// or not loaded) gives no light.
#include <vector>

#include "luminaires/luminaire.h"
#include "model/lamp_system.h"

namespace orvia::calc {

struct SystemPhotometry {
    const luminaires::CLuminaire* luminaire = nullptr;
    double flux = 0;  // number of lamps x the flux of one lamp, lm
};

using PhotometryTable = std::vector<SystemPhotometry>;

// Number of lamps x (OwnFlux when UseOwnFlux is 1, else the light source's flux).
inline double TotalLampFlux(const model::CLampSystem& system, const luminaires::CLuminaire& luminaire,
                         double lampFlux) {
    return luminaire.LampCount * (system.UseOwnFlux == 1 ? system.OwnFlux : lampFlux);
}

}  // namespace orvia::calc
