// Every command of the menus, the toolbars, the bars list and the project
// tree's context menu, run as from the menu on the example project with each
// kind of tree selection that matters, does what its caption says: it is
// disabled and does nothing, or it opens its window, or it changes the
// project (or writes a file), or its effect shows (a pane, the view, the
// clipboard, another command's state). A command that does nothing at all,
// or answers that it is not available, fails with its id and caption.
// Run with xvfb-run.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDockWidget>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_run.h"
#include "app/core/command_table.h"
#include "app/core/message_text.h"
#include "app/core/shell_string_ids.h"
#include "app/core/tests/example_luminaires.h"
#include "app/main_frame.h"
#include "app/orvia_app.h"
#include "app/output_bar.h"
#include "app/program_document.h"
#include "app/project_tree.h"
#include "app/shell_document.h"
#include "platform/gui_environment.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/tests/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace cmd = orvia::shell::cmd;
using orvia::shell::ItemKind;

// What a command did.
enum class Outcome {
    Off,      // disabled: it must not run
    Window,   // opened a window or dialog (cancelled by the test)
    Edits,    // changed the project, or wrote a file
    Shows,    // its effect shows: a pane, the view, the clipboard, the enabling
    Message,  // only a message box
    Nothing,  // none of these
    Refused,  // said that it is not available
};

const char* Name(Outcome outcome) {
    switch (outcome) {
        case Outcome::Off: return "Off";
        case Outcome::Window: return "Window";
        case Outcome::Edits: return "Edits";
        case Outcome::Shows: return "Shows";
        case Outcome::Message: return "Message";
        case Outcome::Nothing: return "Nothing";
        case Outcome::Refused: return "Refused";
    }
    return "?";
}

// The selections that change what the commands do.
enum Selection { kRoom, kSystem, kTaskArea, kNoItem, kSelectionCount };
const char* const kSelectionNames[kSelectionCount] = {"room", "luminaire system", "task area", "nothing"};

struct Expected {
    int id;
    Outcome at[kSelectionCount];
};

constexpr Outcome Off = Outcome::Off;
constexpr Outcome Win = Outcome::Window;
constexpr Outcome Edit = Outcome::Edits;
constexpr Outcome Show = Outcome::Shows;
constexpr Outcome Msg = Outcome::Message;

// What each command does on the example project, by selection: a room, a
// luminaire system, a task area, nothing.
const Expected kExpected[] = {
    // Soubor
    {cmd::kFileNew, {Win, Win, Win, Win}},  // the new project's properties
    {cmd::kFileOpen, {Win, Win, Win, Win}},
    {cmd::kFileSave, {Off, Off, Off, Off}},  // unmodified; run on a modified project below
    {cmd::kFileSaveAs, {Win, Win, Win, Win}},
    {cmd::kImportPredecessor, {Win, Win, Win, Win}},
    {cmd::kImportBelvan3Room, {Win, Win, Win, Win}},
    {cmd::kImportBelvan4, {Win, Win, Win, Win}},
    {cmd::kImportCadLuminaires, {Win, Win, Win, Off}},
    {cmd::kSaveExtractionTemplate, {Win, Win, Win, Win}},
    {cmd::kExportDxf, {Win, Win, Win, Off}},
    {cmd::kExportScript, {Win, Win, Win, Off}},
    {cmd::kDrawInCad, {Off, Off, Off, Off}},  // no CAD program runs
    {cmd::kExportHtml, {Win, Win, Win, Off}},
    {cmd::kProjectProperties, {Win, Win, Win, Off}},
    {cmd::kFolderSettings, {Win, Win, Win, Win}},
    {cmd::kPrint, {Win, Win, Win, Off}},
    {cmd::kPrintPreview, {Win, Win, Win, Off}},
    {cmd::kPrintSetup, {Win, Win, Win, Win}},
    {cmd::kPrintDataProperties, {Win, Win, Win, Off}},
    {cmd::kRecentFile1, {Edit, Edit, Edit, Edit}},
    {cmd::kRecentFile1 + 1, {Edit, Edit, Edit, Edit}},
    {cmd::kRecentFile1 + 2, {Edit, Edit, Edit, Edit}},
    {cmd::kRecentFile1 + 3, {Edit, Edit, Edit, Edit}},
    {cmd::kExit, {Show, Show, Show, Show}},  // the window closes
    // Úpravy
    {cmd::kNewRoom, {Edit, Edit, Edit, Edit}},
    {cmd::kNewRoad, {Win, Win, Win, Win}},
    {cmd::kNewLampSystem, {Edit, Edit, Edit, Off}},
    {cmd::kNewDerivedSystem, {Off, Win, Off, Off}},
    {cmd::kCancelLink, {Off, Off, Off, Off}},  // the example has no derived system
    {cmd::kNewMode, {Edit, Edit, Edit, Off}},
    {cmd::kNewWorkSystem, {Edit, Edit, Edit, Off}},
    {cmd::kNewSurroundings, {Off, Off, Win, Off}},
    {cmd::kCopyResultsTable, {Off, Off, Off, Off}},  // not calculated
    {cmd::kNewXSystem, {Edit, Edit, Edit, Off}},
    {cmd::kCornerObstacleL1, {Win, Win, Win, Off}},
    {cmd::kCornerObstacleL2, {Win, Win, Win, Off}},
    {cmd::kCornerObstacleL3, {Win, Win, Win, Off}},
    {cmd::kCornerObstacleL4, {Win, Win, Win, Off}},
    {cmd::kObstacleWallRow, {Win, Win, Win, Off}},
    {cmd::kNewRaster, {Edit, Edit, Edit, Off}},
    {cmd::kCopySystem, {Off, Show, Show, Off}},  // "Vložit soustavu" lights up
    {cmd::kPasteSystem, {Off, Edit, Edit, Off}},  // after the copy just before
    {cmd::kDelete, {Edit, Edit, Edit, Off}},
    {cmd::kProperties, {Win, Win, Win, Off}},
    {cmd::kSplitRows, {Off, Edit, Off, Off}},
    {cmd::kSplitColumns, {Off, Edit, Off, Off}},
    {cmd::kCopyDisplay, {Show, Show, Show, Off}},
    // Výpočet
    {cmd::kStartCalc, {Edit, Edit, Edit, Off}},
    {cmd::kCalcSettings, {Win, Win, Win, Off}},
    // Zobrazení
    {cmd::kStatusBar, {Show, Show, Show, Show}},
    {cmd::kViewFloor, {Edit, Edit, Edit, Off}},
    {cmd::kViewCeiling, {Edit, Edit, Edit, Off}},
    {cmd::kViewWall1, {Edit, Edit, Edit, Off}},
    {cmd::kViewWall2, {Edit, Edit, Edit, Off}},
    {cmd::kViewWall3, {Edit, Edit, Edit, Off}},
    {cmd::kViewWall4, {Edit, Edit, Edit, Off}},
    {cmd::kViewProperties, {Win, Win, Win, Off}},
    {cmd::kShownValues, {Win, Win, Win, Off}},
    // Nástroje
    {cmd::kRebuildIndex, {Edit, Edit, Edit, Edit}},
    {cmd::kLuminaireLegend, {Win, Win, Win, Win}},
    {cmd::kRoomLegend, {Win, Win, Win, Win}},  // (it also recomputes the rooms' statistics)
    {cmd::kTitleBlock, {Off, Off, Off, Off}},  // no CAD program runs
    {cmd::kSortRooms, {Edit, Edit, Edit, Edit}},
    // Nápověda
    {cmd::kHelp, {Show, Show, Show, Show}},  // the help opens in the desktop's viewer
    {cmd::kAbout, {Msg, Msg, Msg, Msg}},  // the program's name and version in a box
    // Toolbar buttons.
    {cmd::kDraw3D, {Edit, Edit, Edit, Off}},  // the view settings are the project's
    {cmd::kToggleOpenGL, {Edit, Edit, Edit, Off}},
    {cmd::kLoadNamedView, {Win, Win, Win, Off}},
    {cmd::kSaveNamedView, {Win, Win, Win, Off}},
    {cmd::kStopCalc, {Off, Off, Off, Off}},  // no calculation runs
    // The bars list.
    {cmd::kToggleStandard, {Show, Show, Show, Show}},
    {cmd::kToggleView, {Show, Show, Show, Show}},
    {cmd::kToggleCalc, {Show, Show, Show, Show}},
    {cmd::kToggleEdit, {Show, Show, Show, Show}},
    {cmd::kToggleTools, {Show, Show, Show, Show}},
    {cmd::kToggleWorkspace, {Show, Show, Show, Show}},
    {cmd::kToggleInfo, {Show, Show, Show, Show}},
    {cmd::kCustomize, {Win, Win, Win, Win}},
    // The frame's keys.
    {cmd::kZoomIn, {Show, Show, Show, Off}},
    {cmd::kZoomOut, {Show, Show, Show, Off}},
    {cmd::kNextPane, {Show, Show, Show, Show}},
    {cmd::kPreviousPane, {Show, Show, Show, Show}},
    {cmd::kContextHelp, {Show, Show, Show, Show}},
};

// Every command a user reaches: the menus, the toolbars, the bars list, the
// tree's context menu and the frame's keys.
std::set<int> ReachableCommands() {
    std::set<int> ids;
    for (int id : orvia::shell::PlacedCommandIds()) ids.insert(id);
    std::vector<const orvia::shell::MenuNode*> pending;
    const std::vector<orvia::shell::MenuNode> treeMenu = orvia::shell::ProjectTreeMenu();
    for (const auto& node : treeMenu) pending.push_back(&node);
    while (!pending.empty()) {
        const orvia::shell::MenuNode* node = pending.back();
        pending.pop_back();
        if (node->kind == orvia::shell::MenuNode::Kind::Command) ids.insert(node->id);
        for (const auto& child : node->children) pending.push_back(&child);
    }
    for (const auto& key : orvia::shell::FrameAccelerators()) ids.insert(key.id);
    return ids;
}

// Everything a command can change, taken before and after it runs.
struct Snapshot {
    std::vector<std::uint8_t> project;
    bool modified = false;
    std::size_t undo = 0;
    std::string tree;
    QString title;
    std::string shown;    // the frame, its bars and panes
    std::string actions;  // every command's enabled, ticked and shown state
    QImage view;
    const QWidget* focus = nullptr;
    std::map<std::string, fs::file_time_type> files;
    bool operator==(const Snapshot&) const = default;
};

std::string TreeText(const QTreeWidget& tree) {
    std::ostringstream out;
    std::vector<std::pair<const QTreeWidgetItem*, int>> pending;
    for (int i = tree.topLevelItemCount() - 1; i >= 0; --i) pending.push_back({tree.topLevelItem(i), 0});
    while (!pending.empty()) {
        const auto [item, depth] = pending.back();
        pending.pop_back();
        out << std::string(static_cast<std::size_t>(depth), ' ') << item->text(0).toStdString()
            << (item == tree.currentItem() ? " *" : "") << '\n';
        for (int i = item->childCount() - 1; i >= 0; --i) pending.push_back({item->child(i), depth + 1});
    }
    return out.str();
}

// Records the addresses the program asks the desktop to open (the help).
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened.push_back(url); }
};

class CommandOutcomeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApp(); }

    void SetUp() override {
        if (!orvia::HasUsableDisplay()) GTEST_SKIP() << "no display; run under xvfb-run -a";
        if (!fs::exists(orvia::shell::test::ExampleProjectPath())) GTEST_SKIP() << "no example project";
        if (!orvia::shell::test::CopyShippedData(folder_ / "data")) {
            if (std::getenv("CI") != nullptr) FAIL() << "no sample workbooks in data/";
            GTEST_SKIP() << "no sample workbooks in data/";
        }
        // The help, where the program looks for it in its data folder.
        const fs::path help = fs::path(ORVIA_SOURCE_DIR) / "help";
        if (fs::exists(help)) fs::copy(help, folder_ / "data" / "help", fs::copy_options::recursive);
        fs::create_directories(folder_ / "documents");
        SetEnv("ORVIA_DATA_DIR", folder_ / "data");
        SetEnv("XDG_CONFIG_HOME", folder_ / "config");
        SetEnv("XDG_DOCUMENTS_DIR", folder_ / "documents");
        // The copy of "Kopírovat soustavu" goes to the user's runtime folder.
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) runtime_ = runtime;
        fs::create_directories(folder_ / "runtime");
        fs::permissions(folder_ / "runtime", fs::perms::owner_all);
        SetEnv("XDG_RUNTIME_DIR", folder_ / "runtime");
        QApplication::setQuitOnLastWindowClosed(false);
        QDesktopServices::setUrlHandler("file", &urls_, "Open");
        QDesktopServices::setUrlHandler("http", &urls_, "Open");
        QDesktopServices::setUrlHandler("https", &urls_, "Open");
        // Answers every box and cancels every dialog a command opens.
        watcher_ = std::make_unique<QTimer>();
        QObject::connect(watcher_.get(), &QTimer::timeout, [this] { AnswerModal(); });
        watcher_->start(15);
    }

    void TearDown() override {
        watcher_.reset();
        for (const char* scheme : {"file", "http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
        if (document_) document_->Close();
        document_.reset();
        app_.reset();
        for (const char* name : {"ORVIA_DATA_DIR", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR", "XDG_RUNTIME_DIR"})
            ::unsetenv(name);
        if (!runtime_.empty()) ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    }

    static void SetEnv(const char* name, const fs::path& value) { ::setenv(name, value.c_str(), 1); }

    fs::path Project() const { return folder_ / "documents" / "office-and-outdoor.orv"; }

    // The program as it starts on a copy of the example with the shipped
    // data, with four other projects in its recent files.
    void Start() {
        fs::copy_file(orvia::shell::test::ExampleProjectPath(), Project(), fs::copy_options::overwrite_existing);
        app_ = std::make_unique<COrviaApp>();
        app_->SetDocumentFactory([this](CMainFrame& frame, orvia::SettingsStore& store,
                                        const orvia::shell::AppSettings& settings) -> orvia::shell::DocumentPort* {
            document_ = MakeProgramDocument(*app_, frame, store, settings);
            return document_ ? &document_->Port() : nullptr;
        });
        ASSERT_TRUE(app_->InitInstance({Project().string()}));
        Frame().RestoreBarLayout();
        for (int i = orvia::shell::RecentFileList::kCapacity; i >= 1; --i) {
            const fs::path other = folder_ / "documents" / ("projekt-" + std::to_string(i) + ".orv");
            fs::copy_file(orvia::shell::test::ExampleProjectPath(), other, fs::copy_options::overwrite_existing);
            Frame().AddRecentFile(other.string());
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) startWindows_.insert(window);
        barsShown_ = ShownWidgets();
    }

    CMainFrame& Frame() const { return *app_->Frame(); }

    // The frame's bars, docks and status bar, with whether each shows.
    std::vector<std::pair<QWidget*, bool>> ShownWidgets() const {
        std::vector<std::pair<QWidget*, bool>> widgets;
        for (QToolBar* bar : Frame().findChildren<QToolBar*>()) widgets.push_back({bar, bar->isVisible()});
        for (QDockWidget* dock : Frame().findChildren<QDockWidget*>()) widgets.push_back({dock, dock->isVisible()});
        widgets.push_back({Frame().statusBar(), Frame().statusBar()->isVisible()});
        return widgets;
    }

    // Back to the example as it was opened, every window closed, every bar
    // shown as at the start.
    void Reset(Selection selection) {
        CloseNewWindows();
        if (!Frame().isVisible()) Frame().show();
        for (const auto& [widget, shown] : barsShown_) widget->setVisible(shown);
        fs::copy_file(orvia::shell::test::ExampleProjectPath(), Project(), fs::copy_options::overwrite_existing);
        ASSERT_TRUE(Frame().Document().OpenDocument(Project().string()));
        QApplication::clipboard()->clear();
        Select(selection);
        Frame().activateWindow();
        Frame().ProjectTree()->setFocus();
        Settle();
    }

    // The first tree item of the selection's kind; the tree's current item
    // cleared for kNoItem.
    void Select(Selection selection) {
        QTreeWidget& tree = *Frame().ProjectTree();
        if (selection == kNoItem) {
            tree.setCurrentItem(nullptr);
            document_->Tree().SetCaret(orvia::shell::kNoItem);
            Frame().UpdateCommandStates();
            return;
        }
        const ItemKind wanted = selection == kRoom     ? ItemKind::Room
                                : selection == kSystem ? ItemKind::LampSystem
                                                       : ItemKind::WorkSystem;
        std::vector<QTreeWidgetItem*> pending;
        for (int i = tree.topLevelItemCount() - 1; i >= 0; --i) pending.push_back(tree.topLevelItem(i));
        while (!pending.empty()) {
            QTreeWidgetItem* item = pending.back();
            pending.pop_back();
            tree.setCurrentItem(item);
            if (document_->Tree().CurrentKind() == wanted) {
                Frame().UpdateCommandStates();
                return;
            }
            for (int i = item->childCount() - 1; i >= 0; --i) pending.push_back(item->child(i));
        }
        FAIL() << "the example has no " << kSelectionNames[selection];
    }

    // Lets queued events (a redraw, a window shown late) happen.
    static void Settle() {
        QApplication::processEvents();
        QTest::qWait(5);
    }

    // The boxes are answered as a designer who goes on would (Yes, else
    // OK); any other dialog is cancelled.
    void AnswerModal() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages_.push_back(box->text().toStdString());
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) return yes->click();
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) return ok->click();
            return box->reject();
        }
        windows_.push_back(std::string(modal->metaObject()->className()) + " \"" +
                           modal->windowTitle().toStdString() + "\"");
        CancelCommandWindow(modal);
    }

    // The windows a command left open (modeless), cancelled; their names.
    std::vector<std::string> CloseNewWindows() {
        std::vector<std::string> names;
        for (int round = 0; round < 5; ++round) {
            QWidget* open = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window != &Frame() && window->isVisible() && window->isWindow() &&
                    startWindows_.count(window) == 0 && qobject_cast<QMenu*>(window) == nullptr)
                    open = window;
            if (open == nullptr) break;
            names.push_back(std::string(open->metaObject()->className()) + " \"" + open->windowTitle().toStdString() +
                            "\"");
            CancelCommandWindow(open);
            QApplication::processEvents();
            if (open->isVisible()) open->hide();
        }
        return names;
    }

    Snapshot Take() const {
        Snapshot s;
        orvia::document::COrviaDoc& doc = document_->Doc();
        s.project = doc.Project.Store(doc.Project.OpenTime);
        s.modified = doc.IsModified() != 0;
        s.undo = doc.UndoStack.size();
        s.tree = TreeText(*Frame().ProjectTree());
        s.title = Frame().windowTitle();
        s.shown = Frame().isVisible() ? "F" : "f";
        for (const auto& [widget, shown] : ShownWidgets()) s.shown += widget->isVisible() ? '1' : '0';
        for (const orvia::shell::CommandInfo& command : orvia::shell::AllCommands()) {
            const QAction* action = Frame().Action(command.id);
            s.actions += std::to_string(command.id) + (action->isEnabled() ? "e" : "") +
                         (action->isChecked() ? "c" : "") + (action->isVisible() ? "v" : "") + ' ';
        }
        if (Frame().centralWidget() != nullptr) s.view = Frame().centralWidget()->grab().toImage();
        s.focus = QApplication::focusWidget();
        // The projects and the data folder; not the settings and the
        // runtime folder, where the program keeps its own state.
        for (const char* sub : {"documents", "data"})
            for (const auto& entry : fs::recursive_directory_iterator(folder_ / sub))
                if (entry.is_regular_file()) s.files[entry.path().string()] = entry.last_write_time();
        return s;
    }

    struct Observed {
        Outcome outcome = Outcome::Nothing;
        std::string detail;
    };

    // Runs the command as its menu entry does and says what it did.
    Observed Run(int id) {
        Frame().UpdateCommandStates();
        QAction* action = Frame().Action(id);
        const Snapshot before = Take();
        messages_.clear();
        windows_.clear();
        urls_.opened.clear();
        const bool enabled = action->isEnabled();
        // A disabled command is run all the same, as a stale key press
        // would: it must change nothing.
        if (enabled)
            action->trigger();
        else
            Frame().RunCommand(id);
        Settle();
        std::vector<std::string> left = CloseNewWindows();
        windows_.insert(windows_.end(), left.begin(), left.end());
        Settle();
        const Snapshot after = Take();

        Observed seen;
        std::ostringstream detail;
        for (const auto& w : windows_) detail << " window " << w << ';';
        for (const auto& m : messages_) detail << " message \"" << m << "\";";
        for (const auto& u : urls_.opened) detail << " opened " << u.toString().toStdString() << ';';
        const std::pair<const char*, bool> edited[] = {
            {"project", after.project != before.project}, {"modified flag", after.modified != before.modified},
            {"undo", after.undo != before.undo},           {"tree", after.tree != before.tree},
            {"files", after.files != before.files},       {"title", after.title != before.title}};
        // A modal window moves the focus by itself: the focus counts only
        // for a command that opened none.
        const bool focusMoved = after.focus != before.focus && windows_.empty() && messages_.empty();
        const std::pair<const char*, bool> shown[] = {
            {"bars", after.shown != before.shown},
            {"enabling", after.actions != before.actions},
            {"view", after.view != before.view},
            {"focus", focusMoved},
            {"desktop", !urls_.opened.empty()},
            {"clipboard", !QApplication::clipboard()->mimeData()->formats().isEmpty()}};
        bool edits = false;
        bool shows = false;
        for (const auto& [what, changed] : edited)
            if (changed) detail << " changed " << what << ';', edits = true;
        for (const auto& [what, changed] : shown)
            if (changed) detail << " shows " << what << ';', shows = true;
        seen.detail = detail.str();
        // "... %s ...": the text on either side of the command's name.
        const std::string refusal = orvia::shell::MessageText(orvia::shell::kIdsNotAvailable, "\n");
        const std::string head = refusal.substr(0, refusal.find('\n'));
        const std::string tail = refusal.substr(refusal.find('\n') + 1);
        const bool refused = std::any_of(messages_.begin(), messages_.end(), [&](const std::string& m) {
            return m.size() >= head.size() + tail.size() && m.rfind(head, 0) == 0 &&
                   m.compare(m.size() - tail.size(), tail.size(), tail) == 0;
        });
        if (!enabled) {
            seen.outcome = edits || shows || !windows_.empty() || !messages_.empty() ? Outcome::Nothing : Outcome::Off;
            if (seen.outcome == Outcome::Nothing) seen.detail = " ran while disabled:" + seen.detail;
        } else if (refused) {
            seen.outcome = Outcome::Refused;
        } else if (!windows_.empty()) {
            seen.outcome = Outcome::Window;
        } else if (edits) {
            seen.outcome = Outcome::Edits;
        } else if (shows) {
            seen.outcome = Outcome::Shows;
        } else if (!messages_.empty()) {
            seen.outcome = Outcome::Message;
        }
        return seen;
    }

    const orvia::testing::TempFolder temp_;
    const fs::path folder_{temp_.Path()};
    std::unique_ptr<COrviaApp> app_;
    std::unique_ptr<ShellDocument> document_;  // after the application: goes first
    std::unique_ptr<QTimer> watcher_;
    std::string runtime_;  // the runtime folder before the test
    UrlRecorder urls_;
    std::set<QWidget*> startWindows_;
    std::vector<std::pair<QWidget*, bool>> barsShown_;
    std::vector<std::string> messages_;
    std::vector<std::string> windows_;
};

TEST_F(CommandOutcomeTest, TheTableNamesEveryCommandAUserReaches) {
    std::set<int> inTable;
    for (const Expected& row : kExpected) {
        EXPECT_NE(orvia::shell::FindCommand(row.id), nullptr) << row.id;
        EXPECT_TRUE(inTable.insert(row.id).second) << row.id << " twice";
    }
    EXPECT_EQ(inTable, ReachableCommands());
}

TEST_F(CommandOutcomeTest, EveryCommandDoesWhatItsCaptionSays) {
    Start();
    if (HasFatalFailure()) return;
    std::ostringstream table;
    for (int selection = 0; selection < kSelectionCount; ++selection) {
        for (const Expected& row : kExpected) {
            Reset(static_cast<Selection>(selection));
            if (HasFatalFailure()) return;
            const Observed seen = Run(row.id);
            const orvia::shell::CommandInfo* command = orvia::shell::FindCommand(row.id);
            std::string caption = command ? orvia::shell::PlainCaption(command->caption) : std::string();
            if (caption.empty()) caption = orvia::shell::CommandTip(row.id);
            table << row.id << '\t' << kSelectionNames[selection] << '\t' << Name(seen.outcome) << '\t' << caption
                  << '\t' << seen.detail << '\n';
            EXPECT_EQ(Name(seen.outcome), std::string(Name(row.at[selection])))
                << row.id << " \"" << caption << "\" with " << kSelectionNames[selection]
                << " selected:" << seen.detail;
        }
    }
    // The commands that the example as it is opened leaves grey, in the
    // state they are for.
    // "Uložit" writes a changed project.
    Reset(kRoom);
    document_->Doc().SetModifiedFlag(1);
    const auto written = fs::last_write_time(Project());
    const Observed save = Run(cmd::kFileSave);
    EXPECT_EQ(Name(save.outcome), std::string("Edits")) << save.detail;
    EXPECT_NE(fs::last_write_time(Project()), written);
    EXPECT_FALSE(document_->Doc().IsModified());
    // "Zrušit vazbu" on a derived luminaire system makes it a plain one.
    Reset(kRoom);
    std::vector<orvia::model::CLampSystem>& systems = document_->Doc().Rooms()[0].LampSystems;
    orvia::model::CLampSystem derived = systems[0];
    derived.Name += " (odvozená)";
    derived.LinkKind = 0;
    derived.LinkSource = 0;
    systems.push_back(derived);
    document_->FillProjectTree();
    QTreeWidgetItem* systemsFolder = Frame().ProjectTree()->topLevelItem(0)->child(0);
    Frame().ProjectTree()->setCurrentItem(systemsFolder->child(systemsFolder->childCount() - 1));
    ASSERT_EQ(document_->Tree().CurrentKind(), ItemKind::LampSystem);
    const Observed unlink = Run(cmd::kCancelLink);
    EXPECT_EQ(Name(unlink.outcome), std::string("Edits")) << unlink.detail;
    EXPECT_EQ(document_->Doc().Rooms()[0].LampSystems.back().LinkSource, -1);
    // "Kopírovat tabulku výsledků" of a calculated task area fills the
    // clipboard.
    Reset(kRoom);
    document_->Doc().Settings.SaveBeforeCalc = 0;
    Frame().RunCommand(cmd::kStartCalc);
    ASSERT_EQ(document_->Doc().Rooms()[0].ResultsValid, 1);
    Select(kTaskArea);
    const Observed results = Run(cmd::kCopyResultsTable);
    EXPECT_EQ(Name(results.outcome), std::string("Shows")) << results.detail;
    EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());
    // For a reviewer: ORVIA_COMMAND_TABLE=FILE writes what each command did.
    if (const char* out = std::getenv("ORVIA_COMMAND_TABLE")) {
        std::ofstream(out) << table.str();
    }
}

}  // namespace

#include "command_outcome_gui_test.moc"
