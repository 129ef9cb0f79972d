// The program itself, started as a process on a copy of the shipped data:
// start-up on changed workbooks, the review tool's commands and the report
// written as a PDF. Run with xvfb-run.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTableWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/core/app_settings.h"
#include "app/core/tests/example_luminaires.h"
#include "app/database_dialog.h"
#include "app/tests/isoline_pixels.h"
#include "luminaires/manufacturer_db.h"
#include "platform/common_string_ids.h"
#include "platform/gui_environment.h"
#include "platform/host_fakes.h"
#include "platform/qt/tests/poppler.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/string_table.h"
#include "platform/tests/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using orvia::shell::test::ExampleProjectPath;
using orvia::shell::test::CopyShippedData;

// The program itself, run as a tool run (messages on standard error) on a
// copy of the shipped data.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ProgramRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApp(); }

    void SetUp() override {
        if (!orvia::HasUsableDisplay()) GTEST_SKIP() << "no display; run under xvfb-run -a";
        if (!fs::exists(ExampleProjectPath())) GTEST_SKIP() << "no example project in examples/";
    }

    struct Run {
        int status = -1;  // -1: did not end normally
        QString errors;
        QString output;
    };

    Run RunProgram(const fs::path& data, const QStringList& arguments = {"--smoke-test"}) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ORVIA_DATA_DIR", QString::fromStdString(data.string()));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString((folder_ / "config").string()));
        program.setProcessEnvironment(environment);
        program.start(ORVIA_PROGRAM_PATH, arguments);
        Run run;
        if (!program.waitForFinished(60000)) {
            program.kill();
            program.waitForFinished();
            return run;
        }
        if (program.exitStatus() == QProcess::NormalExit) run.status = program.exitCode();
        run.errors = QString::fromUtf8(program.readAllStandardError());
        run.output = QString::fromUtf8(program.readAllStandardOutput());
        return run;
    }

    const orvia::testing::TempFolder temp_;
    const fs::path folder_{temp_.Path()};
    orvia::RecordingMessageHost messages_;
};

// An import into a workbook that no verification covers leaves the next
// start as it was.
TEST_F(ProgramRunTest, AfterAnImportIntoAnUnverifiedWorkbookTheProgramStartsAgain) {
    const fs::path data = folder_ / "data";
    if (!CopyShippedData(data)) GTEST_SKIP() << "no sample workbooks in data/";
    fs::copy_file(data / "KVX-0012.xls", data / "KVX-0099.xls");  // not in the manufacturers' workbook
    DatabaseServices services;
    services.location = {data.string() + "/", "KVX-"};
    orvia::luminaires::VerifiedWorkbooks verified;
    verified.Add(12, (data / "KVX-0012.xls").string());
    services.verified = &verified;
    services.host.messages = &messages_;
    auto* dialog = new CLampDatabaseDialog(services, 99, "99", nullptr);
    const int rows = dialog->Grid()->rowCount();
    const fs::path ldt = fs::path(ORVIA_TESTDATA_DIR) / "photometry" / "ldt-sym4-fluorescent-two-lamps.ldt";
    ASSERT_TRUE(fs::exists(ldt));
    EXPECT_TRUE(dialog->ImportPaths({ldt.string()}));
    EXPECT_EQ(dialog->Grid()->rowCount(), rows + 1);
    delete dialog;
    const Run run = RunProgram(data);
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains("Neautorizované úpravy databáze !"));
}

TEST_F(ProgramRunTest, AChangedWorkbookStopsTheStartWithANonZeroStatus) {
    const fs::path data = folder_ / "data";
    if (!CopyShippedData(data)) GTEST_SKIP() << "no sample workbooks in data/";
    const QString unauthorised = "Neautorizované úpravy databáze !";
    // The unchanged copy starts: the failure below is the changed byte's.
    const Run intact = RunProgram(data);
    EXPECT_EQ(intact.status, 0) << intact.errors.toStdString();
    EXPECT_FALSE(intact.errors.contains(unauthorised));

    const fs::path workbook = data / "KVX-0027.xls";
    std::string bytes;
    {
        std::ifstream in(workbook, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_FALSE(bytes.empty());
    bytes[bytes.size() / 2] ^= 0x01;
    std::ofstream(workbook, std::ios::binary | std::ios::trunc) << bytes;
    const Run changed = RunProgram(data);
    EXPECT_GT(changed.status, 0) << changed.errors.toStdString();
    EXPECT_TRUE(changed.errors.contains(unauthorised)) << changed.errors.toStdString();
}

// The review tool: commands run as from the menu, a disabled one is only
// reported, a modal dialog is photographed and cancelled, and the program
// ends by itself.
TEST_F(ProgramRunTest, CommandsRunFromTheCommandLineAndTheirDialogIsSaved) {
    const fs::path data = folder_ / "data";
    if (!CopyShippedData(data)) GTEST_SKIP() << "no sample workbooks in data/";
    const fs::path project = folder_ / "p.orv";
    fs::copy_file(fs::path(ORVIA_SOURCE_DIR) / "examples" / "office-and-outdoor.orv", project);
    const fs::path picture = folder_ / "dialog.png";
    const Run run = RunProgram(data, {QString::fromStdString(project.string()), "--command", "32852", "--command",
                                      "32770", "--screenshot", QString::fromStdString(picture.string())});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.contains(QString::fromUtf8("Příkaz 32852 je nyní nepřístupný."))) << run.output.toStdString();
    const QImage image(QString::fromStdString(picture.string()));
    ASSERT_FALSE(image.isNull());
    // The toolbar dialog, far smaller than the main window.
    EXPECT_LT(image.width(), 500);
    EXPECT_GT(image.width(), 50);
}

// The project, folder, view-settings and room dialogs open from their commands on the example
// and a cancel leaves the project as it was, byte for byte.
TEST_F(ProgramRunTest, ProjectAndFolderDialogsOpenAndCancelLeavesTheProject) {
    const fs::path data = folder_ / "data";
    if (!CopyShippedData(data)) GTEST_SKIP() << "no sample workbooks in data/";
    const fs::path example = fs::path(ORVIA_SOURCE_DIR) / "examples" / "office-and-outdoor.orv";
    const fs::path project = folder_ / "p.orv";
    fs::copy_file(example, project);
    for (const char* command : {"32892", "32920", "32835", "32837", "32836", "32839", "32822", "32921"}) {
        const fs::path picture = folder_ / (std::string(command) + ".png");
        const Run run = RunProgram(data, {QString::fromStdString(project.string()), "--select", "0", "--command",
                                          command, "--screenshot", QString::fromStdString(picture.string())});
        ASSERT_EQ(run.status, 0) << command << run.errors.toStdString();
        EXPECT_FALSE(run.output.contains(QString::fromUtf8("není k dispozici"))) << run.output.toStdString();
        const QImage image(QString::fromStdString(picture.string()));
        ASSERT_FALSE(image.isNull()) << command;
        EXPECT_LT(image.width(), 800) << command;  // the dialog, not the main window
    }
    std::ifstream a(example, std::ios::binary), b(project, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(a)), {}), after((std::istreambuf_iterator<char>(b)), {});
    EXPECT_TRUE(before == after);
}

// "orvia --print-pdf" writes the counted pages of the example's report, as
// an independent reader (pdfinfo) counts them. The example is stored
// without results: its rooms say so on their pages and the run ends with 2.
TEST_F(ProgramRunTest, PrintPdfOfTheExampleGivesTheCountedPages) {
    const fs::path data = folder_ / "data";
    if (!CopyShippedData(data)) GTEST_SKIP() << "no sample workbooks in data/";
    const fs::path example = fs::path(ORVIA_SOURCE_DIR) / "examples" / "office-and-outdoor.orv";
    const fs::path pdf = folder_ / "report.pdf";
    const Run run = RunProgram(data, {"--print-pdf", QString::fromStdString(example.string()),
                                      QString::fromStdString(pdf.string())});
    ASSERT_EQ(run.status, 2) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8("1.01 Kancelář: Výsledky výpočtu nejsou platné")))
        << run.errors.toStdString();
    int counted = 0;
    ASSERT_EQ(std::sscanf(run.output.toStdString().c_str(), "orvia: %d pages", &counted), 1) << run.output.toStdString();
    EXPECT_GT(counted, 2);
    const auto info = Poppler("pdfinfo", {QString::fromStdString(pdf.string())});
    if (!info) {
        if (std::getenv("CI") != nullptr) FAIL() << "pdfinfo (poppler-utils) is missing";
        GTEST_SKIP() << "no pdfinfo";
    }
    int pages = 0;
    for (const QString& line : info->split('\n'))
        if (line.startsWith("Pages:")) pages = line.mid(6).trimmed().toInt();
    EXPECT_EQ(pages, counted);
    const auto text = Poppler("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->contains(QString::fromUtf8("Výsledky výpočtu nejsou platné")));
    // A folder that does not exist: a message and exit status 1, no file.
    const Run failed = RunProgram(data, {"--print-pdf", QString::fromStdString(example.string()),
                                         QString::fromStdString((folder_ / "none" / "r.pdf").string())});
    EXPECT_EQ(failed.status, 1);
    EXPECT_FALSE(fs::exists(folder_ / "none"));
}

// "orvia FILE --calculate --print-pdf OUT": the report of the calculated
// example, its manufacturers named, isolines on every graphics page. The
// run reads the user's settings, the data folder and the footer, and
// leaves them as they were.
TEST_F(ProgramRunTest, CalculatedExampleNamesItsManufacturersAndDrawsIsolinesOnEveryGraphicsPage) {
    const fs::path data = folder_ / "data";
    if (!CopyShippedData(data)) GTEST_SKIP() << "no sample workbooks in data/";
    const fs::path project = folder_ / "p.orv";
    fs::copy_file(ExampleProjectPath(), project);
    const QString footer = QString::fromUtf8("Světelná studie Korvel 2026");
    fs::path settings;
    {
        const orvia::testing::ScopedEnv config("XDG_CONFIG_HOME", (folder_ / "config").c_str());
        orvia::IniSettingsStore user(orvia::IniSettingsStore::PathFor(
            orvia::kMakerKey, orvia::LoadString(orvia::kIdsAppTitle)));
        user.SetString(orvia::shell::kSectionMain, "PathData", data.string());
        user.SetString(orvia::shell::kSectionMain, "Footer", footer.toStdString());
        ASSERT_TRUE(user.Flush());
        settings = user.Path();
    }
    const std::string before = ReadBytes(settings);
    const QString pdf = QString::fromStdString((folder_ / "report.pdf").string());
    // The workbooks only in the folder the settings name.
    const Run run = RunProgram(folder_ / "no-data", {QString::fromStdString(project.string()), "--calculate",
                                                     "--print-pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_EQ(ReadBytes(settings), before);
    int pages = 0;
    ASSERT_EQ(std::sscanf(run.output.toStdString().c_str(), "orvia: %d pages", &pages), 1) << run.output.toStdString();
    const auto whole = Poppler("pdftotext", {pdf, "-"});
    if (!whole) {
        if (std::getenv("CI") != nullptr) FAIL() << "pdftotext (poppler-utils) is missing";
        GTEST_SKIP() << "no pdftotext";
    }
    EXPECT_TRUE(whole->contains(QString::fromUtf8("Paprsek Světlo a.s."))) << whole->toStdString();
    EXPECT_TRUE(whole->contains(QString::fromUtf8("Nokturno Exteriér s.r.o.")));
    EXPECT_FALSE(whole->contains(QString::fromUtf8("nejsou platné")));
    // A graphics page carries its room's caption, and neither a data block
    // ("Prostor") nor the contents that list the rooms ("Obsah").
    const QStringList rooms = {QString::fromUtf8("1.01 Kancelář"), QString::fromUtf8("V.01 Parkoviště")};
    int graphics = 0;
    for (int p = 1; p <= pages; ++p) {
        const QString n = QString::number(p);
        const auto text = Poppler("pdftotext", {"-f", n, "-l", n, pdf, "-"});
        ASSERT_TRUE(text.has_value());
        bool captioned = false;
        for (const QString& line : text->split('\n')) captioned = captioned || rooms.contains(line.trimmed());
        EXPECT_TRUE(text->contains(footer)) << "page " << p << " has no footer";
        if (!captioned || text->contains("Prostor") || text->contains("Obsah")) continue;
        ++graphics;
        const QString prefix = QString::fromStdString((folder_ / ("page" + std::to_string(p))).string());
        ASSERT_TRUE(Poppler("pdftoppm", {"-f", n, "-l", n, "-r", "50", "-singlefile", "-png", pdf, prefix}));
        EXPECT_GT(IsolinePixels(QImage(prefix + ".png")), 50) << "page " << p << " has no isolines";
    }
    EXPECT_EQ(graphics, 6);  // the room and its two grids, in each room
}
}  // namespace
