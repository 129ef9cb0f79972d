#pragma once
// Which luminaire the road dialog gives the generated row: its list offers
// the luminaire last chosen for a road, then the project's luminaire
// types; its catalogue window adds any luminaire of the manufacturers'
// catalogues, first in the list and selected. OK takes the selected entry
// and refuses a road with none, naming the field.
#include <optional>
#include <vector>

#include "app/core/road_luminaire.h"
#include "luminaires/lamp.h"
#include "model/lamp_system.h"
#include "model/luminaire_lamp.h"
#include "platform/status.h"

namespace orvia::dialogs {

inline constexpr int kIdsNoRoadLuminaire = 64444;       // "(žádné - vyberte z katalogu)"
inline constexpr int kIdsChooseRoadLuminaire = 64740;   // "Zvolte svítidlo vozovky v poli Svítidlo ..."
inline constexpr int kIdsNoCatalogueLuminaire = 64741;  // "Vyberte svítidlo v seznamu svítidel katalogu !"
inline constexpr int kIdsRoadCatalogueCaption = 64742;  // "Výběr svítidla vozovky"

// One luminaire, light source and flux (a flux within 0.1 lm is the same).
bool SameRoadLuminaire(const shell::RoadLuminaire& a, const shell::RoadLuminaire& b);

// The luminaires the dialog offers for the road's row, the first
// preselected: the last one chosen for a road, then the luminaire types of
// the project (each with its light source and flux; "Tok zadat" as the
// selection page's "Použitá" decides it), none twice.
std::vector<shell::RoadLuminaire> RoadLuminaireChoices(const std::vector<model::CLuminaireLamp>& types,
                                                       const std::vector<luminaires::CLamp>& lampCache,
                                                       const std::optional<shell::RoadLuminaire>& last);

// The catalogue window's choice, as its selection page wrote it into a
// system: the luminaire, its light source and flux, listed as "type name,
// light source type". Refused when no luminaire row was selected.
Status CatalogueRoadLuminaire(const model::CLampSystem& chosen, shell::RoadLuminaire& out);

// What the catalogue window opens on: the luminaire of `current` (its row
// selected), else nothing chosen.
model::CLampSystem CatalogueStart(const shell::RoadLuminaire* current);

// The list after a catalogue choice: the choice is put first, unless the
// list holds it already; the index of its entry, to be selected.
int AddCatalogueChoice(std::vector<shell::RoadLuminaire>& offered, const shell::RoadLuminaire& chosen);

// The luminaire the road's row gets on OK: the selected entry of the
// offered list; with none (an empty list, nothing selected) the road is
// refused with a message naming the field.
Status PickRoadLuminaire(const std::vector<shell::RoadLuminaire>& offered, int selected,
                         std::optional<shell::RoadLuminaire>& out);

}  // namespace orvia::dialogs
