#include "model/project_repair.h"

#include <cstdint>

#include "model/model_strings.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::model {
namespace {

bool GridMatches(const CWorkSystem& grid) {
    if (grid.Count1 < 0 || grid.Count2 < 0) return false;
    const auto expected = static_cast<std::int64_t>(grid.Count1) * grid.Count2;
    return expected == static_cast<std::int64_t>(grid.Points.size());
}

bool CheckGrid(const CWorkSystem& grid, const CRoom& room, const std::string& name,
               std::string* error) {
    if (GridMatches(grid)) return true;
    if (error) {
        *error = Format(LoadString(IDS_FILE_BAD_GRID).c_str(), name.c_str(), grid.Name.c_str(),
                        room.Name.c_str(), static_cast<long>(grid.Points.size()),
                        static_cast<long>(grid.Count1), static_cast<long>(grid.Count2));
    }
    return false;
}

// Returns true when something had to change.
bool RepairRoom(CRoom& room) {
    bool repaired = false;
    if (room.Modes.empty()) {
        room.Modes.emplace_back();
        repaired = true;
    }
    const std::size_t modes = room.Modes.size();
    for (auto& system : room.LampSystems) {
        for (auto& luminaire : system.Luminaires) {
            if (luminaire.ModeFactors.size() != modes) {
                // A luminaire shines in a mode it has no factor for.
                luminaire.ModeFactors.resize(modes, 1.0);
                repaired = true;
            }
        }
        if (system.LinkSource >= static_cast<std::int64_t>(room.LampSystems.size())) {
            system.LinkSource = -1;
            system.LinkKind = -1;
            repaired = true;
        }
    }
    for (auto& area : room.WorkSystems) {
        if (area.Mode < 0 || static_cast<std::size_t>(area.Mode) >= modes) {
            area.Mode = 0;
            repaired = true;
        }
    }
    return repaired;
}

}  // namespace

bool CheckProject(std::vector<CRoom>& rooms, const std::string& name, std::string* error) {
    for (const auto& room : rooms) {
        for (const auto& area : room.WorkSystems) {
            if (!CheckGrid(area, room, name, error)) return false;
        }
        for (const auto& mode : room.Modes) {
            for (const auto& surface : mode.Surfaces) {
                if (!CheckGrid(surface, room, name, error)) return false;
            }
        }
    }
    for (auto& room : rooms) {
        if (RepairRoom(room)) {
            room.ResultsValid = 0;
            room.SurfaceResultsValid = 0;
        }
    }
    return true;
}

}  // namespace orvia::model
