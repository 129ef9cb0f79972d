/*
 * Collects the texts of a new road and lets them out only after two checks. On OK the controls are
 * copied into values_, the texts and the surface class are checked in the document's unit, and
 * then the luminaire is picked from luminaires_; a failure in either step shows its message and
 * leaves the dialog open. The luminaire combo mirrors luminaires_ index for index, except when
 * that list is empty and the combo holds a note instead. The catalogue window adds to the list,
 * which is then shown again.
 */
#include "dialogs/road_design_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/road_catalogue_dialog.h"
#include "platform/string_table.h"

namespace {

// Builds an editable combo whose entries are only suggestions. NoInsert keeps a typed value from
// being added to the list on Enter.
QComboBox* ValueCombo(QWidget* parent, const char* name, const std::vector<std::string>& entries) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& entry : entries) combo->addItem(QString::fromStdString(entry));
    // The texts start empty: the user picks or types each.
    combo->setCurrentIndex(-1);
    // Clearing the index does not promise an empty edit line, so the text is cleared as well.
    combo->setEditText(QString());
    return combo;
}

// Trimmed, so " 3.5 " is passed on as "3.5" and a field of blanks counts as empty.
std::string Text(const QComboBox* combo) { return combo->currentText().trimmed().toStdString(); }

// A length field with its unit beside it.
QWidget* WithUnit(QWidget* parent, QComboBox* combo, const QString& unit) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    // Without margins the combo lines up with the lane count combos, which stand in the form
    // without a wrapper.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(combo, 1);
    layout->addWidget(new QLabel(unit, row));
    return row;
}

}  // namespace

CRoadDesignDialog::CRoadDesignDialog(const RoadDialogSetup& setup, orvia::MessageHost& messages, QWidget* parent)
    : QDialog(parent), messages_(messages), catalogues_(setup.catalogues), luminaires_(setup.luminaires),
      millimetres_(setup.millimetres) {
    namespace d = orvia::dialogs;
    setObjectName("RoadDesignDialog");
    setWindowTitle(QString::fromUtf8("Návrh osvětlení vozovky"));
    const bool mm = setup.millimetres;
    lanesLeft_ = ValueCombo(this, "lanesLeftToRight", d::LaneCountEntries());
    lanesRight_ = ValueCombo(this, "lanesRightToLeft", d::LaneCountEntries());
    laneWidth_ = ValueCombo(this, "laneWidth", d::LaneWidthEntries(mm));
    dividing_ = ValueCombo(this, "dividingStrip", d::DividingStripEntries(mm));
    surroundings_ = ValueCombo(this, "surroundings", d::LaneWidthEntries(mm));
    spacing_ = ValueCombo(this, "spacing", d::SpacingEntries(mm));
    height_ = ValueCombo(this, "mountingHeight", d::MountingHeightEntries(mm));

    const QString unit = mm ? QStringLiteral("mm") : QStringLiteral("m");
    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("Počet pruhů z&leva doprava"), lanesLeft_);
    form->addRow(QString::fromUtf8("Počet pruhů z&prava doleva"), lanesRight_);
    form->addRow(QString::fromUtf8("Šířka pr&uhu"), WithUnit(this, laneWidth_, unit));
    form->addRow(QString::fromUtf8("Šířka dělícího pásu"), WithUnit(this, dividing_, unit));
    form->addRow(QString::fromUtf8("Šířka pásu okolí"), WithUnit(this, surroundings_, unit));
    form->addRow(QString::fromUtf8("Ro&zteč svítidel"), WithUnit(this, spacing_, unit));
    form->addRow(QString::fromUtf8("Výška svítidel"), WithUnit(this, height_, unit));

    auto* surfaceBox = new QGroupBox(QString::fromUtf8("&Třída povrchu"), this);
    auto* surfaceLayout = new QVBoxLayout(surfaceBox);
    surface_ = new QComboBox(surfaceBox);
    surface_->setObjectName("surfaceClass");
    surfaceLayout->addWidget(surface_);
    for (const d::SurfaceClass& entry : d::ListSurfaceClasses(setup.dataFolder)) {
        // The class number travels as item data, so neither the order nor the caption of the
        // entries matters when it is read back.
        surface_->addItem(QString::fromStdString(entry.caption), entry.number);
    }
    // findData gives -1 when the preset class has no table; the combo then shows no choice, and
    // accept passes -1 on to the check.
    surface_->setCurrentIndex(surface_->findData(setup.surfaceClass));

    auto* luminaireBox = new QGroupBox(QString::fromUtf8("S&vítidlo"), this);
    auto* luminaireLayout = new QVBoxLayout(luminaireBox);
    luminaire_ = new QComboBox(luminaireBox);
    luminaire_->setObjectName("luminaire");
    // Catalogue texts are long: the list opens wide, the dialog stays narrow.
    luminaire_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    luminaire_->setMinimumContentsLength(36);
    catalogue_ = new QPushButton(QString::fromUtf8("&Katalog..."), luminaireBox);
    catalogue_->setObjectName("catalogue");
    // Buttons in a dialog are auto-default unless told otherwise, and Enter could then open the
    // catalogue instead of confirming.
    catalogue_->setAutoDefault(false);
    catalogue_->setEnabled(catalogues_ != nullptr);
    auto* luminaireRow = new QHBoxLayout;
    luminaireRow->addWidget(luminaire_, 1);
    luminaireRow->addWidget(catalogue_);
    luminaireLayout->addLayout(luminaireRow);
    ShowLuminaires(0);
    connect(catalogue_, &QPushButton::clicked, this, &CRoadDesignDialog::OnCatalogue);

    auto* quantityBox = new QGroupBox(QString::fromUtf8("&Počítaná hodnota"), this);
    auto* quantityLayout = new QVBoxLayout(quantityBox);
    quantity_ = new QButtonGroup(this);
    auto* illuminance = new QRadioButton(QString::fromUtf8("Osvětlenost"), quantityBox);
    auto* luminance = new QRadioButton(QString::fromUtf8("Jas"), quantityBox);
    // The ids 0 and 1 are stored as values_.quantity, so they must keep the meaning given there.
    quantity_->addButton(illuminance, 0);
    quantity_->addButton(luminance, 1);
    // One button is checked from the start, and an exclusive group keeps one checked, so checkedId
    // does not return -1 on OK.
    illuminance->setChecked(true);
    quantityLayout->addWidget(illuminance);
    quantityLayout->addWidget(luminance);
    staggered_ = new QCheckBox(QString::fromUtf8("Vystřídaná soustava"), this);

    auto* right = new QVBoxLayout;
    right->addWidget(luminaireBox);
    right->addWidget(surfaceBox);
    right->addWidget(quantityBox);
    right->addWidget(staggered_);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(form);
    columns->addLayout(right);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok);
    buttons->addButton(QString::fromUtf8("Storno"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CRoadDesignDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    // The surroundings follow the lane width, picked or typed.
    connect(laneWidth_, &QComboBox::currentTextChanged, surroundings_, &QComboBox::setEditText);
}

void CRoadDesignDialog::ReadControls() {
    values_.texts.lanesRightToLeft = Text(lanesRight_);
    values_.texts.lanesLeftToRight = Text(lanesLeft_);
    values_.texts.laneWidth = Text(laneWidth_);
    values_.texts.mountingHeight = Text(height_);
    values_.texts.spacing = Text(spacing_);
    values_.quantity = quantity_->checkedId();
    values_.dividingStrip = Text(dividing_);
    values_.surroundings = Text(surroundings_);
    // The two strip widths are kept twice: in texts, which the check receives, and beside it for
    // the reader of Values().
    values_.texts.dividingStrip = values_.dividingStrip;
    values_.texts.surroundings = values_.surroundings;
    values_.staggered = staggered_->isChecked() ? 1 : 0;
    values_.surfaceText = surface_->currentText().toStdString();
}

void CRoadDesignDialog::accept() {
    // values_ is overwritten before the checks, so after a refused OK it already holds the
    // rejected texts. Values() is meant to be read only once the dialog has been accepted.
    ReadControls();
    values_.surfaceClass = surface_->currentIndex() >= 0 ? surface_->currentData().toInt() : -1;
    const orvia::Status checked = orvia::dialogs::CheckRoadDesign(values_.texts, values_.surfaceClass, millimetres_);
    if (!checked.ok()) {
        messages_.ShowMessage(checked.Message(), orvia::MsgIcon::Information, orvia::MsgButtons::Ok);
        return;
    }
    // With no luminaires the combo still stands on index 0, the note. Passing -1 keeps that note
    // from being taken for the first luminaire.
    const int chosen = luminaires_.empty() ? -1 : luminaire_->currentIndex();
    const orvia::Status picked = orvia::dialogs::PickRoadLuminaire(luminaires_, chosen, values_.luminaire);
    if (!picked) {
        messages_.ShowMessage(picked.Message(), orvia::MsgIcon::Information, orvia::MsgButtons::Ok);
        // The focus goes to the list that the message is about.
        luminaire_->setFocus();
        return;
    }
    QDialog::accept();
}

// Rebuilds the combo from luminaires_. Call it after every change of the vector, because accept
// and OnCatalogue use the combo's index directly as the vector's index.
void CRoadDesignDialog::ShowLuminaires(int selected) {
    luminaire_->clear();
    for (const orvia::shell::RoadLuminaire& l : luminaires_) luminaire_->addItem(QString::fromStdString(l.text));
    // An empty list says where a luminaire comes from.
    if (luminaires_.empty())
        luminaire_->addItem(QString::fromStdString(orvia::LoadString(orvia::dialogs::kIdsNoRoadLuminaire)));
    luminaire_->setEnabled(!luminaires_.empty());
    luminaire_->setCurrentIndex(luminaires_.empty() ? 0 : selected);
}

void CRoadDesignDialog::OnCatalogue() {
    if (catalogues_ == nullptr) return;
    // The note of an empty list is not a luminaire, so the catalogue then opens without a starting
    // row.
    const int current = luminaires_.empty() ? -1 : luminaire_->currentIndex();
    const bool listed = current >= 0 && current < static_cast<int>(luminaires_.size());
    // start points into luminaires_, so the vector must not change until the browser is done with
    // it. The choice is added only after exec has returned.
    const orvia::shell::RoadLuminaire* start = listed ? &luminaires_[static_cast<std::size_t>(current)] : nullptr;
    RoadCatalogueDialog browser(*catalogues_, messages_, start, this);
    if (browser.exec() != QDialog::Accepted) return;
    // The list is extended first; the index returned is the position of the choice, which the
    // rebuilt combo then selects.
    ShowLuminaires(orvia::dialogs::AddCatalogueChoice(luminaires_, browser.Chosen()));
}
