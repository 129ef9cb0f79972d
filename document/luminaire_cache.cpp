// The luminaire and light-source caches: a project keeps only workbook and
// record numbers, and each distinct luminaire (a 361 x 181 intensity table)
// is read from its workbook and expanded once per run, however many systems
// and calculations use it. The caches only grow, so the indices stored in
// systems stay valid; every user refreshes them through these lookups.
#include "document/document.h"
#include "document/document_strings.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"

namespace orvia::document {
namespace {

template <class Cache, class Match>
int FindIndex(const Cache& cache, Match match) {
    for (std::size_t i = 0; i < cache.size(); ++i) {
        if (match(cache[i])) return static_cast<int>(i);
    }
    return -1;
}

void TakeLamp(CLampSystem& system, const luminaires::CLamp& lamp, int index) {
    system.LampIndex = index;
    system.LampText = lamp.GetDescription(-1.0);
    if (system.UseOwnFlux == 0) system.OwnFlux = lamp.Flux;
}

}  // namespace

int COrviaDoc::LegendIndex(const luminaires::CLuminaire& luminaire, bool lastMatch) const {
    const std::string code = Format("%ld-%ld", static_cast<long>(luminaire.WorkbookNo),
                                    static_cast<long>(luminaire.Code));
    int index = -1;
    for (std::size_t i = 0; i < LegendLampCodes.size() && i < LegendLampNames.size(); ++i) {
        if (LegendLampCodes[i] != code) continue;
        index = static_cast<int>(i);
        if (!lastMatch) break;
    }
    return index;
}

int COrviaDoc::GetSystemLuminaire(CLampSystem& system, int show) {
    const int found = FindIndex(LuminaireCache, [&](const luminaires::CLuminaire& l) {
        return l.WorkbookNo == system.LuminaireDatabase && l.RecordNo == system.LuminaireRecord;
    });
    if (found >= 0) {
        system.LuminaireIndex = found;
        system.LuminaireText = LuminaireCache[static_cast<std::size_t>(found)].GetDescription();
        return 1;
    }
    if (system.LuminaireDatabase <= 0 || system.LuminaireRecord <= 0) {
        if (show == 1) ShowWarning(kIdsNoLuminaire);
        return 0;
    }
    luminaires::CLuminaire loaded;
    if (!services_.loader->LoadLuminaire(system.LuminaireDatabase, system.LuminaireRecord,
                                         show == 1, loaded)) {
        return 0;
    }
    // No block in the database stays no block: the prefix alone would name
    // a block that no drawing defines.
    if (loaded.Block.find_first_not_of(' ') != std::string::npos) loaded.Block = Settings.BlockPrefix + loaded.Block;
    else loaded.Block.clear();
    if (const int legend = LegendIndex(loaded, false); legend >= 0) {
        loaded.LegendMark = LegendLampNames[static_cast<std::size_t>(legend)];
    }
    // The scale factor only matters while loading; cached copies keep the default.
    loaded.ScaleFactor = luminaires::CLuminaire().ScaleFactor;
    LuminaireCache.push_back(std::move(loaded));
    system.LuminaireIndex = static_cast<int>(LuminaireCache.size() - 1);
    system.LuminaireText = LuminaireCache.back().GetDescription();
    return 1;
}

long COrviaDoc::FindRecordByCode(long workbook, long code) {
    return services_.loader->FindRecordByCode(static_cast<int>(workbook), code);
}

int COrviaDoc::GetSystemLamp(CLampSystem& system, int show) {
    const int found = FindIndex(LampCache, [&](const luminaires::CLamp& l) {
        return l.LampWorkbookNo == system.LampDatabase && l.LampRecordNo == system.LampRecord;
    });
    if (found >= 0) {
        TakeLamp(system, LampCache[static_cast<std::size_t>(found)], found);
        return 1;
    }
    if (system.LampDatabase <= 0 || system.LampRecord <= 0) {
        if (services_.host.busy) services_.host.busy->EndWaitCursor();
        if (show == 1) ShowWarning(kIdsNoLamp);
        return 0;
    }
    luminaires::CLamp loaded;
    if (!services_.loader->LoadLamp(system.LampDatabase, system.LampRecord, show == 1, loaded)) {
        return 0;
    }
    LampCache.push_back(std::move(loaded));
    TakeLamp(system, LampCache.back(), static_cast<int>(LampCache.size() - 1));
    return 1;
}

const luminaires::CLuminaire* COrviaDoc::FindCachedLuminaire(const CLuminaireLamp& entry) const {
    const int found = FindIndex(LuminaireCache, [&](const luminaires::CLuminaire& l) {
        return l.WorkbookNo == entry.LuminaireDatabase && l.RecordNo == entry.LuminaireRecord;
    });
    return found < 0 ? nullptr : &LuminaireCache[static_cast<std::size_t>(found)];
}

}  // namespace orvia::document
