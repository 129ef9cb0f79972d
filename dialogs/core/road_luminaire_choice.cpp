/*
 * Builds and maintains the list of luminaires offered for a road, and turns a selection into the
 * result. RoadLuminaireChoices fills it at the start; a catalogue choice passes through
 * CatalogueRoadLuminaire and then AddCatalogueChoice, which gives the index to select;
 * PickRoadLuminaire reads the entry at the final index. SameRoadLuminaire is the one test of
 * equality, so the displayed text plays no part in finding duplicates.
 */
#include "dialogs/core/road_luminaire_choice.h"

#include <algorithm>
#include <cmath>

#include "dialogs/core/selection_choices.h"
#include "platform/format.h"

namespace orvia::dialogs {

namespace {

// The first two fields ("type,name,...") of a grid row's text, as
// "type name".
std::string TypeAndName(const std::string& rowText) {
    // "T1,Road 60,x" gives "T1 Road 60"; a text without a comma is returned whole, and an empty
    // part leaves no stray blank.
    const std::size_t first = rowText.find(',');
    if (first == std::string::npos) return rowText;
    const std::size_t second = rowText.find(',', first + 1);
    std::string name =
        rowText.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    std::string type = rowText.substr(0, first);
    if (name.empty()) return type;
    return type.empty() ? name : type + " " + name;
}

}  // namespace

bool SameRoadLuminaire(const shell::RoadLuminaire& a, const shell::RoadLuminaire& b) {
    // The record numbers must agree exactly; the flux is a floating-point value and gets a
    // tolerance, so 5000 and 5000.05 count as equal.
    return a.luminaireDatabase == b.luminaireDatabase && a.luminaireRecord == b.luminaireRecord &&
           a.lampDatabase == b.lampDatabase && a.lampRecord == b.lampRecord && a.useOwnFlux == b.useOwnFlux &&
           std::abs(a.ownFlux - b.ownFlux) <= 0.1;
}

std::vector<shell::RoadLuminaire> RoadLuminaireChoices(const std::vector<model::CLuminaireLamp>& types,
                                                       const std::vector<luminaires::CLamp>& lampCache,
                                                       const std::optional<shell::RoadLuminaire>& last) {
    std::vector<shell::RoadLuminaire> choices;
    // Put in first, it also wins over an equal project type, which is then dropped together with
    // its own text.
    if (last) choices.push_back(*last);
    for (const model::CLuminaireLamp& type : types) {
        // A fresh system for each type keeps values of the previous type from carrying over.
        model::CLampSystem scratch;
        TakeUsedLuminaireType(scratch, type, lampCache);
        shell::RoadLuminaire l;
        l.luminaireDatabase = scratch.LuminaireDatabase;
        l.luminaireRecord = scratch.LuminaireRecord;
        l.lampDatabase = scratch.LampDatabase;
        l.lampRecord = scratch.LampRecord;
        l.ownFlux = scratch.OwnFlux;
        // A type listed without a flux of its own uses its light source's.
        l.useOwnFlux = type.Flux > 0 ? scratch.UseOwnFlux : 0;
        l.text = Format("%s %s %s, %s", type.Marking.c_str(), type.Type.c_str(), type.Name.c_str(),
                        type.LampText.c_str());
        if (std::none_of(choices.begin(), choices.end(), [&](const auto& c) { return SameRoadLuminaire(c, l); }))
            choices.push_back(std::move(l));
    }
    return choices;
}

Status CatalogueRoadLuminaire(const model::CLampSystem& chosen, shell::RoadLuminaire& out) {
    // Both numbers must be above 0; otherwise `out` stays as it was.
    if (chosen.LuminaireDatabase <= 0 || chosen.LuminaireRecord <= 0)
        return Status::Error(kIdsNoCatalogueLuminaire);
    shell::RoadLuminaire l;
    l.luminaireDatabase = chosen.LuminaireDatabase;
    l.luminaireRecord = chosen.LuminaireRecord;
    // A luminaire listed without a light source keeps none: the system's
    // sheet and the calculation treat it as they treat any such system.
    const bool lamp = chosen.LampDatabase > 0 && chosen.LampRecord > 0;
    l.lampDatabase = lamp ? chosen.LampDatabase : 0;
    l.lampRecord = lamp ? chosen.LampRecord : 0;
    l.useOwnFlux = chosen.UseOwnFlux != 0 ? 1 : 0;
    // An unused flux is stored as 0, so that a leftover number cannot make two equal catalogue
    // choices differ.
    l.ownFlux = l.useOwnFlux != 0 ? chosen.OwnFlux : 0;
    l.text = TypeAndName(chosen.LuminaireText);
    // The light source by its type: the list stays readable.
    if (const std::string source = chosen.LampText.substr(0, chosen.LampText.find(',')); lamp && !source.empty())
        l.text += ", " + source;
    out = std::move(l);
    return Status::Ok();
}

model::CLampSystem CatalogueStart(const shell::RoadLuminaire* current) {
    model::CLampSystem start;
    if (current == nullptr) return start;
    shell::ApplyRoadLuminaire(start, *current);
    return start;
}

int AddCatalogueChoice(std::vector<shell::RoadLuminaire>& offered, const shell::RoadLuminaire& chosen) {
    const auto known =
        std::find_if(offered.begin(), offered.end(), [&](const auto& l) { return SameRoadLuminaire(l, chosen); });
    if (known != offered.end()) return static_cast<int>(known - offered.begin());
    // The older entries move up by one, so indices held from before no longer fit; the caller has
    // to select the returned one.
    offered.insert(offered.begin(), chosen);
    return 0;
}

Status PickRoadLuminaire(const std::vector<shell::RoadLuminaire>& offered, int selected,
                         std::optional<shell::RoadLuminaire>& out) {
    // The negative case is tested before the cast to an unsigned index; an empty list refuses
    // whatever is selected.
    if (selected < 0 || selected >= static_cast<int>(offered.size()))
        return Status::Error(kIdsChooseRoadLuminaire);
    out = offered[static_cast<std::size_t>(selected)];
    return Status::Ok();
}

}  // namespace orvia::dialogs
