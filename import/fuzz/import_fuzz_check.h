#pragma once
// What every import fuzz target checks of a file that was read: the rooms
// form a project that stores and loads again (grids match their points),
// so an imported file can never become a project Orvia cannot open.
#include <cstdlib>
#include <string>
#include <vector>

#include "model/project_file.h"

inline void CheckImportedRooms(std::vector<orvia::model::CRoom> rooms) {
    orvia::model::ProjectFile project;
    project.Rooms = std::move(rooms);
    const auto stored = project.Store(0);
    orvia::model::ProjectFile again;
    std::string error;
    if (!again.LoadBytes(stored, "fuzz", &error)) std::abort();
}
