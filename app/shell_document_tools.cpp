// The main window's luminaire-system sheet with its services, the derived
// systems, the generators with their dialogs and the layout tools.
#include "app/shell_document.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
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

// ---------------------------------------------------------------- the luminaire-system sheet

bool ShellDocument::OpenLampSystemSheet() {
    // There is one sheet at a time. A second request brings the open one to the front, even if
    // another system is selected.
    if (lampSheet_ != nullptr) {
        lampSheet_->raise();
        return true;
    }
    const int room = tree_.CurrentRoomIndex();
    const int system = static_cast<int>(tree_.DataOf(tree_.CurrentItem()));
    // The sheet is not modal: show() below returns at once. It therefore lives on the heap, and
    // lampSheet_ points to it until SheetClosed.
    lampSheet_ = new LampSystemSheet(*this, room, system, &frame_);
    // The callback captures the document object and looks at lampSheet_ on each call, so it never
    // uses a sheet that has gone. SheetClosed removes it again.
    view_->SetLinkedSystemsUpdater([this] {
        if (lampSheet_ != nullptr) lampSheet_->UpdateLinkedSystems();
    });
    // The sheet knows its room and system only by index. Locking the main window keeps the user
    // from reordering or deleting them from there while the sheet is open.
    frame_.EnableToolbars(1);
    lampSheet_->show();
    RedrawView(0, 1);
    return true;
}

// Null while the sheet is closed.
orvia::view::LampSystemEditor* ShellDocument::OpenLampSystemEditor() { return lampSheet_; }

// Makes a shifted or otherwise transformed copy of the selected luminaire system and, if wanted,
// records its link to the source. A presetKind of 0 or more chooses the kind in advance. True is
// returned in every case, also when nothing is added.
bool ShellDocument::NewDerivedSystem(int presetKind) {
    namespace dlg = orvia::dialogs;
    orvia::model::CRoom* room = doc_->CurrentRoom();
    const int index = tree_.DataOf(tree_.CurrentItem());
    if (room == nullptr || tree_.CurrentKind() != orvia::shell::ItemKind::LampSystem || index < 0 ||
        index >= static_cast<int>(room->LampSystems.size()))
        return true;
    const bool mm = doc_->Settings.Unitmm == 1;
    LinkDefinitionDialog dialog(&frame_);
    // The shift, the kind and the link switch of the last accepted dialog are kept in members and
    // proposed again here.
    dialog.SetTexts(QString::fromStdString(dlg::FormatLength(derivedShift_.x, mm)),
                    QString::fromStdString(dlg::FormatLength(derivedShift_.y, mm)),
                    QString::fromStdString(dlg::FormatLength(derivedShift_.z, mm)));
    dialog.SetKeepLink(derivedKeepLink_);
    dialog.SetRoom(room->Length, room->Width, room->Height, mm);
    // A preset wins over the remembered kind; a negative one means that none was given.
    if (presetKind >= 0)
        dialog.OnKind(presetKind);
    else
        dialog.SetKind(derivedKind_);
    // A shift that is no length keeps the dialog open with its axis named.
    dialog.onOk = [this, &dialog, mm] {
        static constexpr const char* kAxes[3] = {"X", "Y", "Z"};
        for (int axis = 0; axis < 3; ++axis) {
            // Fields that are switched off are skipped, so a leftover text in one of them cannot
            // block OK.
            if (!dialog.Edit(axis)->isEnabled()) continue;
            // The number is needed only for the check and is dropped; the texts are read again
            // once the dialog is accepted. The loop stops at the first bad axis, so the user sees
            // one message at a time.
            double value = 0;
            const orvia::Status s = dlg::CheckedLength(dialog.Edit(axis)->text().toStdString(), mm, kAxes[axis],
                                                       dlg::Allowed::Any, value);
            if (s) continue;
            frame_.Host().messages->ShowMessage(s.Message(), orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
            return false;
        }
        return true;
    };
    if (dialog.exec() != QDialog::Accepted) return true;
    // The entries are remembered before the kind is tested, so they come back next time even if no
    // copy is made now.
    derivedKeepLink_ = dialog.KeepLink();
    derivedKind_ = dialog.Kind();
    derivedShift_ = {dlg::ReadLength(dialog.XText().toStdString(), mm), dlg::ReadLength(dialog.YText().toStdString(), mm),
                     dlg::ReadLength(dialog.ZText().toStdString(), mm)};
    // A negative kind means that no transformation was chosen.
    if (derivedKind_ < 0) return true;
    // The dialog's run may have let other events through: look again.
    room = doc_->CurrentRoom();
    // Only the upper bound is tested again: index was found not to be negative before the dialog
    // and has not changed since.
    if (room == nullptr || index >= static_cast<int>(room->LampSystems.size())) return true;
    // source refers into the room's own list. The copy must be finished, with its name, before
    // AddLampSystem, because adding to the list may move its elements and leave this reference
    // dangling.
    const orvia::model::CLampSystem& source = room->LampSystems[static_cast<std::size_t>(index)];
    orvia::model::CLampSystem copy = dlg::TransformedCopy(*doc_, source, derivedShift_, derivedKind_, false);
    copy.Name = source.Name + dlg::DerivedNameSuffix(derivedKind_);
    // Both link fields are set together. For source 2 and kind 1 a kept link gives LinkKind 1 and
    // LinkSource 2; without it both are -1. LinkSource is a position in the room's list, not a
    // lasting identifier.
    copy.LinkKind = derivedKeepLink_ ? derivedKind_ : -1;
    copy.LinkSource = derivedKeepLink_ ? index : -1;
    orvia::shell::AddLampSystem(*context_, std::move(copy));
    frame_.UpdateCommandStates();
    return true;
}

// ---------------------------------------------------------------- generators

bool ShellDocument::NewCorner(int corner) {
    // Without a current room there is nothing to add the corner to, and no dialog appears.
    if (doc_->CurrentRoom() == nullptr) return true;
    CLCornerDialog dialog(&frame_);
    dialog.SetMessages(frame_.Host().messages);
    // The switch starts set every time.
    dialog.SetValues(0, 0, true);
    if (dialog.exec() != QDialog::Accepted) return true;
    orvia::shell::CornerValues values;
    // Which corner is meant comes from the command, not from the dialog; the dialog supplies the
    // two lengths and the switch.
    values.corner = corner;
    values.length = dialog.Length();
    values.width = dialog.Width();
    values.switchOffInside = dialog.SwitchOffInside();
    orvia::shell::NewCornerObstacle(*context_, values);
    frame_.UpdateCommandStates();
    return true;
}

bool ShellDocument::NewWallRow() {
    if (doc_->CurrentRoom() == nullptr) return true;
    // The starting values are derived from the current project state on each call, so nothing is
    // carried over from the last wall row.
    const orvia::shell::WallRowPreset preset = orvia::shell::WallRowPresetOf(*context_);
    CWallObstacleRowDialog dialog(&frame_);
    dialog.SetMessages(frame_.Host().messages);
    dialog.SetValues(preset.thickness, preset.height, preset.start, doc_->Settings.Unitmm == 1);
    dialog.SetOriginOffset(preset.start, false);
    // The dialog only borrows the document; doc_ remains its owner.
    dialog.SetDocument(doc_.get());
    if (dialog.exec() != QDialog::Accepted) return true;
    orvia::shell::WallRowValues values;
    values.thickness = dialog.Thickness();
    values.height = dialog.Height();
    // The points are taken over as the dialog collected them, and the obstacles are made only in
    // NewWallRow, so a cancelled dialog leaves the room without new walls.
    values.points = dialog.Points();
    orvia::shell::NewWallRow(*context_, values);
    frame_.UpdateCommandStates();
    return true;
}

bool ShellDocument::NewSurroundings() {
    // Surroundings belong to a task area, so one must be selected in the tree.
    if (tree_.CurrentKind() != orvia::shell::ItemKind::WorkSystem) return true;
    CTextInputDialog dialog(&frame_);
    const std::string title = orvia::LoadString(orvia::shell::kIdsSurroundingsTitle);
    dialog.SetTitle(title);
    dialog.SetText(orvia::shell::SurroundingsWidthText(doc_->Settings.Unitmm == 1));
    // A width that is not a length above zero keeps the dialog open, named.
    dialog.onOk = [this, &title](const std::string& text) {
        // The value in metres serves only this check, as NewTaskSurroundings receives the text
        // itself. The title doubles as the field's name in the message; it is captured by
        // reference and outlives the dialog's run.
        double metres = 0;
        const orvia::Status s = orvia::dialogs::CheckedLength(text, doc_->Settings.Unitmm == 1, title,
                                                              orvia::dialogs::Allowed::Positive, metres);
        if (!s) frame_.Host().messages->ShowMessage(s.Message(), orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
        return s.ok();
    };
    if (dialog.exec() != QDialog::Accepted) return true;
    orvia::shell::NewTaskSurroundings(*context_, dialog.Text());
    frame_.UpdateCommandStates();
    return true;
}

// The layout tools hold the editing lock while they rate layouts; the stop
// command ends them.
bool ShellDocument::RunLayoutTool(bool alternatives) {
    // Finding the target and building the rater both come before the lock, so their early returns
    // have nothing to release.
    orvia::shell::LayoutTarget target;
    if (const orvia::Status found = orvia::shell::FindLayoutTarget(*context_, target); !found) {
        frame_.Host().messages->ShowMessage(found.Message(), orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
        return true;
    }
    orvia::shell::DirectRater rater;
    if (const orvia::Status made = orvia::shell::MakeDirectRater(*doc_, target, 0, rater); !made) {
        frame_.Host().messages->ShowMessage(made.Message(), orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
        return true;
    }
    // A stop left over from an earlier run would otherwise end this one at once.
    frame_.Host().busy->SetAborted(false);
    frame_.SetBusy(true);
    if (alternatives) {
        orvia::shell::LayoutAlternativesCommand(*context_, rater.rate, [this](const auto& rows) {
            // The lock is released before the result table opens, so the program does not count as
            // busy while the user reads it. The release after the branches is still needed for the
            // optimizer, which has no such callback.
            frame_.SetBusy(false);
            std::vector<std::vector<std::string>> cells;
            // One line of cells for each rated layout, in the order the command delivers them.
            for (const auto& row : rows) cells.push_back(orvia::shell::AlternativeCells(row));
            CGridPickDialog dialog(&frame_);
            dialog.Fill(orvia::shell::AlternativesHeader(), cells);
            // The result is ignored: closing the table, in whatever way, applies no layout here.
            dialog.exec();
        });
    } else {
        orvia::shell::OptimizeLayoutCommand(*context_, rater.rate, rater.luminaireLength, rater.luminaireWidth);
    }
    frame_.SetBusy(false);
    // Cleared a second time so that a stop pressed during this run does not carry over into the
    // next operation.
    frame_.Host().busy->SetAborted(false);
    frame_.UpdateCommandStates();
    return true;
}

// Made on first use and then kept, so all callers share one object; the returned reference stays
// valid as long as estimate_ holds it.
orvia::dialogs::LumenEstimateServices& ShellDocument::Estimates() {
    if (!estimate_) estimate_ = std::make_unique<orvia::dialogs::DocumentLumenEstimate>(*doc_, settings_.PathData);
    return *estimate_;
}

bool ShellDocument::LoadLuminaire(int workbook, int record, orvia::luminaires::CLuminaire& out) {
    return loader_->LoadLuminaire(workbook, record, false, out);
}

std::string ShellDocument::PicturesFolder() {
    return orvia::dialogs::LuminairePicturesFolder(settings_.PathPict, settings_.PathData);
}

// The open sheet is the parent if there is one, so that the picture belongs to the window the user
// is working in; otherwise it is the main window.
void ShellDocument::ZoomPicture(const std::string& path) {
    ShowLampPicture(lampSheet_ != nullptr ? static_cast<QWidget*>(lampSheet_) : &frame_, path);
}

// Gives -1 when the dialog is cancelled, otherwise the selected index.
int ShellDocument::ChooseUsedLuminaireType() {
    LuminairesLegendDialog dialog(*doc_, lampSheet_ != nullptr ? static_cast<QWidget*>(lampSheet_) : &frame_);
    return dialog.exec() == QDialog::Accepted ? dialog.SelectedIndex() : -1;
}

// Undoes OpenLampSystemSheet. A second call finds the pointer null and does nothing.
void ShellDocument::SheetClosed() {
    if (lampSheet_ == nullptr) return;
    // Deferred deletion lets the sheet call this method from its own code. The pointer and the
    // updater are cleared before the panes are enabled, so the view and the commands no longer
    // find a sheet.
    lampSheet_->deleteLater();
    lampSheet_ = nullptr;
    view_->SetLinkedSystemsUpdater(nullptr);
    view_->OnEnableMainPanes();  // command 155
    frame_.UpdateCommandStates();
}
