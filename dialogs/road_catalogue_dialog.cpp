/*
 * Runs the lamp selection page on a private lamp system, seeded from the luminaire passed in, and
 * turns the result into a road luminaire on OK. The page works on that system through the
 * LampChoiceOwner functions, so the caller's luminaire stays untouched. A refused conversion shows
 * its message and keeps the dialog open.
 */
#include "dialogs/road_catalogue_dialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/core/catalogue_trees.h"
#include "dialogs/core/road_luminaire_choice.h"
#include "dialogs/lamp_select_page.h"
#include "platform/string_table.h"

namespace dlg = orvia::dialogs;

RoadCatalogueDialog::RoadCatalogueDialog(dlg::LampSheetHost& host, orvia::MessageHost& messages,
                                         const orvia::shell::RoadLuminaire* current, QWidget* parent)
    : QDialog(parent), host_(host), messages_(messages), working_(dlg::CatalogueStart(current)) {
    setObjectName("RoadCatalogueDialog");
    setWindowTitle(QString::fromStdString(orvia::LoadString(dlg::kIdsRoadCatalogueCaption)));
    page_ = new LampSelectPage(*this);
    page_->SetCatalogues(dlg::LoadLuminaireCatalogue(host_.DataLocation()),
                         dlg::LoadLightSourceCatalogue(host_.DataLocation()));
    page_->ShowWorkingFlux();
    // The luminaire grid marks the luminaires of the legend, as on the sheet.
    host_.Doc().LoadLegendLamps();
    // No sheet drives the page here, so the dialog makes the activation call itself, once the
    // catalogues and the legend lamps are loaded.
    page_->OnSetActive();

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok);
    buttons->addButton(QString::fromUtf8("Storno"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &RoadCatalogueDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page_, 1);
    layout->addWidget(buttons);
    resize(900, 620);
}

void RoadCatalogueDialog::accept() {
    // The page is told it is being left before working_ is converted into chosen_.
    page_->OnKillActive();
    const orvia::Status taken = dlg::CatalogueRoadLuminaire(working_, chosen_);
    if (!taken) {
        messages_.ShowMessage(taken.Message(), orvia::MsgIcon::Information, orvia::MsgButtons::Ok);
        return;
    }
    QDialog::accept();
}
