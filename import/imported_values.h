#pragma once
// The checks every imported project passes before it replaces the open
// project's rooms, beside model::CheckProject: the sizes, positions,
// spacings and edges the old formats give are held to what the editors
// accept (a room's length, width and height above 0, every length and
// coordinate finite and at most model::kMaxLength metres), and names lose
// the NUL bytes an old file may carry.
#include <string>
#include <vector>

#include "model/room.h"
#include "platform/status.h"

namespace orvia::import {

// The first value out of range, as "Soubor %s nelze importovat: %s je %s,
// program dovoluje %s." naming the field, its room and its system.
Status CheckImportedValues(const std::vector<model::CRoom>& rooms, const std::string& path);

// Removes NUL bytes from the rooms' and their systems' names.
void RemoveNulBytes(std::vector<model::CRoom>& rooms);
void RemoveNulBytes(std::string& text);

}  // namespace orvia::import
