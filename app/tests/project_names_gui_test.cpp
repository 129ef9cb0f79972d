// The firm and the designer a user types, through a whole working day:
// new project, save, quit, start again on it, Save As; the names are read
// back from the project files by `orvia-tool dump`. And the recent files
// of a project named relatively on the command line. Run with xvfb-run.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/orvia_app.h"
#include "app/tests/orvia_gui_fixture.h"
#include "dialogs/project_dialog.h"

namespace {

namespace fs = std::filesystem;
namespace cmd = orvia::shell::cmd;
using orvia_gui_test::ExampleLoader;
using orvia_gui_test::OrviaGuiTest;

// A project's stored fields as `orvia-tool dump` prints them.
QJsonObject Dump(const fs::path& project) {
    QProcess tool;
    tool.start(ORVIA_TOOL_PATH, {"dump", QString::fromStdString(project.string())});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return {};
    return QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
}

void SaveShot(QWidget& window, const char* name) {
    if (const char* dir = std::getenv("ORVIA_SHOT_DIR")) window.grab().save(QString(dir) + "/" + name);
}

// The program as it starts for a user: the application object, its
// settings in a private configuration folder that outlives each run.
class ProgramDayTest : public OrviaGuiTest {
protected:
    void SetUp() override {
        OrviaGuiTest::SetUp();
        if (IsSkipped()) return;
        ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    }

    void TearDown() override {
        Quit();
        ::unsetenv("XDG_CONFIG_HOME");
        OrviaGuiTest::TearDown();
    }

    CMainFrame& Start(const std::vector<std::string>& args) {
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
        EXPECT_TRUE(app_->InitInstance(args));
        return *app_->Frame();
    }

    // Ends the run as the program does: the window closes, the document
    // writes its settings and the application flushes them.
    void Quit() {
        if (!app_) return;
        app_->Frame()->close();
        doc_->Close();
        app_->ExitInstance();
        doc_.reset();
        app_.reset();
    }

    // Runs a save command, answering its file dialog with `path`.
    void SaveWith(int command, const fs::path& path) {
        WhenModal<QFileDialog>(app_->Frame(), [path](QFileDialog* dialog) {
            dialog->selectFile(QString::fromStdString(path.string()));
            static_cast<QDialog*>(dialog)->accept();  // as its Save button does
        });
        app_->Frame()->Action(command)->trigger();
    }

    std::unique_ptr<COrviaApp> app_;
    std::unique_ptr<ShellDocument> doc_;
};

TEST_F(ProgramDayTest, TheNamesTypedForANewProjectOutliveSaveQuitReopenAndSaveAs) {
    const QString firm = QString::fromUtf8("Světlo Morava s.r.o.");
    const QString designer = QString::fromUtf8("Ing. Jana Dvořáková");
    CMainFrame* frame = &Start({});
    // The first project of a start shows no dialog; "Nový" does.
    doc_->Doc().Settings.ViewProjectDialog = 1;
    WhenModal<CProjectDialog>(frame, [&](CProjectDialog* dialog) {
        dialog->findChild<QLineEdit*>("firm")->setText(firm);
        dialog->findChild<QLineEdit*>("designer")->setText(designer);
        dialog->accept();
    });
    frame->Action(cmd::kFileNew)->trigger();
    // Unchanged, it is saved by "Uložit jako" ("Uložit" waits for a change).
    const fs::path first = folder_ / "hala.orv";
    SaveWith(cmd::kFileSaveAs, first);
    ASSERT_EQ(doc_->Doc().PathName(), first.string());
    Quit();

    frame = &Start({first.string()});
    ASSERT_EQ(doc_->Doc().PathName(), first.string());
    QString shownFirm, shownDesigner;
    WhenModal<CProjectDialog>(frame, [&](CProjectDialog* dialog) {
        shownFirm = dialog->findChild<QLineEdit*>("firm")->text();
        shownDesigner = dialog->findChild<QLineEdit*>("designer")->text();
        SaveShot(*dialog, "o1-project-names-reopened.png");
        dialog->reject();
    });
    frame->Action(cmd::kProjectProperties)->trigger();
    EXPECT_EQ(shownFirm, firm);
    EXPECT_EQ(shownDesigner, designer);
    const fs::path second = folder_ / "hala-kopie.orv";
    SaveWith(cmd::kFileSaveAs, second);
    ASSERT_EQ(doc_->Doc().PathName(), second.string());

    for (const fs::path& project : {first, second}) {
        const QJsonObject fields = Dump(project);
        ASSERT_FALSE(fields.isEmpty()) << project;
        EXPECT_EQ(fields["ProjectCompany"].toString(), firm) << project;
        EXPECT_EQ(fields["ProjectDesigner"].toString(), designer) << project;
    }
}

// A project named relatively on the command line is listed once, by its
// full path, also after it is saved; an empty list's entry is in Czech.
TEST_F(ProgramDayTest, ARelativeProjectArgumentIsOneRecentFile) {
    CMainFrame* frame = &Start({});
    const QAction* placeholder = frame->Action(cmd::kRecentFile1);
    ASSERT_TRUE(frame->RecentFiles().Files().empty());
    EXPECT_EQ(placeholder->text(), QString::fromUtf8("Naposledy otevřený soubor"));
    EXPECT_FALSE(placeholder->isEnabled());
    Quit();

    const std::string path = ExampleCopy();
    const fs::path kept = fs::current_path();
    fs::current_path(folder_);
    frame = &Start({fs::path(path).filename().string()});
    fs::current_path(kept);
    EXPECT_EQ(doc_->Doc().PathName(), path);
    frame->Action(cmd::kFileSave)->trigger();
    EXPECT_EQ(frame->RecentFiles().Files(), std::vector<std::string>{fs::canonical(path).string()});
}

}  // namespace
