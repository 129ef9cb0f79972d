#pragma once
// The manufacturer-database tree of the workspace pane's "Databáze" tab:
// the luminaire and light-source manufacturers of the index database.
// A double-click on a luminaire manufacturer opens the database dialog, on
// a light-source manufacturer the table editor on its "Lamps$" sheet; a
// right double-click on any manufacturer opens its workbook in the table
// editor.
#include <QObject>
#include <functional>
#include <string>

#include "app/core/database_actions.h"
#include "luminaires/database_tree.h"
#include "luminaires/manufacturer_db.h"
#include "platform/host.h"

class CMainFrame;
class CLampDatabaseDialog;
class QTreeWidget;
class QTreeWidgetItem;

// What the tree and its dialogs work with.
struct DatabaseServices {
    orvia::luminaires::DataLocation location;
    std::string programFolder;  // where the table editor lies
    orvia::Host host;           // messages, the log pane, the wait cursor
    // The editing lock of the main window (1: a modeless editor opened, 0:
    // closed); may be empty.
    std::function<void(int)> enableToolbars;
    // The view's catalogue sheet of a luminaire (workbook, record); empty
    // until the view offers it.
    std::function<void(long, long)> catalogueSheet;
    // Starts a program without waiting; false when it cannot be started.
    // Empty: a detached process.
    std::function<bool(const orvia::shell::TabuloStart&)> startProgram;
    // The workbooks that passed this run's start-up verification: the only
    // ones the export opens. Not owned; must outlive the pane. Null: none.
    const orvia::luminaires::VerifiedWorkbooks* verified = nullptr;
};

// Starts the table editor; shows 61854 when it cannot be started.
bool StartTabulo(const DatabaseServices& services, const orvia::shell::TabuloStart& start);

class CDatabaseTreePane : public QObject {
    Q_OBJECT
public:
    // Takes over `tree` (the workspace pane's database tree), which owns
    // the pane.
    CDatabaseTreePane(QTreeWidget* tree, DatabaseServices services);

    // The pane on the frame's "Databáze" tab with the frame's services.
    // `verified` as in DatabaseServices.
    static CDatabaseTreePane* Install(CMainFrame& frame, const orvia::luminaires::DataLocation& location,
                                      const std::string& programFolder,
                                      const orvia::luminaires::VerifiedWorkbooks* verified);

    // The database dialogs opened from now on offer the catalogue sheet.
    void SetCatalogueSheet(std::function<void(long, long)> sheet) { services_.catalogueSheet = std::move(sheet); }

    // (Re)fills the tree from the index database and the manufacturers'
    // workbook. When either cannot be read the tree keeps what was read
    // and the warning (61446 / 61447) is shown unless `showWarning` is
    // false (the start-up verification has already said it); it is also
    // returned. The workbooks are verified before, at start-up.
    std::string Fill(bool showWarning = true);
    // Codes and names of all manufacturers, for the document's lists.
    const std::vector<std::string>& ManufacturerNumbers() const { return content_.manufacturerNumbers; }
    const std::vector<std::string>& ManufacturerNames() const { return content_.manufacturerNames; }

    // The command "Rozpoznat databáze výrobců": rebuilds the index
    // database, with its steps in the log pane under the wait cursor.
    bool RebuildIndex();

    // What a double-click (right: `rightButton`) on the item does.
    void ActivateItem(QTreeWidgetItem* item, bool rightButton);
    // Opens the database dialog of a luminaire manufacturer.
    CLampDatabaseDialog* OpenDatabaseDialog(long number, const QString& manufacturer);

    QTreeWidget* Tree() const { return tree_; }
    const DatabaseServices& Services() const { return services_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(const orvia::luminaires::DatabaseTree& content);

    QTreeWidget* tree_;
    DatabaseServices services_;
    orvia::luminaires::DatabaseTree content_;
};
