#pragma once
// The camera of a 3D report page.
#include "model/room.h"
#include "model/view_settings.h"

namespace orvia::report {

// The view settings a 3D page is rendered with: the stored ones, eye and
// target included, so the page shows the room as the user left the view.
// Only a camera that looks nowhere (the eye on the target) is placed for
// its view code as the view's reset places it. The project keeps its own
// settings either way.
model::CViewSettings PrintedCamera(const model::CRoom& room, const model::CViewSettings& settings);

}  // namespace orvia::report
