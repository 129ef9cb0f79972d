#pragma once
// Reader of the daylight program's version-3 input files (".inw", first
// line "@BLV"): the room, its obstacle systems and one task area. The
// file's other object blocks (kinds A, B and C, nine lines each) are
// counted and skipped; luminaire data is not imported, so the room keeps
// the default luminaire system of a new room.
//
// Contract: as the predecessor reader (whole file as bytes, Windows-1250,
// CR LF or LF, lines of at most 510 characters, millimetres to metres).
// The block counts must fit the lines left and be non-negative, the
// obstacle and task-area counts are at most 1023 per direction, and the
// task area's grid and the obstacles come out of the read budget of
// read_budget.h (a file asking for more is refused with that limit named);
// a file that breaks any of these, ends before the task area's normal line or has the
// wrong header gives a failure with its text and no room.
#include <string>
#include <string_view>

#include "import/read_budget.h"
#include "model/room.h"
#include "platform/status.h"

namespace orvia::import {

// `budgetBytes`: as for the predecessor reader.
Status ReadBelvanV3Room(std::string_view bytes, const std::string& path, model::CRoom& out,
                        std::size_t budgetBytes = kImportBudgetBytes);

}  // namespace orvia::import
