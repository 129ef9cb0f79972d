#pragma once
// The values a new project takes from its type, over what the settings gave
// the new room and the header.
#include "model/project_file.h"

namespace orvia::model {

// Interior rooms compute UGR and inter-reflections; outdoor areas have dark
// surroundings, GR and no walls; neither outdoor areas nor roads print the
// flux tables or use the luminance-limit method. A road project gets its
// room from the road generator, so room is only meaningful for the other
// two types.
void ApplyProjectType(int projectType, ProjectHeader& header, CRoom& room);

}  // namespace orvia::model
