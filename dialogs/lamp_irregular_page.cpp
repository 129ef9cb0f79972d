/*
 * Shows the luminaires of the working system as grid rows and carries changes back to the room.
 * Grid row r stands for luminaire r - 1, because row 0 holds the headers; methods that take an
 * index add the 1 themselves. A finished edit is checked against the grid text, then the room is
 * snapshotted, the working copy changed and stored, and the linked systems and the view follow.
 * The structural commands store the working copy first, so that their snapshot includes it, and
 * rebuild the grid through OnSetActive.
 */
#include "dialogs/lamp_irregular_page.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/core/irregular_system.h"
#include "dialogs/core/numeric_input.h"
#include "dialogs/grid_ctrl.h"
#include "dialogs/lamp_system_sheet.h"
#include "dialogs/system_chooser_dialog.h"
#include "platform/format.h"

namespace dlg = orvia::dialogs;

LampIrregularPage::LampIrregularPage(LampSystemSheet& sheet)
    : PropertyPage(QString::fromUtf8("Nepravidelná soustava")), sheet_(sheet) {
    auto* layout = new QVBoxLayout(this);
    grid_ = new GridCtrl(this);
    grid_->setObjectName("g1051");
    grid_->SetEditable(true);
    grid_->SetFixedColumnCount(1);
    // The page sees the grid's keys before the grid does; eventFilter depends on this to turn
    // Enter into Tab.
    grid_->installEventFilter(this);
    layout->addWidget(grid_);
    auto* buttons = new QHBoxLayout;
    auto add = [this, buttons](int id, const char* text, void (LampIrregularPage::*handler)()) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString("b%1").arg(id));
        // An auto-default button in a Qt dialog is pressed by Enter, which would run a command
        // while the user is typing.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
        return b;
    };
    add(6, "Přidat", &LampIrregularPage::OnAdd);
    add(13, "Odebrat", &LampIrregularPage::OnRemove);
    move_ = add(7, "Do jiné", &LampIrregularPage::OnMoveToOther);
    undo_ = add(1207, "&Zpět", &LampIrregularPage::OnBack);
    buttons->addStretch();
    layout->addLayout(buttons);
    grid_->onSelChanged = [this](int row, int column) { OnGridSelChanged(row, column); };
    grid_->onEndEdit = [this](int row, int column) { OnEndLabelEdit(row, column); };
    // A negative result means that no target was chosen, and OnMoveToOther then stops.
    chooseSystem = [this](const orvia::model::CRoom& room, int current) {
        return SystemChooserDialog::Choose(room, current, this);
    };
}

bool LampIrregularPage::Millimetres() const { return sheet_.Host().Doc().Settings.Unitmm == 1; }

// Rebuilds the grid from the working copy. The commands that change the number of luminaires call
// it too, so it must cope with a page that is already active.
bool LampIrregularPage::OnSetActive() {
    orvia::model::CRoom* room = sheet_.Room();
    if (room == nullptr) return true;
    auto& s = sheet_.Working();
    const std::vector<std::string> headers = dlg::IrregularHeaders(*room);
    grid_->clear();
    grid_->SetColumnCount(static_cast<int>(headers.size()));
    grid_->SetRowCount(1);
    for (std::size_t c = 0; c < headers.size(); ++c) grid_->SetItemText(0, static_cast<int>(c), headers[c]);
    const auto& doc = sheet_.Host().Doc();
    undo_->setEnabled(doc.CanUndo());
    for (std::size_t i = 0; i < s.Luminaires.size(); ++i) {
        // The first text becomes the row's fixed cell, so at least one is needed. Texts beyond the
        // header count are dropped by the loop's bound.
        const std::vector<std::string> texts = dlg::IrregularRowTexts(s.Luminaires[i], static_cast<int>(i), Millimetres());
        const int row = grid_->InsertRow(texts[0]);
        for (std::size_t c = 1; c < texts.size() && static_cast<int>(c) < grid_->ColumnCount(); ++c)
            grid_->SetItemText(row, static_cast<int>(c), texts[c]);
    }
    if (dlg::CurrentLuminaire(s) != nullptr) dlg::FollowLuminaire(s, s.SelectedLuminaire);
    grid_->AutoSizeColumns();
    // Luminaire 0 is in row 1. A selection of -1 would give row 0, which FocusRow ignores.
    FocusRow(s.SelectedLuminaire + 1);
    sheet_.Host().RedrawView(0, 0);
    // Moving needs a second system as target. A LinkSource of 0 or more is the index of the system
    // this one is derived from, and such a system may not give luminaires away.
    move_->setEnabled(room->LampSystems.size() >= 2 && s.LinkSource < 0);
    return true;
}

void LampIrregularPage::FocusRow(int row) {
    if (row < 1 || row >= grid_->RowCount()) return;
    grid_->EnsureVisible(row, 1);
    grid_->SetSelectedRange(row, 1, row, 1);
    grid_->SetFocusCell(row, 1);
}

// The top row of the selection becomes the current luminaire for whoever uses the working copy
// next. A selection in the header leaves the current one as it was.
bool LampIrregularPage::OnKillActive() {
    const CellRange range = grid_->GetSelectedRange();
    auto& s = sheet_.Working();
    if (range.minRow >= 1 && range.minRow <= static_cast<int>(s.Luminaires.size()))
        dlg::FollowLuminaire(s, range.minRow - 1);
    sheet_.Host().RedrawView(0, 0);
    return true;
}

// Makes the newly selected row the current luminaire and copies its position and angles from the
// cells into the system's own fields. Selecting the current luminaire again does nothing, so
// FocusRow causes no second round after a rebuild.
void LampIrregularPage::OnGridSelChanged(int row, int column) {
    auto& s = sheet_.Working();
    // The header row (and any row without a luminaire) is not a luminaire.
    if (row < 1 || row > static_cast<int>(s.Luminaires.size()) || row - 1 == s.SelectedLuminaire) return;
    s.SelectedLuminaire = row - 1;
    // Columns 1, 2 and 3 go to x, y and z.
    for (int c = 0; c < 3; ++c) {
        const double v = dlg::ReadLength(grid_->GetItemText(row, c + 1), Millimetres());
        (c == 0 ? s.Origin.x : c == 1 ? s.Origin.y : s.Origin.z) = v;
    }
    const double tilt = orvia::StrToDouble(grid_->GetItemText(row, 4));
    const double azimuth = orvia::StrToDouble(grid_->GetItemText(row, 5));
    const double rotation = orvia::StrToDouble(grid_->GetItemText(row, 6));
    // The vectors are derived from the three displayed angles and given to both the luminaire and
    // the system, which keeps the two in agreement.
    const auto axes = orvia::model::AxesFromAngles(tilt, azimuth, rotation);
    auto& one = s.Luminaires[static_cast<std::size_t>(row - 1)];
    one.OpticalAxis = s.OpticalAxis = axes.OpticalAxis;
    one.C0Axis = s.C0Axis = axes.C0Axis;
    s.Tilt = tilt;
    s.Heading = azimuth;
    s.Rotation = rotation;
    sheet_.Host().RedrawView(0, 0);
    (void)column;
}

orvia::Status LampIrregularPage::CheckCell(int index, int column) const {
    const orvia::model::CRoom* room = sheet_.Room();
    if (room == nullptr) return orvia::Status::Ok();
    return dlg::CheckIrregularCell(dlg::IrregularHeaders(*room), index, column, grid_->GetItemText(index + 1, column),
                                   Millimetres());
}

// Reads the working copy, which still has the old value because a refused text does not reach
// ApplyCell.
void LampIrregularPage::ShowStoredCell(int index, int column) {
    grid_->SetItemText(index + 1, column, dlg::StoredCellText(sheet_.Working(), index, column, Millimetres()));
}

void LampIrregularPage::Refuse(const orvia::Status& refusal) {
    if (orvia::MessageHost* messages = sheet_.Host().Doc().HostServices().messages)
        messages->ShowMessage(refusal.Message(), orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
}

// Passes on the texts of the whole row, not just the edited cell. A non-empty azimuth coming back
// replaces the text in column 5, so that the grid shows the angle that resulted.
void LampIrregularPage::ApplyCell(int index, int column) {
    std::vector<std::string> row;
    for (int c = 0; c < grid_->ColumnCount(); ++c) row.push_back(grid_->GetItemText(index + 1, c));
    std::string azimuth;
    dlg::ApplyCell(sheet_.Working(), index, column, row, Millimetres(), azimuth);
    if (!azimuth.empty()) grid_->SetItemText(index + 1, 5, azimuth);
}

void LampIrregularPage::RestoreSavedSystem() { sheet_.StoreWorkingCopy(); }

// The snapshot is taken of the room, not of the working copy, so this has to run before the change
// is stored.
void LampIrregularPage::PushUndo() {
    if (orvia::model::CRoom* room = sheet_.Room()) {
        sheet_.Host().Doc().PushUndo(*room);
        sheet_.EnableUndoButtons(true);
    }
}

void LampIrregularPage::AfterChange() {
    sheet_.UpdateLinkedSystems();
    sheet_.Host().RedrawView(0, 1);
}

void LampIrregularPage::OnEndLabelEdit(int row, int column) {
    auto& s = sheet_.Working();
    if (row < 1 || row > static_cast<int>(s.Luminaires.size())) return;
    // A text that cannot be stored is refused: the cell shows again what
    // the luminaire has, and nothing changes.
    if (const orvia::Status checked = CheckCell(row - 1, column); !checked) {
        ShowStoredCell(row - 1, column);
        Refuse(checked);
        return;
    }
    PushUndo();  // the snapshot holds the state before the edit
    s.SelectedLuminaire = row - 1;
    ApplyCell(row - 1, column);
    // ApplyCell changed the working copy alone; the linked systems are updated after the room has
    // the new values.
    RestoreSavedSystem();
    AfterChange();
}

void LampIrregularPage::OnAdd() {
    orvia::model::CRoom* room = sheet_.Room();
    if (room == nullptr || dlg::CurrentLuminaire(sheet_.Working()) == nullptr) return;
    RestoreSavedSystem();
    PushUndo();
    dlg::AddLuminaire(*room, sheet_.SystemIndex(), sheet_.Working());
    OnSetActive();
    AfterChange();
}

void LampIrregularPage::OnRemove() {
    orvia::model::CRoom* room = sheet_.Room();
    auto& s = sheet_.Working();
    // One luminaire has to stay: with two, one can go; with one, the command does nothing.
    if (room == nullptr || s.Luminaires.size() < 2 || dlg::CurrentLuminaire(s) == nullptr) return;
    RestoreSavedSystem();
    PushUndo();
    dlg::RemoveLuminaire(*room, sheet_.SystemIndex(), s);
    sheet_.UpdateLinkedSystems();
    OnSetActive();
}

void LampIrregularPage::OnMoveToOther() {
    orvia::model::CRoom* room = sheet_.Room();
    auto& s = sheet_.Working();
    if (room == nullptr || s.Luminaires.size() < 2 || dlg::CurrentLuminaire(s) == nullptr) return;
    RestoreSavedSystem();
    PushUndo();  // taken also when the chooser is cancelled
    const int target = chooseSystem ? chooseSystem(*room, sheet_.SystemIndex()) : -1;
    if (target < 0) return;
    // The room is looked up again because the chooser may have run a dialog in between, and the
    // earlier pointer is not relied on.
    room = sheet_.Room();
    if (room == nullptr || !dlg::MoveLuminaireTo(*room, sheet_.SystemIndex(), s, target)) return;
    sheet_.UpdateLinkedSystems();
    bool targetHasDerived = false;
    for (const auto& other : room->LampSystems) targetHasDerived = targetHasDerived || other.LinkSource == target;
    // UpdateLinkedSystems was called for this system; systems derived from the target changed as
    // well and need their own update.
    if (targetHasDerived) sheet_.UpdateDerivedFrom(target);
    OnSetActive();
}

void LampIrregularPage::OnBack() {
    auto& doc = sheet_.Host().Doc();
    orvia::model::CRoom* room = sheet_.Room();
    if (room == nullptr || !doc.PopUndo(*room)) {
        sheet_.EnableUndoButtons(false);
        return;
    }
    // The working copy has to take over the restored state, or the next store would write the
    // undone change back into the room.
    if (orvia::model::CLampSystem* restored = sheet_.RoomSystem()) sheet_.Working() = *restored;
    OnSetActive();
    sheet_.EnableUndoButtons(doc.CanUndo());
}

void LampIrregularPage::OnFillSelection() {
    const CellRange range = grid_->GetSelectedRange();
    if (range.minRow < 1 || range.minCol < 0) return;  // nothing or the header selected
    // The top left cell gives the text. With rows 2 to 4 selected, luminaires 1 to 3 receive it.
    const std::string text = grid_->GetItemText(range.minRow, range.minCol);
    PushUndo();  // one step for the whole fill
    orvia::Status refused;
    for (int row = range.minRow; row <= range.maxRow; ++row) {
        for (int column = range.minCol; column <= range.maxCol; ++column) {
            // The text goes into the cell before the check because CheckCell reads it from the
            // grid; a refusal therefore has to put the stored value back.
            grid_->SetItemText(row, column, text);
            // A column the text does not fit (a factor of 3000) keeps its values.
            if (const orvia::Status checked = CheckCell(row - 1, column); !checked) {
                // The first refusal is kept, so a large fill ends with one message and not one per
                // cell.
                if (refused.ok()) refused = checked;
                ShowStoredCell(row - 1, column);
                continue;
            }
            ApplyCell(row - 1, column);
        }
    }
    RestoreSavedSystem();
    AfterChange();
    if (!refused.ok()) Refuse(refused);
}

bool LampIrregularPage::OnCommand(int commandId) {
    if (commandId != lamp_commands::kFillSelection) return false;
    OnFillSelection();
    return true;
}

bool LampIrregularPage::eventFilter(QObject* watched, QEvent* event) {
    // Enter moves on to the next cell, as Tab does, and never closes the sheet.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(watched, &tab);
            // Returning true swallows the Enter, so it does not travel on to the dialog's default
            // button.
            return true;
        }
    }
    return PropertyPage::eventFilter(watched, event);
}
