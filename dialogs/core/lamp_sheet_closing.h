#pragma once
// What confirming the luminaire-system sheet does beyond storing the
// systems: whether the project counts as modified, and whether the view's
// camera is placed anew.
#include <vector>

#include "model/lamp_system.h"
#include "model/view_settings.h"

namespace orvia::dialogs {

// Whether the systems the sheet leaves differ from those it opened with in
// anything the designer sets. What the sheet fills in by itself does not
// count: the page it was confirmed on (AuxState, so that it reopens there),
// the light source's subgroup, read from the chosen record, and what the
// project does not store (cache indices, the catalogue rows' texts).
bool SystemsEdited(const std::vector<model::CLampSystem>& now, const std::vector<model::CLampSystem>& opened);

// Whether OK places the view's camera anew. The sheet changes no room
// geometry, so the camera the designer left (eye, target, view code) is
// kept; only a camera that looks nowhere (a new room's) is framed, and only
// when the sheet confirmed an edit, so that an OK that changed nothing
// leaves the project as it was.
bool ConfirmedSheetFramesCamera(const model::CViewSettings& stored, bool edited);

}  // namespace orvia::dialogs
