#pragma once
// Checks of what the records of one project must agree on, run after every
// load: the file stores each record on its own, so nothing else keeps a
// grid's points, a luminaire's mode factors or a task area's mode in step
// with the rest.
#include <string>
#include <vector>

#include "model/room.h"

namespace orvia::model {

// Repairs what can be repaired without losing the user's data (a missing
// lighting mode, mode factors per luminaire, a task area's mode, a link to a
// system that does not exist), marking the room's results stale. Returns
// false with a message when a grid's points do not match its counts: the
// results of such a grid cannot be placed.
bool CheckProject(std::vector<CRoom>& rooms, const std::string& name, std::string* error);

}  // namespace orvia::model
