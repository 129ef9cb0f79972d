#pragma once
// The switched-on luminaire systems of a room, loaded and copied before the
// worker threads start: the document's caches are only touched on the
// calling thread, and the workers read private copies that no later load
// can move.
#include <optional>
#include <string>
#include <vector>

#include "calc/calc_services.h"
#include "calc/evaluations/luminaire_geometry.h"
#include "luminaires/luminaire.h"
#include "model/lamp_system.h"

namespace orvia::calc {

struct PreparedLuminaire {
    model::CVector position;
    LuminaireFrame frame;  // the single luminaire's own aiming
};

struct PreparedSystem {
    std::string name;
    luminaires::CLuminaire luminaire;
    double flux = 0;  // lamp count x (own flux or the light source's flux)
    double maintenanceFactor = 1;
    double uncertaintyFactor = 1;
    std::vector<PreparedLuminaire> luminaires;  // those not switched off
};

// Flux of one luminaire of a system: lamp count x (OwnFlux when UseOwnFlux
// is 1, else the light source's flux).
double SystemFlux(const model::CLampSystem& system, const luminaires::CLuminaire& luminaire,
                  const luminaires::CLamp& lamp);

// Every system whose Excluded is not 1, with its luminaire and light source
// loaded through the services. Nothing when one cannot be loaded (the
// services have shown why).
std::optional<std::vector<PreparedSystem>> PrepareSystems(const std::vector<model::CLampSystem>& systems,
                                                          CalcServices& services);

// Rebuilds the single luminaires of a regular array from its origin, spacings
// and counts (first index outer), each with the system's aiming, switched on.
void ExpandToLuminaires(model::CLampSystem& system);

}  // namespace orvia::calc
