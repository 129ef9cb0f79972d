#pragma once
// Tabulo's main window: menus, the two toolbars and the status panes from
// the language pack, the progress control over the message pane, one child
// window per open table, the table view's commands, and the receiving end
// of the hand-over from a later start.
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/small_dialogs.h"
#include "tableeditor/core/tabulo_app.h"
#include "tableeditor/core/toolbar_kit.h"
#include "tableeditor/core/view_commands.h"

class ColorProgress;
class GridTableModel;
class TableExchange;
class QAction;
class QCloseEvent;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSocketNotifier;
class QTableView;
class QTimer;
class QToolBar;

namespace tabulo {
class TableView;
}

class CTabuloFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CTabuloFrame(tabulo::TabuloApp& app, QWidget* parent = nullptr);
    ~CTabuloFrame() override;

    // Opens a file with the application's pending table; false after a
    // message (or when the table is shown by another window, which comes
    // forward).
    bool OpenFile(const std::string& path);
    // The start's document: the file named on the command line, else a new
    // empty table. False when the file did not open (after its message).
    bool OpenFirstDocument(const std::string& file);
    // Every opened document is noted here, one "path TAB table" line (a
    // test hook).
    void SetOpenedLog(std::string path) { openedLog_ = std::move(path); }
    // Runs a command of a menu or toolbar; false when no part of the
    // program handles it (or it is disabled now).
    bool RunCommand(int id);
    // Prints the active table into a PDF file; the number of pages, or -1.
    int PrintActiveToPdf(const std::string& path);
    // The progress over the message pane: position -1 ends it; a range of
    // -1 with an empty text only moves the position.
    void SetStatusProgress(long long position, long long range, const std::string& text, bool percent,
                           bool animated);
    // Runs `work` on another thread while the progress shows `text` as a
    // running snake (the end of the work is unknown).
    void RunWithActivity(const std::string& text, const std::function<void()>& work);

    // The active table (tests and the screenshot).
    QTableView* ActiveTable();
    tabulo::TableView* ActiveView();
    tabulo::TableDocument* ActiveDocument();
    ColorProgress* Progress() { return progress_; }
    // The state the command rules read.
    tabulo::ViewState State();
    // Menus, toolbars and panes again from the pack in use.
    void Relabel();
    // In a run without anyone to answer (printing or a screenshot from the
    // command line), every dialog that needs an answer calls `refuse` with
    // its text instead of showing; the run then ends.
    void SetHeadless(std::function<void(const std::string&)> refuse) { refuse_ = std::move(refuse); }
    // Asks "Uložit změny do …?" for every modified, editable table; false
    // when the user chose Storno or a save failed (everything stays open).
    bool SaveAllModified();
    // Where the caps-lock and num-lock panes read the keyboard; by default
    // the locks the last key event under X11 reported (a test hook).
    void SetKeyLockReader(std::function<tabulo::KeyLocks()> reader);
    // The toolbar menu, for the bars' context menu: every bar with its
    // toggle, the user's too, then the customisation.
    QMenu* createPopupMenu() override;

protected:
    // Key events anywhere in the program refresh the lock panes.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing the program asks for the unsaved tables first.
    void closeEvent(QCloseEvent* event) override;

private:
    struct Child;
    void BuildMenus();
    void BuildToolbars();
    void BuildStatusBar();
    void AddMenuItems(QMenu* menu, const std::vector<tabulo::MenuItem>& items);
    QAction* CommandAction(int id, const std::string& text);
    void UpdateCommands();
    void UpdatePanes();
    void OnHandOver();
    void CheckVersion();
    void ImportTable();
    // The document commands: a new empty table, another table of the same
    // file, renaming the table, deleting it from its file, the about box
    // and the list of windows.
    bool OpenDocument(const std::string& path, const tabulo::TableDocument* sameFileOf);
    void NewDocument();
    void OpenAnotherTable(Child& child);
    void RenameTable(Child& child);
    void DeleteTable(Child& child);
    void About();
    void WindowList();
    // What every document of this window asks and reports through: the
    // frame's table chooser and message box (which live as long as the
    // frame), the table-name dialog, and the progress in the status bar.
    tabulo::DocumentServices Services();
    QMdiSubWindow* ShowDocument(std::unique_ptr<tabulo::TableDocument> doc, const std::string& fileTitle);
    void ShowStatus(const orvia::Status& status);
    Child* ActiveChild();
    // Saves the table (asking for the path when `askPath` or it has none);
    // false when nothing was written.
    bool Save(Child& child, bool askPath);
    // The save question of one table: true when the window may close.
    bool SaveModified(Child& child);
    // Asks before a save that would break a manufacturer workbook's
    // start-up check; true to go on.
    bool ConfirmSaveOfVerified(const std::string& target);
    // The save question when a table's window is about to close: false
    // keeps it open.
    bool ChildCloses(QObject* watched);
    void WatchSession();
    // A message that needs an answer, or the refusal of a headless run.
    bool Refused(const std::string& text);
    void AfterGridChange(Child& child);
    void FitGrid(Child& child);
    // A column's width after its contents were measured: room for the
    // drop-down button, a wrapped text column at the option's width.
    void FitColumnRules(Child& child, int section);
    // The edited cell's column and row fitted to their contents, as a
    // command fits the grid.
    void FitAfterEdit(Child& child, int row, int column);
    bool RunViewCommand(Child& child, int id);
    void InsertColumn(Child& child);
    void DeleteColumns(Child& child);
    void ColumnProperties(Child& child);
    void ColumnOrder(Child& child);
    void ToggleFixedColumns(Child& child);
    // The editing toolbar for an activated table (editable or read-only).
    void ShowSecondToolbar(bool show);
    void DeleteRows(Child& child);
    void Find(Child& child);
    bool MarkPageBreakRows(Child& child);
    void ComputeColumn(Child& child);
    void UndoHistory(Child& child);
    void ToggleListMode(Child& child);
    void AddRowAtEnd(Child& child, int row, int column);
    // The toolbars: built from the kit, shown and hidden by their toggle
    // commands, edited by the customisation, kept in the settings with
    // where they are docked.
    void ShowKit();
    void SetKit(tabulo::ToolbarKit kit);
    void SaveBars();
    void ToggleToolbar(int command);
    void Customize();
    void FillToolbarMenu(QMenu* menu);
    void DropActions(const QList<QAction*>& actions);

    tabulo::TabuloApp& app_;
    QMdiArea* area_;
    QSocketNotifier* handOver_ = nullptr;
    // Declared before the documents, which keep pointers to them.
    std::unique_ptr<tabulo::TableChooser> chooser_;
    std::unique_ptr<orvia::MessageHost> messages_;
    std::vector<std::unique_ptr<Child>> children_;
    std::map<int, std::vector<QAction*>> actions_;
    tabulo::ToolbarKit kit_;
    std::map<int, QToolBar*> bars_;  // by toolbar id
    QMenu* toolbarMenu_ = nullptr;
    QToolBar* standard_ = nullptr;
    QToolBar* table_ = nullptr;
    QLabel* rowColumnPane_ = nullptr;
    QLabel* infoPane_ = nullptr;
    QLabel* capsPane_ = nullptr;
    QLabel* numPane_ = nullptr;
    tabulo::KeyLocks seenLocks_;
    std::function<tabulo::KeyLocks()> keyLocks_;
    ColorProgress* progress_ = nullptr;
    QTimer* snake_ = nullptr;
    std::string progressShown_;  // text and bar span last painted
    std::string openedLog_;
    std::function<void(const std::string&)> refuse_;
    int newDocuments_ = 0;  // numbers the titles of new tables
    bool closing_ = false;  // the program's close was accepted
    TableExchange* exchange_ = nullptr;
};
