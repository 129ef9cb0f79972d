// The grid checks a cell when its edit ends: a number column takes
// "1 234,5" and "12,5"; "abc" brings a message naming the column and the
// row and leaves the cell in edit with the typed text.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <memory>

#include "tableeditor/core/tests/tabulo_test_support.h"
#include "tableeditor/tests/tabulo_window_fixture.h"

namespace {

class TabuloCellCheckTest : public TabuloWindowTest {
protected:
    // Types `text` into the cell's editor and presses Enter.
    void Type(const QModelIndex& cell, const QString& text) {
        QTableView* table = frame_->ActiveTable();
        table->setCurrentIndex(cell);
        table->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(cell));
        ASSERT_TRUE(editor);
        editor->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        // The delegate commits on Enter through a queued call.
        QApplication::processEvents();
    }
};

TEST_F(TabuloCellCheckTest, NumbersAreTakenInTheUsersFormAndOtherTextIsRefusedAtTheCell) {
    const std::string book = dir_ / "check.xls";
    tabulo::testing::MakeWorkbook(book, {{"Lamps", {"Name", "Power"}, {10, 7}, {-2, -2},
                                          {{"A", "36"}, {"B", "58"}, {"C", "18"}}}});
    ASSERT_NO_FATAL_FAILURE(OpenLamps(book));
    QTableView* table = frame_->ActiveTable();
    QAbstractItemModel* model = table->model();
    tabulo::TableView* view = frame_->ActiveView();

    ASSERT_NO_FATAL_FAILURE(Type(model->index(0, 1), QStringLiteral("1 234,5")));
    EXPECT_EQ(view->Grid().Text(1, 2), "1234.5");
    ASSERT_NO_FATAL_FAILURE(Type(model->index(1, 1), QStringLiteral("12,5")));
    EXPECT_EQ(view->Grid().Text(2, 2), "12.5");

    auto shown = std::make_shared<std::string>();
    AnswerNextDialog([shown](QDialog* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        ASSERT_TRUE(box);
        *shown = box->text().toStdString();
        KeepShot(box, "i36-cell-refused");
        box->accept();
    });
    ASSERT_NO_FATAL_FAILURE(Type(model->index(2, 1), QStringLiteral("abc")));
    for (int i = 0; i < 100 && shown->empty(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
    EXPECT_EQ(*shown, "Sloupec Power, řádek 3: „abc“ není číslo.");
    EXPECT_EQ(view->Grid().Text(3, 2), "18.000000");  // unchanged
    // The cell is in edit again with what was typed.
    EXPECT_EQ(table->currentIndex(), model->index(2, 1));
    auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(model->index(2, 1)));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), QStringLiteral("abc"));
}

}  // namespace
