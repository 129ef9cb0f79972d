#pragma once
// The project's list of luminaire types in use (for legends and reports),
// and undo snapshots of a room's luminaire systems.
#include <cstdint>
#include <string>
#include <vector>

#include "model/lamp_system.h"

namespace orvia::model {

class RecordIO;

struct CLuminaireLamp {
    std::string Name;
    std::string Type;
    std::string Manufacturer;
    std::string LampText;
    std::string Protection;
    std::string Marking = "*";
    std::int32_t LuminaireRecord = -1;
    std::int32_t LuminaireDatabase = -1;
    std::int32_t LampRecord = -1;
    std::int32_t LampDatabase = -1;
    double Flux = 0;
    std::int32_t Used = 0;            // not stored
    std::int32_t LuminaireTotal = 0;  // not stored

    bool operator==(const CLuminaireLamp&) const = default;
    void Serialize(RecordIO& io);
};

inline constexpr std::size_t kLuminaireLampMinRecord = 6 + 16 + 8;

// A copy of all luminaire systems of one room, taken before an editor
// changes them. It has no record: snapshots are never stored.
struct CUndoData {
    std::vector<CLampSystem> LampSystems;

    bool operator==(const CUndoData&) const = default;
};

}  // namespace orvia::model
