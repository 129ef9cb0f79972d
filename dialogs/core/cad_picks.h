#pragma once
// The pick buttons of the room-dimension and wall-row dialogs: each pick
// goes through the CAD link, and after a successful one the project's
// drawing file takes the name of the drawing it was made in
// (COrviaDoc::TakeDrawingName), so that the project remembers which
// drawing its room came from. A failed or cancelled pick changes nothing;
// a channel that cannot tell the name (the LT command window) leaves it.
#include <optional>
#include <string>
#include <vector>

#include "dialogs/core/cad_link.h"
#include "model/geometry.h"

namespace orvia::document {
class COrviaDoc;
}

namespace orvia::dialogs {

struct PickedCorners {
    model::CVector first;   // the room's origin corner
    model::CVector second;  // the opposite corner
};

// `doc` may be null: a dialog without a project takes no name.
std::optional<PickedCorners> PickRoomCorners(CadLink& link, document::COrviaDoc* doc);
std::optional<double> PickRoomDistance(CadLink& link, document::COrviaDoc* doc);
std::optional<std::vector<model::CVector>> PickWallRowPolyline(CadLink& link, const std::string& prompt,
                                                               document::COrviaDoc* doc);

}  // namespace orvia::dialogs
