#include "dialogs/lamp_system_sheet.h"

#include <QPushButton>

#include "dialogs/core/catalogue_trees.h"
#include "dialogs/core/dialog_string_ids.h"
#include "dialogs/core/lamp_sheet_closing.h"
#include "dialogs/core/links.h"
#include "dialogs/grid_ctrl.h"
#include "dialogs/lamp_design_page.h"
#include "dialogs/lamp_irregular_page.h"
#include "dialogs/lamp_select_page.h"
#include "platform/string_table.h"

namespace dlg = orvia::dialogs;

LampSystemSheet::LampSystemSheet(dlg::LampSheetHost& host, int room, int system, QWidget* parent)
    : PropertySheet(QString(), parent), host_(host), room_(room), system_(system) {
    setObjectName("LampSystemSheet");
    setModal(false);
    auto& doc = host_.Doc();
    // The backup for "Storno": every system of the room as it is now.
    doc.SavedLampSystems.clear();
    if (orvia::model::CRoom* r = Room()) doc.SavedLampSystems = r->LampSystems;
    // "Zpět" walks back to the state the sheet opened with, and no further.
    doc.UndoStack.clear();
    doc.UndoIndex = 0;
    if (orvia::model::CLampSystem* s = RoomSystem()) working_ = *s;

    select_ = new LampSelectPage(*this);
    design_ = new LampDesignPage(*this);
    AddPage(select_);
    AddPage(design_);
    if (working_.Irregular != 0) AddIrregularPage();
    setWindowTitle(QString::fromStdString(orvia::LoadString(dlg::kIdsSystemsCaption) + " - " + working_.Name));
    AddShortcuts();

    select_->SetCatalogues(dlg::LoadLuminaireCatalogue(host_.DataLocation()),
                           dlg::LoadLightSourceCatalogue(host_.DataLocation()));
    select_->ShowWorkingFlux();
    doc.LoadLegendLamps();
    OpenLastPage();
    RestorePosition(doc.Settings.lxLampDialog, doc.Settings.lyLampDialog);
}

void LampSystemSheet::OpenLastPage() {
    // The system keeps the page its sheet was last confirmed on (AuxState,
    // -1 for a new system: the first page). The irregular page opens over
    // the design page, as a user would reach it.
    const int last = working_.AuxState;
    if (last == 2 && PageCount() > 2) SetActivePage(1);
    if (last > 0) SetActivePage(last);
}

LampSystemSheet::~LampSystemSheet() = default;

orvia::model::CRoom* LampSystemSheet::Room() {
    auto& rooms = host_.Doc().Rooms();
    return room_ >= 0 && room_ < static_cast<int>(rooms.size()) ? &rooms[static_cast<std::size_t>(room_)] : nullptr;
}

orvia::model::CLampSystem* LampSystemSheet::RoomSystem() {
    orvia::model::CRoom* room = Room();
    if (room == nullptr || system_ < 0 || system_ >= static_cast<int>(room->LampSystems.size())) return nullptr;
    return &room->LampSystems[static_cast<std::size_t>(system_)];
}

void LampSystemSheet::StoreWorkingCopy() {
    // The indices are checked at every write: the room or the system may
    // have gone (an undo of another kind, a project reloaded).
    orvia::model::CLampSystem* target = RoomSystem();
    // An unchanged system keeps the room's results.
    if (target == nullptr || *target == working_) return;
    *target = working_;
    Room()->SurfaceResultsValid = 0;
    Room()->ResultsValid = 0;
}

void LampSystemSheet::ChoiceTaken() {
    if (orvia::model::CLampSystem* roomCopy = RoomSystem(); roomCopy != nullptr && roomCopy->AuxState == 0)
        StoreWorkingCopy();
}

void LampSystemSheet::AddShortcuts() {
    namespace k = lamp_commands;
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Left), k::kMoveLeft},
        {QKeySequence(Qt::CTRL | Qt::Key_Right), k::kMoveRight},
        {QKeySequence(Qt::CTRL | Qt::Key_Up), k::kMoveUp},
        {QKeySequence(Qt::CTRL | Qt::Key_Down), k::kMoveDown},
        {QKeySequence(Qt::SHIFT | Qt::Key_Right), k::kNextRight},
        {QKeySequence(Qt::SHIFT | Qt::Key_Up), k::kNextUp},
        {QKeySequence(Qt::SHIFT | Qt::Key_Left), k::kPreviousLeft},
        {QKeySequence(Qt::SHIFT | Qt::Key_Down), k::kPreviousDown},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Left), k::kAimedLeft},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right), k::kAimedRight},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up), k::kAimedUp},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down), k::kAimedDown},
        {QKeySequence(Qt::CTRL | Qt::Key_D), k::kFillSelection},
    };
    for (const auto& [sequence, id] : keys) AddShortcut(sequence, id);
}

void LampSystemSheet::AddIrregularPage() {
    if (irregular_ != nullptr) return;
    irregular_ = new LampIrregularPage(*this);
    AddPage(irregular_);
}

void LampSystemSheet::OnIrregularPageToggle() {
    if (working_.Irregular != 0 && PageCount() == 2) {
        AddIrregularPage();
    } else if (working_.Irregular == 0 && PageCount() >= 3) {
        irregular_ = nullptr;
        RemovePage(2);
    }
}

void LampSystemSheet::EnableUndoButtons(bool enable) {
    design_->EnableUndo(enable);
    if (irregular_ != nullptr) irregular_->UndoButton()->setEnabled(enable);
}

void LampSystemSheet::UpdateLinkedSystems() {
    orvia::model::CRoom* room = Room();
    if (room == nullptr) return;
    dlg::UpdateSourceSystem(host_.Doc(), *room, working_);
    dlg::UpdateDerivedSystems(host_.Doc(), *room, system_, working_);
}

void LampSystemSheet::UpdateDerivedFrom(int source) {
    orvia::model::CRoom* room = Room();
    if (room == nullptr || source < 0 || source >= static_cast<int>(room->LampSystems.size())) return;
    dlg::UpdateDerivedSystems(host_.Doc(), *room, source, room->LampSystems[static_cast<std::size_t>(source)]);
}

// ---------------------------------------------------------------- closing

bool LampSystemSheet::OnSheetCommand(int commandId) {
    switch (commandId) {
        case lamp_commands::kEnter: OnOK(); return true;
        case lamp_commands::kEscape: OnEscapeKey(); return true;
        case lamp_commands::kIrregularToggle: OnIrregularPageToggle(); return true;
        default: return false;
    }
}

void LampSystemSheet::OnOK() {
    if (PropertyPage* page = ActivePage(); page != nullptr && !page->OnKillActive()) return;
    working_.AuxState = ActiveIndex();
    StoreWorkingCopy();
    // Only a real change makes the project modified.
    orvia::model::CRoom* room = Room();
    const bool edited = room != nullptr && dlg::SystemsEdited(room->LampSystems, host_.Doc().SavedLampSystems);
    if (edited) host_.Doc().SetModifiedFlag(1);
    Finish(QDialog::Accepted, edited);
}

void LampSystemSheet::OnCancel() {
    // Every system of the room goes back to what it was when the sheet
    // opened (the pages write into the room as the designer edits).
    if (orvia::model::CRoom* room = Room()) room->LampSystems = host_.Doc().SavedLampSystems;
    Finish(QDialog::Rejected);
}

// Esc and the close box cancel as "Storno" does: nothing edited is kept.
void LampSystemSheet::OnEscapeKey() { OnCancel(); }

void LampSystemSheet::Finish(int result, bool edited) {
    if (finished_) return;
    finished_ = true;
    auto& settings = host_.Doc().Settings;
    StorePosition(settings.lxLampDialog, settings.lyLampDialog);
    done(result);
    host_.SheetClosed();
    // The camera is stored in the room's view settings: the redraw keeps
    // the designer's, and a cancelled sheet leaves the project as it was.
    const orvia::model::CRoom* room = Room();
    const bool frame = result == QDialog::Accepted && room != nullptr &&
                       dlg::ConfirmedSheetFramesCamera(room->CurrentViewSettings(), edited);
    host_.RedrawView(frame ? 1 : 0, 1);
}

// ---------------------------------------------------------------- the view's editor interface

bool LampSystemSheet::IrregularChecked() const { return design_->IrregularChecked(); }
void LampSystemSheet::SetIrregularChecked(bool checked) { design_->SetIrregularChecked(checked); }
bool LampSystemSheet::IrregularPageActive() const { return irregular_ != nullptr && ActivePage() == irregular_; }

void LampSystemSheet::ApplyActivePageToRoom() {
    design_->ForgetTyping();  // the view's change is a step of its own
    if (IrregularPageActive())
        irregular_->RestoreSavedSystem();
    else
        design_->ApplyToDocument();
}

void LampSystemSheet::ShowCoordinates(const orvia::view::CoordinateTexts& texts) { design_->ShowOrigin(texts); }
void LampSystemSheet::GeneratePlacements() { design_->GeneratePlacements(); }
void LampSystemSheet::SetAxisByVector() { design_->OnAxisByVector(); }
void LampSystemSheet::SetC0AxisPerpendicular() { design_->SetC0AxisPerpendicular(1); }
void LampSystemSheet::ShowLuminairePosition() { design_->ShowLuminairePosition(); }

void LampSystemSheet::SetIrregularCells(int row, int firstColumn, const std::vector<std::string>& texts) {
    if (irregular_ == nullptr) return;
    for (std::size_t i = 0; i < texts.size(); ++i)
        irregular_->Grid()->SetItemText(row, firstColumn + static_cast<int>(i), texts[i]);
}

void LampSystemSheet::FocusIrregularRow(int row) {
    if (irregular_ == nullptr || row < 1 || row >= irregular_->Grid()->RowCount()) return;
    irregular_->Grid()->EnsureVisible(row, 1);
    irregular_->Grid()->SetSelectedRange(row, 1, row, 1);
    irregular_->Grid()->SetFocusCell(row, 1);
}

void LampSystemSheet::ShowSwitchedOnCount(int count) { design_->ShowCount(count); }
