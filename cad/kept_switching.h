#pragma once
// The switching a designer set on the luminaires of a room survives an
// import of the same luminaires from a drawing: a drawing carries no
// lighting modes, so what the room had is matched to what comes back.
//
// An imported system is matched to the room's first unmatched system of the
// same luminaire and light source (workbook and record numbers), in order.
// Within a matched pair an imported luminaire takes the mode factors of the
// old luminaire at the same position (to 1 mm), else of the one at the same
// index among those switched on (the ones a drawing shows; a luminaire
// moved in the drawing keeps its place in the list), each old luminaire
// given once. Every other luminaire is new: factor 1 in each of the room's
// modes.
#include <cstddef>
#include <vector>

#include "model/lamp_system.h"
#include "model/room.h"

namespace orvia::cad {

// Fills the mode factors of `imported` from the room's systems and gives
// every luminaire one factor per lighting mode of the room; returns how
// many luminaires kept the factors they had.
std::size_t KeepSwitching(const model::CRoom& room, std::vector<model::CLampSystem>& imported);

}  // namespace orvia::cad
