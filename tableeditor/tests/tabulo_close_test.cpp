// Closing a table with unsaved edits asks "Uložit změny do …?" whichever way
// it closes (its window, Soubor → Konec, the program's close): Ne leaves
// the file as it was, Ano writes it, Storno keeps everything open. A
// read-only table closes without a question.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTableView>
#include <fstream>
#include <memory>
#include <sstream>

#include "tableeditor/core/tests/tabulo_test_support.h"
#include "tableeditor/tests/tabulo_window_fixture.h"

namespace {

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Presses `button` in the next message box; `asked` notes that one showed.
// Gives up after about two seconds without one.
void AnswerQuestion(QMessageBox::StandardButton button, std::shared_ptr<std::string> asked, int tries = 40,
                   int round = DialogAnswerRound()) {
    QTimer::singleShot(50, [=] {
        // Gone with its test: the box is another test's.
        if (round != DialogAnswerRound()) return;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Only the save question has the three answers.
        if (!box || !box->button(QMessageBox::Cancel)) {
            if (tries > 0) AnswerQuestion(button, asked, tries - 1, round);
            return;
        }
        *asked = box->text().toStdString();
        KeepShot(box, "i36-save-question");
        box->button(button)->click();
    });
}

enum class Closing { Window, ExitCommand, Program };

class TabuloCloseTest : public TabuloWindowTest {
protected:
    void OpenEdited() {
        book_ = dir_ / "close.xls";
        tabulo::testing::MakeWorkbook(book_, {{"Lamps", {"Name", "Power"}, {10, 7}, {-2, -2}, {{"A", "36"}, {"B", "58"}}}});
        before_ = Bytes(book_);
        ASSERT_NO_FATAL_FAILURE(OpenLamps(book_));
        QAbstractItemModel* model = frame_->ActiveTable()->model();
        ASSERT_TRUE(model->setData(model->index(0, 0), QStringLiteral("Zářivka"), Qt::EditRole));
        ASSERT_TRUE(frame_->ActiveDocument()->Modified());
    }

    void Close(Closing how) {
        switch (how) {
            case Closing::Window: frame_->findChild<QMdiArea*>()->activeSubWindow()->close(); break;
            case Closing::ExitCommand: frame_->RunCommand(57665); break;
            case Closing::Program: frame_->close(); break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // What follows the window's end (a new table in its place).
        QCoreApplication::processEvents();
    }

    std::string book_;
    std::string before_;
};

TEST_F(TabuloCloseTest, EveryWayOfClosingAsksAndFollowsTheAnswer) {
    const struct {
        Closing how;
        QMessageBox::StandardButton answer;
    } cases[] = {
        {Closing::Window, QMessageBox::No},       {Closing::Window, QMessageBox::Yes},
        {Closing::Window, QMessageBox::Cancel},   {Closing::ExitCommand, QMessageBox::No},
        {Closing::ExitCommand, QMessageBox::Yes}, {Closing::ExitCommand, QMessageBox::Cancel},
        {Closing::Program, QMessageBox::No},      {Closing::Program, QMessageBox::Yes},
        {Closing::Program, QMessageBox::Cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.how) * 10 + static_cast<int>(c.answer == QMessageBox::Yes) +
                     2 * static_cast<int>(c.answer == QMessageBox::Cancel));
        TearDown();
        fs::remove_all(dir_ / "close.xls");
        fs::remove_all(dir_ / "close.xls.bak");
        ASSERT_NO_FATAL_FAILURE(OpenEdited());
        auto asked = std::make_shared<std::string>();
        AnswerQuestion(c.answer, asked);
        Close(c.how);
        EXPECT_EQ(*asked, "Uložit změny do close.xls - Lamps?");
        const bool windowOpen = frame_->ActiveDocument() && frame_->ActiveDocument()->Path() == book_;
        if (c.answer == QMessageBox::Cancel) {
            EXPECT_TRUE(windowOpen);
            EXPECT_TRUE(frame_->isVisible());
            EXPECT_EQ(Bytes(book_), before_);
            continue;
        }
        if (c.how == Closing::Window) {
            EXPECT_FALSE(windowOpen);
            // The program never stands without a table: a new empty one takes the last one's place.
            ASSERT_TRUE(frame_->ActiveDocument());
            EXPECT_FALSE(frame_->ActiveDocument()->BackedByFile());
            EXPECT_EQ(frame_->findChild<QMdiArea*>()->subWindowList().size(), 1);
        } else {
            EXPECT_FALSE(frame_->isVisible());
            // Closing the program brings no new table.
            EXPECT_EQ(frame_->findChild<QMdiArea*>()->subWindowList().size(), 1);
            EXPECT_TRUE(windowOpen);
        }
        if (c.answer == QMessageBox::No) {
            EXPECT_EQ(Bytes(book_), before_);
        } else {
            const auto sheet = tabulo::testing::ReadSheet(book_, "Lamps$");
            ASSERT_GE(sheet.size(), 2u);
            EXPECT_EQ(sheet[1][0], "Zářivka");
        }
    }
}

TEST_F(TabuloCloseTest, AReadOnlyTableClosesWithoutAsking) {
    book_ = dir_ / "locked.xls";
    tabulo::testing::MakeWorkbook(book_, {{"Lamps", {"Name"}, {10}, {-2}, {{"A"}}}});
    ::chmod(book_.c_str(), 0444);
    ASSERT_NO_FATAL_FAILURE(OpenLamps(book_));
    ASSERT_TRUE(frame_->ActiveDocument()->ReadOnly());
    // Whatever marks it changed, a read-only table is never offered for saving.
    frame_->ActiveDocument()->SetModified(true);
    auto asked = std::make_shared<std::string>();
    AnswerQuestion(QMessageBox::Cancel, asked, 10);
    Close(Closing::Program);
    EXPECT_EQ(*asked, "");
    EXPECT_FALSE(frame_->isVisible());
}

TEST_F(TabuloCloseTest, SaveAsOfAReadOnlyTableWritesAnEditableCopy) {
    book_ = dir_ / "locked.xls";
    tabulo::testing::MakeWorkbook(book_, {{"Lamps", {"Name"}, {10}, {-2}, {{"A"}}}});
    ::chmod(book_.c_str(), 0444);
    ASSERT_NO_FATAL_FAILURE(OpenLamps(book_));
    ASSERT_TRUE(frame_->ActiveDocument()->ReadOnly());
    const std::string copy = dir_ / "copy.xls";
    AnswerNextDialog([copy](QDialog* d) {
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        name->setText(QString::fromStdString(copy));
        d->accept();
    });
    frame_->RunCommand(57604);
    EXPECT_EQ(tabulo::testing::ReadSheet(copy, "Lamps$"), tabulo::testing::ReadSheet(book_, "Lamps$"));
    EXPECT_FALSE(frame_->ActiveDocument()->ReadOnly());
    EXPECT_EQ(frame_->ActiveDocument()->Path(), copy);
    // The copy is edited in the grid from now on.
    QAbstractItemModel* model = frame_->ActiveTable()->model();
    EXPECT_TRUE(model->setData(model->index(0, 0), QStringLiteral("B"), Qt::EditRole));
}

}  // namespace
