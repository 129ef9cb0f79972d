#pragma once
// A new project as the "Nový" command makes it: settings from the user's
// settings store over the constructor defaults, then the project type's
// values, and one default room for interior and outdoor projects.
#include "model/project_file.h"
#include "platform/settings_store.h"

namespace orvia::model {

inline constexpr const char* kSettingsSection = "Main";

// projectType: kProjectInterior or kProjectOutdoor give one room; a road
// project gets its room from the road generator, so kProjectRoads gives
// none. The header starts from base's, as "Nový" keeps the name, date,
// building, drawing and editing time of the project that was open.
ProjectFile NewProject(int projectType, const SettingsStore& settings,
                       const ProjectHeader& base = ProjectHeader());

// Refills an isoline list from its settings text: blank-separated numbers,
// keeping the fields whose value is above 0.00001.
void ReadIsolineLevels(const SettingsStore& settings, const char* name,
                       std::vector<std::string>& levels);

}  // namespace orvia::model
