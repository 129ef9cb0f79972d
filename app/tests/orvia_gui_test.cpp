// The program with its document under a real (virtual) display: start-up
// with and without a project, and the calculation from the menu with its
// stop button and the refused close. Run with xvfb-run.
//
// Luminaires come from a fake loader that serves the records the example
// project names, so the tests do not depend on the sample workbooks.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/core/command_table.h"
#include "app/core/shell_string_ids.h"
#include "app/main_frame.h"
#include "app/orvia_app.h"
#include "app/output_bar.h"
#include "app/project_tree.h"
#include "app/shell_document.h"
#include "app/tests/example_luminaires.h"
#include "platform/gui_environment.h"
#include "platform/host_fakes.h"
#include "platform/string_table.h"

namespace {

namespace fs = std::filesystem;
namespace cmd = orvia::shell::cmd;
using orvia::shell::test::AddExampleLuminaires;
using orvia::shell::test::ExampleProjectPath;

std::unique_ptr<orvia::document::LuminaireLoader> ExampleLoader() {
    auto loader = std::make_unique<orvia::document::FakeLuminaireLoader>();
    AddExampleLuminaires(*loader);
    return loader;
}

class OrviaGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!orvia::HasUsableDisplay()) return;
        static int argc = 1;
        static char name[] = "orvia_gui_tests";
        static char* argv[] = {name, nullptr};
        // Never destroyed: a QApplication torn down among the static
        // destructors at exit outlives parts of Qt it still uses.
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }

    void SetUp() override {
        if (!orvia::HasUsableDisplay()) GTEST_SKIP() << "no display; run under xvfb-run -a";
        if (!fs::exists(ExampleProjectPath())) GTEST_SKIP() << "no example project in examples/";
        folder_ = fs::temp_directory_path() / ("orvia-gui-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A copy of the example: the calculation saves the project first.
    std::string ExampleCopy() {
        const fs::path copy = folder_ / "office-and-outdoor.orv";
        fs::copy_file(ExampleProjectPath(), copy, fs::copy_options::overwrite_existing);
        return copy.string();
    }

    // The window and the document as the program makes them, with message
    // boxes recorded instead of shown.
    void MakeWindow() {
        FrameServices services;
        services.settings = &store_;
        services.messages = &messages_;
        frame_ = std::make_unique<CMainFrame>(std::move(services));
        ShellDocument::Options options;
        options.store = &store_;
        options.settings.PathData = orvia::shell::test::ShippedDataFolder() + "/";
        options.settings.PathDoc = folder_.string() + "/";
        options.loader = ExampleLoader();
        options.threads = 2;
        document_ = std::make_unique<ShellDocument>(*frame_, std::move(options));
        frame_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    }

    QString LogText() const { return frame_->OutputBar()->Log()->toPlainText(); }

    // Runs `during` once, from inside the running calculation (its event
    // pump), then the calculation from the menu to its end.
    void CalculateWith(std::function<void()> during) {
        bool done = false;
        auto* watcher = new QTimer(frame_.get());
        QObject::connect(watcher, &QTimer::timeout, frame_.get(), [this, &done, during, watcher] {
            if (done || !frame_->Lock().Busy()) return;
            done = true;
            watcher->stop();
            during();
        });
        watcher->start(0);
        frame_->Action(cmd::kStartCalc)->trigger();
        delete watcher;
        ranDuring_ = done;
    }

    fs::path folder_;
    orvia::MemorySettingsStore store_;
    orvia::RecordingMessageHost messages_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<ShellDocument> document_;  // after the frame: goes first
    bool ranDuring_ = false;
};

// Start-up as the program runs it: the application object with the
// settings in a private configuration folder.
class StartUpTest : public OrviaGuiTest {
protected:
    void SetUp() override {
        OrviaGuiTest::SetUp();
        if (IsSkipped()) return;
        ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    }

    bool Start(const std::vector<std::string>& args) {
        app_ = std::make_unique<COrviaApp>();
        app_->SetDocumentFactory([this](CMainFrame& frame, orvia::SettingsStore& store,
                                        const orvia::shell::AppSettings& settings) {
            ShellDocument::Options options;
            options.store = &store;
            options.settings = settings;
            options.loader = ExampleLoader();
            doc_ = std::make_unique<ShellDocument>(frame, std::move(options));
            return &doc_->Port();
        });
        return app_->InitInstance(args);
    }

    void TearDown() override {
        doc_.reset();
        app_.reset();
        ::unsetenv("XDG_CONFIG_HOME");
        OrviaGuiTest::TearDown();
    }

    std::unique_ptr<COrviaApp> app_;
    std::unique_ptr<ShellDocument> doc_;
};

TEST_F(StartUpTest, WithoutArgumentsTheProgramStartsIntoANewProject) {
    ASSERT_TRUE(Start({}));
    CMainFrame& frame = *app_->Frame();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(frame.Document().Wired());
    EXPECT_TRUE(doc_->Doc().PathName().empty());
    EXPECT_FALSE(doc_->Doc().IsModified());
    ASSERT_EQ(doc_->Doc().Rooms().size(), 1u);
    // The tree shows the room with its two folders, the room current.
    CProjectTree& tree = *frame.ProjectTree();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));
    EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());
    EXPECT_EQ(doc_->Doc().CurrentRoom(), &doc_->Doc().Rooms()[0]);
    EXPECT_TRUE(frame.windowTitle().startsWith("Nový - "));
}

TEST_F(StartUpTest, WithAProjectArgumentTheProgramOpensIt) {
    const std::string path = ExampleCopy();
    ASSERT_TRUE(Start({path}));
    CMainFrame& frame = *app_->Frame();
    EXPECT_EQ(doc_->Doc().PathName(), path);
    ASSERT_EQ(doc_->Doc().Rooms().size(), 2u);
    CProjectTree& tree = *frame.ProjectTree();
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "1.01 : Kancelář");
    EXPECT_EQ(tree.topLevelItem(1)->text(0), "V.01 : Parkoviště");
    EXPECT_TRUE(frame.windowTitle().startsWith("office-and-outdoor.orv - "));
    ASSERT_FALSE(frame.RecentFiles().Files().empty());
    EXPECT_EQ(frame.RecentFiles().Files().front(), path);
    // The room is shown: the calculation can start at once.
    EXPECT_TRUE(frame.Action(cmd::kStartCalc)->isEnabled());
}

TEST_F(StartUpTest, AnUnreadableProjectEndsTheStart) {
    const fs::path damaged = folder_ / "poskozeny.orv";
    std::ofstream(damaged, std::ios::binary) << "not a project";
    // The document's message box would wait for an answer: close it.
    QTimer::singleShot(200, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    EXPECT_FALSE(Start({damaged.string()}));
}

TEST_F(OrviaGuiTest, TreeItemsShowTheModelsCheckBoxesAndImages) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    CProjectTree& tree = *frame_->ProjectTree();
    QTreeWidgetItem* systems = tree.topLevelItem(0)->child(0);
    ASSERT_NE(systems, nullptr);
    QTreeWidgetItem* system = systems->child(0);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(CProjectTree::ImageOf(system), 2);
    EXPECT_EQ(system->checkState(0), Qt::Checked);
    // Clearing the box switches the system off and makes its results stale.
    document_->Doc().Rooms()[0].ResultsValid = 1;
    system->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(document_->Doc().Rooms()[0].LampSystems[0].Excluded, 1);
    EXPECT_EQ(document_->Doc().Rooms()[0].ResultsValid, 0);
    EXPECT_EQ(system->checkState(0), Qt::Unchecked);
    // A folder cannot be switched off.
    systems->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(systems->checkState(0), Qt::Checked);
    // The current room follows the tree's current item.
    tree.setCurrentItem(tree.topLevelItem(1));
    EXPECT_EQ(document_->Doc().CurrentRoom(), &document_->Doc().Rooms()[1]);
}

TEST_F(OrviaGuiTest, CalculationOfTheExampleOfficeFillsTheLogAndEndsWithOk) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    bool lockedDuringRun = false;
    bool stopUsable = false;
    CalculateWith([&] {
        lockedDuringRun = !frame_->menuBar()->isEnabled() && !frame_->WorkspacePane()->isEnabled() &&
                          !frame_->Action(cmd::kStartCalc)->isEnabled() &&
                          !frame_->Action(cmd::kFileNew)->isEnabled();
        stopUsable = frame_->Action(cmd::kStopCalc)->isEnabled();
    });
    ASSERT_TRUE(ranDuring_) << "the calculation never pumped events";
    EXPECT_TRUE(lockedDuringRun);
    EXPECT_TRUE(stopUsable);
    const QStringList lines = LogText().split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 5);
    EXPECT_EQ(lines.front(), "Výpočet ... ");
    EXPECT_TRUE(lines.contains("Režim 1... "));
    EXPECT_TRUE(lines.contains("Výpočet místa úkolu 0 - Pracovní rovina ..."));
    EXPECT_EQ(lines.back(), "O.K.");
    EXPECT_EQ(document_->Doc().Rooms()[0].ResultsValid, 1);
    EXPECT_EQ(document_->Doc().Busy, 0);
    // Everything is usable again.
    EXPECT_TRUE(frame_->menuBar()->isEnabled());
    EXPECT_TRUE(frame_->Action(cmd::kStartCalc)->isEnabled());
    EXPECT_FALSE(frame_->Action(cmd::kStopCalc)->isEnabled());
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(OrviaGuiTest, StopDuringARunEndsItWithTheStopText) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    CalculateWith([&] { frame_->Action(cmd::kStopCalc)->trigger(); });
    ASSERT_TRUE(ranDuring_);
    const QString log = LogText();
    EXPECT_TRUE(log.endsWith(" Výpočet se přerušuje ... Výpočet přerušen !")) << log.toStdString();
    EXPECT_FALSE(log.contains("O.K."));
    EXPECT_EQ(document_->Doc().Rooms()[0].ResultsValid, 0);
    EXPECT_EQ(document_->Doc().Busy, 0);
    EXPECT_TRUE(frame_->Action(cmd::kStartCalc)->isEnabled());
}

TEST_F(OrviaGuiTest, CloseDuringARunIsRefused) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    bool closed = true;
    CalculateWith([&] {
        closed = frame_->close();
        frame_->Action(cmd::kStopCalc)->trigger();
    });
    ASSERT_TRUE(ranDuring_);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(frame_->isVisible());
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, orvia::LoadString(orvia::shell::kIdsCloseWhileBusy));
    // After the run the window closes (the project is unchanged by a stopped run).
    EXPECT_TRUE(frame_->close());
}

}  // namespace
