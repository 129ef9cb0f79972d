// Orvia: start-up of the Qt program.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "app/main_frame.h"
#include "platform/gui_environment.h"

int main(int argc, char** argv) {
    bool smokeTest = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke-test") == 0) smokeTest = true;
    }
    if (!orvia::HasUsableDisplay()) {
        std::fputs(orvia::NoDisplayMessage("orvia").c_str(), stderr);
        return 1;
    }
    QApplication app(argc, argv);
    CMainFrame frame;
    frame.show();
    if (smokeTest) {
        // Starts, shows the frame, lets the event loop run briefly and quits.
        QTimer::singleShot(300, &app, &QApplication::quit);
    }
    return app.exec();
}
