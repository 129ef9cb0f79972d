// The project commands' window side: the view, the tree, the clipboard and
// the file dialogs; the view's frame.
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

// ---------------------------------------------------------------- ProjectUi

void ShellDocument::ClearViewSelection() { view_->ClearModelSelection(); }

// The view shows the room's current settings, which the selection handler
// has just chosen; a room is shown from now on.
void ShellDocument::ShowViewSettings(const orvia::model::CViewSettings&) { view_->SetRoomShown(); }

void ShellDocument::RedrawView(int resetCamera, int updateModelview) { view_->Redraw(resetCamera, updateModelview); }

// Does nothing if the tree has no widget item for the id. Editing starts in column 0, which holds
// the label.
void ShellDocument::BeginLabelEdit(orvia::shell::TreeItemId item) {
    CProjectTree* tree = frame_.ProjectTree();
    if (QTreeWidgetItem* widgetItem = tree->WidgetItem(item)) tree->editItem(widgetItem, 0);
}

// fromStdString decodes the text as UTF-8, so callers must pass UTF-8; the same holds for the
// other texts handed to Qt here.
void ShellDocument::SetStatusRoomSize(const std::string& text) {
    frame_.MessageStatusBar()->SetRoomSize(QString::fromStdString(text));
}

// Replaces whatever the clipboard held before.
void ShellDocument::SetClipboardText(const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

// Returns the chosen path, or an empty string after a cancel; callers must take empty as no choice
// and not as a path.
std::string ShellDocument::ChooseOpenFile(const std::string& filter, const std::string& folder,
                                          const std::string& extension) {
    // The program's filter text is first converted by DialogFilter into the form Qt's dialog
    // takes. The dialog opens in the given folder.
    QFileDialog dialog(&frame_, QString(), QString::fromStdString(folder),
                       QString::fromStdString(orvia::shell::DialogFilter(filter)));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // This mode allows one file that must exist, so the first selected entry below is the whole
    // selection.
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt adds the suffix only to a typed name that has none: with the extension abc, plan becomes
    // plan.abc, while plan.xyz stays.
    dialog.setDefaultSuffix(QString::fromStdString(extension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

std::string ShellDocument::ChooseSaveFile(const std::string& filter, const std::string& folder,
                                          const std::string& proposedName, const std::string& extension) {
    // An existing file is replaced without asking, as the command always did.
    return SaveFileDialog(filter, folder, proposedName, extension, false);
}

// Differs from ChooseSaveFile in the last argument alone: here the user is asked before an
// existing file is replaced.
std::string ShellDocument::ChooseExportFile(const std::string& filter, const std::string& folder,
                                            const std::string& proposedName, const std::string& extension) {
    return SaveFileDialog(filter, folder, proposedName, extension, true);
}

// Shared by the two save choosers. It only finds a path and writes nothing; a cancelled dialog
// gives an empty string.
std::string ShellDocument::SaveFileDialog(const std::string& filter, const std::string& folder,
                                          const std::string& proposedName, const std::string& extension,
                                          bool confirmOverwrite) {
    QFileDialog dialog(&frame_, QString(), QString::fromStdString(folder),
                       QString::fromStdString(orvia::shell::DialogFilter(filter)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString::fromStdString(extension));
    // Qt's option is worded the other way round, hence the negation: confirmOverwrite true turns
    // the option off, and the dialog asks.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
    // The proposed name is set after the folder, so a bare file name is taken as lying in that
    // folder.
    dialog.selectFile(QString::fromStdString(proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

// ---------------------------------------------------------------- ProjectFileChooser

std::string ShellDocument::ChooseSavePath(const std::string& current) {
    // The project file filter comes from the string table and goes through the same conversion as
    // the filters above.
    const QString filter =
        QString::fromStdString(orvia::shell::DialogFilter(orvia::LoadString(orvia::shell::kIdsFileFilter)));
    // A project that already has a path starts the dialog in its folder with its name proposed.
    // Without one, the dialog starts in the documents folder from the settings.
    const QString start = QString::fromStdString(current.empty() ? settings_.PathDoc : current);
    // Outside SaveProjectAs the caption is empty and Qt uses its own. This Qt call asks by itself
    // before an existing file is replaced, and gives an empty string on cancel.
    return QFileDialog::getSaveFileName(&frame_, QString::fromStdString(saveCaption_), start, filter).toStdString();
}

// ---------------------------------------------------------------- ViewFrame

orvia::view::TreeSelection ShellDocument::CurrentTreeSelection() const {
    using orvia::shell::ItemKind;
    using orvia::view::TreeFolder;
    // Translates the tree's item kinds into the view's own terms, so the view need not know the
    // tree. Folder and element rows of one family get the same folder value and differ in
    // isFolder.
    orvia::view::TreeSelection selection;
    const orvia::shell::TreeItemId item = tree_.CurrentItem();
    // Filled in for every kind, before the switch: a folder or an element also reports the room it
    // belongs to.
    selection.roomIndex = tree_.RoomIndexOf(item);
    switch (tree_.KindOf(item)) {
        case ItemKind::LampSystemsFolder: selection.folder = TreeFolder::LampSystems; selection.isFolder = true; break;
        case ItemKind::WorkSystemsFolder: selection.folder = TreeFolder::TaskAreas; selection.isFolder = true; break;
        case ItemKind::XSystemsFolder: selection.folder = TreeFolder::Obstacles; selection.isFolder = true; break;
        // The view has no separate value for modes, so both the folder and its entries become
        // Other.
        case ItemKind::ModesFolder: selection.folder = TreeFolder::Other; selection.isFolder = true; break;
        case ItemKind::LampSystem: selection.folder = TreeFolder::LampSystems; break;
        case ItemKind::WorkSystem: selection.folder = TreeFolder::TaskAreas; break;
        case ItemKind::XSystem: selection.folder = TreeFolder::Obstacles; break;
        case ItemKind::Mode: selection.folder = TreeFolder::Other; break;
        // A room, or no selection at all, keeps the default folder; the test after the switch
        // relies on that default being None.
        case ItemKind::Room:
        case ItemKind::None: break;
    }
    // Only elements get an index. The third obstacle of the second room gives room 1, folder
    // Obstacles and element 2; the Obstacles folder itself keeps the default element index.
    if (!selection.isFolder && selection.folder != TreeFolder::None) selection.elementIndex = tree_.DataOf(item);
    return selection;
}

// The counterpart of EnableToolbars(1), which the editors and the luminaire-system sheet are
// opened with.
void ShellDocument::EnableMainPanes() { frame_.EnableToolbars(0); }

// The view's immediate recalculation after a drag: the sheet that is open
// keeps the panes locked at the end.
void ShellDocument::StartPointCalculationKeepingPanesDisabled() { port_->RunCalculation(false); }
