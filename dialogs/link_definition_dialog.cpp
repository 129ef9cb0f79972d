/*
 * Lets the user pick one of four link kinds, edit three coordinate texts and say whether the link
 * is kept. A click on a kind runs OnKind, which fills and enables the edits from a preset computed
 * with the room size, so SetRoom has to come before the first click. The texts go in and out
 * unparsed; checking them is left to the onOk hook.
 */
#include "dialogs/link_definition_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/core/dialog_string_ids.h"
#include "dialogs/core/links.h"
#include "platform/string_table.h"

LinkDefinitionDialog::LinkDefinitionDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("Definice vazby"));
    auto* grid = new QGridLayout(this);
    kinds_ = new QButtonGroup(this);
    const char* names[] = {"Symetrie podle osy X", "Symetrie podle osy Y", "Symetrie podle úhlopříčky",
                           "Posun souřadnic"};
    // The loop index is the button id, the value Kind() returns and the kind given to
    // PresetForKind, so the order of the names matters.
    for (int kind = 0; kind < 4; ++kind) {
        auto* radio = new QRadioButton(QString::fromUtf8(names[kind]), this);
        kinds_->addButton(radio, kind);
        grid->addWidget(radio, kind, 0);
        // clicked fires for the user's click but not for setChecked, so SetKind alone leaves the
        // edits untouched.
        connect(radio, &QRadioButton::clicked, this, [this, kind] { OnKind(kind); });
    }
    const char* labels[] = {"&X", "&Y", "&Z"};
    for (int axis = 0; axis < 3; ++axis) {
        auto* label = new QLabel(labels[axis], this);
        edits_[axis] = new QLineEdit(this);
        label->setBuddy(edits_[axis]);
        grid->addWidget(label, axis, 1);
        grid->addWidget(edits_[axis], axis, 2);
    }
    keep_ = new QCheckBox(QString::fromUtf8("Vazbu uchovat"), this);
    grid->addWidget(keep_, 4, 0);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromStdString(orvia::LoadString(orvia::dialogs::kIdsStorno)), QDialogButtonBox::RejectRole);
    // With onOk set, a false result keeps the dialog open with its entries; without it OK accepts
    // at once. Cancelling never asks the hook.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (!onOk || onOk()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 5, 0, 1, 3);
}

void LinkDefinitionDialog::SetTexts(const QString& x, const QString& y, const QString& z) {
    edits_[0]->setText(x);
    edits_[1]->setText(y);
    edits_[2]->setText(z);
}
QString LinkDefinitionDialog::XText() const { return edits_[0]->text(); }
QString LinkDefinitionDialog::YText() const { return edits_[1]->text(); }
QString LinkDefinitionDialog::ZText() const { return edits_[2]->text(); }
void LinkDefinitionDialog::SetKeepLink(bool keep) { keep_->setChecked(keep); }
bool LinkDefinitionDialog::KeepLink() const { return keep_->isChecked(); }

void LinkDefinitionDialog::SetKind(int kind) {
    // An id outside 0 to 3 finds no button and leaves the current choice.
    if (QAbstractButton* button = kinds_->button(kind)) button->setChecked(true);
}

// Gives -1 while no kind is checked.
int LinkDefinitionDialog::Kind() const { return kinds_->checkedId(); }

void LinkDefinitionDialog::SetRoom(double length, double width, double height, bool millimetres) {
    length_ = length;
    width_ = width;
    height_ = height;
    millimetres_ = millimetres;
}

void LinkDefinitionDialog::OnKind(int kind) {
    SetKind(kind);
    const orvia::dialogs::LinkPreset p = orvia::dialogs::PresetForKind(kind, length_, width_, millimetres_);
    // A coordinate the preset doesn't set keeps its text, and Z is only enabled or disabled.
    if (p.setX) edits_[0]->setText(QString::fromStdString(p.x));
    if (p.setY) edits_[1]->setText(QString::fromStdString(p.y));
    edits_[0]->setEnabled(p.xEnabled);
    edits_[1]->setEnabled(p.yEnabled);
    edits_[2]->setEnabled(p.zEnabled);
}
