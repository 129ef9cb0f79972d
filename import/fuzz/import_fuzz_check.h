#pragma once
// What every import fuzz target checks of a file that was read: rooms the
// import takes (their lengths within range) form a project that stores and
// loads again (grids match their points), so an imported file can never
// become a project Orvia cannot open.
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "import/imported_values.h"
#include "model/project_file.h"

// A grid may hold up to 1023 x 1023 points, as the editors allow; a file
// of a few hundred bytes can ask for that. The reading of such a file is
// what the target exercises; storing and loading a million points again
// would only spend the fuzzer's memory, so large grids skip that check.
inline constexpr std::size_t kRoundTripPointLimit = 65536;

// The readers' budget here: the budget works the same at any size, and a
// run that may build the import's gigabyte spends the fuzzer's time on
// memset (and could pass its 256 MB allocation limit); with 1 MB each
// target runs hundreds of inputs a second.
inline constexpr std::size_t kFuzzBudgetBytes = std::size_t{1} << 20;

inline void CheckImportedRooms(std::vector<orvia::model::CRoom> rooms) {
    std::size_t points = 0;
    for (const auto& room : rooms)
        for (const auto& area : room.WorkSystems) points += area.Points.size();
    if (points > kRoundTripPointLimit) return;
    // Values out of range are refused by the import before the rooms are taken.
    if (!orvia::import::CheckImportedValues(rooms, "fuzz")) return;
    orvia::model::ProjectFile project;
    project.Rooms = std::move(rooms);
    const auto stored = project.Store(0);
    orvia::model::ProjectFile again;
    if (!again.LoadBytes(stored, "fuzz")) std::abort();
}
