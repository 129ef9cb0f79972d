// The project's list of luminaire types: one entry per combination of
// luminaire, light source and flux used by switched-on systems, with the
// legend marks that legends, reports and drawings show.
#include <algorithm>
#include <cmath>

#include "document/document.h"
#include "platform/cp1250.h"
#include "platform/format.h"

namespace orvia::document {
namespace {

// The four numbers must be equal, but the flux only within kFluxTolerance. OwnFlux must be
// current: GetSystemLamp sets it to the lamp's flux unless the system uses its own.
bool SameType(const CLuminaireLamp& entry, const CLampSystem& system) {
    return entry.LuminaireDatabase == system.LuminaireDatabase &&
           entry.LuminaireRecord == system.LuminaireRecord &&
           entry.LampDatabase == system.LampDatabase && entry.LampRecord == system.LampRecord &&
           std::abs(entry.Flux - system.OwnFlux) <= kFluxTolerance;
}

// A text that starts with 'I' is taken as complete, so "IP20" stays as it is and "54" becomes
// "IP54".
std::string ProtectionText(const std::string& protection) {
    if (!protection.empty() && protection[0] == 'I') return protection;
    return Format("IP%ld", static_cast<long>(StrToDouble(protection)));
}

// Excluded systems keep their former count, which does no harm in the rebuild because it skips
// them before adding up.
void CountSwitchedOnLuminaires(std::vector<CRoom>& rooms) {
    for (CRoom& room : rooms) {
        for (CLampSystem& system : room.LampSystems) {
            if (system.Excluded == 1) continue;
            system.LuminaireCount = static_cast<std::int32_t>(
                std::count_if(system.Luminaires.begin(), system.Luminaires.end(),
                              [](const COneLampSystem& l) { return l.Off == 0; }));
        }
    }
}

}  // namespace

// Reads the cache through the system's LuminaireIndex, so the system must have been looked up
// first; an index outside the cache leaves the entry alone.
void COrviaDoc::RefreshManufacturer(CLuminaireLamp& entry, const CLampSystem& system) const {
    if (system.LuminaireIndex < 0 || static_cast<std::size_t>(system.LuminaireIndex) >= LuminaireCache.size()) return;
    const int number = LuminaireCache[static_cast<std::size_t>(system.LuminaireIndex)].WorkbookNo;
    // Only a name replaces what the entry holds: without the manufacturers'
    // names the lookup gives the number back, and a stored name must stay.
    const std::string name = GetDatabaseName(number);
    if (name != Format("%ld", static_cast<long>(number))) entry.Manufacturer = name;
}

// Existing entries are reset and matched again rather than recreated, so their marks and order
// survive. A type no longer in use stays in the list with Used and LuminaireTotal at 0 until one
// of the removing methods drops it.
int COrviaDoc::RebuildLuminaireLampList() {
    CountSwitchedOnLuminaires(Rooms());
    std::vector<CLuminaireLamp>& entries = LuminaireLamps();
    for (CLuminaireLamp& entry : entries) {
        entry.Used = 0;
        entry.LuminaireTotal = 0;
    }
    for (CRoom& room : Rooms()) {
        if (room.Excluded == 1) continue;
        for (CLampSystem& system : room.LampSystems) {
            if (system.Excluded == 1) continue;
            // Must come before the matching: these lookups fill the cache indices and the OwnFlux
            // that SameType compares. With 0 as the second argument a system without a luminaire
            // or lamp is left out without a warning.
            if (!GetSystemLuminaire(system, 0) || !GetSystemLamp(system, 0)) continue;
            auto it = std::find_if(entries.begin(), entries.end(),
                                   [&](const CLuminaireLamp& e) { return SameType(e, system); });
            if (it == entries.end()) {
                if (system.LuminaireIndex < 0 ||
                    static_cast<std::size_t>(system.LuminaireIndex) >= LuminaireCache.size()) {
                    continue;
                }
                const auto& luminaire = LuminaireCache[static_cast<std::size_t>(system.LuminaireIndex)];
                const auto& lamp = LampCache[static_cast<std::size_t>(system.LampIndex)];
                CLuminaireLamp entry;
                entry.Type = luminaire.Type;
                entry.Name = luminaire.Name;
                entry.Manufacturer = GetDatabaseName(luminaire.WorkbookNo);
                entry.Protection = ProtectionText(luminaire.Protection);
                entry.LampText = lamp.GetDescription(system.OwnFlux);
                entry.LuminaireDatabase = system.LuminaireDatabase;
                entry.LuminaireRecord = system.LuminaireRecord;
                entry.LampDatabase = system.LampDatabase;
                entry.LampRecord = system.LampRecord;
                entry.Flux = system.OwnFlux;
                // Here the last matching legend lamp names the type.
                const int legend = LegendIndex(luminaire, true);
                // A type that the legend does not know is marked "*".
                entry.Marking = legend >= 0 ? LegendLampNames[static_cast<std::size_t>(legend)] : "*";
                entries.push_back(std::move(entry));
                // push_back may move the entries in memory, so the iterator is taken anew.
                it = entries.end() - 1;
            }
            RefreshManufacturer(*it, system);
            it->Used = 1;
            // Systems in different rooms that share a type add to the same total.
            it->LuminaireTotal += system.LuminaireCount;
        }
    }
    return 1;
}

// Works on the list as last rebuilt and loads nothing; a system whose type has no entry gets an
// empty label.
std::string COrviaDoc::GetLuminaireLampLabel(const CLampSystem& system) const {
    for (const CLuminaireLamp& entry : Project.LuminaireLamps) {
        if (SameType(entry, system)) return entry.Marking;
    }
    return "";
}

// Goes by the total, not by Used: a type whose systems take part but have all their luminaires
// switched off is removed too.
int COrviaDoc::RemoveUnusedLuminaireLamps() {
    RebuildLuminaireLampList();
    std::erase_if(LuminaireLamps(), [](const CLuminaireLamp& e) { return e.LuminaireTotal == 0; });
    return 1;
}

// Milder than RemoveUnusedLuminaireLamps: an entry stays as long as some system names its type,
// even an excluded system or one in an excluded room, so a mark is not lost while a system is only
// switched off. The rebuild comes first so that newly used types have entries.
void COrviaDoc::FollowUsedLuminaireTypes() {
    RebuildLuminaireLampList();
    std::erase_if(LuminaireLamps(), [&](const CLuminaireLamp& entry) {
        for (const CRoom& room : Rooms())
            for (const CLampSystem& system : room.LampSystems)
                if (SameType(entry, system)) return false;
        return true;
    });
}

void COrviaDoc::SortLuminaireLamps() {
    // Byte order of the Windows-1250 marks; equal marks keep their order.
    std::stable_sort(LuminaireLamps().begin(), LuminaireLamps().end(),
                     [](const CLuminaireLamp& a, const CLuminaireLamp& b) {
                         return Utf8ToCp1250(a.Marking) < Utf8ToCp1250(b.Marking);
                     });
}

}  // namespace orvia::document
