// Orvia: the program's entry point.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_run.h"
#include "app/core/command_line.h"
#include "app/core/tree_path.h"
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

// --render-3d: the 3D picture of one room off screen into a PNG (after
// calculating that room with --calculate), then quits with 0, or 1 when it
// failed. The room is current already (MakeStartItemCurrent).
void ScheduleRender3D(CMainFrame& frame, ShellDocument& document, const orvia::shell::CommandLine& line) {
    QTimer::singleShot(300, &frame, [&frame, &document, &line] {
        const int room = orvia::shell::RenderedRoom(line);
        const int rooms = static_cast<int>(document.Doc().Rooms().size());
        if (room < 1 || room > rooms) {
            std::fprintf(stderr, "orvia: %s\n", orvia::shell::RoomOutOfRangeText(room, rooms).c_str());
            QApplication::exit(1);
            return;
        }
        if (line.calculateFirst) frame.RunCommand(orvia::shell::cmd::kStartCalc);
        const QImage image =
            orvia::view::RenderRoom3DToImage(document.Doc(), room - 1, line.render3dView, QSize(1200, 900));
        if (image.isNull() || line.render3dOutput.empty() ||
            !image.save(QString::fromStdString(line.render3dOutput), "PNG")) {
            std::fprintf(stderr, "orvia: cannot render room %d in 3D into %s\n", room, line.render3dOutput.c_str());
            QApplication::exit(1);
            return;
        }
        QApplication::quit();
    });
}

// Makes the item the runs start from current, before any of them: the
// --select item, else the room --render-3d draws. A --select path that
// names nothing in the project is refused (false, the reason on stderr).
bool MakeStartItemCurrent(ShellDocument& document, const orvia::shell::CommandLine& line) {
    orvia::shell::ProjectTreeModel& tree = document.Tree();
    if (!line.selectPath.empty()) {
        orvia::shell::TreeItemId item = orvia::shell::kNoItem;
        const orvia::Status found = orvia::shell::FindTreeItem(tree, line.selectPath, item);
        if (!found) {
            std::fprintf(stderr, "orvia: %s\n", found.Message().c_str());
            return false;
        }
        tree.SetCaret(item);
    } else if (line.render3d) {
        const orvia::shell::TreeItemId room = tree.RoomItem(orvia::shell::RenderedRoom(line) - 1);
        if (room != orvia::shell::kNoItem) tree.SetCaret(room);
    }
    return true;
}

// Calculates every room the report prints (the tree's checked rooms), each
// made the current room as the menu command needs.
void CalculateReportedRooms(CMainFrame& frame, ShellDocument& document) {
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

// --help and --version answer without a window (and without a display),
// and so do switches that cannot go together (exit 1, the reason on
// stderr). Returns the exit status, or none to go on.
std::optional<int> AnswerWithoutWindow(int argc, char** argv) {
    const orvia::shell::CommandLine line =
        orvia::shell::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), orvia::shell::PathExistsOnDisk);
    if (line.showHelp) std::fputs(orvia::shell::CommandLineUsage().c_str(), stdout);
    else if (line.showVersion) std::fputs(orvia::shell::VersionText().c_str(), stdout);
    if (line.showHelp || line.showVersion) return 0;
    if (const orvia::Status usable = orvia::shell::CheckStartSwitches(line); !usable) {
        std::fprintf(stderr, "orvia: %s\n", usable.Message().c_str());
        return 1;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> answered = AnswerWithoutWindow(argc, argv)) return *answered;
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
    if (!MakeStartItemCurrent(*document, line)) {
        document->Close();
        app.ExitInstance();
        return 1;
    }
    // A calculation started from the command line must not write the
    // project it was started on.
    if (line.calculateFirst) document->Doc().Settings.SaveBeforeCalc = 0;
    if (line.smokeTest) QTimer::singleShot(300, &qapp, &QApplication::quit);
    switch (orvia::shell::StartRunOf(line)) {
        case orvia::shell::StartRun::PrintPdf:
            SchedulePrintPdf(*app.Frame(), *document, line.printPdfOutput, line.calculateFirst);
            break;
        case orvia::shell::StartRun::Render3d: ScheduleRender3D(*app.Frame(), *document, line); break;
        case orvia::shell::StartRun::Window:
            ScheduleCommandRun(*app.Frame(), {line.calculateFirst, line.commands, line.screenshotFile});
            break;
        case orvia::shell::StartRun::None: break;
    }
    const int rc = QApplication::exec();
    document->Close();
    app.ExitInstance();
    return rc;
}
