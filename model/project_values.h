#pragma once
// The lengths a project may hold, checked wherever rooms come in (a project
// file that is loaded, an older project that is imported, a calculation):
// a room's length, width and height above 0 and at most kMaxLength metres,
// and each
// coordinate of a position, spacing, edge or obstacle size finite and
// within kMaxLength of 0. A room of 1e305 m would otherwise load and make
// the calculation and every export run away.
#include <optional>
#include <string>
#include <vector>

#include "model/room.h"

namespace orvia::model {

// The first value out of range: the field named with its room and system
// ("délka místnosti \"Sklad\""), the value and what is allowed, in Czech.
struct ValueOutOfRange {
    std::string field;
    double value = 0;
    std::string allowed;
};
// `sizeAboveZero`: a room's size of 0 or less is out of range too. A
// project file that is loaded keeps such a room (the calculation refuses it
// with its own message), so that the project's other rooms stay open.
std::optional<ValueOutOfRange> FindValueOutOfRange(const std::vector<CRoom>& rooms, bool sizeAboveZero = true);
std::optional<ValueOutOfRange> FindValueOutOfRange(const CRoom& room, bool sizeAboveZero = true);

}  // namespace orvia::model
