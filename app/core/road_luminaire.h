#pragma once
// The luminaire that lights a generated road: the one chosen in the road
// dialog, remembered in the settings so that the next road offers it again.
#include <optional>
#include <string>

#include "model/lamp_system.h"
#include "platform/settings_store.h"

namespace orvia::shell {

struct RoadLuminaire {
    std::int32_t luminaireDatabase = 0;
    std::int32_t luminaireRecord = 0;
    std::int32_t lampDatabase = 0;
    std::int32_t lampRecord = 0;
    double ownFlux = 0;
    std::int32_t useOwnFlux = 0;
    std::string text;  // as the dialog lists it
    bool operator==(const RoadLuminaire&) const = default;
};

// Section of the settings that keeps the last road luminaire.
inline constexpr const char* kSectionRoad = "Road";

// The last luminaire chosen for a road; nothing when none was ever chosen.
std::optional<RoadLuminaire> LoadLastRoadLuminaire(const SettingsStore& store);
void SaveLastRoadLuminaire(SettingsStore& store, const RoadLuminaire& luminaire);

// The system takes the luminaire, its light source and its flux.
void ApplyRoadLuminaire(model::CLampSystem& system, const RoadLuminaire& luminaire);

}  // namespace orvia::shell
