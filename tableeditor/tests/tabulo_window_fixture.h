#pragma once
// The set-up of Tabulo's window tests: a program folder with the language
// packs and style workbooks, settings in memory, and a frame opened on the
// sheet Lamps$ of a workbook.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui_environment.h"
#include "platform/qt/qt_czech_texts.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/settings_store.h"
#include "platform/tests/temp_folder.h"
#include "tableeditor/core/table_view.h"
#include "tableeditor/core/tabulo_app.h"
#include "tableeditor/tabulo_frame.h"

namespace {

namespace fs = std::filesystem;
using tabulo::GridModel;

// The test that answerers belong to: the fixture's tear-down moves it on,
// and an answerer whose dialog never came stops instead of answering a
// dialog of a later test.
inline int& DialogAnswerRound() {
    static int round = 0;
    return round;
}

inline void AnswerNextDialogIn(int round, std::function<void(QDialog*)> answer) {
    QTimer::singleShot(50, [round, answer] {
        if (round != DialogAnswerRound()) return;
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            AnswerNextDialogIn(round, answer);
            return;
        }
        answer(dialog);
    });
}

// Answers the next modal dialog once it shows.
inline void AnswerNextDialog(std::function<void(QDialog*)> answer) {
    AnswerNextDialogIn(DialogAnswerRound(), std::move(answer));
}

class TabuloWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        EnsureQtApp();
        // Qt's own buttons in Czech, as the program shows them.
        static const bool czech = orvia::InstallQtCzechTexts(*QCoreApplication::instance());
        (void)czech;
    }

    void SetUp() override {
        if (!orvia::HasUsableDisplay()) GTEST_SKIP() << "no display; run under xvfb-run -a";
        fs::create_directories(dir_ / "bin");
        for (const char* lang : {"cs", "en"}) {
            for (const char* ext : {".lang", ".xls"}) {
                const std::string file = std::string("tabulo-") + lang + ext;
                fs::copy_file(std::string(ORVIA_BIN_DIR) + "/" + file, dir_ / ("bin/" + file));
            }
        }
        places_.programPath = dir_ / "bin/tabulo";
        places_.instanceBase = dir_.Path();
        places_.writingList = dir_ / "writing";
        places_.userFolder = dir_ / "user";
        store_.SetString("Options", "lang", "cs");
        store_.SetInt("Options", "askOnAddRowOnEnd", 0);
        store_.SetInt("Options", "oneInstance", 0);
    }

    // The program started on a table of a workbook.
    void OpenTable(const std::string& book, const std::string& table) {
        app_ = std::make_unique<tabulo::TabuloApp>(places_, store_);
        ASSERT_EQ(app_->Start({}), tabulo::StartStep::Run);
        frame_ = std::make_unique<CTabuloFrame>(*app_);
        frame_->show();
        app_->PendingTable() = table;
        ASSERT_TRUE(frame_->OpenFile(book));
    }
    void OpenLamps(const std::string& book) { OpenTable(book, "Lamps$"); }
    void TearDown() override {
        ++DialogAnswerRound();
        frame_.reset();
        app_.reset();
    }

    orvia::testing::TempFolder dir_;
    tabulo::AppPlaces places_;
    orvia::MemorySettingsStore store_;
    std::unique_ptr<tabulo::TabuloApp> app_;
    std::unique_ptr<CTabuloFrame> frame_;
};

inline std::vector<std::vector<std::string>> GridTexts(const tabulo::TableView& view) {
    std::vector<std::vector<std::string>> out;
    const GridModel& g = view.Grid();
    for (int r = 0; r < g.RowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = GridModel::kFirstDataColumn; c < g.ColumnCount(); ++c) row.push_back(g.Text(r, c));
        out.push_back(row);
    }
    return out;
}

// A picture of what the user sees, kept when TABULO_SHOT_DIR names a folder
// (the pictures of the closing notes); nothing otherwise.
inline void KeepShot(QWidget* widget, const std::string& name) {
    const char* dir = std::getenv("TABULO_SHOT_DIR");
    if (dir && *dir && widget) widget->grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
}

}  // namespace
