/*
 * Builds the main window from the command, menu and toolbar tables and keeps its commands in step
 * with the document and the editing lock. Each command has one QAction, shared by the menus and
 * bars and found by its id. A triggered action goes to RunCommand, which tests the command's rule
 * again and then picks the route. UpdateCommandStates works out the state of the actions from
 * CurrentState, on a timer and after known changes. File commands go through a document port, for
 * which a null object stands in while none is attached.
 */
#include "app/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>

#include "app/command_icons.h"
#include "app/core/file_filter.h"
#include "app/core/help_locator.h"
#include "app/core/message_text.h"
#include "app/core/shell_string_ids.h"
#include "app/message_status_bar.h"
#include "app/output_bar.h"
#include "app/project_tree.h"
#include "app/splash_window.h"
#include "app/toolbar_customize_dialog.h"
#include "platform/string_table.h"

using orvia::shell::CommandInfo;
using orvia::shell::Handler;
using orvia::shell::MenuNode;
namespace cmd = orvia::shell::cmd;

namespace {

// A state change that nobody reports shows in the menus and bars after about a fifth of a second
// at the latest, as long as the event loop runs.
constexpr int kStateUpdateMs = 200;
constexpr const char* kBarStateKey = "BarState";
constexpr const char* kGeometryKey = "FrameGeometry";
// Saved with the bar state and compared by restoreState, which refuses a state with another
// number. Raise it when bars or docks change so much that an old layout no longer fits.
constexpr int kBarStateVersion = 1;
CMainFrame* g_mainFrame = nullptr;

QString Text(int id) { return QString::fromStdString(orvia::LoadString(id)); }

QByteArray ToBytes(const std::vector<std::uint8_t>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

std::vector<std::uint8_t> FromBytes(const QByteArray& a) {
    return std::vector<std::uint8_t>(a.begin(), a.end());
}

}  // namespace

// Members are initialised in the order of their declaration, so services_ must be declared before
// document_ and messages_, which read it. The parameter itself has been moved from by then.
CMainFrame::CMainFrame(FrameServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      document_(services_.document ? services_.document : &nullDocument_),
      qtMessages_(this),
      messages_(services_.messages ? services_.messages : &qtMessages_) {
    g_mainFrame = this;
    setObjectName("MainFrame");
    setWindowTitle(Text(orvia::shell::kIdsAppTitle));
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    CSplashWindow::Show(this);
    // Comes before CreateMenuBar, which already writes the loaded files into the menu entries.
    if (services_.settings) recent_.Load(*services_.settings);

    // The menus, bars and panes look actions up with at(), which throws for a missing id, so the
    // actions have to exist first.
    CreateActions();
    CreateMenuBar();
    CreateToolbars();
    status_ = new CMessageStatusBar(this);
    setStatusBar(status_);
    progressHost_ = std::make_unique<StatusBarProgressHost>(*status_);
    CreatePanes();

    // The document puts the room view here; until then the centre is empty.
    auto* view = new QLabel(this);
    view->setObjectName("ViewPlaceholder");
    view->setAutoFillBackground(true);
    view->setBackgroundRole(QPalette::Base);
    setCentralWidget(view);
    resize(1024, 720);

    // The rules are re-applied while the program is idle, as the old
    // framework's update handlers were.
    updateTimer_ = new QTimer(this);
    connect(updateTimer_, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
    updateTimer_->start(kStateUpdateMs);
    // Has to follow the creation of the bars, panes and status bar, because it reaches all of them
    // directly or through BarOfToggle.
    UpdateToolbarsState();
}

CMainFrame::~CMainFrame() {
    // A frame created later may have taken over the pointer; then it stays as it is.
    if (g_mainFrame == this) g_mainFrame = nullptr;
}

CMainFrame* CMainFrame::Instance() { return g_mainFrame; }

// Hands out borrowed pointers into the frame, so a Host must not be used after the frame is
// destroyed. Before CreatePanes has run there would be no log pane to hand out.
orvia::Host CMainFrame::Host() { return orvia::Host{messages_, output_, progressHost_.get(), &busy_}; }

// ---------------------------------------------------------------- creation

void CMainFrame::CreateActions() {
    for (const CommandInfo& command : orvia::shell::AllCommands()) {
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("cmd%1").arg(command.id));
        action->setData(command.id);
        // Keeps the part of the caption before the tab: "Open\tCtrl+O" would become "Open". The
        // shortcut shown beside it comes from setShortcuts below.
        action->setText(QString::fromUtf8(command.caption).section(QLatin1Char('\t'), 0, 0));
        action->setIcon(CommandIcon(command));
        action->setIconVisibleInMenu(false);
        action->setStatusTip(QString::fromStdString(orvia::shell::CommandPrompt(command.id)));
        action->setToolTip(QString::fromStdString(orvia::shell::CommandTip(command.id)));
        // Toggles of bars and panes are checkable for good; for the other commands
        // UpdateCommandStates decides it from the state.
        if (command.rule == orvia::shell::Rule::Frame) action->setCheckable(true);
        const int id = command.id;
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        actions_[id] = action;
        addAction(action);  // keeps the accelerators alive when no bar shows the command
    }
    // Collected per command first, because setShortcuts replaces the whole list: setting the keys
    // one by one would leave a command with two accelerators only the last of them.
    std::map<int, QList<QKeySequence>> keys;
    for (const auto& accel : orvia::shell::FrameAccelerators())
        keys[accel.id].append(QKeySequence(QString::fromLatin1(accel.key)));
    for (auto& [id, sequences] : keys) actions_.at(id)->setShortcuts(sequences);
}

// Calls itself for submenus. The menus hold the shared actions, so disabling or renaming an action
// takes effect wherever it appears, and a menu need not be rebuilt.
void CMainFrame::BuildMenu(QMenu* menu, const std::vector<MenuNode>& nodes) {
    for (const MenuNode& node : nodes) {
        switch (node.kind) {
            case MenuNode::Kind::Command: menu->addAction(actions_.at(node.id)); break;
            case MenuNode::Kind::Separator: menu->addSeparator(); break;
            case MenuNode::Kind::Submenu:
                BuildMenu(menu->addMenu(QString::fromStdString(node.title)), node.children);
                break;
            case MenuNode::Kind::RecentFiles:
                // Adds an entry for every possible recent file once; RefreshRecentFileActions
                // later fills, shows or hides them.
                for (int i = 0; i < orvia::shell::RecentFileList::kCapacity; ++i)
                    menu->addAction(actions_.at(cmd::kRecentFile1 + i));
                break;
            case MenuNode::Kind::ToolbarList: FillToolbarList(menu); break;
        }
    }
}

void CMainFrame::FillToolbarList(QMenu* menu) {
    for (const MenuNode& node : orvia::shell::ToolbarListMenu()) {
        if (node.kind == MenuNode::Kind::Separator)
            menu->addSeparator();
        else
            menu->addAction(actions_.at(node.id));
    }
}

void CMainFrame::CreateMenuBar() {
    for (const MenuNode& popup : orvia::shell::MainMenu())
        BuildMenu(menuBar()->addMenu(QString::fromStdString(popup.title)), popup.children);
    RefreshRecentFileActions();
}

void CMainFrame::CreateToolbars() {
    for (const auto& desc : orvia::shell::Toolbars()) {
        auto* bar = new QToolBar(desc.titleId ? Text(desc.titleId) : QString(), this);
        // saveState and restoreState recognise bars and docks by object name, so the names must be
        // unique and stay the same between runs. A renamed bar loses its saved place.
        bar->setObjectName(QStringLiteral("Toolbar%1").arg(desc.id));
        bar->setIconSize(QSize(20, 20));
        for (int id : desc.buttons) {
            // An id of 0 in the button list stands for a separator.
            if (id == 0)
                bar->addSeparator();
            else
                bar->addAction(actions_.at(id));
        }
        // The long editing bar starts a second row, so that no bar hides
        // buttons behind its overflow arrow in a window of ordinary width.
        if (desc.id == orvia::shell::bar::kEdit) addToolBarBreak(Qt::TopToolBarArea);
        addToolBar(Qt::TopToolBarArea, bar);
        toolbars_[desc.id] = bar;
    }
}

void CMainFrame::CreatePanes() {
    workspace_ = new QDockWidget(Text(orvia::shell::kIdsWorkspacePane), this);
    workspace_->setObjectName(QStringLiteral("Pane%1").arg(cmd::kToggleWorkspace));
    workspaceTabs_ = new QTabWidget(workspace_);
    workspaceTabs_->setTabPosition(QTabWidget::South);
    // The project tree mirrors the document's tree model once the document
    // attaches it; CDatabaseTreePane::Install fills the database tree.
    projectTree_ = new CProjectTree(workspaceTabs_);
    databaseTree_ = new QTreeWidget(workspaceTabs_);
    databaseTree_->setObjectName("DatabaseTree");
    databaseTree_->setHeaderHidden(true);
    // Added first and so has index 0, which the context menu handler below takes to mean the
    // project tab.
    workspaceTabs_->addTab(projectTree_, Text(orvia::shell::kIdsTabProject));
    workspaceTabs_->addTab(databaseTree_, Text(orvia::shell::kIdsTabDatabase));
    workspace_->setWidget(workspaceTabs_);
    addDockWidget(Qt::LeftDockWidgetArea, workspace_);

    treeMenu_ = new QMenu(this);
    BuildMenu(treeMenu_, orvia::shell::ProjectTreeMenu());
    connect(projectTree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Only the project tab has a context menu.
        if (workspaceTabs_->currentIndex() == 0) {
            // Brings the entries up to date now, since the last timer pass may be up to 200 ms
            // old.
            UpdateCommandStates();
            // A scroll area reports the click in viewport coordinates, so the viewport and not the
            // tree has to map it to the screen.
            treeMenu_->popup(projectTree_->viewport()->mapToGlobal(at));
        }
    });

    output_ = new COutputBar(this);
    addDockWidget(Qt::BottomDockWidgetArea, output_);
    resizeDocks({workspace_}, {projectTree_->DefaultWidth()}, Qt::Horizontal);
    resizeDocks({output_}, {150}, Qt::Vertical);
}

// Qt calls this on a right-click on a bar or dock, and the result replaces Qt's own list of bars.
// The caller takes over the menu, so each call builds a new one.
QMenu* CMainFrame::createPopupMenu() {
    auto* menu = new QMenu(this);
    FillToolbarList(menu);
    UpdateCommandStates();
    return menu;
}

// ---------------------------------------------------------------- lock and state

void CMainFrame::SetBusy(bool busy) {
    lock_.SetBusy(busy);
    UpdateToolbarsState();
}

void CMainFrame::EnableToolbars(int state) {
    // Only 1 means that an editor opened; any other value counts as a close, so the calls have to
    // come in pairs.
    if (state == 1)
        lock_.EditorOpened();
    else
        lock_.EditorClosed();
    UpdateToolbarsState();
}

// Turning off the menu bar does not silence the keyboard: the actions also belong to the frame, so
// their shortcuts still work. UpdateCommandStates at the end and the test in RunCommand apply the
// lock to those. Bars without lockedWhileEditing stay usable.
void CMainFrame::UpdateToolbarsState() {
    const bool enable = !lock_.Locked();
    menuBar()->setEnabled(enable);
    for (const auto& desc : orvia::shell::Toolbars())
        if (desc.lockedWhileEditing) toolbars_.at(desc.id)->setEnabled(enable);
    workspace_->setEnabled(enable);
    UpdateCommandStates();
}

// The source is called at once and then on each timer pass and each command, so it has to be
// quick, and whatever it captures must live as long as it is set.
void CMainFrame::SetStateSource(std::function<void(orvia::shell::ShellState&)> source) {
    stateSource_ = std::move(source);
    UpdateCommandStates();
}

orvia::shell::ShellState CMainFrame::CurrentState() const {
    orvia::shell::ShellState state;
    state.modified = document_->IsModified();
    // Runs after modified is filled in, so the source may replace that value, but before the two
    // lock fields, which overwrite whatever it puts there.
    if (stateSource_) stateSource_(state);
    // The lock is the frame's own: nothing else may loosen it.
    state.busy = lock_.Busy();
    state.modelessEditorOpen = lock_.EditorOpen();
    return state;
}

// Gives null for an id that toggles nothing; both callers test for it.
QWidget* CMainFrame::BarOfToggle(int toggleId) const {
    if (toggleId == cmd::kToggleWorkspace) return workspace_;
    if (toggleId == cmd::kToggleInfo) return output_;
    if (toggleId == cmd::kStatusBar) return status_;
    for (const auto& desc : orvia::shell::Toolbars())
        if (desc.toggleCommand == toggleId) return toolbars_.at(desc.id);
    return nullptr;
}

void CMainFrame::UpdateCommandStates() {
    const orvia::shell::ShellState state = CurrentState();
    for (const CommandInfo& command : orvia::shell::AllCommands()) {
        QAction* action = actions_.at(command.id);
        const auto status = orvia::shell::EvaluateCommand(command, state);
        // Unchanged leaves the action as some other code last set it.
        if (status.enable != orvia::shell::Enable::Unchanged)
            action->setEnabled(status.enable == orvia::shell::Enable::Enabled);
        // Commands that draw into a CAD program say why they are off.
        const orvia::shell::CommandTexts texts = orvia::shell::CommandTextsIn(command, state);
        const QString prompt = QString::fromStdString(texts.prompt), tip = QString::fromStdString(texts.tip);
        if (action->statusTip() != prompt) action->setStatusTip(prompt);
        if (action->toolTip() != tip) action->setToolTip(tip);
        if (command.rule == orvia::shell::Rule::Frame) {
            // Uses isHidden because isVisible is false for every child while the window itself is
            // not shown, which would clear all the marks. setChecked emits toggled but not
            // triggered, so this does not run the command.
            if (QWidget* bar = BarOfToggle(command.id)) action->setChecked(!bar->isHidden());
        } else {
            // Set again on each pass, as the same command may be checkable in one state and plain
            // in another.
            action->setCheckable(status.checkable);
            if (status.checkable) action->setChecked(status.checked);
        }
    }
    // A recent-file entry without a file stays disabled.
    for (int i = 0; i < orvia::shell::RecentFileList::kCapacity; ++i)
        if (i >= static_cast<int>(recent_.Files().size())) actions_.at(cmd::kRecentFile1 + i)->setEnabled(false);
}

// ---------------------------------------------------------------- commands

// The commands the frame carries out itself or through its DocumentPort;
// the command table's handler column is checked against this table.
struct CMainFrame::OwnCommand {
    int id;
    Handler handler;
    // A lambda without captures converts to a plain function pointer, so one static table serves
    // any frame and gets the frame as its argument.
    void (*run)(CMainFrame&);
};

// Null means that the frame does not handle the command itself; RunCommand then asks
// commandHandler_, and OwnHandler reports no handler.
const CMainFrame::OwnCommand* CMainFrame::FindOwnCommand(int id) {
    static const OwnCommand kOwn[] = {
        {cmd::kFileNew, Handler::Document, [](CMainFrame& f) { f.OnFileNew(); }},
        {cmd::kFileOpen, Handler::Document, [](CMainFrame& f) { f.OnFileOpen(); }},
        {cmd::kFileSave, Handler::Document, [](CMainFrame& f) { f.OnFileSave(false); }},
        {cmd::kFileSaveAs, Handler::Document, [](CMainFrame& f) { f.OnFileSave(true); }},
        {cmd::kStartCalc, Handler::Document, [](CMainFrame& f) { f.OnStartCalc(); }},
        {cmd::kStopCalc, Handler::Shell, [](CMainFrame& f) { f.OnStopCalc(); }},
        {cmd::kExit, Handler::Shell, [](CMainFrame& f) { f.close(); }},
        {cmd::kHelp, Handler::Shell, [](CMainFrame& f) { f.OnHelp(); }},
        {cmd::kContextHelp, Handler::Shell, [](CMainFrame& f) { f.OnHelp(); }},
        {cmd::kAbout, Handler::Shell, [](CMainFrame& f) { f.OnAbout(); }},
        {cmd::kCustomize, Handler::Shell, [](CMainFrame& f) { f.OnCustomize(); }},
        {cmd::kNextPane, Handler::Shell, [](CMainFrame& f) { f.OnCyclePane(true); }},
        {cmd::kPreviousPane, Handler::Shell, [](CMainFrame& f) { f.OnCyclePane(false); }},
    };
    for (const OwnCommand& own : kOwn)
        if (own.id == id) return &own;
    return nullptr;
}

// The routes are tried in order: recent files, bar toggles, the frame's own table, the outside
// handler and at last the "not available" message. An unknown id is dropped silently.
void CMainFrame::RunCommand(int id) {
    const CommandInfo* command = orvia::shell::FindCommand(id);
    if (command == nullptr) return;
    // A command that reaches us while its rule says no (a queued key press,
    // a stale button) is ignored.
    const auto status = orvia::shell::EvaluateCommand(*command, CurrentState());
    // Tested against a state taken just now, not the one of the last timer pass. Unchanged does
    // not stop the command.
    if (status.enable == orvia::shell::Enable::Disabled) return;
    if (id >= cmd::kRecentFile1 && id < cmd::kRecentFile1 + orvia::shell::RecentFileList::kCapacity) {
        // The recent-file ids are consecutive, so the distance from the first is the list index:
        // kRecentFile1 + 2 opens the third file.
        OnOpenRecent(id - cmd::kRecentFile1);
        return;
    }
    if (command->rule == orvia::shell::Rule::Frame) {
        if (QWidget* bar = BarOfToggle(id)) bar->setVisible(bar->isHidden());
        // The click has already flipped the action's check mark; this sets it again from what the
        // bar really shows.
        UpdateCommandStates();
        return;
    }
    if (const OwnCommand* own = FindOwnCommand(id)) return own->run(*this);
    // A false from the handler means that it did not take the command, and the user is then told
    // so.
    if (commandHandler_ && commandHandler_(id)) return;
    ShowNotAvailable(id);
}

// Follows the same order of tests as RunCommand and must be changed along with it, or the reported
// handler no longer matches the one that runs.
std::optional<Handler> CMainFrame::OwnHandler(const CommandInfo& command) {
    const int id = command.id;
    if (id >= cmd::kRecentFile1 && id < cmd::kRecentFile1 + orvia::shell::RecentFileList::kCapacity)
        return Handler::Document;
    if (command.rule == orvia::shell::Rule::Frame) return Handler::Shell;
    if (const OwnCommand* own = FindOwnCommand(id)) return own->handler;
    return std::nullopt;
}

// The widget of a pane that takes the focus: a dock's content, a tab
// widget's page on show, else the pane or its first child that accepts the
// focus; nullptr for a pane that takes none (the empty centre).
static QWidget* FocusTarget(QWidget* pane) {
    // A hidden pane has no target, so the F6 cycle skips it.
    if (pane == nullptr || !pane->isVisible()) return nullptr;
    if (auto* dock = qobject_cast<QDockWidget*>(pane)) pane = dock->widget();
    if (auto* tabs = qobject_cast<QTabWidget*>(pane)) pane = tabs->currentWidget();
    if (pane == nullptr) return nullptr;
    if (pane->focusPolicy() != Qt::NoFocus) return pane;
    // findChildren searches all levels, so a focusable widget nested deep in the pane is found
    // too.
    for (QWidget* child : pane->findChildren<QWidget*>())
        if (child->isVisible() && child->focusPolicy() != Qt::NoFocus) return child;
    return nullptr;
}

// F6 / Shift+F6: the focus goes round the workspace pane, the view and the
// log pane, as the frame shows them.
void CMainFrame::OnCyclePane(bool forward) {
    const QWidget* focus = QApplication::focusWidget();
    // The order here is the order of the cycle.
    const std::vector<QWidget*> panes = {workspace_, centralWidget(), output_};
    std::vector<bool> shown;
    // Stays -1 when the focus is in none of the panes, for instance when no widget has it.
    int current = -1;
    for (std::size_t i = 0; i < panes.size(); ++i) {
        shown.push_back(FocusTarget(panes[i]) != nullptr);
        if (panes[i] != nullptr && (panes[i] == focus || panes[i]->isAncestorOf(focus))) current = static_cast<int>(i);
    }
    const int next = orvia::shell::NextPane(shown, current, forward);
    // Relies on NextPane giving either a negative value or the index of a pane marked as shown,
    // for which FocusTarget has just found a widget.
    if (next >= 0) FocusTarget(panes[static_cast<std::size_t>(next)])->setFocus(Qt::ShortcutFocusReason);
}

void CMainFrame::SetDocumentPort(orvia::shell::DocumentPort* document) {
    // Null puts the null object back, so document_ can be used without a test. The port is
    // borrowed and is queried on each timer pass: detach it with null before destroying it.
    document_ = document ? document : &nullDocument_;
    UpdateCommandStates();
}

bool CMainFrame::Say(const std::string& text, orvia::MsgIcon icon) {
    messages_->ShowMessage(text, icon, orvia::MsgButtons::Ok);
    return false;
}

void CMainFrame::ShowNotAvailable(int id) {
    const CommandInfo* command = orvia::shell::FindCommand(id);
    std::string name = command ? orvia::shell::PlainCaption(command->caption) : std::string();
    // The name falls back from the caption to the tooltip and then to the glyph, so that the
    // message can still name a button without a caption.
    if (name.empty()) name = orvia::shell::CommandTip(id);
    if (name.empty() && command) name = command->glyph;  // a bare toolbar button
    Say(orvia::shell::MessageText(orvia::shell::kIdsNotAvailable, name), orvia::MsgIcon::Information);
}

void CMainFrame::OnFileNew() {
    if (!document_->Wired()) return ShowNotAvailable(cmd::kFileNew);
    if (document_->SaveModified()) document_->NewDocument();
}

void CMainFrame::OnFileOpen() {
    if (!document_->Wired()) return ShowNotAvailable(cmd::kFileOpen);
    const QString filter =
        QString::fromStdString(orvia::shell::DialogFilter(orvia::LoadString(orvia::shell::kIdsFileFilter)));
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QString::fromStdString(services_.documentsFolder), filter);
    // The file is chosen first, so cancelling the file dialog raises no question about unsaved
    // changes. A false from SaveModified keeps the current document.
    if (path.isEmpty() || !document_->SaveModified()) return;
    if (document_->OpenDocument(path.toStdString())) AddRecentFile(path.toStdString());
}

void CMainFrame::OnOpenRecent(int index) {
    if (index >= static_cast<int>(recent_.Files().size())) return;
    if (!document_->Wired()) return ShowNotAvailable(cmd::kRecentFile1 + index);
    // A copy, not a reference: AddRecentFile and Remove change the list while the path is still in
    // use.
    const std::string path = recent_.Files()[index];
    if (!document_->SaveModified()) return;
    if (document_->OpenDocument(path)) {
        AddRecentFile(path);
    } else if (!QFileInfo::exists(QString::fromStdString(path))) {
        recent_.Remove(path);
        RefreshRecentFileActions();
    }
}

void CMainFrame::OnFileSave(bool saveAs) {
    if (!document_->Wired()) return ShowNotAvailable(saveAs ? cmd::kFileSaveAs : cmd::kFileSave);
    const bool saved = saveAs ? document_->SaveDocumentAs() : document_->SaveDocument();
    // The path is read after saving because Save As may have changed it.
    if (saved && !document_->PathName().empty()) AddRecentFile(document_->PathName());
}

void CMainFrame::OnStartCalc() {
    // The document's port runs the calculation driver, which sets the busy
    // flag through SetBusy and writes to Host().
    if (!document_->StartCalculation()) ShowNotAvailable(cmd::kStartCalc);
}

// Only raises the flag and returns. The calculation sees it through the busy_ that Host() hands
// out and has to check it to come to an end.
void CMainFrame::OnStopCalc() {
    busy_.SetAborted(true);
    output_->AddText(orvia::shell::kIdsCalcStopping);
}

void CMainFrame::OnHelp() {
    const auto& candidates = services_.helpCandidates;
    if (const auto found = orvia::shell::FindHelp(candidates, orvia::shell::PathExistsOnDisk)) {
        // A showFile service replaces the desktop's own way of opening the file.
        if (services_.showFile)
            services_.showFile(*found);
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(*found)));
        return;
    }
    std::string where;
    // Puts each place that was searched on a line of its own, so the warning shows where the help
    // was expected.
    for (const auto& candidate : candidates) where += (where.empty() ? "" : "\n") + candidate;
    Say(orvia::shell::MessageText(orvia::shell::kIdsHelpMissing, where), orvia::MsgIcon::Warning);
}

void CMainFrame::OnAbout() {
    Say(orvia::LoadString(orvia::shell::kIdsAppTitle) + "\n" + orvia::LoadString(orvia::shell::kIdsAboutLine),
        orvia::MsgIcon::Information);
}

void CMainFrame::OnCustomize() {
    std::vector<QToolBar*> bars;
    // Bars without a title id were created with an empty title and are left out of the dialog.
    for (const auto& desc : orvia::shell::Toolbars())
        if (desc.titleId != 0) bars.push_back(toolbars_.at(desc.id));
    RunToolbarCustomizeDialog(this, bars);
    UpdateCommandStates();
}

// ---------------------------------------------------------------- document hooks

void CMainFrame::SetDocumentName(const QString& name) {
    const QString title = Text(orvia::shell::kIdsAppTitle);
    // With the name "hall" the title reads "hall - " and the application title; an empty name
    // leaves the application title alone.
    setWindowTitle(name.isEmpty() ? title : name + QStringLiteral(" - ") + title);
}

void CMainFrame::AddRecentFile(const std::string& path) {
    recent_.Add(path);
    RefreshRecentFileActions();
}

void CMainFrame::RefreshRecentFileActions() {
    const auto& files = recent_.Files();
    for (int i = 0; i < orvia::shell::RecentFileList::kCapacity; ++i) {
        QAction* action = actions_.at(cmd::kRecentFile1 + i);
        if (i < static_cast<int>(files.size())) {
            // The ampersand makes the number the menu's access key: the second file is shown as
            // "2", a space and its path, with 2 underlined.
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QString::fromStdString(files[i])));
            // Sets text and visibility only; enabling the entry again is left to
            // UpdateCommandStates.
            action->setVisible(true);
        } else {
            // An empty list shows its one greyed entry.
            action->setText(QString::fromUtf8(orvia::shell::FindCommand(cmd::kRecentFile1 + i)->caption));
            action->setVisible(i == 0 && files.empty());
            action->setEnabled(false);
        }
    }
}

// Not called by the constructor. restoreState places only bars and docks that already exist, so
// call it once all of them are created. A value missing from the settings leaves that part of the
// layout as built.
void CMainFrame::RestoreBarLayout() {
    if (!services_.settings) return;
    std::vector<std::uint8_t> bytes;
    if (services_.settings->GetBinary(orvia::shell::kSectionBars, kGeometryKey, bytes))
        restoreGeometry(ToBytes(bytes));
    if (services_.settings->GetBinary(orvia::shell::kSectionBars, kBarStateKey, bytes))
        restoreState(ToBytes(bytes), kBarStateVersion);
    // The restored state may have hidden or shown bars, so the check marks are read again.
    UpdateCommandStates();
}

// Hands the layout to the settings without flushing them; closeEvent does that after the recent
// files are stored too.
void CMainFrame::SaveBarLayout() {
    if (!services_.settings) return;
    services_.settings->SetBinary(orvia::shell::kSectionBars, kGeometryKey, FromBytes(saveGeometry()));
    services_.settings->SetBinary(orvia::shell::kSectionBars, kBarStateKey,
                                  FromBytes(saveState(kBarStateVersion)));
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The calculation pumps events, so a close request can arrive in the
    // middle of it; the window must outlive the run that writes into it.
    switch (lock_.MayClose()) {
        case orvia::shell::CloseVerdict::RefusedBusy:
            event->ignore();
            Say(orvia::LoadString(orvia::shell::kIdsCloseWhileBusy), orvia::MsgIcon::Warning);
            return;
        case orvia::shell::CloseVerdict::RefusedEditing:
            event->ignore();
            Say(orvia::LoadString(orvia::shell::kIdsCloseWhileEditing), orvia::MsgIcon::Warning);
            return;
        case orvia::shell::CloseVerdict::Allowed: break;
    }
    // Asked only once the lock permits closing, so a refused close raises no question about
    // saving. A false here keeps the window open.
    if (!document_->SaveModified()) {
        event->ignore();
        return;
    }
    // Stored only when nothing can stop the close any more, and while the bars still stand as the
    // user left them.
    SaveBarLayout();
    if (services_.settings) {
        recent_.Save(*services_.settings);
        services_.settings->Flush();
    }
    event->accept();
}

// Returns null for an unknown id, unlike the at() lookups inside the frame, which throw.
QAction* CMainFrame::Action(int id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

QToolBar* CMainFrame::Toolbar(int id) const {
    const auto it = toolbars_.find(id);
    return it == toolbars_.end() ? nullptr : it->second;
}
