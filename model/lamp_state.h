#pragma once
// A lighting mode of a room: its name and the room-surface grids that the
// calculation builds for it (inter-reflected light differs from mode to
// mode). The index of a mode in the room is its mode number.
#include <string>
#include <vector>

#include "model/work_system.h"

namespace orvia::model {

class RecordIO;

struct CLampState {
    std::string Name;  // "Režim %d" with 1
    std::vector<CWorkSystem> Surfaces;

    CLampState();

    bool operator==(const CLampState&) const = default;
    void Serialize(RecordIO& io);
};

inline constexpr std::size_t kLampStateMinRecord = 1 + 4;

}  // namespace orvia::model
