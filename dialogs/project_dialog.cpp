/*
 * Builds the project form in code and moves a plain data record into and out of its controls. The
 * caller runs SetValues before showing the dialog and Values after it is accepted; nothing is
 * written back on the way, so Cancel needs no undo. Three buttons act while the dialog is open:
 * one fills in the current date, one browses for a drawing and one sends the drawing named in the
 * edit to the CAD link. They work on the edits, not on the caller's record.
 */
#include "dialogs/project_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/core/cad_link.h"
#include "dialogs/core/dialog_string_ids.h"
#include "dialogs/core/project_dialog.h"
#include "platform/string_table.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QLineEdit* edit) { return edit->text().toStdString(); }

// "Text (*.ext) |*.ext|Other (*.*) |*.*||" as a Qt filter: its labels,
// which name their patterns already.
QString QtFilter(const std::string& filter) {
    // The string alternates label and pattern, so the loop steps by two and keeps the labels. The
    // sample above splits into six parts; the pair at 4 and 5 comes from the closing bars, is
    // empty and is skipped. The result is "Text (*.ext);;Other (*.*)", with Qt's own separator
    // between the entries.
    const QStringList parts = Q(filter).trimmed().split('|');
    QStringList labels;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].trimmed().isEmpty()) labels << parts[i].trimmed();
    return labels.join(";;");
}

// A label whose mnemonic moves to the edit of a row that holds buttons too.
QLabel* BuddyLabel(const char* text, QWidget* buddy) {
    // A form row whose field is a layout gets no buddy from QFormLayout, so without this the
    // mnemonic would have no edit to move the focus to. The label takes the edit's parent, so the
    // edit must have been given one already.
    auto* label = new QLabel(QString::fromUtf8(text), buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

}  // namespace

CProjectDialog::CProjectDialog(orvia::MessageHost& messages, QWidget* parent) : QDialog(parent), messages_(messages) {
    setObjectName("ProjectDialog");
    setWindowTitle(QString::fromUtf8("Projekt"));
    // The form has no parent yet. It and the other nested layouts are taken over when they are
    // added to the dialog's main layout further down; the widgets belong to the dialog or a group
    // box from the start.
    auto* form = new QFormLayout;
    building_ = new QLineEdit(this);
    project_ = new QLineEdit(this);
    firm_ = new QLineEdit(this);
    designer_ = new QLineEdit(this);
    date_ = new QLineEdit(this);
    dwg_ = new QLineEdit(this);
    icadKey_ = new QLineEdit(this);
    building_->setObjectName("building");
    project_->setObjectName("project");
    firm_->setObjectName("firm");
    designer_->setObjectName("designer");
    date_->setObjectName("date");
    dwg_->setObjectName("dwg");
    icadKey_->setObjectName("icadKey");
    form->addRow(QString::fromUtf8("&Stavba"), building_);
    form->addRow(QString::fromUtf8("&Projekt"), project_);
    form->addRow(QString::fromUtf8("Zpracovatelská &firma"), firm_);
    form->addRow(QString::fromUtf8("Pro&jektant"), designer_);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(date_);
    auto* today = new QPushButton(QString::fromUtf8("Dnešní"), this);
    today->setObjectName("today");
    dateRow->addWidget(today);
    form->addRow(BuddyLabel("&Datum", date_), dateRow);
    auto* dwgRow = new QHBoxLayout;
    dwgRow->addWidget(dwg_);
    auto* browse = new QPushButton("...", this);
    browse->setObjectName("browseDwg");
    auto* open = new QPushButton(QString::fromUtf8("Otevřít"), this);
    open->setObjectName("openDwg");
    dwgRow->addWidget(browse);
    dwgRow->addWidget(open);
    form->addRow(BuddyLabel("Dw&g soubor", dwg_), dwgRow);

    auto* typeBox = new QGroupBox(QString::fromUtf8("&Typ projektu"), this);
    auto* typeLayout = new QVBoxLayout(typeBox);
    type_ = new QButtonGroup(this);
    const char* types[] = {"Vn&itřní prostory", "V&enkovní prostory", "&Vozovky "};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(types[i]), typeBox);
        // The button's id is the project type itself, 0 to 2 in the order of the array. SetValues
        // and Values depend on this, so reordering the texts would change the meaning of stored
        // types.
        type_->addButton(radio, i);
        typeLayout->addWidget(radio);
    }
    auto* cadBox = new QGroupBox(QString::fromUtf8("CAD"), this);
    auto* cadLayout = new QVBoxLayout(cadBox);
    preferAcad_ = new QCheckBox(QString::fromUtf8("Preferovat AutoCAD"), cadBox);
    acadLt2007_ = new QCheckBox(QString::fromUtf8("AutoCAD LT 2007"), cadBox);
    export0_ = new QCheckBox(QString::fromUtf8("Exportovat do výšky 0"), cadBox);
    cadLayout->addWidget(preferAcad_);
    cadLayout->addWidget(acadLt2007_);
    cadLayout->addWidget(export0_);
    auto* keyForm = new QFormLayout;
    keyForm->addRow(QString::fromUtf8("IntelliCAD klíč"), icadKey_);
    cadLayout->addLayout(keyForm);

    auto* lower = new QHBoxLayout;
    lower->addWidget(typeBox);
    lower->addWidget(cadBox);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok);
    buttons->addButton(QString::fromUtf8("Zrušit"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(lower);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(today, &QPushButton::clicked, this, [this] { OnToday(); });
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowseDwg(); });
    connect(open, &QPushButton::clicked, this, [this] { OnOpenDwg(); });
    // The height is asked for only now, when all rows are in the layout; earlier the hint would
    // not cover them.
    resize(560, sizeHint().height());
}

void CProjectDialog::SetValues(const orvia::document::ProjectDialogData& v) {
    building_->setText(Q(v.BuildingName));
    project_->setText(Q(v.ProjectName));
    firm_->setText(Q(v.Company));
    designer_->setText(Q(v.Projektant));
    date_->setText(Q(v.ProjectDate));
    dwg_->setText(Q(v.DwgFile));
    // A type outside 0..2 leaves no radio button checked.
    type_->setExclusive(false);
    // An exclusive group refuses to uncheck its checked button, so exclusivity is off during this
    // loop. Without that, a second SetValues with an unknown type would leave the earlier choice
    // standing.
    for (QAbstractButton* button : type_->buttons()) button->setChecked(false);
    type_->setExclusive(true);
    // button() gives null for an id that is not in the group, so a type such as 7 simply checks
    // nothing.
    if (QAbstractButton* button = type_->button(v.ProjectType)) button->setChecked(true);
    preferAcad_->setChecked(v.bAcadPrefere != 0);
    acadLt2007_->setChecked(v.bAcadUnicode != 0);
    export0_->setChecked(v.Export0 != 0);
    icadKey_->setText(Q(v.IcadKey));
}

orvia::document::ProjectDialogData CProjectDialog::Values() const {
    orvia::document::ProjectDialogData v;
    v.BuildingName = S(building_);
    v.ProjectName = S(project_);
    v.Company = S(firm_);
    v.Projektant = S(designer_);
    v.ProjectDate = S(date_);
    v.DwgFile = S(dwg_);
    // checkedId() is -1 while no button is checked. A type of 7 passed to SetValues therefore
    // comes back as -1 unless the user picks one.
    v.ProjectType = type_->checkedId();
    // The flags are reduced to 0 or 1: SetValues checks the box for any value other than 0, so a 2
    // that went in comes back as 1.
    v.bAcadPrefere = preferAcad_->isChecked() ? 1 : 0;
    v.bAcadUnicode = acadLt2007_->isChecked() ? 1 : 0;
    v.Export0 = export0_->isChecked() ? 1 : 0;
    v.IcadKey = S(icadKey_);
    return v;
}

void CProjectDialog::OnToday() { date_->setText(Q(orvia::dialogs::TodayText())); }

void CProjectDialog::OnBrowseDwg() {
    QString start;
    // Browsing starts in the folder of the drawing already entered. A relative path is resolved
    // against the working directory, and an empty edit leaves the starting folder to Qt.
    if (!dwg_->text().isEmpty()) start = QFileInfo(dwg_->text()).absolutePath();
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), start, QtFilter(orvia::LoadString(orvia::dialogs::kIdsDwgFilter)), nullptr,
        QFileDialog::ReadOnly);
    // Cancelling gives an empty path, and the drawing entered before is then kept.
    if (!path.isEmpty()) dwg_->setText(path);
}

// The program's CAD link speaks to whichever CAD program answers; without
// one the dialog says that no CAD program is registered. The path is sent
// in quotes so that blanks in it do not end the command.
void CProjectDialog::OnOpenDwg() {
    orvia::dialogs::CadLink& link = orvia::dialogs::CurrentCadLink();
    // The two failures get different messages: no CAD program to speak to is told apart here from
    // a command that was not accepted below. The path comes from the edit as it stands, so a
    // drawing can be opened before the dialog is confirmed.
    if (!link.Available()) {
        messages_.ShowMessageId(orvia::dialogs::kIdsCadNotRegistered, orvia::MsgIcon::Information,
                                orvia::MsgButtons::Ok);
        return;
    }
    if (!link.SendCommand(orvia::dialogs::OpenDrawingCommand(S(dwg_))).ok())
        messages_.ShowMessageId(orvia::dialogs::kIdsCadNoDocument, orvia::MsgIcon::Information, orvia::MsgButtons::Ok);
}
