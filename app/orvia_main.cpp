// Orvia: the program's entry point.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/command_run.h"
#include "app/core/command_line.h"
#include "app/main_frame.h"
#include "app/orvia_app.h"
#include "app/program_document.h"
#include "app/report_commands.h"
#include "app/shell_document.h"
#include "platform/gui_environment.h"
#include "platform/qt/qt_czech_texts.h"
#include "platform/string_table.h"
#include "report/core/point_results.h"
#include "report/core/report_ids.h"
#include "view/qt/render_view_image.h"

namespace {

// --screenshot FILE: saves the frame once it is laid out, then quits.
void ScheduleScreenshot(CMainFrame& frame, const std::string& file) {
    QTimer::singleShot(500, &frame, [&frame, file] {
        if (!frame.grab().save(QString::fromStdString(file))) {
            std::fprintf(stderr, "orvia: cannot write %s\n", file.c_str());
            QApplication::exit(1);
            return;
        }
        QApplication::quit();
    });
}

// --calculate: runs the calculation of the current room once the window is
// shown (for the screenshot of a calculated project), then takes the
// screenshot. The run must not write the project it was started on.
void ScheduleCalculation(CMainFrame& frame, ShellDocument& document, const std::string& screenshot) {
    QTimer::singleShot(300, &frame, [&frame, &document, screenshot] {
        document.Doc().Settings.SaveBeforeCalc = 0;
        frame.RunCommand(orvia::shell::cmd::kStartCalc);
        if (!screenshot.empty()) ScheduleScreenshot(frame, screenshot);
    });
}

// --render-3d: the 3D picture of one room off screen into a PNG (after a
// calculation with --calculate), then quits with 0, or 1 when it failed.
void ScheduleRender3D(CMainFrame& frame, ShellDocument& document, const orvia::shell::CommandLine& line) {
    QTimer::singleShot(300, &frame, [&frame, &document, &line] {
        if (line.calculateFirst) {
            document.Doc().Settings.SaveBeforeCalc = 0;
            frame.RunCommand(orvia::shell::cmd::kStartCalc);
        }
        const int rooms = static_cast<int>(document.Doc().Rooms().size());
        if (line.render3dRoom < 1 || line.render3dRoom > rooms) {
            std::fprintf(stderr, "orvia: %s\n", orvia::shell::RoomOutOfRangeText(line.render3dRoom, rooms).c_str());
            QApplication::exit(1);
            return;
        }
        const QImage image = orvia::view::RenderRoom3DToImage(document.Doc(), line.render3dRoom - 1,
                                                             line.render3dView, QSize(1200, 900));
        if (image.isNull() || line.render3dOutput.empty() ||
            !image.save(QString::fromStdString(line.render3dOutput), "PNG")) {
            std::fprintf(stderr, "orvia: cannot render room %d in 3D into %s\n", line.render3dRoom,
                         line.render3dOutput.c_str());
            QApplication::exit(1);
            return;
        }
        QApplication::quit();
    });
}

// Calculates every room the report prints (the tree's checked rooms), each
// made the current room as the menu command needs.
void CalculateReportedRooms(CMainFrame& frame, ShellDocument& document) {
    document.Doc().Settings.SaveBeforeCalc = 0;
    orvia::shell::ProjectTreeModel& tree = document.Tree();
    // Read afresh each time: a calculation may rebuild the tree's items.
    for (std::size_t k = 0; k < tree.TopLevel().size(); ++k) {
        const orvia::shell::TreeItemId item = tree.TopLevel()[k];
        const int room = tree.DataOf(item);
        if (room < 0 || room >= static_cast<int>(document.Doc().Rooms().size())) continue;
        if (document.Doc().Rooms()[static_cast<std::size_t>(room)].Excluded != 0) continue;
        tree.SetCaret(item);
        frame.RunCommand(orvia::shell::cmd::kStartCalc);
    }
}

// The printed rooms whose results are not valid, one "orvia: ..." line each.
int ReportRoomsWithoutResults(ShellDocument& document) {
    int missing = 0;
    for (const orvia::model::CRoom& room : document.Doc().Rooms()) {
        if (room.Excluded != 0 || !orvia::report::ResultsMissing(room)) continue;
        std::fprintf(stderr, "orvia: %s %s: %s\n", room.RoomNumber.c_str(), room.Name.c_str(),
                     orvia::LoadString(orvia::report::ids::kResultsNotValid).c_str());
        ++missing;
    }
    return missing;
}

// --print-pdf: the whole report into a PDF once the project is open (after
// calculating it with --calculate), then quits with 0; 1 when it could not
// be written, 2 when a printed room has no valid results (its pages say so).
void SchedulePrintPdf(CMainFrame& frame, ShellDocument& document, const std::string& output, bool calculateFirst) {
    QTimer::singleShot(0, &frame, [&frame, &document, output, calculateFirst] {
        if (calculateFirst && !output.empty()) CalculateReportedRooms(frame, document);
        int pages = 0;
        const orvia::Status written =
            output.empty() ? orvia::Status::Error(0) : document.Reports().WritePdf(output, &pages);
        if (!written) {
            const std::string error = written.Message();
            std::fprintf(stderr, "orvia: %s\n", error.empty() ? "--print-pdf FILE.orv OUT.pdf" : error.c_str());
            QApplication::exit(1);
            return;
        }
        std::fprintf(stdout, "orvia: %d pages\n", pages);
        std::fflush(stdout);
        QApplication::exit(ReportRoomsWithoutResults(document) > 0 ? 2 : 0);
    });
}

// --help and --version answer without a window (and without a display).
bool AnswerWithoutWindow(int argc, char** argv) {
    const orvia::shell::CommandLine line =
        orvia::shell::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), orvia::shell::PathExistsOnDisk);
    if (line.showHelp) std::fputs(orvia::shell::CommandLineUsage().c_str(), stdout);
    else if (line.showVersion) std::fputs(orvia::shell::VersionText().c_str(), stdout);
    return line.showHelp || line.showVersion;
}

}  // namespace

int main(int argc, char** argv) {
    if (AnswerWithoutWindow(argc, argv)) return 0;
    if (!orvia::HasUsableDisplay()) {
        std::fputs(orvia::NoDisplayMessage("orvia").c_str(), stderr);
        return 1;
    }
    QApplication qapp(argc, argv);
    orvia::InstallQtCzechTexts(qapp);
    std::vector<std::string> args;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) args.push_back(arguments[i].toStdString());

    COrviaApp app;
    // Declared after the application object: destroyed before its frame.
    std::unique_ptr<ShellDocument> document;
    app.SetDocumentFactory([&app, &document](CMainFrame& frame, orvia::SettingsStore& store,
                                             const orvia::shell::AppSettings& settings) -> orvia::shell::DocumentPort* {
        document = MakeProgramDocument(app, frame, store, settings);
        return document ? &document->Port() : nullptr;
    });
    if (!app.InitInstance(args)) return 1;
    if (!app.Settings().Footer.empty()) document->Doc().Settings.Footer = app.Settings().Footer;

    const orvia::shell::CommandLine& line = app.Arguments();
    if (line.smokeTest) QTimer::singleShot(300, &qapp, &QApplication::quit);
    switch (orvia::shell::StartRunOf(line)) {
        case orvia::shell::StartRun::PrintPdf:
            SchedulePrintPdf(*app.Frame(), *document, line.printPdfOutput, line.calculateFirst);
            break;
        case orvia::shell::StartRun::Render3d: ScheduleRender3D(*app.Frame(), *document, line); break;
        case orvia::shell::StartRun::Commands:
            ScheduleCommandRun(*app.Frame(), {line.selectPath, line.commands, line.screenshotFile});
            break;
        case orvia::shell::StartRun::Calculate:
            ScheduleCalculation(*app.Frame(), *document, line.screenshotFile);
            break;
        case orvia::shell::StartRun::Screenshot: ScheduleScreenshot(*app.Frame(), line.screenshotFile); break;
        case orvia::shell::StartRun::None: break;
    }
    const int rc = QApplication::exec();
    document->Close();
    app.ExitInstance();
    return rc;
}
