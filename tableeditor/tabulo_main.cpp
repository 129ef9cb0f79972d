// Tabulo: start-up of the Qt program. The language pack, the options and
// the single-instance hand-over come first and need no display, so that a
// later start hands its file over even without one.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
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
#include "tableeditor/core/version_check.h"
#include "tableeditor/tabulo_frame.h"

namespace {

std::string ProgramPath(const char* argv0) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : self.string();
}

// Options of the tests: "--opened-log FILE", "--screenshot OUT.png" (the
// main window, or the dialog a command opened, saved once the file opened,
// then the program ends), "--command ID" (run as from the menu) and
// "--print-pdf OUT.pdf" (the table printed, "pages N" written).
struct TestOptions {
    std::string openedLog;
    std::string screenshot;
    std::string printPdf;
    int command = 0;
};

std::vector<std::string> TakeTestOptions(int argc, char** argv, TestOptions& test) {
    std::string& openedLog = test.openedLog;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            test.screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--print-pdf") == 0 && i + 1 < argc) {
            test.printPdf = argv[++i];
        } else if (std::strcmp(argv[i], "--command") == 0 && i + 1 < argc) {
            test.command = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--opened-log") == 0 && i + 1 < argc) {
            openedLog = argv[++i];
        } else {
            args.emplace_back(argv[i]);
        }
    }
    return args;
}

constexpr const char* kUsage =
    "Použití: tabulo [SOUBOR] [-tabulka:NÁZEV] [--print-pdf VÝSTUP.pdf | --screenshot VÝSTUP.png [--command ČÍSLO]]\n"
    "  -tabulka:NÁZEV   otevře tabulku tohoto názvu (%n% n-tou tabulku souboru, od 0)\n"
    "  --print-pdf      vytiskne tabulku do souboru PDF a skončí\n"
    "  --screenshot     uloží obrázek okna (nebo dialogu příkazu) a skončí\n"
    "  --command ČÍSLO  spustí příkaz jako z nabídky\n"
    "  --help, --version\n"
    "Při tisku a obrázku nikdo neodpovídá: dialog, který by čekal na odpověď, ukončí běh se svým textem a kódem 1.\n";

// "--help" and "--version" answer without a window; true when one did.
bool AnsweredInfo(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Tabulo %.1f\n", tabulo::kRunningVersion);
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (AnsweredInfo(argc, argv)) return 0;
    TestOptions test;
    const std::vector<std::string> args = TakeTestOptions(argc, argv, test);
    const std::string& openedLog = test.openedLog;
    const std::string& screenshot = test.screenshot;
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
    orvia::UseQtTexts(qt, app.Language());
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
        // Printing and pictures run without anyone to answer a dialog.
        bool refused = false;
        if (!test.printPdf.empty() || !screenshot.empty()) {
            frame.SetHeadless([&](const std::string& text) {
                std::fprintf(stderr, "%s\n", text.c_str());
                refused = true;
                QTimer::singleShot(0, &qt, [&qt] { qt.exit(1); });
            });
        }
        frame.show();
        // A file that does not open ends the start (after its message), and
        // nothing of this run is saved.
        const bool opened = frame.OpenFirstDocument(app.Line().file);
        if (!opened && !refused) {
            app.EndEarly();
            code = 1;
        }
        // A refusal while the file opened ends the run before the event loop.
        if (opened && !refused) {
            if (app.Line().smokeTest) QTimer::singleShot(300, &qt, &QApplication::quit);
            if (!test.printPdf.empty()) {
                QTimer::singleShot(300, &qt, [&] {
                    const int pages = frame.PrintActiveToPdf(test.printPdf);
                    std::printf("pages %d\n", pages);
                    std::fflush(stdout);
                    if (pages < 1) code = 1;
                    qt.quit();
                });
            }
            if (test.command != 0) QTimer::singleShot(300, &frame, [&] { frame.RunCommand(test.command); });
            if (!screenshot.empty()) {
                QTimer::singleShot(test.command != 0 ? 1500 : 800, &qt, [&] {
                    QWidget* modal = QApplication::activeModalWidget();
                    QWidget* shown = modal ? modal : static_cast<QWidget*>(&frame);
                    if (!shown->grab().save(QString::fromStdString(screenshot))) code = 1;
                    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
                    qt.quit();
                });
            }
            const int loop = qt.exec();
            if (code == 0) code = loop;
        }
        if (refused) code = 1;
    }
    if (const orvia::Status saved = app.Exit(); !saved) {
        QMessageBox::critical(nullptr, QStringLiteral("Tabulo"), QString::fromStdString(saved.Message()));
    }
    return code;
}
