#pragma once
// The main window with its document for the GUI tests, as the program makes
// them, with message boxes recorded instead of shown; luminaires from a fake
// loader that serves the records the example project names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/core/command_table.h"
#include "app/core/tests/example_luminaires.h"
#include "app/main_frame.h"
#include "app/output_bar.h"
#include "app/project_tree.h"
#include "app/shell_document.h"
#include "dialogs/lamp_system_sheet.h"
#include "platform/gui_environment.h"
#include "platform/host_fakes.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/qt/tests/when_modal.h"
#include "platform/tests/temp_folder.h"

namespace orvia_gui_test {

namespace fs = std::filesystem;
namespace cmd = orvia::shell::cmd;
using orvia::shell::test::AddExampleLuminaires;
using orvia::shell::test::ExampleProjectPath;

inline std::unique_ptr<orvia::luminaires::LuminaireLoader> ExampleLoader() {
    auto loader = std::make_unique<orvia::document::FakeLuminaireLoader>();
    AddExampleLuminaires(*loader);
    return loader;
}

class OrviaGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApp(); }

    void SetUp() override {
        if (!orvia::HasUsableDisplay()) GTEST_SKIP() << "no display; run under xvfb-run -a";
        if (!fs::exists(ExampleProjectPath())) GTEST_SKIP() << "no example project in examples/";
    }

    // A copy of the example: the calculation saves the project first.
    std::string ExampleCopy() {
        const fs::path copy = folder_ / "office-and-outdoor.orv";
        fs::copy_file(ExampleProjectPath(), copy, fs::copy_options::overwrite_existing);
        return copy.string();
    }

    // The window and the document as the program makes them, with message
    // boxes recorded instead of shown.
    // `adjust` may change what the frame is given (the help's places).
    void MakeWindow(const std::function<void(FrameServices&)>& adjust = {}) {
        FrameServices services;
        services.settings = &store_;
        services.messages = &messages_;
        if (adjust) adjust(services);
        frame_ = std::make_unique<CMainFrame>(std::move(services));
        ShellDocument::Options options;
        options.store = &store_;
        options.settings.PathData = orvia::shell::test::ShippedDataFolder() + "/";
        options.settings.PathDoc = folder_.string() + "/";
        options.loader = ExampleLoader();
        options.threads = 2;
        document_ = std::make_unique<ShellDocument>(*frame_, std::move(options));
        frame_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    }

    // The window on a copy of the example, its first luminaire system
    // current and that system's sheet opened by "Vlastnosti"; nullptr when
    // no sheet opened.
    LampSystemSheet* OpenExampleSystemSheet() {
        MakeWindow();
        if (!document_->Port().OpenDocument(ExampleCopy())) return nullptr;
        CProjectTree& tree = *frame_->ProjectTree();
        tree.setCurrentItem(tree.topLevelItem(0)->child(0)->child(0));
        frame_->RunCommand(cmd::kProperties);
        return document_->OpenLampSheet();
    }

    QString LogText() const { return frame_->OutputBar()->Log()->toPlainText(); }

    // Presses the left button on `from` and moves the mouse onto `to`.
    static void BeginDrag(CProjectTree& tree, QTreeWidgetItem* from, QTreeWidgetItem* to) {
        const QPoint start = tree.visualItemRect(from).center();
        QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, start);
        QTest::mouseMove(tree.viewport(), start + QPoint(QApplication::startDragDistance() + 1, 0));
        QTest::mouseMove(tree.viewport(), tree.visualItemRect(to).center());
    }
    // Drags `from` onto `to` with the mouse, as the user does.
    static void Drag(CProjectTree& tree, QTreeWidgetItem* from, QTreeWidgetItem* to) {
        BeginDrag(tree, from, to);
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(to).center());
    }

    // Runs `during` once, from inside the running calculation (its event
    // pump), then the calculation from the menu to its end.
    void CalculateWith(std::function<void()> during) {
        bool done = false;
        auto* watcher = new QTimer(frame_.get());
        QObject::connect(watcher, &QTimer::timeout, frame_.get(), [this, &done, during, watcher] {
            if (done || !frame_->Lock().Busy()) return;
            done = true;
            watcher->stop();
            during();
        });
        watcher->start(0);
        frame_->Action(cmd::kStartCalc)->trigger();
        delete watcher;
        ranDuring_ = done;
    }

    const orvia::testing::TempFolder temp_;
    const fs::path folder_{temp_.Path()};
    orvia::MemorySettingsStore store_;
    orvia::RecordingMessageHost messages_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<ShellDocument> document_;  // after the frame: goes first
    bool ranDuring_ = false;
};

}  // namespace orvia_gui_test
