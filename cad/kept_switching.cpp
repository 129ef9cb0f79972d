#include "cad/kept_switching.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace orvia::cad {
namespace {

using Key = std::tuple<long long, long long, long long>;

// The position to the millimetre; two luminaires of one system closer than
// that are one place.
Key PlaceOf(const model::CVector& p) {
    return {std::llround(p.x * 1000), std::llround(p.y * 1000), std::llround(p.z * 1000)};
}

bool SameLuminaireAndLamp(const model::CLampSystem& a, const model::CLampSystem& b) {
    return a.LuminaireDatabase == b.LuminaireDatabase && a.LuminaireRecord == b.LuminaireRecord &&
           a.LampDatabase == b.LampDatabase && a.LampRecord == b.LampRecord;
}

// The matches of one pair of systems; returns how many luminaires kept
// their factors. Only the luminaires switched on are drawn, so only they
// can come back, and the k-th of them is the k-th block of a drawing.
std::size_t KeepInSystem(const model::CLampSystem& old, model::CLampSystem& system) {
    std::vector<std::size_t> drawn;
    for (std::size_t k = 0; k < old.Luminaires.size(); ++k) {
        if (old.Luminaires[k].Off != 1) drawn.push_back(k);
    }
    const std::size_t n = drawn.size();
    std::vector<bool> given(n, false);
    std::multimap<Key, std::size_t> places;
    for (std::size_t d = 0; d < n; ++d) places.emplace(PlaceOf(old.Luminaires[drawn[d]].Position), d);
    std::vector<std::size_t> from(system.Luminaires.size(), n);
    // First the luminaires that stayed where they were, then the moved ones
    // by their index, so that a moved one never takes a staying one's.
    for (std::size_t k = 0; k < system.Luminaires.size(); ++k) {
        auto [first, last] = places.equal_range(PlaceOf(system.Luminaires[k].Position));
        for (auto it = first; it != last; ++it) {
            if (given[it->second]) continue;
            given[it->second] = true;
            from[k] = it->second;
            break;
        }
    }
    std::size_t kept = 0;
    for (std::size_t k = 0; k < system.Luminaires.size(); ++k) {
        if (from[k] == n && k < n && !given[k]) {
            given[k] = true;
            from[k] = k;
        }
        if (from[k] == n) continue;
        system.Luminaires[k].ModeFactors = old.Luminaires[drawn[from[k]]].ModeFactors;
        ++kept;
    }
    return kept;
}

}  // namespace

std::size_t KeepSwitching(const model::CRoom& room, std::vector<model::CLampSystem>& imported) {
    std::vector<bool> matched(room.LampSystems.size(), false);
    std::size_t kept = 0;
    for (model::CLampSystem& system : imported) {
        for (std::size_t s = 0; s < room.LampSystems.size(); ++s) {
            if (matched[s] || !SameLuminaireAndLamp(room.LampSystems[s], system)) continue;
            matched[s] = true;
            kept += KeepInSystem(room.LampSystems[s], system);
            break;
        }
    }
    const std::size_t modes = std::max<std::size_t>(room.Modes.size(), 1);
    for (model::CLampSystem& system : imported) {
        for (model::COneLampSystem& one : system.Luminaires) one.ModeFactors.resize(modes, 1.0);
    }
    return kept;
}

}  // namespace orvia::cad
