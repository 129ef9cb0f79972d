#pragma once
// The QApplication of a GUI test binary, made on first use.
#include <gtest/gtest.h>
#include <QApplication>

#include "platform/gui_environment.h"

// Skips the calling test without a display (run under xvfb-run -a).
#define REQUIRE_QT_APP()                                                         \
    do {                                                                         \
        if (!EnsureQtApp()) GTEST_SKIP() << "no display; run under xvfb-run -a"; \
    } while (0)

// The application, or nullptr without a display.
inline QApplication* QtTestApp() {
    if (!orvia::HasUsableDisplay()) return nullptr;
    static int argc = 1;
    static char name[] = "orvia_gui_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: a QApplication torn down among the static
    // destructors at exit outlives parts of Qt it still uses.
    static QApplication* app = new QApplication(argc, argv);
    return app;
}

inline bool EnsureQtApp() { return QtTestApp() != nullptr; }
