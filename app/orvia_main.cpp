// Orvia: start-up of the Qt program.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "app/main_frame.h"
#include "platform/gui_environment.h"

int main(int argc, char** argv) {
    bool smokeTest = false;
    const char* screenshot = nullptr;  // --screenshot FILE.png: save the frame and quit
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke-test") == 0) smokeTest = true;
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) screenshot = argv[++i];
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
    if (screenshot != nullptr) {
        QTimer::singleShot(500, &app, [&frame, screenshot] {
            if (!frame.grab().save(QString::fromLocal8Bit(screenshot))) {
                std::fprintf(stderr, "orvia: cannot write %s\n", screenshot);
                QApplication::exit(1);
                return;
            }
            QApplication::quit();
        });
    }
    return app.exec();
}
