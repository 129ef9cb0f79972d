#include "dialogs/core/lamp_sheet_closing.h"

#include "view/core/camera3d.h"

namespace orvia::dialogs {

namespace {

// The system as far as the designer set it and the project stores it: not
// the caches' indices and the catalogue rows' texts, which the sheet looks
// up afresh, nor the two fields SystemsEdited names.
model::CLampSystem Edited(model::CLampSystem system) {
    system.LuminaireIndex = system.LampIndex = -1;
    system.LuminaireText.clear();
    system.LampText.clear();
    system.AuxState = 0;
    system.LampSubgroup = 0;
    return system;
}

}  // namespace

bool SystemsEdited(const std::vector<model::CLampSystem>& now, const std::vector<model::CLampSystem>& opened) {
    if (now.size() != opened.size()) return true;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (Edited(now[i]) != Edited(opened[i])) return true;
    return false;
}

bool ConfirmedSheetFramesCamera(const model::CViewSettings& stored, bool edited) {
    return edited && view::CameraLooksNowhere(stored);
}

}  // namespace orvia::dialogs
