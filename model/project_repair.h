#pragma once
// Checks of what the records of one project must agree on, run after every
// load: the file stores each record on its own, so nothing else keeps a
// grid's points, a luminaire's mode factors or a task area's mode in step
// with the rest.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/room.h"
#include "platform/status.h"

namespace orvia::model {

// What the editors let a user make. A file asking for more was not written
// by us, and the repair below would multiply it in memory.
inline constexpr std::size_t kMaxModesPerRoom = 100;
inline constexpr std::size_t kMaxLuminairesPerSystem = 10000;
// The systems an import or a paste may leave in one room. The loader does
// not refuse a room of more (an import of an earlier release could make
// one), but nothing made now goes beyond it.
inline constexpr std::size_t kMaxLampSystemsPerRoom = 10000;
inline constexpr std::int32_t kMaxPointsPerEdge = 1023;  // the task-area editor's limit
// The longest length in metres a project holds: a room's sizes and each
// coordinate of a position, spacing or edge. Roads and outdoor areas stay
// far below it; a room of 1e305 m only makes the calculation run away.
inline constexpr double kMaxLength = 100000;
// The mode factors the repair adds may take at most this many bytes per byte
// of file, plus kRepairBudgetFloor: a project we wrote stores every factor
// (8 bytes of file each), so its repair adds next to nothing.
inline constexpr std::size_t kRepairBytesPerFileByte = 1;
inline constexpr std::size_t kRepairBudgetFloor = std::size_t{1} << 20;

// Refuses a length out of range (project_values.h) naming its field, and,
// naming the room, a room beyond the limits above or one whose
// repair would need more than the budget for a file of `fileBytes` bytes,
// and a grid whose points do not match its counts (its results cannot be
// placed). Otherwise repairs what can be repaired without losing the user's
// data (a missing lighting mode, mode factors per luminaire, a task area's
// mode, a link to a system that does not exist), marking the room's results
// stale. Aiming angles that disagree with a system's axes are taken from
// the axes (aiming_agreement.h). `name` is the file's name in the messages.
Status CheckProject(std::vector<CRoom>& rooms, const std::string& name, std::size_t fileBytes);

}  // namespace orvia::model
