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
void AnswerWarning(QMessageBox::StandardButton button, std::shared_ptr<std::string> asked, int tries = 40) {
    QTimer::singleShot(50, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->button(QMessageBox::No) || box->button(QMessageBox::Cancel)) {
            if (tries > 0) AnswerWarning(button, asked, tries - 1);
            return;
        }
        *asked = box->text().toStdString();
        KeepShot(box, "i36-verified-save");
        box->button(button)->click();
    });
}

class TabuloVerifiedSaveTest : public TabuloWindowTest {};

TEST_F(TabuloVerifiedSaveTest, AVerifiedWorkbookIsSavedOnlyAfterTheWarning) {
    const fs::path shipped = orvia::ShippedDataFolder();
    if (!fs::exists(shipped / "KVX-VYROBCI.xls")) GTEST_SKIP() << "no sample workbooks in data/";
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        TearDown();
        const fs::path data = dir_ / (answer == QMessageBox::Yes ? "yes" : "no");
        fs::copy(shipped, data, fs::copy_options::recursive);
        const fs::path book = data / "KVX-0012.xls";
        const std::string before = Bytes(book);
        app_ = std::make_unique<tabulo::TabuloApp>(places_, store_);
        ASSERT_EQ(app_->Start({}), tabulo::StartStep::Run);
        frame_ = std::make_unique<CTabuloFrame>(*app_);
        frame_->show();
        app_->PendingTable() = "Luminaires$";
        ASSERT_TRUE(frame_->OpenFile(book));
        // A name cell changed: the save then writes other bytes.
        QAbstractItemModel* model = frame_->ActiveTable()->model();
        int column = 0;
        bool numeric = true;
        for (; column < model->columnCount() && numeric; ++column)
            model->data(model->index(0, column)).toString().toDouble(&numeric);
        ASSERT_FALSE(numeric) << "no text column in the first row";
        const QModelIndex cell = model->index(0, column - 1);
        ASSERT_TRUE(model->setData(cell, model->data(cell).toString() + QStringLiteral("x"), Qt::EditRole));
        auto asked = std::make_shared<std::string>();
        AnswerWarning(answer, asked);
        frame_->RunCommand(57603);
        EXPECT_EQ(*asked,
                  "Tento sešit je ověřený; po uložení jej program odmítne, dokud nebude ověření obnoveno.");
        EXPECT_EQ(Bytes(book) == before, answer == QMessageBox::No);
    }
}

}  // namespace
