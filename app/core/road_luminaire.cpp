/*
 * Carries a road's luminaire between the settings store and a luminaire system.
 * SaveLastRoadLuminaire and LoadLastRoadLuminaire use the same keys in the kSectionRoad section,
 * so what one writes the other reads back. ApplyRoadLuminaire copies the choice into a system and
 * resets its cached indexes.
 */
#include "app/core/road_luminaire.h"

#include "platform/format.h"

namespace orvia::shell {

namespace {
constexpr const char* kLuminaireDatabase = "LuminaireDatabase";
constexpr const char* kLuminaireRecord = "LuminaireRecord";
constexpr const char* kLampDatabase = "LampDatabase";
constexpr const char* kLampRecord = "LampRecord";
constexpr const char* kOwnFlux = "OwnFlux";
constexpr const char* kUseOwnFlux = "UseOwnFlux";
constexpr const char* kText = "Text";
}  // namespace

std::optional<RoadLuminaire> LoadLastRoadLuminaire(const SettingsStore& store) {
    // A stored record number marks that a choice was saved; without it the other keys are not
    // looked at.
    if (!store.Has(kSectionRoad, kLuminaireRecord)) return std::nullopt;
    RoadLuminaire l;
    l.luminaireDatabase = store.GetInt(kSectionRoad, kLuminaireDatabase, 0);
    l.luminaireRecord = store.GetInt(kSectionRoad, kLuminaireRecord, 0);
    l.lampDatabase = store.GetInt(kSectionRoad, kLampDatabase, 0);
    l.lampRecord = store.GetInt(kSectionRoad, kLampRecord, 0);
    // Written locale-free, read the same way.
    l.ownFlux = StrToDouble(store.GetString(kSectionRoad, kOwnFlux, "0"));
    l.useOwnFlux = store.GetInt(kSectionRoad, kUseOwnFlux, 0);
    l.text = store.GetString(kSectionRoad, kText, "");
    // Zero or a negative record number counts as no choice, the same answer as a missing key.
    if (l.luminaireRecord <= 0) return std::nullopt;
    return l;
}

void SaveLastRoadLuminaire(SettingsStore& store, const RoadLuminaire& l) {
    store.SetInt(kSectionRoad, kLuminaireDatabase, l.luminaireDatabase);
    store.SetInt(kSectionRoad, kLuminaireRecord, l.luminaireRecord);
    store.SetInt(kSectionRoad, kLampDatabase, l.lampDatabase);
    store.SetInt(kSectionRoad, kLampRecord, l.lampRecord);
    // Three decimals are kept: 1234.5678 comes back as 1234.568, so a reloaded luminaire may not
    // compare equal to the saved one.
    store.SetString(kSectionRoad, kOwnFlux, Format("%1.3lf", l.ownFlux));
    store.SetInt(kSectionRoad, kUseOwnFlux, l.useOwnFlux);
    store.SetString(kSectionRoad, kText, l.text);
}

void ApplyRoadLuminaire(model::CLampSystem& system, const RoadLuminaire& l) {
    system.LuminaireDatabase = l.luminaireDatabase;
    system.LuminaireRecord = l.luminaireRecord;
    system.LampDatabase = l.lampDatabase;
    system.LampRecord = l.lampRecord;
    system.OwnFlux = l.ownFlux;
    system.UseOwnFlux = l.useOwnFlux;
    // The caches find the new luminaire when the system is next used.
    system.LuminaireIndex = -1;
    system.LampIndex = -1;
}

}  // namespace orvia::shell
