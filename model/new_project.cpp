/*
 * Overwrites selected settings of a new room and header according to the project type and leaves
 * the rest as the caller set them.
 */
#include "model/new_project.h"

#include "model/model_strings.h"
#include "platform/common_string_ids.h"
#include "platform/string_table.h"

namespace orvia::model {

void ApplyProjectType(int projectType, ProjectHeader& h, CRoom& room) {
    if (projectType == kProjectInterior) {
        room.CalcE = 1;
        room.CalcO = 1;
        room.IndirectCalculation = 1;
        room.WallsCalc = 1;
        room.CalcJ = 0;
        return;
    }
    h.PrintStream = 0;
    h.PrintStreamTotal = 0;
    h.LuminanceLimitMethod = 0;
    // Any remaining type, roads included, ends here with its room unchanged.
    if (projectType != kProjectOutdoor) return;
    room.Name = LoadString(kIdsOutdoorRoomName);
    room.CalcE = 1;
    room.CalcGR = 1;
    room.CalcO = 0;
    room.CalcJ = 0;
    room.IndirectCalculation = 0;
    room.WallsCalc = 0;
    room.CeilingReflectance = 0.01;
    room.WallReflectance1 = 0.01;
    room.WallReflectance2 = 0.01;
    room.WallReflectance3 = 0.01;
    room.WallReflectance4 = 0.01;
    room.EnvironmentClass = 3;
    // Calling front() on an empty list is undefined, hence the test; only the first system is put
    // at height 0.
    if (!room.LampSystems.empty()) room.LampSystems.front().Origin.z = 0;
}

}  // namespace orvia::model
