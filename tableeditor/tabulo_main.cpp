// Tabulo: start-up of the Qt program.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "platform/gui_environment.h"
#include "platform/qt/qt_czech_texts.h"
#include "tableeditor/tabulo_frame.h"

int main(int argc, char** argv) {
    bool smokeTest = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke-test") == 0) smokeTest = true;
    }
    if (!orvia::HasUsableDisplay()) {
        std::fputs(orvia::NoDisplayMessage("tabulo").c_str(), stderr);
        return 1;
    }
    QApplication app(argc, argv);
    orvia::InstallQtCzechTexts(app);
    CTabuloFrame frame;
    frame.show();
    if (smokeTest) QTimer::singleShot(300, &app, &QApplication::quit);
    return app.exec();
}
