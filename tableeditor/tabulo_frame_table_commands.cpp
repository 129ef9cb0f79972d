/*
 * Carries out the commands that create, open, rename and delete tables, and shows the about box
 * and the list of windows. The table commands work on the Child they are given, whose document,
 * view and window must be kept in step. A rename goes to both view and document, while a deletion
 * closes the window only once the document reports success. The two dialogs are built on the stack
 * and run modally, so their widgets go with them on return.
 */
#include "tableeditor/tabulo_frame.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "tableeditor/core/version_check.h"
#include "tableeditor/core/view_commands.h"
#include "tableeditor/tabulo_frame_parts.h"

using namespace tabulo_ui;

// ------------------------------------------------------------ Document commands

namespace {

constexpr int kMsgAskDeleteTable = 1135;  // deleting the table cannot be undone
constexpr int kMsgNewTableTitle = 1177;   // the title of a new table, with its number
constexpr int kMsgSiteAddress = 1114;     // the program's web address (may be empty)
constexpr int kMsgSiteTooltip = 1115;

}  // namespace

void CTabuloFrame::NewDocument() {
    auto doc = std::make_unique<tabulo::TableDocument>(Services());
    ShowDocument(std::move(doc), tabulo::Text(kMsgNewTableTitle, {std::to_string(++newDocuments_)}));
}

void CTabuloFrame::OpenAnotherTable(Child& child) { OpenDocument(child.doc->Path(), child.doc.get()); }

void CTabuloFrame::RenameTable(Child& child) {
    // The user edits the name without its sheet suffix. The view gets the suffix back, while the
    // document is given the name as typed. An accepted but empty name counts as a cancel and
    // changes nothing.
    TableNameDlg dialog(this, tabulo::TableDocument::StripSheetSuffix(child.doc->TableName()), false);
    if (dialog.exec() != QDialog::Accepted || dialog.Name().empty()) return;
    // The view records the rename for undo; the file changes at the next save.
    child.view.RenameTable(tabulo::TableDocument::AddSheetSuffix(dialog.Name()));
    child.doc->RenameTable(dialog.Name());
    AfterGridChange(child);
}

void CTabuloFrame::DeleteTable(Child& child) {
    const auto answer = QMessageBox::critical(this, QStringLiteral("Tabulo"), T(kMsgAskDeleteTable),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // No is the default button, and Escape also answers No, so only a deliberate Yes gets past
    // here.
    if (answer != QMessageBox::Yes) return;
    const orvia::Status status = child.doc->DeleteTable();
    // After a failed deletion the window stays open and its unsaved state is left alone.
    if (!status) {
        ShowStatus(status);
        return;
    }
    // The document is closed; its window goes without a question.
    child.view.MarkSaved();
    child.window->close();
}

void CTabuloFrame::About() {
    QDialog dialog(this);
    dialog.setWindowTitle(CommandTitle(tabulo::kCmdAbout));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("<b>Tabulo</b> %1").arg(tabulo::kRunningVersion, 0, 'f', 1)));
    const QString site = T(kMsgSiteAddress);
    // An empty or unsuitable address in the language pack simply leaves the link out.
    if (tabulo::IsWebUrl(site.toStdString())) {
        auto* link = new QPushButton(site);
        link->setFlat(true);
        link->setToolTip(T(kMsgSiteTooltip));
        connect(link, &QPushButton::clicked, &dialog, [site] { QDesktopServices::openUrl(QUrl(site)); });
        layout->addWidget(link);
    }
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(box);
    dialog.exec();
}

void CTabuloFrame::WindowList() {
    QDialog dialog(this);
    dialog.setWindowTitle(CommandTitle(tabulo::kCmdWindowList));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget;
    const QList<QMdiSubWindow*> windows = area_->subWindowList();
    for (QMdiSubWindow* w : windows) list->addItem(w->windowTitle());
    // Rows follow the order of windows, so with the second of three active, row 1 is preselected.
    // Without an active window indexOf gives -1, which selects nothing.
    list->setCurrentRow(static_cast<int>(windows.indexOf(area_->activeSubWindow())));
    layout->addWidget(list);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Close);
    connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(box);
    if (dialog.exec() != QDialog::Accepted) return;
    const int row = list->currentRow();
    // OK with no row selected yields -1, which must not index the list.
    if (row >= 0 && row < windows.size()) area_->setActiveSubWindow(windows[row]);
}
