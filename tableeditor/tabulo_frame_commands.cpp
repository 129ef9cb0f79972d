/*
 * Runs the commands of menus and toolbars and holds those that save, import and ask for a new
 * version. RunCommand works in stages: commands that need no table come first, then those of the
 * active child's document, then the exchange, and last RunViewCommand; the first stage that takes
 * the command ends the search. Save moves the view's contents into the document before writing,
 * and only a successful write changes the marks, title and editing state.
 */
#include "tableeditor/tabulo_frame.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QToolBar>
#include <QUrl>

#include "tableeditor/cell_format_dialog.h"
#include "tableeditor/core/version_check.h"
#include "tableeditor/qt_http_fetcher.h"
#include "tableeditor/table_exchange.h"

#include "tableeditor/tabulo_frame_parts.h"

using namespace tabulo_ui;

// ------------------------------------------------------------ Commands

bool CTabuloFrame::RunCommand(int id) {
    if (id >= tabulo::kCmdFirstUserToolbar && id < tabulo::kCmdFirstUserToolbar + tabulo::kUserToolbarSlots) {
        ToggleToolbar(id);
        return true;
    }
    switch (id) {
        case tabulo::kCmdOpen: {
            const QString path = QFileDialog::getOpenFileName(this);
            if (!path.isEmpty()) OpenFile(path.toStdString());
            return true;
        }
        case tabulo::kCmdNew: NewDocument(); return true;
        case tabulo::kCmdAbout: About(); return true;
        case tabulo::kCmdWindowList: WindowList(); return true;
        case tabulo::kCmdImportTable: ImportTable(); return true;
        case tabulo::kCmdVersionCheck: CheckVersion(); return true;
        // With a table open the command leaves this switch and is handled by the later stages for
        // that table.
        case tabulo::kCmdNamedStyles:
            // The named styles are the program's: they are edited without a table too.
            if (ActiveChild()) break;
            {
                CCellFormatDlg dialog(this, std::string(), tabulo::kNoConcreteStyle, false, app_.Styles());
                dialog.exec();
            }
            return true;
        case tabulo::kCmdExit: close(); return true;
        case tabulo::kCmdSave:
        case tabulo::kCmdSaveAs:
            // True means the command was handled, even if there was no table or the user cancelled
            // the save.
            if (Child* child = ActiveChild()) Save(*child, id == tabulo::kCmdSaveAs);
            return true;
        case tabulo::kCmdCascade: area_->cascadeSubWindows(); return true;
        case tabulo::kCmdTile: area_->tileSubWindows(); return true;
        case tabulo::kCmdStandardToolbar:
        case tabulo::kCmdTableToolbar: ToggleToolbar(id); return true;
        case tabulo::kCmdResetToolbars: {
            // Works on a copy, because SetKit must still save the docking of the old bars before
            // kit_ is replaced.
            tabulo::ToolbarKit kit = kit_;
            kit.ResetPackToolbars();
            SetKit(std::move(kit));
            return true;
        }
        case tabulo::kCmdCustomize: Customize(); return true;
        case tabulo::kCmdOptions:
        case tabulo::kCmdPrintSetup: {
            std::vector<TableWindow> windows;
            for (auto& c : children_) windows.push_back(TableWindow{c->doc.get(), &c->view, c->table});
            exchange_->Options(id == tabulo::kCmdOptions ? 0 : 1, windows);
            UpdateCommands();
            return true;
        }
        case tabulo::kCmdLanguage: {
            if (!tabulo::ViewCommandState(id, State()).enabled) return true;
            LanguageDlg dialog(this, app_);
            if (dialog.exec() == QDialog::Accepted && dialog.Switched()) Relabel();
            return true;
        }
        default: break;
    }
    Child* child = ActiveChild();
    if (!child) return false;
    const tabulo::CommandState state = tabulo::ViewCommandState(id, State());
    // A command the view's rules do not know goes on, since the exchange may have its own rule.
    if (state.known && !state.enabled) return false;
    switch (id) {
        case tabulo::kCmdOpenAnotherTable: OpenAnotherTable(*child); return true;
        case tabulo::kCmdRenameTable: RenameTable(*child); return true;
        case tabulo::kCmdDeleteTable: DeleteTable(*child); return true;
        default: break;
    }
    const TableWindow window{child->doc.get(), &child->view, child->table};
    // An empty optional means the command is not the exchange's, so it counts as allowed and falls
    // through to RunViewCommand.
    if (!exchange_->Enabled(id, window).value_or(true)) return false;
    if (exchange_->Run(id, window)) {
        UpdateCommands();
        return true;
    }
    const bool changed = RunViewCommand(*child, id);
    if (changed) AfterGridChange(*child);
    // A known command that changed nothing, such as a cancelled dialog, still counts as handled.
    return changed || ViewCommandState(id, State()).known;
}

bool CTabuloFrame::Save(Child& child, bool askPath) {
    // A read-only table is saved only under another path, which then
    // becomes its own and editable.
    if (child.doc->ReadOnly() && !askPath) return false;
    std::string target = child.doc->Path();
    // A new table has no path yet, so a plain save asks for one as well.
    if (askPath || target.empty()) {
        const QString path = QFileDialog::getSaveFileName(this, QString(), Q(target), QStringLiteral("*.xls"));
        if (path.isEmpty()) return false;
        target = path.toStdString();
    }
    if (!ConfirmSaveOfVerified(target)) return false;
    // The edits live in the view; without this step the document would write its former contents.
    child.doc->Table() = child.view.ToTable();
    // An empty name in the view never replaces the document's.
    if (child.view.TableName() != child.doc->TableName() && !child.view.TableName().empty()) {
        child.doc->RenameTable(child.view.TableName());
    }
    orvia::Status status;
    {
        // The inner block ends the wait cursor's life before ShowStatus may show a message.
        WaitCursor wait;
        status = child.doc->Save(target);
    }
    if (!status) {
        ShowStatus(status);
        return false;
    }
    child.view.MarkSaved();
    // A read-only table saved under a new path has become editable: the model, the cell delegate
    // and the editing toolbar each keep their own state and must all follow.
    if (child.model->ReadOnly() && !child.doc->ReadOnly()) {
        child.model->SetReadOnly(false);
        if (auto* delegate = qobject_cast<ChoiceDelegate*>(child.table->itemDelegate())) delegate->SetReadOnly(false);
        ShowSecondToolbar(true);
    }
    child.fileTitle = QFileInfo(Q(target)).fileName().toStdString();
    AfterGridChange(child);
    return true;
}

void CTabuloFrame::ImportTable() {
    const QString path = QFileDialog::getOpenFileName(this, T(1117), QString(), T(1116));
    if (path.isEmpty()) return;
    std::string separator = "\t";
    // Files that need no separator are imported with the tab set above, and no dialog appears.
    if (tabulo::TableDocument::ImportNeedsSeparator(path.toStdString())) {
        // The dialog's text is the separator, whichever button closed it.
        SeparatorDlg dialog(this, false);
        dialog.exec();
        separator = dialog.Separator();
    }
    // Held here until the import succeeds: a failure frees the document on return and no window is
    // made.
    auto doc = std::make_unique<tabulo::TableDocument>(Services());
    const orvia::Status status = doc->Import(path.toStdString(), separator);
    if (!status) {
        ShowStatus(status);
        return;
    }
    ShowDocument(std::move(doc), QFileInfo(path).fileName().toStdString());
}

void CTabuloFrame::CheckVersion() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QtHttpFetcher fetcher;
    tabulo::VersionNews news;
    const orvia::Status status =
        tabulo::CheckVersion(fetcher, app_.Options().versionServer, "Tabulo", app_.Language(), news);
    // Override cursors are stacked, so this has to match the call above on both outcomes, and it
    // comes before the message boxes.
    QApplication::restoreOverrideCursor();
    // The texts come from the language pack: Text(), not the suite's string table.
    if (!status) {
        if (!status.Text().empty()) QMessageBox::critical(this, QStringLiteral("Tabulo"), Q(status.Text()));
        return;
    }
    // No message means there is nothing to tell, and the check ends silently.
    if (news.message.empty()) return;
    if (!news.askToOpen) {
        QMessageBox::information(this, QStringLiteral("Tabulo"), Q(news.message));
        return;
    }
    // The address comes with the fetched news, and openUrl would hand other schemes to whatever
    // program the desktop assigns; so it needs both the user's yes and IsWebUrl.
    if (QMessageBox::question(this, QStringLiteral("Tabulo"), Q(news.message)) == QMessageBox::Yes &&
        tabulo::IsWebUrl(news.pageUrl)) {
        QDesktopServices::openUrl(QUrl(Q(news.pageUrl)));
    }
}
