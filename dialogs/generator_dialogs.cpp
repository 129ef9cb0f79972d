/*
 * Builds the generators' small dialogs and carries values between their edits, their grids and the
 * callers. The numeric dialogs share one OK path: accept() first tests that each registered edit
 * holds a number, then asks the dialog's own CheckValues, and closes only when both pass. In the
 * wall-row dialog the point rows exist as texts in the grid, filled from the edits or from a
 * picked polyline and read back by Points(). The grid pick dialog stands apart: it is filled by
 * the caller and closes with OK on a double click.
 */
#include "dialogs/generator_dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>


#include "dialogs/cad_pick_buttons.h"
#include "dialogs/core/cad_picks.h"
#include "dialogs/core/dialog_string_ids.h"
#include "dialogs/grid_ctrl.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace {

constexpr int kIdsEnterNumber = 63912;  // "Zadejte číslo."
constexpr int kIdsPickPolyline = 63913;  // the CAD program's prompt

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// The connections name QDialog::accept, but it is virtual, so OK on a NumericDialog runs the
// override with its checks. Cancelling goes straight to reject and checks nothing.
QDialogButtonBox* OkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromStdString(orvia::LoadString(orvia::dialogs::kIdsStorno)),
                       QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

// ---------------------------------------------------------------- numbers

QLineEdit* NumericDialog::AddNumberEdit(const char* objectName) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    // The order of registration is the order in which ReadNumbers tests the edits, and so decides
    // which bad one is reported first. An edit created without this method would not be tested
    // there.
    numbers_.push_back(edit);
    return edit;
}

// Parses the current text afresh on each call, as no number is kept beside the edit. OnAdd and
// OnPolylineFromCad call ReadNumbers first, so that a bad text is refused before it is used here.
double NumericDialog::Value(const QLineEdit* edit) const { return orvia::StrToDouble(edit->text().toStdString()); }

void NumericDialog::SetValue(QLineEdit* edit, double value) {
    // "%g" keeps six significant digits and drops trailing zeros: 2.50 becomes "2.5" and 12345.678
    // becomes "12345.7". Value() then returns the rounded number, not the one passed in.
    edit->setText(QString::fromStdString(orvia::Format("%g", value)));
}

// Stops at the first edit that does not parse and selects its whole text, so that typing replaces
// it. The parsed value itself is dropped; callers fetch it through Value().
bool NumericDialog::ReadNumbers() {
    for (QLineEdit* edit : numbers_) {
        double value = 0;
        // A decimal comma is as good as a point.
        if (orvia::ParseDouble(edit->text().toStdString(), value)) continue;
        Say(orvia::LoadString(kIdsEnterNumber));
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    return true;
}

void NumericDialog::Say(const std::string& text) {
    if (messages_ != nullptr)
        messages_->ShowMessage(text, orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
    else
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(text));
}

// Returning without calling QDialog::accept is what keeps the dialog open. The number test comes
// first, so CheckValues can count on texts that parse in the registered edits; the cells of a grid
// are not covered by it and are left to CheckValues.
void NumericDialog::accept() {
    if (!ReadNumbers()) return;
    if (const orvia::Status checked = CheckValues(); !checked) {
        Say(checked.Message());
        return;
    }
    QDialog::accept();
}

// ---------------------------------------------------------------- L corner

CLCornerDialog::CLCornerDialog(QWidget* parent) : NumericDialog(parent) {
    setObjectName("LCornerDialog");
    setWindowTitle(Utf8("Roh místnosti tvaru L"));
    length_ = AddNumberEdit("length");
    width_ = AddNumberEdit("width");
    switchOff_ = new QCheckBox(Utf8("Vypnout body uvnitř"), this);
    switchOff_->setObjectName("switchOffInside");
    auto* form = new QFormLayout;
    form->addRow(Utf8("&Délka"), length_);
    form->addRow(Utf8("Šíř&ka"), width_);
    form->addRow(switchOff_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancel(this));
    // Both sizes start as "0", which CheckCornerTexts refuses because it wants numbers above zero.
    // OK therefore works only after the caller has preset sizes or the user has typed them.
    SetValues(0, 0, false);
}

void CLCornerDialog::SetValues(double length, double width, bool switchOffInside) {
    SetValue(length_, length);
    SetValue(width_, width);
    switchOff_->setChecked(switchOffInside);
}

double CLCornerDialog::Length() const { return Value(length_); }
double CLCornerDialog::Width() const { return Value(width_); }
bool CLCornerDialog::SwitchOffInside() const { return switchOff_->isChecked(); }

orvia::Status CLCornerDialog::CheckValues() const {
    return orvia::dialogs::CheckCornerTexts(length_->text().toStdString(), width_->text().toStdString());
}

// ---------------------------------------------------------------- wall row

CWallObstacleRowDialog::CWallObstacleRowDialog(QWidget* parent) : NumericDialog(parent) {
    setObjectName("WallObstacleRowDialog");
    setWindowTitle(Utf8("Řada překážek - stěn"));
    thickness_ = AddNumberEdit("thickness");
    height_ = AddNumberEdit("height");
    const char* names[] = {"x", "y", "z"};
    // The index in xyz_ is the axis: 0 for X, 1 for Y, 2 for Z. SetValues, OnAdd and the polyline
    // pick rely on this order.
    for (int k = 0; k < 3; ++k) xyz_[k] = AddNumberEdit(names[k]);

    auto* sizes = new QFormLayout;
    sizes->addRow(Utf8("&Tloušťka"), thickness_);
    sizes->addRow(Utf8("&Výška"), height_);
    auto* point = new QGroupBox(Utf8("Souřadnice"), this);
    auto* pointForm = new QFormLayout(point);
    pointForm->addRow("X", xyz_[0]);
    pointForm->addRow("Y", xyz_[1]);
    pointForm->addRow("Z", xyz_[2]);
    auto* add = new QPushButton(Utf8("&Přidat"), this);
    add->setObjectName("add");
    auto* remove = new QPushButton(Utf8("&Odstranit"), this);
    remove->setObjectName("removeAll");
    cad_ = new QPushButton(Utf8("CAD"), this);
    cad_->setObjectName("polylineFromCad");
    cad_->setToolTip(Utf8("Lomená čára z CAD programu"));
    connect(add, &QPushButton::clicked, this, &CWallObstacleRowDialog::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CWallObstacleRowDialog::OnRemoveAll);
    connect(cad_, &QPushButton::clicked, this, &CWallObstacleRowDialog::OnPolylineFromCad);
    ShowPickButtons(orvia::dialogs::CurrentCadLink(), {cad_});

    grid_ = new GridCtrl(this);
    grid_->setObjectName("points");
    // The column count comes first because SetItemText ignores columns that do not exist. The
    // fixed column and the editable state must be set before a data row is added, since GridCtrl
    // gives a cell its flags when it creates it.
    grid_->SetColumnCount(4);
    grid_->SetFixedColumnCount(1);
    grid_->SetEditable(true);
    grid_->SetRowCount(1);
    const char* header[] = {"Bod", "X", "Y", "Z"};
    for (int c = 0; c < 4; ++c) grid_->SetItemText(0, c, header[c]);
    grid_->setColumnWidth(0, 44);
    for (int c = 1; c < 4; ++c) grid_->setColumnWidth(c, 84);

    auto* left = new QVBoxLayout;
    left->addLayout(sizes);
    left->addWidget(point);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(cad_);
    left->addLayout(buttons);
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(grid_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(OkCancel(this));
    resize(560, 340);
}

void CWallObstacleRowDialog::SetValues(double thickness, double height, const orvia::model::CVector& start,
                                       bool millimetres) {
    // Decides the number format of rows added from now on and the unit in which picked vertices
    // are read. Rows already in the grid keep their texts, and the numbers passed here are shown
    // without conversion.
    millimetres_ = millimetres;
    SetValue(thickness_, thickness);
    SetValue(height_, height);
    SetValue(xyz_[0], start.x);
    SetValue(xyz_[1], start.y);
    SetValue(xyz_[2], start.z);
}

void CWallObstacleRowDialog::SetOriginOffset(const orvia::model::CVector& offset, bool keepAbsolute) {
    originOffset_ = offset;
    keepAbsolute_ = keepAbsolute;
}

double CWallObstacleRowDialog::Thickness() const { return Value(thickness_); }
double CWallObstacleRowDialog::Height() const { return Value(height_); }

// The cells are editable, so the point texts are read from the grid again and checked as they
// stand now, not as OnAdd wrote them.
orvia::Status CWallObstacleRowDialog::CheckValues() const {
    return orvia::dialogs::CheckWallRowTexts(thickness_->text().toStdString(), height_->text().toStdString(), Points());
}

std::vector<orvia::dialogs::PointTexts> CWallObstacleRowDialog::Points() const {
    std::vector<orvia::dialogs::PointTexts> points;
    // Starts at 1 to skip the header row; column 0 holds just the point's number and is left out.
    // With no points the result is empty.
    for (int row = 1; row < grid_->RowCount(); ++row)
        points.push_back({grid_->GetItemText(row, 1), grid_->GetItemText(row, 2), grid_->GetItemText(row, 3)});
    return points;
}

void CWallObstacleRowDialog::OnAdd() {
    if (!ReadNumbers()) return;
    // RowCount includes the header, so it equals the next point's number: with two points it is 3,
    // the label is "3" and InsertRow returns row 3. Axis k goes to column k + 1, after the number
    // column.
    const int row = grid_->InsertRow(orvia::Format("%ld", static_cast<long>(grid_->RowCount())));
    for (int k = 0; k < 3; ++k)
        grid_->SetItemText(row, k + 1, orvia::dialogs::PointCoordinateText(Value(xyz_[k]), millimetres_));
}

void CWallObstacleRowDialog::OnRemoveAll() { grid_->DeleteNonFixedRows(); }

void CWallObstacleRowDialog::OnPolylineFromCad() {
    // The numbers are tested before the pick because the Z edit supplies the height of each new
    // row.
    if (!ReadNumbers()) return;
    orvia::dialogs::CadLink& link = orvia::dialogs::CurrentCadLink();
    if (!link.Available()) return;
    const auto vertices = orvia::dialogs::PickWallRowPolyline(link, orvia::LoadString(kIdsPickPolyline), doc_);
    if (!vertices) return;
    // The old points go only once a pick has returned vertices, so a pick without a result leaves
    // the grid as it was. Emptying the grid first also makes the numbering start at 1 again.
    OnRemoveAll();
    for (const auto& texts :
         orvia::dialogs::PolylineRows(*vertices, originOffset_, keepAbsolute_, Value(xyz_[2]), millimetres_)) {
        const int row = grid_->InsertRow(orvia::Format("%ld", static_cast<long>(grid_->RowCount())));
        for (int k = 0; k < 3; ++k) grid_->SetItemText(row, k + 1, texts[static_cast<std::size_t>(k)]);
    }
    // Brings the dialog back to the front after the pick in the CAD program.
    raise();
    activateWindow();
}

// ---------------------------------------------------------------- grid pick

CGridPickDialog::CGridPickDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("GridPickDialog");
    setWindowTitle(Utf8("Použitá svítidla"));
    grid_ = new GridCtrl(this);
    grid_->setObjectName("grid");
    grid_->onDblClick = [this](int row, int) {
        // Row 0 is the header and is no choice. The picked row is stored before accept(), so
        // PickedRow() is already right when the dialog ends.
        if (row < 1 || !grid_->GetSelectedRange().Valid()) return;
        picked_ = row;
        accept();
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    resize(520, 300);
}

void CGridPickDialog::Fill(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows) {
    grid_->SetColumnCount(static_cast<int>(header.size()));
    // Drops the data rows of an earlier fill and leaves the header. The header's length sets the
    // column count, so surplus cells of a longer row are ignored by SetItemText and a shorter row
    // leaves blanks.
    grid_->SetRowCount(1);
    for (std::size_t c = 0; c < header.size(); ++c) grid_->SetItemText(0, static_cast<int>(c), header[c]);
    for (const auto& cells : rows) {
        // An empty entry still takes a row, so that after a fill grid row n stands for rows[n -
        // 1].
        const int row = grid_->InsertRow(cells.empty() ? std::string() : cells.front());
        for (std::size_t c = 1; c < cells.size(); ++c) grid_->SetItemText(row, static_cast<int>(c), cells[c]);
    }
    grid_->AutoSizeColumns();
}
