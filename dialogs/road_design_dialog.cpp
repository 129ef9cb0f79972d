#include "dialogs/road_design_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QComboBox* ValueCombo(QWidget* parent, const char* name, const std::vector<std::string>& entries) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& entry : entries) combo->addItem(QString::fromStdString(entry));
    // The texts start empty: the user picks or types each.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    return combo;
}

std::string Text(const QComboBox* combo) { return combo->currentText().trimmed().toStdString(); }

}  // namespace

CRoadDesignDialog::CRoadDesignDialog(const std::string& dataFolder, orvia::MessageHost& messages, QWidget* parent)
    : QDialog(parent), messages_(messages) {
    namespace d = orvia::dialogs;
    setObjectName("RoadDesignDialog");
    setWindowTitle(QString::fromUtf8("Návrh osvětlení vozovky"));
    lanesLeft_ = ValueCombo(this, "lanesLeftToRight", d::LaneCountEntries());
    lanesRight_ = ValueCombo(this, "lanesRightToLeft", d::LaneCountEntries());
    laneWidth_ = ValueCombo(this, "laneWidth", d::LaneWidthEntries());
    dividing_ = ValueCombo(this, "dividingStrip", d::DividingStripEntries());
    surroundings_ = ValueCombo(this, "surroundings", d::LaneWidthEntries());
    spacing_ = ValueCombo(this, "spacing", d::SpacingEntries());
    height_ = ValueCombo(this, "mountingHeight", d::MountingHeightEntries());

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("Počet pruhů z&leva doprava"), lanesLeft_);
    form->addRow(QString::fromUtf8("Počet pruhů z&prava doleva"), lanesRight_);
    form->addRow(QString::fromUtf8("Šířka pr&uhu"), laneWidth_);
    form->addRow(QString::fromUtf8("Šířka dělícího pásu"), dividing_);
    form->addRow(QString::fromUtf8("Šířka pásu okolí"), surroundings_);
    form->addRow(QString::fromUtf8("Ro&zteč svítidel"), spacing_);
    form->addRow(QString::fromUtf8("Výška svítidel"), height_);

    auto* surfaceBox = new QGroupBox(QString::fromUtf8("&Třída povrchu"), this);
    auto* surfaceLayout = new QVBoxLayout(surfaceBox);
    surface_ = new QComboBox(surfaceBox);
    surface_->setObjectName("surfaceClass");
    surfaceLayout->addWidget(surface_);
    for (const d::SurfaceClass& entry : d::ListSurfaceClasses(dataFolder)) {
        surface_->addItem(QString::fromStdString(entry.caption), entry.number);
        if (entry.number == values_.surfaceClass) surface_->setCurrentIndex(surface_->count() - 1);
    }
    if (surface_->findData(values_.surfaceClass) < 0) surface_->setCurrentIndex(-1);

    auto* quantityBox = new QGroupBox(QString::fromUtf8("&Počítaná hodnota"), this);
    auto* quantityLayout = new QVBoxLayout(quantityBox);
    quantity_ = new QButtonGroup(this);
    auto* illuminance = new QRadioButton(QString::fromUtf8("Osvětlenost"), quantityBox);
    auto* luminance = new QRadioButton(QString::fromUtf8("Jas"), quantityBox);
    quantity_->addButton(illuminance, 0);
    quantity_->addButton(luminance, 1);
    illuminance->setChecked(true);
    quantityLayout->addWidget(illuminance);
    quantityLayout->addWidget(luminance);
    staggered_ = new QCheckBox(QString::fromUtf8("Vystřídaná soustava"), this);

    auto* right = new QVBoxLayout;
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
    values_.staggered = staggered_->isChecked() ? 1 : 0;
    values_.surfaceText = surface_->currentText().toStdString();
}

void CRoadDesignDialog::accept() {
    ReadControls();
    const orvia::Status checked = orvia::dialogs::CheckRoadDesign(values_.texts);
    if (!checked.ok()) {
        messages_.ShowMessage(checked.Message(), orvia::MsgIcon::Information, orvia::MsgButtons::Ok);
        return;
    }
    values_.surfaceClass = surface_->currentIndex() >= 0 ? surface_->currentData().toInt() : -1;
    QDialog::accept();
}
