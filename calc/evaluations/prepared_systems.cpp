/*
 * Collects what the point calculations need from each system that takes part: luminaire data,
 * flux, factors and the frames of its switched-on luminaires. The services work on a throwaway
 * probe, so the caller's systems stay unchanged. The separate array expansion fills the luminaire
 * list that preparation later reads.
 */
#include "calc/evaluations/prepared_systems.h"

#include "luminaires/lamp.h"

namespace orvia::calc {

double SystemFlux(const model::CLampSystem& system, const luminaires::CLuminaire& luminaire,
                  const luminaires::CLamp& lamp) {
    // Own flux counts per lamp too: two lamps with an own flux of 3350 lm give 6700 lm.
    return luminaire.LampCount * (system.UseOwnFlux == 1 ? system.OwnFlux : lamp.Flux);
}

std::optional<std::vector<PreparedSystem>> PrepareSystems(const std::vector<model::CLampSystem>& systems,
                                                          CalcServices& services) {
    std::vector<PreparedSystem> prepared;
    for (const auto& system : systems) {
        if (system.Excluded == 1) continue;
        // The services may note the cache index in the system they are given;
        // the room here is a copy that the caller does not keep.
        model::CLampSystem probe = system;
        probe.Luminaires.clear();
        const luminaires::CLuminaire* luminaire = services.GetSystemLuminaire(probe, 1);
        if (!luminaire) return std::nullopt;
        PreparedSystem p;
        p.luminaire = *luminaire;  // copied before the next load can move the cache
        const luminaires::CLamp* lamp = services.GetSystemLamp(probe, 1);
        if (!lamp) return std::nullopt;
        p.name = system.Name;
        p.flux = SystemFlux(system, p.luminaire, *lamp);
        // Both factors are taken as they stand, so they must be up to date before preparation, as
        // CalcMaintenanceFactor leaves them.
        p.maintenanceFactor = system.MaintenanceFactor;
        p.uncertaintyFactor = system.UncertaintyFactor;
        for (const auto& one : system.Luminaires) {
            if (one.Off == 1) continue;
            p.luminaires.push_back({one.Position, MakeLuminaireFrame(one.OpticalAxis, one.C0Axis)});
        }
        // A system whose luminaires are all off is still added, with an empty list that
        // contributes nothing.
        prepared.push_back(std::move(p));
    }
    return prepared;
}

void ExpandToLuminaires(model::CLampSystem& system) {
    // Discards any individual aiming or switching. Luminaire (i, j) ends up at index i * Count2 +
    // j, so with counts 2 and 3 the pair (1, 2) is the last, at 5. A count of 0 leaves the list
    // empty.
    system.Luminaires.clear();
    for (int i = 0; i < system.Count1; ++i) {
        for (int j = 0; j < system.Count2; ++j) {
            model::COneLampSystem one;
            one.Position = model::VectorSum(system.Origin, model::VectorSum(model::VectorScale(i, system.Spacing1),
                                                                            model::VectorScale(j, system.Spacing2)));
            one.OpticalAxis = system.OpticalAxis;
            one.C0Axis = system.C0Axis;
            system.Luminaires.push_back(std::move(one));
        }
    }
}

}  // namespace orvia::calc
