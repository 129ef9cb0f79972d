// Row styles through the cell format dialog in the window: a named style
// chosen in the dialog's list is the one the rows get, and it is in the
// saved workbook as xlrd reads it.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTableView>
#include <cstdio>
#include <string>

#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/tests/tabulo_test_support.h"
#include "tableeditor/core/view_commands.h"
#include "tableeditor/tests/tabulo_window_fixture.h"

namespace {

class TabuloRowStyleTest : public TabuloWindowTest {};

// Column `header` of sheet `sheet` as xlrd reads it, one line per data row.
std::string XlrdColumn(const std::string& path, const std::string& sheet, const std::string& header) {
    const std::string command = "/usr/bin/python3 -c \"import xlrd\nb = xlrd.open_workbook('" + path +
                                "')\ns = b.sheet_by_name('" + sheet + "')\nc = [h.value for h in s.row(0)].index('" +
                                header + "')\nfor r in range(1, s.nrows): print(repr(s.cell_value(r, c)))\" 2>&1";
    std::string out;
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        ::pclose(p);
    }
    return out;
}

// Style → Insert style column, then Style of selected rows… on single rows
// and on two rows (page-break rows among them), choosing "Heading" in the
// list.
TEST_F(TabuloRowStyleTest, ANamedStyleChosenInTheDialogStylesTheRowsAndIsSaved) {
    if (std::system("/usr/bin/python3 -c 'import xlrd' 2>/dev/null") != 0) {
        if (std::getenv("CI")) FAIL() << "python3-xlrd is missing";
        return;
    }
    store_.SetString("Options", "lang", "en");
    const std::string book = dir_ / "lamps.xls";
    tabulo::testing::MakeWorkbook(book, {{"Lamps", {"Name", "Power"}, {10, 7}, {-2, -2},
                                          {{"A", "36"}, {"B", "58"}, {"C", "18"}, {"D", "11"}}}});
    ASSERT_NO_FATAL_FAILURE(OpenLamps(book));
    ASSERT_TRUE(app_->LoadStyles().ok());
    ASSERT_EQ(app_->Styles().styles.at("Heading"), "000000|ffff99|T|2");
    CTabuloFrame& frame = *frame_;
    QTableView* table = frame.ActiveTable();
    tabulo::TableView* view = frame.ActiveView();
    QAbstractItemModel* model = table->model();
    frame.RunCommand(tabulo::kCmdInsertStyleColumn);
    const int style = view->Grid().FindColumnByHeader("Style");
    ASSERT_GT(style, 0);
    // Rows 2 and 4 break the page.
    for (int row : {1, 3}) view->Grid().SetText(row + tabulo::GridModel::kFirstDataRow, style, "/ff0000|||");

    const auto chooseHeading = [] {
        AnswerNextDialog([](QDialog* d) {
            auto* list = d->findChild<QListWidget*>();
            ASSERT_NE(list, nullptr);
            const auto found = list->findItems(QStringLiteral("Heading"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            list->setCurrentItem(found.front());
            d->accept();
        });
    };
    const auto select = [&](int first, int last) {
        table->setCurrentIndex(model->index(first, 0));
        table->selectionModel()->select(QItemSelection(model->index(first, 0), model->index(last, 1)),
                                        QItemSelectionModel::ClearAndSelect);
    };
    // One row at a time: the dialog keeps a row's page break; then two rows.
    for (int row : {0, 1}) {
        select(row, row);
        chooseHeading();
        frame.RunCommand(tabulo::kCmdStyleSelectedRows);
    }
    select(2, 3);
    chooseHeading();
    frame.RunCommand(tabulo::kCmdStyleSelectedRows);
    EXPECT_EQ(view->Grid().ColumnTexts(style),
              (std::vector<std::string>{"000000|ffff99|T|2", "/000000|ffff99|T|2", "000000|ffff99|T|2", "/000000|ffff99|T|2"}));

    frame.RunCommand(tabulo::kCmdSave);
    ASSERT_FALSE(view->Modified());
    EXPECT_EQ(XlrdColumn(book, "Lamps", "Style"), "'000000|ffff99|T|2'\n'/000000|ffff99|T|2'\n'000000|ffff99|T|2'\n'/000000|ffff99|T|2'\n");
}

}  // namespace
