// Orvia: the program's entry point.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/orvia_app.h"
#include "platform/gui_environment.h"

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

}  // namespace

int main(int argc, char** argv) {
    if (!orvia::HasUsableDisplay()) {
        std::fputs(orvia::NoDisplayMessage("orvia").c_str(), stderr);
        return 1;
    }
    QApplication qapp(argc, argv);
    std::vector<std::string> args;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) args.push_back(arguments[i].toStdString());

    COrviaApp app;
    // SEAM(document): app.SetDocumentPort(...) with the COrviaDoc port once
    // the document library is linked into the program.
    if (!app.InitInstance(args)) return 1;
    if (app.Arguments().smokeTest) QTimer::singleShot(300, &qapp, &QApplication::quit);
    if (!app.Arguments().screenshotFile.empty()) ScheduleScreenshot(*app.Frame(), app.Arguments().screenshotFile);
    const int rc = QApplication::exec();
    app.ExitInstance();
    return rc;
}
