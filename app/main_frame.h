#pragma once
// Orvia's main window: menu bar, toolbars, status bar with the calculation
// progress, the workspace pane and the calculation log pane. It routes the
// commands, applies their enabling rules and holds the one editing lock.
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/app_settings.h"
#include "app/core/command_rules.h"
#include "app/core/document_port.h"
#include "app/core/editing_lock.h"
#include "app/qt_hosts.h"
#include "platform/host.h"
#include "platform/settings_store.h"

class COutputBar;
class CProjectTree;
class CMessageStatusBar;
class StatusBarProgressHost;
class QAction;
class QDockWidget;
class QMenu;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeWidget;

// What the frame is given by the application.
struct FrameServices {
    orvia::SettingsStore* settings = nullptr;          // bar layout and recent files; required
    orvia::shell::DocumentPort* document = nullptr;    // nullptr: no document wired yet
    orvia::MessageHost* messages = nullptr;            // nullptr: message boxes
    std::vector<std::string> helpCandidates;           // where the HTML help may be
    // Shows a local file (the help) in the desktop's viewer; empty: the
    // desktop's own opener.
    std::function<void(const std::string& path)> showFile;
    std::string documentsFolder;                       // start folder of the open dialog
};

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(FrameServices services, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The one main window, for the windows that need the tree, the status
    // bar or the lock; nullptr while none exists.
    static CMainFrame* Instance();

    // The services the core reaches the window through.
    orvia::Host Host();

    // ---- The editing lock.
    const orvia::shell::EditingLock& Lock() const { return lock_; }
    // The document's busy flag, set around a calculation.
    void SetBusy(bool busy);
    // A modeless editor opened (1) or closed (any other value).
    void EnableToolbars(int state);
    // Applies the lock to the bars, the workspace pane and every command.
    void UpdateToolbarsState();

    // ---- Command state.
    // Fills the parts of the state that the document, the tree and the view
    // own; until they exist the frame reports no item and no room shown.
    void SetStateSource(std::function<void(orvia::shell::ShellState&)> source);
    orvia::shell::ShellState CurrentState() const;
    void UpdateCommandStates();
    void RunCommand(int id);
    // The project document's commands: the handler returns false for a
    // command it does not carry out, which the frame then reports as not
    // available yet.
    void SetCommandHandler(std::function<bool(int)> handler) { commandHandler_ = std::move(handler); }
    // Who carries out a command the frame receives: the frame itself
    // (Shell), its DocumentPort (Document), or nullopt for the commands it
    // passes to the command handler.
    static std::optional<orvia::shell::Handler> OwnHandler(const orvia::shell::CommandInfo& command);

    // ---- The document, once it exists (nullptr: none).
    void SetDocumentPort(orvia::shell::DocumentPort* document);
    orvia::shell::DocumentPort& Document() const { return *document_; }

    // ---- Document hooks.
    void SetDocumentName(const QString& name);
    void AddRecentFile(const std::string& path);
    const orvia::shell::RecentFileList& RecentFiles() const { return recent_; }
    void RestoreBarLayout();
    void SaveBarLayout();

    // ---- Parts, for the other windows and for tests.
    QAction* Action(int id) const;
    QToolBar* Toolbar(int id) const;
    COutputBar* OutputBar() const { return output_; }
    CMessageStatusBar* MessageStatusBar() const { return status_; }
    QDockWidget* WorkspacePane() const { return workspace_; }
    CProjectTree* ProjectTree() const { return projectTree_; }
    QTreeWidget* DatabaseTree() const { return databaseTree_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Menu 131, on a right click on a bar.
    QMenu* createPopupMenu() override;

private:
    struct OwnCommand;
    static const OwnCommand* FindOwnCommand(int id);
    void CreateActions();
    void CreateMenuBar();
    void BuildMenu(QMenu* menu, const std::vector<orvia::shell::MenuNode>& nodes);
    void FillToolbarList(QMenu* menu);
    void CreateToolbars();
    void CreatePanes();
    void RefreshRecentFileActions();
    QWidget* BarOfToggle(int toggleId) const;
    bool Say(const std::string& text, orvia::MsgIcon icon);
    void ShowNotAvailable(int id);

    void OnFileNew();
    void OnFileOpen();
    void OnOpenRecent(int index);
    void OnFileSave(bool saveAs);
    void OnStartCalc();
    void OnStopCalc();
    void OnHelp();
    void OnAbout();
    void OnCustomize();
    void OnCyclePane(bool forward);

    FrameServices services_;
    orvia::shell::NullDocumentPort nullDocument_;
    orvia::shell::DocumentPort* document_;
    QtMessageHost qtMessages_;
    orvia::MessageHost* messages_;
    QtBusyHost busy_;
    orvia::shell::EditingLock lock_;
    orvia::shell::RecentFileList recent_;
    std::function<void(orvia::shell::ShellState&)> stateSource_;
    std::function<bool(int)> commandHandler_;

    std::map<int, QAction*> actions_;
    std::map<int, QToolBar*> toolbars_;
    COutputBar* output_ = nullptr;
    CMessageStatusBar* status_ = nullptr;
    std::unique_ptr<StatusBarProgressHost> progressHost_;
    QDockWidget* workspace_ = nullptr;
    QTabWidget* workspaceTabs_ = nullptr;
    CProjectTree* projectTree_ = nullptr;
    QTreeWidget* databaseTree_ = nullptr;
    QMenu* treeMenu_ = nullptr;
    QTimer* updateTimer_ = nullptr;
};
