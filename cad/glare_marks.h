#pragma once
// The results of a task area sent to a CAD program with the room: glare
// marks (the limit, then at every calculation point a short line per
// viewing direction, red with a cross bar above the limit, green with an
// arrow head within it) and value labels (the displayed value at every
// point). The command forms: with a hyphen ("_-layer", "_-color", "_-text")
// for AutoCAD-type automation and the command window, without for
// IntelliCAD-type automation.
#include <string>
#include <vector>

#include "cad/luminaire_block.h"
#include "model/room.h"
#include "model/work_system.h"

namespace orvia::cad {

std::vector<std::string> GlareMarkCommands(const model::CRoom& room, const model::CWorkSystem& area,
                                           const CadSettings& settings, bool dashForm);
std::vector<std::string> ValueLabelCommands(const model::CRoom& room, const model::CWorkSystem& area,
                                            const CadSettings& settings, bool dashForm);

}  // namespace orvia::cad
