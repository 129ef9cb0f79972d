// Tabulo: start-up of the Qt program. The language pack, the options and
// the single-instance hand-over come first and need no display, so that a
// later start hands its file over even without one.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gui_environment.h"
#include "platform/paths.h"
#include "platform/qt/qt_czech_texts.h"
#include "platform/settings_store.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/tabulo_app.h"
#include "tableeditor/tabulo_frame.h"

namespace {

std::string ProgramPath(const char* argv0) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : self.string();
}

// Options of the tests: "--opened-log FILE" and "--screenshot OUT.png"
// (the main window saved once the file opened, then the program ends).
std::vector<std::string> TakeTestOptions(int argc, char** argv, std::string& openedLog, std::string& screenshot) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--opened-log") == 0 && i + 1 < argc) {
            openedLog = argv[++i];
        } else {
            args.emplace_back(argv[i]);
        }
    }
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    std::string openedLog;
    std::string screenshot;
    const std::vector<std::string> args = TakeTestOptions(argc, argv, openedLog, screenshot);
    orvia::IniSettingsStore settings(orvia::IniSettingsStore::PathFor("Korvel", "Tabulo"));
    tabulo::AppPlaces places;
    places.programPath = ProgramPath(argv[0]);
    tabulo::TabuloApp app(places, settings);
    const tabulo::StartStep step = app.Start(args);
    if (step == tabulo::StartStep::HandedOver) return 0;
    if (!orvia::HasUsableDisplay()) {
        std::fputs(orvia::NoDisplayMessage("tabulo").c_str(), stderr);
        return 1;
    }
    QApplication qt(argc, argv);
    orvia::InstallQtCzechTexts(qt);
    if (step == tabulo::StartStep::NoLanguage) {
        QMessageBox::critical(nullptr, QStringLiteral("Tabulo"), QString::fromUtf8(tabulo::kNoLanguagePackMessage));
        return 1;
    }
    tabulo::StartScriptHost scripts;
    scripts.ask = [](const std::string& message, bool yesNo) {
        const QString text = QString::fromStdString(message);
        if (yesNo) return QMessageBox::question(nullptr, QStringLiteral("Tabulo"), text) == QMessageBox::Yes;
        return QMessageBox::information(nullptr, QStringLiteral("Tabulo"), text) == QMessageBox::Ok;
    };
    scripts.start = tabulo::SpawnProgram;
    if (!app.Line().smokeTest) app.RunScripts(scripts);
    if (const orvia::Status styles = app.LoadStyles(); !styles) {
        QMessageBox::critical(nullptr, QStringLiteral("Tabulo"), QString::fromStdString(styles.Message()));
        return 1;
    }

    int code = 0;
    {
        CTabuloFrame frame(app);
        frame.SetOpenedLog(openedLog);
        frame.show();
        if (!app.Line().file.empty()) frame.OpenFile(app.Line().file);
        if (app.Line().smokeTest) QTimer::singleShot(300, &qt, &QApplication::quit);
        if (!screenshot.empty()) {
            QTimer::singleShot(800, &qt, [&] {
                if (!frame.grab().save(QString::fromStdString(screenshot))) code = 1;
                qt.quit();
            });
        }
        const int loop = qt.exec();
        if (code == 0) code = loop;
    }
    if (const orvia::Status saved = app.Exit(); !saved) {
        QMessageBox::critical(nullptr, QStringLiteral("Tabulo"), QString::fromStdString(saved.Message()));
    }
    return code;
}
