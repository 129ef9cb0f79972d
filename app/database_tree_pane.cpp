/*
 * Shows the manufacturers of the index database as a tree and turns double-clicks on it into a
 * dialog or a start of the table editor. Install bundles the frame's services, Fill reads the
 * database and hands the result to Show, and an event filter on the tree passes double-clicks to
 * ActivateItem. One data role carries the meaning of each item: a root holds its kind, a leaf its
 * manufacturer number, and ActivateItem needs both to choose what to do. The dialogs get a copy of
 * the same services.
 */
#include "app/database_tree_pane.h"

#include <QMouseEvent>
#include <QProcess>
#include <QTreeWidget>
#include <memory>

#include "app/database_dialog.h"
#include "app/main_frame.h"
#include "luminaires/index_rebuild.h"
#include "platform/string_table.h"

namespace lum = orvia::luminaires;
using orvia::shell::DatabaseTreeAction;
using orvia::shell::TabuloCaller;

namespace {

constexpr int kDataRole = Qt::UserRole;

QString Text(int id) { return QString::fromStdString(orvia::LoadString(id)); }

// Returns as soon as the process is launched; true says nothing about whether the program could
// then open the workbook.
bool StartDetached(const orvia::shell::TabuloStart& start) {
    QStringList arguments;
    for (const auto& argument : start.arguments) arguments << QString::fromStdString(argument);
    return QProcess::startDetached(QString::fromStdString(start.program), arguments);
}

QTreeWidgetItem* AddRoot(QTreeWidget* tree, int textId, int data) {
    auto* root = new QTreeWidgetItem(tree, QStringList(Text(textId)));
    root->setData(0, kDataRole, data);
    return root;
}

void AddManufacturers(QTreeWidgetItem* root, const std::vector<lum::ManufacturerItem>& items) {
    for (const auto& item : items) {
        auto* leaf = new QTreeWidgetItem(root, QStringList(QString::fromStdString(item.text)));
        // Stored as qlonglong because ActivateItem reads it back with toLongLong before it narrows
        // the value to long.
        leaf->setData(0, kDataRole, static_cast<qlonglong>(item.number));
    }
}

}  // namespace

// A starter in the services replaces the detached process altogether. The caller gets false on a
// failure even when there is no message port to show it.
bool StartTabulo(const DatabaseServices& services, const orvia::shell::TabuloStart& start) {
    const bool started = services.startProgram ? services.startProgram(start) : StartDetached(start);
    if (!started && services.host.messages)
        services.host.messages->ShowMessage(orvia::shell::TabuloFailureText(start), orvia::MsgIcon::None,
                                            orvia::MsgButtons::Ok);
    return started;
}

CDatabaseTreePane::CDatabaseTreePane(QTreeWidget* tree, DatabaseServices services)
    : QObject(tree), tree_(tree), services_(std::move(services)) {
    setObjectName("DatabaseTreePane");
    tree_->setHeaderHidden(true);
    tree_->setExpandsOnDoubleClick(true);
    // Mouse events of an item view arrive at its viewport, not at the tree widget itself, so the
    // filter has to sit there.
    tree_->viewport()->installEventFilter(this);
}

// Needs a fully constructed frame, since the tree and the log pane are created in its constructor.
// startProgram and catalogueSheet stay empty here: programs then start detached, and the sheet
// waits for SetCatalogueSheet.
CDatabaseTreePane* CDatabaseTreePane::Install(CMainFrame& frame, const lum::DataLocation& location,
                                              const std::string& programFolder,
                                              const lum::VerifiedWorkbooks* verified) {
    DatabaseServices services;
    services.verified = verified;
    services.location = location;
    services.programFolder = programFolder;
    services.host = frame.Host();
    CMainFrame* target = &frame;
    // Holds a plain pointer to the frame, and every copy of the services shares it, so the
    // callback must not be called once the frame is gone.
    services.enableToolbars = [target](int state) { target->EnableToolbars(state); };
    return new CDatabaseTreePane(frame.DatabaseTree(), std::move(services));
}

std::string CDatabaseTreePane::Fill(bool showWarning) {
    {
        // The inner block ends the wait cursor object before the tree is rebuilt and before the
        // warning waits for the user.
        std::unique_ptr<orvia::WaitCursor> wait;
        if (services_.host.busy) wait = std::make_unique<orvia::WaitCursor>(*services_.host.busy);
        content_ = lum::ReadDatabaseTree(services_.location);
    }
    // Runs even when the read reported a problem, so the tree shows whatever part was read.
    Show(content_);
    if (showWarning && content_.messageId != 0 && services_.host.messages)
        services_.host.messages->ShowMessage(content_.message, orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
    return content_.message;
}

void CDatabaseTreePane::Show(const lum::DatabaseTree& content) {
    // Deletes the old items, so a QTreeWidgetItem pointer kept from before a refill is no longer
    // valid.
    tree_->clear();
    // The light-source root stands only when the index was read that far.
    AddManufacturers(AddRoot(tree_, lum::kIdsTreeLuminaires, lum::kLuminaireRootData), content.luminaires);
    if (content.hasLampRoot)
        AddManufacturers(AddRoot(tree_, lum::kIdsTreeLamps, lum::kLampRootData), content.lamps);
}

// Changes the database but neither the tree nor content_; the new index shows up after the next
// Fill.
bool CDatabaseTreePane::RebuildIndex() {
    return lum::RebuildIndexDatabase(services_.location, services_.host).ok;
}

bool CDatabaseTreePane::eventFilter(QObject* watched, QEvent* event) {
    // Only the event type is looked at before the tree is touched: the
    // filter also sees the viewport's events while the tree is destroyed.
    if (event->type() == QEvent::MouseButtonDblClick && watched == tree_->viewport()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool right = mouse->button() == Qt::RightButton;
        if (right || mouse->button() == Qt::LeftButton) {
            // The event position is already in viewport coordinates, as itemAt expects. Below the
            // last item itemAt gives null, which ActivateItem ignores.
            ActivateItem(tree_->itemAt(mouse->position().toPoint()), right);
            // A left double-click on a root still expands or collapses it.
            return right;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CDatabaseTreePane::ActivateItem(QTreeWidgetItem* item, bool rightButton) {
    if (item == nullptr) return;
    // 0 stands for "no parent", so a root passes 0 while a leaf under the luminaire root passes
    // kLuminaireRootData.
    const int rootData = item->parent() ? item->parent()->data(0, kDataRole).toInt() : 0;
    const bool hasChildren = item->childCount() > 0;
    const DatabaseTreeAction action = rightButton ? orvia::shell::ActionForRightDoubleClick(rootData, hasChildren)
                                                  : orvia::shell::ActionForDoubleClick(rootData, hasChildren);
    // This is a manufacturer number for a leaf only. On a root the same role holds the root's
    // kind, so an action that uses number or workbook makes sense for leaves alone.
    const long number = static_cast<long>(item->data(0, kDataRole).toLongLong());
    const std::string workbook = orvia::shell::WorkbookPathOf(services_.location, number);
    switch (action) {
        case DatabaseTreeAction::None: return;
        case DatabaseTreeAction::OpenDatabaseDialog: OpenDatabaseDialog(number, item->text(0)); return;
        case DatabaseTreeAction::EditLampSheet:
            StartTabulo(services_, orvia::shell::TabuloFor(TabuloCaller::TreeLampSheet, services_.programFolder,
                                                           workbook));
            return;
        case DatabaseTreeAction::EditWorkbook:
            StartTabulo(services_, orvia::shell::TabuloFor(TabuloCaller::TreeWorkbook, services_.programFolder,
                                                           workbook));
            return;
    }
}

// Returns at once, as show() does not wait. Each call creates another dialog with its own copy of
// services_, so a later SetCatalogueSheet does not reach a dialog that is already open.
CLampDatabaseDialog* CDatabaseTreePane::OpenDatabaseDialog(long number, const QString& manufacturer) {
    // Owned by the main window, not by the tree: the editing lock disables
    // the workspace pane, and with it every window parented inside it.
    auto* dialog = new CLampDatabaseDialog(services_, number, manufacturer, tree_->window());
    dialog->show();
    return dialog;
}
