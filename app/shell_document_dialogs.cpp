// The document's window side: the project, folder, view, room and road
// dialogs and the task-area and obstacle editors.
#include "app/shell_document.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QWidget>
#include <set>

#include "app/core/cad_commands.h"
#include "dialogs/core/cad_link.h"
#include "app/core/file_filter.h"
#include "app/core/generators.h"
#include "app/core/layout_rating.h"
#include "app/core/import_commands.h"
#include "app/core/message_text.h"
#include "app/core/project_properties.h"
#include "app/core/road_generator.h"
#include "app/core/shell_string_ids.h"
#include "app/database_tree_pane.h"
#include "app/main_frame.h"
#include "app/picture_window.h"
#include "app/message_status_bar.h"
#include "app/project_tree.h"
#include "app/report_commands.h"
#include "dialogs/core/links.h"
#include "dialogs/core/numeric_input.h"
#include "dialogs/core/program_cad_link.h"
#include "dialogs/core/road_luminaire_choice.h"
#include "dialogs/core/selection_choices.h"
#include "dialogs/generator_dialogs.h"
#include "dialogs/grid_ctrl.h"
#include "dialogs/lamp_system_sheet.h"
#include "dialogs/link_definition_dialog.h"
#include "dialogs/luminaires_legend_dialog.h"
#include "dialogs/project_dialog.h"
#include "dialogs/road_design_dialog.h"
#include "dialogs/room_sheet.h"
#include "dialogs/rooms_legend_dialog.h"
#include "dialogs/small_dialogs.h"
#include "dialogs/view_sheet.h"
#include "document/doc_globals.h"
#include "platform/string_table.h"
#include "view/core/projection.h"
#include "view/qt/orvia_view.h"

using orvia::shell::CommandResult;

namespace cmd = orvia::shell::cmd;

// ---------------------------------------------------------------- DocumentHost

void ShellDocument::DeleteAllTreeItems() { tree_.Clear(); }

// Rebuilds the whole tree from the document's room list. The status bar's room size follows the
// rebuild, so that it is worked out against the new tree and not the old one.
void ShellDocument::FillProjectTree() {
    tree_.Rebuild(doc_->Rooms());
    UpdateStatusRoomSize();
}

int ShellDocument::CurrentRoomIndex() const { return tree_.CurrentRoomIndex(); }

// The answer comes from visibility: a main window that has been constructed but not yet shown, or
// is hidden, counts as missing.
bool ShellDocument::MainWindowExists() const { return frame_.isVisible(); }

// The document's own request runs through the same dialog as the menu's, so both follow one rule:
// data is replaced on OK and in no other case.
bool ShellDocument::ShowProjectDialog(orvia::document::ProjectDialogData& data) { return EditProjectProperties(data); }

// data is both input and output. The dialog starts from it, and it is assigned again only after
// OK; on cancel the caller gets false and keeps its old values.
bool ShellDocument::EditProjectProperties(orvia::document::ProjectDialogData& data) {
    CProjectDialog dialog(*frame_.Host().messages, &frame_);
    dialog.SetValues(data);
    if (dialog.exec() != QDialog::Accepted) return false;
    data = dialog.Values();
    return true;
}

// The dialog starts from the folders in settings_. Accepted texts go to ApplyFolderTexts together
// with the store and the settings, so the running program and the stored values are handled in one
// step; cancel reaches neither.
void ShellDocument::EditFolders() {
    CFolderSettingsDialog dialog(&frame_);
    const orvia::shell::FolderTexts shown = orvia::shell::FolderTextsOf(settings_);
    dialog.SetFolders(shown.data, shown.pictures, shown.documents);
    if (dialog.exec() != QDialog::Accepted) return;
    orvia::shell::ApplyFolderTexts({dialog.Data(), dialog.Pictures(), dialog.Documents()}, store_, settings_);
}

bool ShellDocument::OpenViewSheet(int startPage) {
    namespace dlg = orvia::dialogs;
    // The target is kept as a description of the selection, not just as a pointer, so that it can
    // be resolved a second time after the sheet has run. Without settings for the selection the
    // method returns false; a cancelled sheet still returns true.
    const dlg::ViewSettingsTarget target = dlg::ViewSettingsTargetOf(tree_, doc_->Rooms());
    orvia::model::CViewSettings* settings = dlg::TargetSettings(doc_->Rooms(), target);
    if (settings == nullptr) return false;
    ViewSheetContext context;
    context.doc = doc_.get();
    context.store = &store_;
    context.roomIndex = target.room;
    context.roomSettings = target.RoomSettings();
    context.roomShown = view_->RoomShown();
    context.redraw = [this](int resetCamera, int updateModelview) { view_->Redraw(resetCamera, updateModelview); };
    context.repaint = [this] { view_->viewport()->update(); };
    CViewSheet sheet(context, *settings, startPage, &frame_);
    // While the sheet is open the view draws with the sheet's own copy, so changes can be seen
    // before they are accepted. The copy lives inside the sheet, a local object, so the pointer
    // must be taken back after DoModal or the view would keep one to a destroyed object.
    view_->SetCurrentViewSettings(&sheet.Copy());
    const int result = sheet.DoModal();
    view_->SetCurrentViewSettings(nullptr);
    // The pages may have changed the rooms: look the settings up again.
    if (result == QDialog::Accepted)
        if (orvia::model::CViewSettings* now = dlg::TargetSettings(doc_->Rooms(), target)) *now = sheet.Copy();
    // Needed after cancel too: until now the view was drawing with the copy, and its picture must
    // return to the room's own settings.
    RedrawView(0, 1);
    return true;
}

// ---------------------------------------------------------------- the task-area and obstacle editors

bool ShellDocument::OpenAreaEditor(orvia::shell::ItemKind kind) {
    // One editor at a time, whichever kind is asked for: with the obstacle editor open, a request
    // for a task area just raises the obstacle editor. The cast only gives both branches a common
    // pointer type.
    if (QDialog* open = workEditor_ != nullptr ? static_cast<QDialog*>(workEditor_) : obstacleEditor_) {
        open->raise();
        return true;
    }
    // r is the room's index and k the item's index in that room's list. Every path returns true,
    // also when the indices fit nothing and no editor opens.
    const int r = tree_.CurrentRoomIndex();
    const int k = tree_.DataOf(tree_.CurrentItem());
    if (r < 0 || r >= static_cast<int>(doc_->Rooms().size())) return true;
    const orvia::model::CRoom& room = doc_->Rooms()[static_cast<std::size_t>(r)];
    // Any kind other than WorkSystem is treated as an obstacle, so callers must pass one of the
    // two. The choice also decides which list k is checked against: with three task areas, 0 to 2
    // pass and 3 opens nothing.
    const bool area = kind == orvia::shell::ItemKind::WorkSystem;
    if (k < 0 || k >= static_cast<int>(area ? room.WorkSystems.size() : room.XSystems.size())) return true;
    // The document stays as it is while the editor is open: the menu, the
    // toolbars and the tree are disabled until command 155.
    frame_.EnableToolbars(1);
    // The typed members are what EditorClosed and the two Open...Editor getters read; this plain
    // pointer only serves the shared show call. show() returns at once, so the editor has to live
    // on the heap until EditorClosed gives it up.
    QDialog* editor = nullptr;
    if (area)
        editor = workEditor_ = new CWorkSystemDialog(*this, r, k, &frame_);
    else
        editor = obstacleEditor_ = new CXSystemDialog(*this, r, k, &frame_);
    editor->show();
    frame_.UpdateCommandStates();
    return true;
}

// Null while no task-area editor is open, which includes the time the obstacle editor is open.
orvia::view::TaskAreaEditor* ShellDocument::OpenTaskAreaEditor() { return workEditor_; }

orvia::view::ObstacleEditor* ShellDocument::OpenObstacleEditor() { return obstacleEditor_; }

orvia::MessageHost& ShellDocument::Messages() { return *frame_.Host().messages; }

// Ends what OpenAreaEditor began: forgets the editor, takes over the new name, shows the room
// again and unlocks the main window.
void ShellDocument::EditorClosed(bool accepted, const std::string& name) {
    QDialog* closed = workEditor_ != nullptr ? static_cast<QDialog*>(workEditor_) : obstacleEditor_;
    // The kind follows from which pointer is set, so it must be read before both are cleared
    // below.
    const orvia::shell::ItemKind kind =
        workEditor_ != nullptr ? orvia::shell::ItemKind::WorkSystem : orvia::shell::ItemKind::XSystem;
    workEditor_ = nullptr;
    obstacleEditor_ = nullptr;
    // Deletion waits for the event loop, so the editor may call this method from its own code and
    // still return into a living object.
    if (closed != nullptr) closed->deleteLater();
    // The selected item is renamed only if it is still of the editor's kind; otherwise the name
    // would land on a foreign item. After a cancel the old label stays.
    if (accepted && tree_.CurrentKind() == kind) tree_.SetText(tree_.CurrentItem(), name);
    view_->ClearModelSelection();
    view_->SetRoomShown();
    RedrawView(0, 1);
    // Both editor pointers are null by now, so whatever this call sets off sees no open editor.
    view_->OnEnableMainPanes();  // command 155
    frame_.UpdateCommandStates();
}

// The dialog's result is not looked at: the labels are written again however the legend was
// closed.
void ShellDocument::ShowRoomsLegend() {
    CRoomsLegendDialog legend(*doc_, &frame_);
    legend.exec();
    // Corrected names show in the tree at once.
    const auto& rooms = doc_->Rooms();
    // Rooms and task areas are matched to tree items by position, so the tree must hold them in
    // the document's order.
    for (int r = 0; r < static_cast<int>(rooms.size()); ++r) {
        // The label is asked of a copy, so nothing GetLabel does can reach the document's room.
        orvia::model::CRoom room = rooms[static_cast<std::size_t>(r)];
        tree_.SetText(tree_.RoomItem(r), room.GetLabel());
        for (int a = 0; a < static_cast<int>(room.WorkSystems.size()); ++a)
            tree_.SetText(tree_.ObjectItem(r, orvia::shell::ItemKind::WorkSystem, a),
                          room.WorkSystems[static_cast<std::size_t>(a)].Name);
    }
}

bool ShellDocument::OpenRoomSheet() {
    const int r = tree_.CurrentRoomIndex();
    orvia::MessageHost* messages = frame_.Host().messages;
    if (r < 0 || r >= static_cast<int>(doc_->Rooms().size()) || messages == nullptr) return true;
    // The count from before the dialog marks where new obstacles begin. With 2 before and 6 after,
    // the loop below inserts items for 2, 3, 4 and 5 and leaves the existing ones alone.
    const int obstacles = static_cast<int>(doc_->Rooms()[static_cast<std::size_t>(r)].XSystems.size());
    CDialogRoom sheet(*doc_, r, *messages, settings_.PathData, &frame_);
    if (sheet.exec() == QDialog::Accepted) {
        // The room is looked up after the sheet has closed; a reference taken earlier could dangle
        // if the room list had been changed meanwhile.
        orvia::model::CRoom& room = doc_->Rooms()[static_cast<std::size_t>(r)];
        // The walls of an outline get their items; the room its new label.
        for (int k = obstacles; k < static_cast<int>(room.XSystems.size()); ++k)
            tree_.InsertXSystemItem(doc_->Rooms(), r, k);
        tree_.SetText(tree_.RoomItem(r), room.GetLabel());
        UpdateStatusRoomSize();
    }
    // The standards table writes into the room at once, so redraw either way.
    RedrawView(0, 1);
    frame_.UpdateCommandStates();
    return true;
}

// The road generator is still to come: a road project starts without rooms.
// A new road project: its first room comes from the road dialog; the
// document refills the tree afterwards.
void ShellDocument::RunRoadGenerator() {
    // The design is used only when the dialog was accepted and its texts could be read; otherwise
    // no room is added.
    orvia::shell::RoadDesign design;
    if (AskRoadDesign(design)) orvia::shell::AddRoad(*context_, design, false);
}

// Collects the dialog's surroundings in setup, runs it, and has ReadRoadDesign turn the typed
// texts into design. On false the contents of design must not be used.
bool ShellDocument::AskRoadDesign(orvia::shell::RoadDesign& design) {
    orvia::MessageHost* messages = frame_.Host().messages;
    if (messages == nullptr) return false;
    RoadDialogSetup setup;
    setup.dataFolder = settings_.PathData;
    // The same unit flag goes to the dialog and later to ReadRoadDesign, so lengths are read in
    // the unit they were entered in.
    setup.millimetres = doc_->Settings.Unitmm == 1;
    setup.surfaceClass = orvia::dialogs::PreselectedSurfaceClass(doc_->CurrentRoom());
    setup.luminaires = orvia::dialogs::RoadLuminaireChoices(doc_->LuminaireLamps(), doc_->LampCache,
                                                            orvia::shell::LoadLastRoadLuminaire(store_));
    setup.catalogues = this;
    CRoadDesignDialog dialog(setup, *messages, &frame_);
    if (dialog.exec() != QDialog::Accepted) return false;
    const RoadDesignValues& v = dialog.Values();
    // The entries stay texts until ReadRoadDesign has checked them. Lanes running from left to
    // right become lanesRight, the others lanesLeft; of the two choices, quantity must be exactly
    // 1 for luminance, while any value but 0 means staggered.
    orvia::shell::RoadDesignTexts texts;
    texts.lanesRight = v.texts.lanesLeftToRight;
    texts.lanesLeft = v.texts.lanesRightToLeft;
    texts.laneWidth = v.texts.laneWidth;
    texts.divider = v.dividingStrip;
    texts.surroundings = v.surroundings;
    texts.spacing = v.texts.spacing;
    texts.height = v.texts.mountingHeight;
    texts.surfaceClass = v.surfaceClass;
    texts.luminance = v.quantity == 1;
    texts.staggered = v.staggered != 0;
    const orvia::Status read = orvia::shell::ReadRoadDesign(texts, doc_->Settings.Unitmm == 1, design);
    if (!read) {
        messages->ShowMessage(read.Message(), orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
        return false;
    }
    // A road may be accepted without a luminaire. In that case the one remembered from an earlier
    // road is not overwritten and is offered to RoadLuminaireChoices again next time.
    design.luminaire = v.luminaire;
    if (v.luminaire) orvia::shell::SaveLastRoadLuminaire(store_, *v.luminaire);
    return true;
}

// The view must know that a room is shown before it redraws.
void ShellDocument::SetRoomShown() {
    view_->SetRoomShown();
    RedrawView(0, 1);
}

// The usual redraw: the camera stays where the user left it and the modelview is updated.
void ShellDocument::RedrawView() { RedrawView(0, 1); }

void ShellDocument::UpdateToolbarsState(bool busy) { frame_.SetBusy(busy); }

// Only the save before a calculation comes here: its dialog says why it
// opens.
bool ShellDocument::SaveProjectAs() {
    // The caption travels through the member, which ChooseSavePath puts on its file dialog. It has
    // to be set before the save and emptied afterwards, or a later ordinary save would carry this
    // text.
    saveCaption_ = orvia::LoadString(orvia::shell::kIdsSaveBeforeCalc);
    const bool saved = port_->SaveDocumentAs();
    saveCaption_.clear();
    return saved;
}
