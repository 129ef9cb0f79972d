/*
 * Decides whether loaded rooms may be used and puts right what can be put right. CheckProject
 * first runs its refusals without changing anything: lengths, then per room the grids, the counts
 * and the memory a repair would take, drawn from a budget the rooms share. Only when no room is
 * refused does a second pass change them through RepairRoom, clear the result flags of each room
 * it altered and bring the aiming angles in line with the axes.
 */
#include "model/project_repair.h"

#include "model/aiming_agreement.h"
#include "model/model_strings.h"
#include "model/project_values.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::model {
namespace {

// A grid of 3 by 4 needs exactly 12 points, and one with a zero count needs none. Negative counts
// are ruled out first, since -3 times -4 would also give 12.
bool GridMatches(const CWorkSystem& grid) {
    if (grid.Count1 < 0 || grid.Count2 < 0) return false;
    const auto expected = static_cast<std::int64_t>(grid.Count1) * grid.Count2;
    return expected == static_cast<std::int64_t>(grid.Points.size());
}

Status CheckGrid(const CWorkSystem& grid, const CRoom& room, const std::string& name) {
    // Only the upper limit is tested here: 1023 passes, 1024 does not, and a negative count goes
    // on to GridMatches, which refuses it.
    if (grid.Count1 > kMaxPointsPerEdge || grid.Count2 > kMaxPointsPerEdge) {
        return Status::Error(kIdsFileGridTooLarge,
                             Format(LoadString(kIdsFileGridTooLarge).c_str(), name.c_str(), grid.Name.c_str(),
                                    room.Name.c_str(), static_cast<long>(grid.Count1),
                                    static_cast<long>(grid.Count2), static_cast<long>(kMaxPointsPerEdge)));
    }
    if (GridMatches(grid)) return Status::Ok();
    return Status::Error(kIdsFileBadGrid,
                         Format(LoadString(kIdsFileBadGrid).c_str(), name.c_str(), grid.Name.c_str(),
                                room.Name.c_str(), static_cast<long>(grid.Points.size()),
                                static_cast<long>(grid.Count1), static_cast<long>(grid.Count2)));
}

Status CheckGrids(const CRoom& room, const std::string& name) {
    for (const auto& area : room.WorkSystems) {
        if (Status s = CheckGrid(area, room, name); !s) return s;
    }
    for (const auto& mode : room.Modes) {
        for (const auto& surface : mode.Surfaces) {
            if (Status s = CheckGrid(surface, room, name); !s) return s;
        }
    }
    return Status::Ok();
}

// Bytes of mode factors the repair would add to the room.
std::size_t RepairBytes(const CRoom& room) {
    // Has to predict RepairRoom, which gives a room without modes one mode. With 4 modes a
    // luminaire holding 1 factor costs 3 * 8 = 24 bytes; one with too many factors costs nothing,
    // as its list is only cut.
    const std::size_t modes = std::max<std::size_t>(room.Modes.size(), 1);
    std::size_t bytes = 0;
    for (const auto& system : room.LampSystems) {
        for (const auto& luminaire : system.Luminaires) {
            if (luminaire.ModeFactors.size() < modes)
                bytes += (modes - luminaire.ModeFactors.size()) * sizeof(double);
        }
    }
    return bytes;
}

// Checked before anything is allocated: the counts come from the file.
Status CheckSizes(const CRoom& room, const std::string& name, std::size_t& budget) {
    if (room.Modes.size() > kMaxModesPerRoom) {
        return Status::Error(kIdsFileTooManyModes,
                             Format(LoadString(kIdsFileTooManyModes).c_str(), name.c_str(), room.Name.c_str(),
                                    static_cast<long>(room.Modes.size()), static_cast<long>(kMaxModesPerRoom)));
    }
    for (const auto& system : room.LampSystems) {
        if (system.Luminaires.size() > kMaxLuminairesPerSystem) {
            return Status::Error(
                kIdsFileTooManyLuminaires,
                Format(LoadString(kIdsFileTooManyLuminaires).c_str(), name.c_str(), system.Name.c_str(),
                       room.Name.c_str(), static_cast<long>(system.Luminaires.size()),
                       static_cast<long>(kMaxLuminairesPerSystem)));
        }
    }
    // The limits above bound what one system can add to 10000 * 100 * 8 = 8,000,000 bytes. Many
    // systems can still add up, which the budget catches.
    const std::size_t needed = RepairBytes(room);
    if (needed > budget) {
        // Rounds up to whole units of 2^20 bytes, so a need of 600,000 bytes shows as 1, not 0.
        const long megabytes = static_cast<long>((needed + (1u << 20) - 1) >> 20);
        return Status::Error(kIdsFileRepairTooLarge, Format(LoadString(kIdsFileRepairTooLarge).c_str(),
                                                            name.c_str(), room.Name.c_str(), megabytes));
    }
    budget -= needed;
    return Status::Ok();
}

// Returns true when something had to change.
bool RepairRoom(CRoom& room) {
    bool repaired = false;
    // Comes first: the factor counts and the fallback to mode 0 below both rely on at least one
    // mode existing.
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
        // With 3 systems the links 0 to 2 stay and 3 is cleared; a negative value passes untouched
        // because the size is compared as a signed number.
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

Status CheckProject(std::vector<CRoom>& rooms, const std::string& name, std::size_t fileBytes) {
    // A file of 100,000 bytes gets 1,048,576 + 100,000 = 1,148,576 bytes for all its rooms
    // together. If two rooms need 600,000 each, the first leaves 548,576 and the second is
    // refused.
    std::size_t budget = kRepairBudgetFloor + fileBytes * kRepairBytesPerFileByte;
    if (const auto found = FindValueOutOfRange(rooms, false)) {
        return Status::Error(kIdsFileValueOutOfRange,
                             Format(LoadString(kIdsFileValueOutOfRange).c_str(), name.c_str(), found->field.c_str(),
                                    Format("%g m", found->value).c_str(), found->allowed.c_str()));
    }
    for (const auto& room : rooms) {
        if (Status s = CheckGrids(room, name); !s) return s;
        if (Status s = CheckSizes(room, name, budget); !s) return s;
    }
    for (auto& room : rooms) {
        if (RepairRoom(room)) {
            room.ResultsValid = 0;
            room.SurfaceResultsValid = 0;
        }
        // The axes stay, so the results stay those of the room's data.
        for (auto& system : room.LampSystems) AgreeAimingAngles(system);
    }
    return Status::Ok();
}

}  // namespace orvia::model
