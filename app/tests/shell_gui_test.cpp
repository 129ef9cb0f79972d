// The main window under a real (virtual) display: run with xvfb-run.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>

#include "app/cad_wait_dialog.h"
#include "app/command_icons.h"
#include "app/core/command_table.h"
#include "app/core/shell_string_ids.h"
#include "app/gradient_progress_ctrl.h"
#include "app/main_frame.h"
#include "app/message_status_bar.h"
#include "app/orvia_app.h"
#include "app/output_bar.h"
#include "app/project_tree.h"
#include "app/shell_document.h"
#include "app/splash_window.h"
#include "platform/common_string_ids.h"
#include "platform/gui_environment.h"
#include "platform/host_fakes.h"
#include "platform/qt/qt_czech_texts.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/string_table.h"

namespace {

namespace cmd = orvia::shell::cmd;

// Expected texts come from the string table the program itself uses, so rewording an entry does
// not break these checks. The texts spelled out in the tests do pin the wording.
QString Q(int id) { return QString::fromStdString(orvia::LoadString(id)); }

// Stands in for the project document: records what the frame asks of it.
class RecordingDocumentPort : public orvia::shell::DocumentPort {
public:
    bool NewDocument() override { ++news; return true; }
    // The path is recorded before the result is given, so an open that is told to fail still shows
    // up in `opened`.
    bool OpenDocument(const std::string& path) override { opened.push_back(path); return openSucceeds; }
    bool SaveDocument() override { return true; }
    bool SaveDocumentAs() override { return true; }
    bool StartCalculation() override { ++starts; return true; }
    bool SaveModified() override { return true; }
    bool IsModified() const override { return false; }
    std::string PathName() const override { return {}; }
    bool Wired() const override { return true; }
    int news = 0, starts = 0;
    bool openSucceeds = true;
    std::vector<std::string> opened;
};

// gtest builds a new fixture for each test, so settings and recorded messages carry over between
// two frames of one test but not from one test to the next.
class ShellGuiTest : public ::testing::Test {
protected:
    // The static local installs the Czech texts once per process, even if gtest sets the suite up
    // again, as it does with --gtest_repeat. Without an application object nothing is installed.
    static void SetUpTestSuite() {
        if (QApplication* app = QtTestApp()) {
            static const bool czech = orvia::InstallQtCzechTexts(*app);
            (void)czech;
        }
    }

    // A skip in SetUp keeps the test body from running, so no window is created where there is no
    // display to show it on.
    void SetUp() override {
        if (!orvia::HasUsableDisplay()) GTEST_SKIP() << "no display; run under xvfb-run -a";
    }

    // Builds and shows a frame with no document port in its services; a test that needs one builds
    // its frame itself. The exposure check is an EXPECT because gtest's ASSERT macros work only in
    // functions returning void.
    std::unique_ptr<CMainFrame> MakeFrame(std::vector<std::string> help = {}) {
        FrameServices services;
        services.settings = &store;
        services.messages = &messages;
        services.helpCandidates = std::move(help);
        auto frame = std::make_unique<CMainFrame>(std::move(services));
        frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        return frame;
    }

    QString LogText(CMainFrame& frame) { return frame.OutputBar()->Log()->toPlainText(); }

    // The frame receives plain pointers to these two. As fixture members they outlive the frames,
    // which are locals of the test bodies.
    orvia::MemorySettingsStore store;
    orvia::RecordingMessageHost messages;
};

// A wait on the CAD program shows its dialog only when it lasts, and its
// Storno is what the waiting request is told.
TEST_F(ShellGuiTest, TheCadWaitShowsStornoWhenItLasts) {
    const auto frame = MakeFrame();
    CadWaitDialog wait(frame.get());
    wait.Begin();
    EXPECT_FALSE(wait.Cancelled());
    // The dialog must exist as soon as Begin() returns, as a named child of the frame, though
    // still hidden. Later steps reuse this pointer, so it must stay the same object until End().
    QProgressDialog* dialog = frame->findChild<QProgressDialog*>("CadWaitDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isVisible()) << "a short wait shows nothing";
    // qWait keeps the event loop running, which a plain sleep would not, so the dialog can show
    // itself meanwhile. It has to be up within these 350 ms.
    QTest::qWait(350);
    EXPECT_FALSE(wait.Cancelled());
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->labelText(), QString::fromUtf8("Čekám na grafický editor…"));
    QPushButton* storno = dialog->findChild<QPushButton*>();
    ASSERT_NE(storno, nullptr);
    EXPECT_EQ(storno->text(), QString::fromUtf8("Storno"));
    storno->click();
    EXPECT_TRUE(wait.Cancelled());
    wait.End();
    // qWait also delivers deferred deletions, so a dialog that End() only scheduled for deletion
    // is gone before the next check.
    QTest::qWait(10);
    EXPECT_EQ(frame->findChild<QProgressDialog*>("CadWaitDialog"), nullptr);
    EXPECT_FALSE(wait.Cancelled()) << "no wait, no Storno";
}

TEST_F(ShellGuiTest, StartsIntoAFrameWithMenusToolbarsAndPanes) {
    auto frame = MakeFrame();
    EXPECT_EQ(frame->windowTitle(), Q(orvia::shell::kIdsAppTitle));
    const auto menus = frame->menuBar()->actions();
    // An ASSERT, because the lines below index the list up to 5 and must not run on a shorter one.
    ASSERT_EQ(menus.size(), 6);
    EXPECT_EQ(menus[0]->text(), "&Soubor");
    EXPECT_EQ(menus[5]->text(), "Nápo&věda");
    // The expectation is the command table itself: a bar added there has to appear in the frame
    // without a change to this test. Only bars with a title id have their title compared.
    for (const auto& desc : orvia::shell::Toolbars()) {
        QToolBar* bar = frame->Toolbar(desc.id);
        ASSERT_NE(bar, nullptr) << desc.id;
        EXPECT_TRUE(bar->isVisible()) << desc.id;
        if (desc.titleId) {
            EXPECT_EQ(bar->windowTitle(), Q(desc.titleId));
        }
    }
    for (int id : orvia::shell::PlacedCommandIds()) EXPECT_NE(frame->Action(id), nullptr) << id;
    EXPECT_EQ(frame->Action(cmd::kFileNew)->shortcut(), QKeySequence("Ctrl+N"));

    EXPECT_EQ(frame->WorkspacePane()->windowTitle(), Q(orvia::shell::kIdsWorkspacePane));
    EXPECT_EQ(frame->dockWidgetArea(frame->WorkspacePane()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame->OutputBar()->windowTitle(), Q(orvia::shell::kIdsInfoPane));
    EXPECT_EQ(frame->dockWidgetArea(frame->OutputBar()), Qt::BottomDockWidgetArea);
    EXPECT_EQ(frame->OutputBar()->Tabs()->tabText(0), "Výpočet");
    EXPECT_TRUE(LogText(*frame).isEmpty());
    EXPECT_FALSE(frame->MessageStatusBar()->Progress()->isVisible());
}

TEST_F(ShellGuiTest, LogPaneShowsWhatTheCoreWritesThroughTheLogHost) {
    auto frame = MakeFrame();
    orvia::Host host = frame->Host();
    host.log->AddLine("Výpočet ... ");
    host.log->AddText("O.K.");
    host.log->AddLine(orvia::kIdsCalcStopped);
    // AddLine starts a new line before its text, even in an empty log, hence the leading line
    // break. AddText continues the current line, so "O.K." lands behind "Výpočet ... ". The third
    // call takes a string id instead of a text.
    EXPECT_EQ(LogText(*frame), "\nVýpočet ... O.K.\n Výpočet přerušen !");
    host.log->Clear();
    EXPECT_TRUE(LogText(*frame).isEmpty());
}

TEST_F(ShellGuiTest, LongAddTextRunsWrapAtThePaneWidth) {
    auto frame = MakeFrame();
    // One character per call and no line break among them: the pane has to wrap by what has
    // gathered on the line, not by the length of a single call.
    for (int i = 0; i < 400; ++i) frame->Host().log->AddText("x");
    const QStringList lines = LogText(*frame).split('\n');
    // At least two lines, the first shorter than the 400 characters written, prove a wrap without
    // fixing the column, which depends on font and pane width.
    ASSERT_GT(lines.size(), 1);
    EXPECT_LT(lines.front().size(), 400);
}

TEST_F(ShellGuiTest, CalculationLocksTheEditingBarsAndStopSetsTheAbortFlag) {
    auto frame = MakeFrame();
    orvia::Host host = frame->Host();
    EXPECT_FALSE(frame->Action(orvia::shell::cmd::kStopCalc)->isEnabled());

    // The lock works on two levels: whole bars are disabled where nothing on them may be used, and
    // single actions where their bar must stay usable. The view and calculation bars stay enabled,
    // the latter because Stop sits on it.
    frame->SetBusy(true);
    EXPECT_FALSE(frame->menuBar()->isEnabled());
    EXPECT_FALSE(frame->Toolbar(orvia::shell::bar::kStandard)->isEnabled());
    EXPECT_FALSE(frame->Toolbar(orvia::shell::bar::kEdit)->isEnabled());
    EXPECT_FALSE(frame->WorkspacePane()->isEnabled());
    EXPECT_TRUE(frame->Toolbar(orvia::shell::bar::kView)->isEnabled());
    EXPECT_TRUE(frame->Toolbar(orvia::shell::bar::kCalc)->isEnabled());
    EXPECT_FALSE(frame->Action(cmd::kSortRooms)->isEnabled());  // room sort on the always-usable bar 239
    EXPECT_FALSE(frame->Action(orvia::shell::cmd::kExit)->isEnabled());

    QAction* stop = frame->Action(orvia::shell::cmd::kStopCalc);
    ASSERT_TRUE(stop->isEnabled());
    // A real click on the button instead of trigger(): a disabled bar would swallow it, so this
    // proves that the user can reach Stop during a run.
    QWidget* button = frame->Toolbar(orvia::shell::bar::kCalc)->widgetForAction(stop);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    // The flag is read through the Host taken before the run began, the same way the calculation
    // would see it.
    EXPECT_TRUE(host.busy->Aborted());
    EXPECT_TRUE(LogText(*frame).endsWith(" Výpočet se přerušuje ..."));

    frame->SetBusy(false);
    EXPECT_TRUE(frame->menuBar()->isEnabled());
    EXPECT_TRUE(frame->Toolbar(orvia::shell::bar::kEdit)->isEnabled());
    // Stop is the reverse of the other commands: enabled only while the lock holds.
    EXPECT_FALSE(stop->isEnabled());
}

TEST_F(ShellGuiTest, ClosingIsRefusedWhileTheLockHolds) {
    auto frame = MakeFrame();
    frame->SetBusy(true);
    // close() returns false when the window ignores the close event. The frame must also stay
    // visible and give its reason in exactly one message.
    EXPECT_FALSE(frame->close());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, orvia::LoadString(orvia::shell::kIdsCloseWhileBusy));
    EXPECT_TRUE(frame->isVisible());
    frame->SetBusy(false);

    // The second lock is separate from SetBusy: 1 disables the workspace pane and gives closing a
    // message of its own, 0 lifts it again.
    frame->EnableToolbars(1);  // a modeless editor opened
    EXPECT_FALSE(frame->WorkspacePane()->isEnabled());
    EXPECT_FALSE(frame->close());
    // Messages pile up in the recorder, so the newest one is the answer to this close().
    EXPECT_EQ(messages.shown.back().text, orvia::LoadString(orvia::shell::kIdsCloseWhileEditing));
    frame->EnableToolbars(0);
    EXPECT_TRUE(frame->WorkspacePane()->isEnabled());
    EXPECT_TRUE(frame->close());
}

TEST_F(ShellGuiTest, CommandsWithoutTheirFeatureSaySo) {
    auto frame = MakeFrame();
    // This frame has no document port, so the command cannot be carried out. The message must name
    // the command and say that it is not available; only these two fragments are compared.
    frame->Action(cmd::kNewRoom)->trigger();  // Nová místnost
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("Nová místnost"), std::string::npos);
    EXPECT_NE(messages.shown[0].text.find("není k dispozici"), std::string::npos);
}

// The table's handler column names who carries each command out: the frame
// itself, or the document (through the frame's port or the project
// document's handler). No command is left without one.
TEST(CommandHandlers, TheTableNamesWhoCarriesEachCommandOut) {
    using orvia::shell::Handler;
    // Both lookups are static, so this needs neither a window nor the fixture. The frame's own
    // handler wins, then the document's; a command that neither knows comes out as Pending.
    for (const orvia::shell::CommandInfo& command : orvia::shell::AllCommands()) {
        const auto own = CMainFrame::OwnHandler(command);
        const Handler actual = own                                  ? *own
                               : ShellDocument::Handles(command.id) ? Handler::Document
                                                                    : Handler::Pending;
        // The first check catches a table entry that disagrees with the code. The second catches a
        // command marked Pending in the table with no code behind it, which the first would let
        // through as a match.
        EXPECT_EQ(command.handler, actual) << command.id;
        EXPECT_NE(actual, Handler::Pending) << command.id << " has no handler";
    }
}

// Pictures the tests save for a reader to look at, when a folder is named.
void SaveShot(const QPixmap& picture, const char* name) {
    // An unset or empty variable means no pictures, so an ordinary run writes nothing to disk.
    const char* folder = std::getenv("ORVIA_SHOTS_DIR");
    if (folder == nullptr || *folder == '\0') return;
    std::filesystem::create_directories(folder);
    picture.save(QString::fromUtf8(folder) + "/" + name);
}

TEST_F(ShellGuiTest, QtsOwnTextsAreCzech) {
    // The standard buttons, as every question of the program shows them.
    QMessageBox box(QMessageBox::Question, "Orvia", "Odstranit položku ?", QMessageBox::Yes | QMessageBox::No);
    // show() and not exec(), which would start a loop of its own and wait for an answer.
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // The ampersand only marks the shortcut letter and may or may not be present, so it is taken
    // out before the words are compared.
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Ano");
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "Ne");
    SaveShot(box.grab(), "message-box-ano-ne.png");
    box.close();
}

TEST_F(ShellGuiTest, ToolbarCommandsHavePictures) {
    auto frame = MakeFrame();
    for (const auto& bar : orvia::shell::Toolbars()) {
        for (int id : bar.buttons) {
            // An id of 0 is no command and has neither a picture nor an action to look up.
            if (id == 0) continue;
            const QString file = CommandPictureFile(id);
            ASSERT_FALSE(file.isEmpty()) << id << " has no picture";
            ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
            // Drawn by the SVG engine, not left blank.
            const QImage image = QIcon(file).pixmap(24, 24).toImage();
            ASSERT_FALSE(image.isNull()) << file.toStdString();
            // A picture that could not be drawn can still give a pixmap that is not null but fully
            // transparent. So pixels with any opacity are counted: of the 576 in a 24 x 24 picture
            // more than 40 must be drawn.
            int inked = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 0;
            EXPECT_GT(inked, 40) << file.toStdString();
            EXPECT_FALSE(frame->Action(id)->icon().isNull()) << id;
            // Only the Stop command may go without a tooltip.
            EXPECT_FALSE(frame->Action(id)->toolTip().isEmpty() && id != orvia::shell::cmd::kStopCalc) << id;
        }
    }
    SaveShot(frame->grab(QRect(0, 0, frame->width(), 90)), "toolbars.png");
}

TEST_F(ShellGuiTest, F6GoesRoundThePanes) {
    auto frame = MakeFrame();
    // Keyboard focus exists only in an active window, and a bare virtual display may have no
    // window manager to activate one, so the test does it itself.
    frame->activateWindow();
    QApplication::setActiveWindow(frame.get());
    frame->ProjectTree()->setFocus();
    QApplication::processEvents();
    // Focus usually sits on a widget inside the pane, so the pane counts as focused when it or one
    // of its descendants has it.
    auto in = [&](QWidget* pane) { return pane == QApplication::focusWidget() || pane->isAncestorOf(QApplication::focusWidget()); };
    ASSERT_TRUE(in(frame->WorkspacePane()));
    // Without a document the centre is empty and takes no focus.
    QTest::keyClick(frame.get(), Qt::Key_F6);
    EXPECT_TRUE(in(frame->OutputBar()));
    QTest::keyClick(frame.get(), Qt::Key_F6);
    EXPECT_TRUE(in(frame->WorkspacePane())) << "round again";
    QTest::keyClick(frame.get(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(in(frame->OutputBar())) << "Shift+F6 goes back";
}

TEST_F(ShellGuiTest, HelpSaysWhereItIsMissing) {
    // The only candidate path does not exist, so the help command has to fall back to a message
    // with the path it looked for.
    auto frame = MakeFrame({"/nonexistent/orvia/help/index.html"});
    frame->Action(orvia::shell::cmd::kHelp)->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("/nonexistent/orvia/help/index.html"), std::string::npos);
}

TEST_F(ShellGuiTest, ProgressHostShowsTheCalculationLabel) {
    auto frame = MakeFrame();
    // The host takes elapsed seconds and a percentage: 65 seconds are 1 minute 5 seconds, shown as
    // 00:01:05, and 50 is both the label's percentage and the bar's position.
    frame->Host().progress->ShowProgress(65, 50);
    CGradientProgressCtrl* progress = frame->MessageStatusBar()->Progress();
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->LabelText(), "Čas výpočtu :00:01:05  - 50%");
    EXPECT_EQ(progress->Pos(), 50);

    // A range of 0 or -1 keeps the range set before.
    frame->MessageStatusBar()->ShowProgress(30, -1);
    // The status bar's own ShowProgress takes a position and a range, unlike the host's. With -1
    // as range the upper limit stays at the 100 in force before, and only the position moves to
    // 30.
    EXPECT_EQ(progress->Upper(), 100);
    EXPECT_EQ(progress->Pos(), 30);
    // The bar lies over the message pane and follows the frame's size.
    auto* bar = frame->MessageStatusBar();
    // The resize reaches the bar through the event loop, so its new width is awaited and not read
    // at once.
    const int wider = bar->width() + 150;
    frame->resize(frame->width() + 150, frame->height());
    // QTRY_VERIFY reports to QTest's own log, which a gtest binary does not
    // read: the same polling wait, with the result for gtest.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->width() >= wider; }, 5000)) << bar->width();
    EXPECT_TRUE(QTest::qWaitFor([&] { return progress->width() > bar->width() / 2; }, 5000)) << progress->width();
    EXPECT_LT(progress->geometry().right(), bar->width());

    // Through the host, a percentage of -1 hides the progress, while the same -1 passed to the
    // status bar above only keeps the range.
    frame->Host().progress->ShowProgress(70, -1);
    EXPECT_FALSE(progress->isVisible());
}

TEST_F(ShellGuiTest, BarLayoutPersistsInTheSettings) {
    {
        auto frame = MakeFrame();
        QAction* toggle = frame->Action(orvia::shell::cmd::kToggleView);
        // Brings the check mark in line with the bar's state before it is read; the toggle below
        // then has to flip both.
        frame->UpdateCommandStates();
        EXPECT_TRUE(toggle->isChecked());
        toggle->trigger();
        // isHidden() tells whether the bar itself was hidden, whereas isVisible() would also
        // depend on the window around it.
        EXPECT_TRUE(frame->Toolbar(orvia::shell::bar::kView)->isHidden());
        EXPECT_FALSE(toggle->isChecked());
        // The store is examined only after this close and the end of the block, when the first
        // frame is gone. The second frame gets the same store.
        EXPECT_TRUE(frame->close());
    }
    EXPECT_TRUE(store.Has("Settings", "BarState"));
    auto again = MakeFrame();
    // Called here because MakeFrame only constructs and shows the frame. The calculation bar is
    // checked as well, to show that the layout hides one bar and not all of them.
    again->RestoreBarLayout();
    EXPECT_TRUE(again->Toolbar(orvia::shell::bar::kView)->isHidden());
    EXPECT_FALSE(again->Toolbar(orvia::shell::bar::kCalc)->isHidden());
}

TEST_F(ShellGuiTest, WorkspacePaneToggleHidesAndShows) {
    auto frame = MakeFrame();
    QAction* toggle = frame->Action(orvia::shell::cmd::kToggleWorkspace);
    toggle->trigger();
    EXPECT_FALSE(frame->WorkspacePane()->isVisible());
    // The check mark must follow at once, with no call of UpdateCommandStates() in between.
    EXPECT_FALSE(toggle->isChecked());
    toggle->trigger();
    EXPECT_TRUE(frame->WorkspacePane()->isVisible());
    EXPECT_TRUE(toggle->isChecked());
}

TEST_F(ShellGuiTest, StartUpHandsTheProjectArgumentToTheDocument) {
    RecordingDocumentPort port;
    {
        COrviaApp app;
        app.SetDocumentPort(&port);
        // Three kinds of argument: "/i" followed by a name gives the key, here "Icad.Test", while
        // "/tmp/kancelar.orv" also begins with a slash but must be taken as the project path.
        ASSERT_TRUE(app.InitInstance({"--smoke-test", "/iIcad.Test", "/tmp/kancelar.orv"}));
        EXPECT_EQ(port.opened, std::vector<std::string>{"/tmp/kancelar.orv"});
        // A project given on the command line replaces the new one. The counter stays at 0 here
        // and reaches 1 in the next block, which reuses the port.
        EXPECT_EQ(port.news, 0);
        EXPECT_EQ(app.IcadKeyDefault(), std::optional<std::string>("Icad.Test"));
        ASSERT_NE(app.Frame(), nullptr);
        EXPECT_EQ(CMainFrame::Instance(), app.Frame());
        EXPECT_TRUE(app.Frame()->isVisible());
        EXPECT_EQ(app.Frame()->RecentFiles().Files().front(), "/tmp/kancelar.orv");
        EXPECT_EQ(CSplashWindow::Current(), nullptr);
    }
    {
        // The first application ended with its block, so there is one main frame at a time.
        COrviaApp app;
        app.SetDocumentPort(&port);
        ASSERT_TRUE(app.InitInstance({"--smoke-test"}));
        EXPECT_EQ(port.news, 1);  // no argument: a new project
    }
    // A project that cannot be opened makes the start itself fail.
    port.openSucceeds = false;
    COrviaApp failing;
    failing.SetDocumentPort(&port);
    EXPECT_FALSE(failing.InitInstance({"--smoke-test", "/tmp/poskozeny.orv"}));
}

TEST_F(ShellGuiTest, StartCommandGoesToTheDocument) {
    RecordingDocumentPort port;
    FrameServices services;
    services.settings = &store;
    services.messages = &messages;
    services.document = &port;
    // Built here and not by MakeFrame, because the frame needs the port among its services.
    CMainFrame frame(std::move(services));
    QAction* start = frame.Action(orvia::shell::cmd::kStartCalc);
    EXPECT_FALSE(start->isEnabled());  // no room shown
    // Setting the source must refresh the commands at once: the next line finds Start enabled
    // without a further update.
    frame.SetStateSource([](orvia::shell::ShellState& s) { s.roomShown = true; });
    ASSERT_TRUE(start->isEnabled());
    start->trigger();
    EXPECT_EQ(port.starts, 1);
    EXPECT_TRUE(messages.shown.empty());
    // The state source cannot loosen the lock.
    frame.SetStateSource([](orvia::shell::ShellState& s) { s.roomShown = true; s.busy = false; });
    // The source now claims that nothing is busy, yet the frame's own lock has the last word and
    // Start goes off.
    frame.SetBusy(true);
    EXPECT_FALSE(start->isEnabled());
    frame.SetBusy(false);
}

TEST_F(ShellGuiTest, SplashClosesOnAClickThatReachesNothingElse) {
    auto frame = MakeFrame();
    CSplashWindow::Enable(true);
    CSplashWindow::Show(frame.get());
    CSplashWindow* splash = CSplashWindow::Current();
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
    EXPECT_EQ(splash->size(), QSize(250, 150));

    // The click that closes the splash must not press the button under it.
    QAction* about = frame->Action(orvia::shell::cmd::kAbout);
    // Counts how often the About command really fires, which shows whether the click got through
    // to its button.
    QSignalSpy triggered(about, &QAction::triggered);
    // The click is sent straight to the toolbar button and not to the splash, so the splash has to
    // catch a click meant for another widget.
    QTest::mouseClick(frame->Toolbar(orvia::shell::bar::kStandard)->widgetForAction(about), Qt::LeftButton);
    EXPECT_EQ(CSplashWindow::Current(), nullptr);
    EXPECT_EQ(triggered.count(), 0);
    EXPECT_TRUE(messages.shown.empty());

    CSplashWindow::Show(frame.get());  // never twice in one run
    EXPECT_EQ(CSplashWindow::Current(), nullptr);
    // The switch is static and outlives this test, so it is turned off again for the tests that
    // follow.
    CSplashWindow::Enable(false);
}

}  // namespace
