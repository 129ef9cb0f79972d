// Saving a manufacturer workbook that the manufacturers' list verifies
// first warns that the main program will refuse it: Ne leaves the file as
// it was, Ano writes it (and the main program then names it at start).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTableView>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/paths.h"
#include "cipher/verify_key.h"
#include "platform/common_string_ids.h"
#include "platform/settings_store.h"
#include "platform/string_table.h"
#include "tableeditor/core/tests/tabulo_test_support.h"
#include "tableeditor/tests/tabulo_window_fixture.h"

namespace {

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Presses `button` in the next two-answer message box and notes its text.
void AnswerWarning(QMessageBox::StandardButton button, std::shared_ptr<std::string> asked, int tries = 40,
                   int round = DialogAnswerRound()) {
    QTimer::singleShot(50, [=] {
        // Gone with its test: the box is another test's.
        if (round != DialogAnswerRound()) return;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->button(QMessageBox::No) || box->button(QMessageBox::Cancel)) {
            if (tries > 0) AnswerWarning(button, asked, tries - 1, round);
            return;
        }
        *asked = box->text().toStdString();
        KeepShot(box, "i36-verified-save");
        box->button(button)->click();
    });
}

class TabuloVerifiedSaveTest : public TabuloWindowTest {};

// A name cell changed: the save then writes other bytes.
void EditATextCell(QAbstractItemModel* model) {
    int column = 0;
    bool numeric = true;
    for (; column < model->columnCount() && numeric; ++column)
        model->data(model->index(0, column)).toString().toDouble(&numeric);
    ASSERT_FALSE(numeric) << "no text column in the first row";
    const QModelIndex cell = model->index(0, column - 1);
    ASSERT_TRUE(model->setData(cell, model->data(cell).toString() + QStringLiteral("x"), Qt::EditRole));
}

TEST_F(TabuloVerifiedSaveTest, AVerifiedWorkbookIsSavedOnlyAfterTheWarning) {
    const fs::path shipped = orvia::ShippedDataFolder();
    if (!fs::exists(shipped / "KVX-VYROBCI.xls")) GTEST_SKIP() << "no sample workbooks in data/";
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        TearDown();
        const fs::path data = dir_ / (answer == QMessageBox::Yes ? "yes" : "no");
        fs::copy(shipped, data, fs::copy_options::recursive);
        const fs::path book = data / "KVX-0012.xls";
        const std::string before = Bytes(book);
        ASSERT_NO_FATAL_FAILURE(OpenTable(book, "Luminaires$"));
        EditATextCell(frame_->ActiveTable()->model());
        auto asked = std::make_shared<std::string>();
        AnswerWarning(answer, asked);
        frame_->RunCommand(57603);
        EXPECT_EQ(*asked,
                  "Tento sešit je ověřený; po uložení jej program odmítne, dokud nebude ověření obnoveno.");
        EXPECT_EQ(Bytes(book) == before, answer == QMessageBox::No);
    }
}

// A site's own key in the main program's settings is the one the check
// uses: the shipped workbooks, verified under the built-in key, then save
// without the warning (the main program refuses them anyway).
TEST_F(TabuloVerifiedSaveTest, TheSiteKeyOfTheMainProgramIsTheOneChecked) {
    const fs::path shipped = orvia::ShippedDataFolder();
    if (!fs::exists(shipped / "KVX-VYROBCI.xls")) GTEST_SKIP() << "no sample workbooks in data/";
    const fs::path data = dir_ / "site";
    fs::copy(shipped, data, fs::copy_options::recursive);
    const fs::path book = data / "KVX-0012.xls";
    const char* before = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = before ? before : "";
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    {
        orvia::IniSettingsStore orvia(orvia::IniSettingsStore::PathFor(
            orvia::kMakerKey, orvia::LoadString(orvia::kIdsAppTitle)));
        orvia.SetString(orvia::kVerifyKeySection, orvia::kVerifyKeyName, std::string(512, 'Q'));
        ASSERT_TRUE(orvia.Flush());
    }
    ASSERT_NO_FATAL_FAILURE(OpenTable(book, "Luminaires$"));
    EditATextCell(frame_->ActiveTable()->model());
    auto asked = std::make_shared<std::string>();
    AnswerWarning(QMessageBox::No, asked);
    frame_->RunCommand(57603);
    QApplication::processEvents();
    if (before) {
        ::setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
    EXPECT_EQ(*asked, "");
    EXPECT_FALSE(frame_->ActiveDocument()->Modified());
}

}  // namespace
