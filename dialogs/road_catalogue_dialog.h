#pragma once
// "Výběr svítidla vozovky": the luminaire of a new road chosen from the
// manufacturers' catalogues, with the luminaire sheet's own selection page
// on a scratch system. OK refuses a choice without a luminaire row.
#include <QDialog>

#include "app/core/road_luminaire.h"
#include "dialogs/lamp_choice_owner.h"
#include "platform/host.h"

class LampSelectPage;

class RoadCatalogueDialog : public QDialog, public orvia::dialogs::LampChoiceOwner {
    Q_OBJECT
public:
    // Opens on `current` (its row selected) when given.
    RoadCatalogueDialog(orvia::dialogs::LampSheetHost& host, orvia::MessageHost& messages,
                        const orvia::shell::RoadLuminaire* current, QWidget* parent = nullptr);

    LampSelectPage* Page() const { return page_; }
    // The luminaire chosen, valid after OK.
    const orvia::shell::RoadLuminaire& Chosen() const { return chosen_; }

    void accept() override;

    // ---- LampChoiceOwner.
    orvia::dialogs::LampSheetHost& Host() override { return host_; }
    orvia::model::CLampSystem& Working() override { return working_; }
    void ChoiceTaken() override {}

private:
    orvia::dialogs::LampSheetHost& host_;
    orvia::MessageHost& messages_;
    orvia::model::CLampSystem working_;
    orvia::shell::RoadLuminaire chosen_;
    LampSelectPage* page_;
};
