#pragma once
// The QApplication of a dialogs GUI test binary, made on first use.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/gui_environment.h"

// Skips the calling test without a display (run under xvfb-run -a).
#define REQUIRE_QT_APP()                                                     \
    do {                                                                     \
        if (!EnsureQtApp()) GTEST_SKIP() << "no display; run under xvfb-run -a"; \
    } while (0)

inline bool EnsureQtApp() {
    if (!orvia::HasUsableDisplay()) return false;
    static int argc = 1;
    static char name[] = "dialogs_gui_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: a QApplication torn down among the static
    // destructors at exit outlives parts of Qt it still uses.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    return true;
}
