#pragma once
// What the page "Výběr svítidla a světelného zdroje" needs of the window it
// sits in: the program around it, the luminaire system whose choice it
// edits, and the news that it wrote its choice into that system. The
// luminaire-system sheet and the road dialog's catalogue window own one.
#include "dialogs/lamp_sheet_host.h"
#include "model/lamp_system.h"

namespace orvia::dialogs {

class LampChoiceOwner {
public:
    virtual ~LampChoiceOwner() = default;
    virtual LampSheetHost& Host() = 0;
    // The system whose luminaire, light source and flux the page edits.
    virtual model::CLampSystem& Working() = 0;
    // The page has just written its choice into Working().
    virtual void ChoiceTaken() = 0;
};

}  // namespace orvia::dialogs
