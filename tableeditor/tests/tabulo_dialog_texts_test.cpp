// What Tabulo's small dialogs and the printout say, and how a column follows
// an edit: the cell format dialog's boxes and the table-name dialog name
// what they ask for, the fill proposes the text its cell shows, the printed
// title carries no mark of unsaved edits, and an edited column is fitted.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QTableView>
#include <cstdio>
#include <string>

#include "tableeditor/core/tests/tabulo_test_support.h"
#include "tableeditor/core/view_commands.h"
#include "tableeditor/tests/tabulo_window_fixture.h"

namespace {

class TabuloDialogTextsTest : public TabuloWindowTest {
protected:
    void OpenSample() {
        const std::string book = dir_ / "lamps.xls";
        tabulo::testing::MakeWorkbook(book, {{"Lamps", {"Flux", "Name"}, {7, 10}, {2, -2},
                                              {{"1234.5", "A"}, {"1", "B"}}}});
        ASSERT_NO_FATAL_FAILURE(OpenLamps(book));
    }
    // The texts of the widgets of type W in the next dialog, which is then cancelled.
    template <typename W>
    QStringList TextsOfNextDialog(int command) {
        QStringList texts;
        AnswerNextDialog([&texts](QDialog* d) {
            for (W* w : d->findChildren<W*>()) texts << w->text();
            d->reject();
        });
        frame_->RunCommand(command);
        return texts;
    }
};

TEST_F(TabuloDialogTextsTest, TheDialogsNameWhatTheyAskFor) {
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    EXPECT_EQ(TextsOfNextDialog<QCheckBox>(tabulo::kCmdNamedStyles),
              (QStringList{"Tučné", "Kurzíva", "Podtržené", "Konec stránky za řádkem"}));
    EXPECT_TRUE(TextsOfNextDialog<QLabel>(tabulo::kCmdRenameTable).contains("Název tabulky (bez znaku $):"));
}

// The proposal is the cell's text as the grid shows it; filled back, the
// cell keeps its value.
TEST_F(TabuloDialogTextsTest, TheFillProposesWhatTheCellShows) {
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    QTableView* table = frame_->ActiveTable();
    QAbstractItemModel* model = table->model();
    const QString shown = model->data(model->index(1, 0)).toString();
    EXPECT_EQ(shown.size(), 4) << shown.toStdString();  // "1,00" or "1.00" by the locale: two decimals
    table->setCurrentIndex(model->index(1, 0));
    table->selectionModel()->select(model->index(1, 0), QItemSelectionModel::ClearAndSelect);
    QString proposed;
    AnswerNextDialog([&proposed](QDialog* d) {
        auto* input = qobject_cast<QInputDialog*>(d);
        ASSERT_NE(input, nullptr);
        proposed = input->textValue();
        input->accept();
    });
    frame_->RunCommand(tabulo::kCmdFillSelection);
    EXPECT_EQ(proposed, shown);
    EXPECT_EQ(model->data(model->index(1, 0)).toString(), shown);
    EXPECT_EQ(frame_->ActiveView()->Grid().Text(2, 1), "1");
}

// pdftotext's reading of the printed page.
std::string PdfText(const std::string& pdf) {
    std::string out;
    if (std::FILE* p = ::popen(("pdftotext -layout '" + pdf + "' - 2>&1").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        ::pclose(p);
    }
    return out;
}

TEST_F(TabuloDialogTextsTest, ThePrintedTitleHasNoMarkOfUnsavedEdits) {
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) {
        if (std::getenv("CI")) FAIL() << "pdftotext (poppler-utils) is missing";
        return;
    }
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    QAbstractItemModel* model = frame_->ActiveTable()->model();
    ASSERT_TRUE(model->setData(model->index(0, 1), QStringLiteral("Upraveno"), Qt::EditRole));
    const std::string pdf = dir_ / "printed.pdf";
    ASSERT_GE(frame_->PrintActiveToPdf(pdf), 1);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Upraveno"), std::string::npos) << text;
    const std::size_t title = text.find("lamps.xls - Lamps");
    ASSERT_NE(title, std::string::npos) << text;
    EXPECT_EQ(text.find('*'), std::string::npos) << text;
}

// An edit that lengthens or shortens a column's longest text fits the
// column again, as a command does.
TEST_F(TabuloDialogTextsTest, AnEditedColumnIsFittedAgain) {
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    QTableView* table = frame_->ActiveTable();
    QAbstractItemModel* model = table->model();
    const int before = table->columnWidth(1);
    ASSERT_TRUE(model->setData(model->index(0, 1), QStringLiteral("Svítidlo s dlouhým, opravdu dlouhým názvem"),
                               Qt::EditRole));
    QApplication::processEvents();
    const int widened = table->columnWidth(1);
    EXPECT_GT(widened, before + table->fontMetrics().horizontalAdvance(QStringLiteral("opravdu dlouhým")));
    ASSERT_TRUE(model->setData(model->index(0, 1), QStringLiteral("A"), Qt::EditRole));
    QApplication::processEvents();
    EXPECT_EQ(table->columnWidth(1), before);
}

}  // namespace
