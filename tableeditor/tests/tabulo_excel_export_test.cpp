// Tabulo's Excel export from the window: the rows the search hides ("show
// only found rows") are hidden in the exported sheet and the found rows
// shown, as xlrd reads the workbook.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTableView>
#include <cstdio>
#include <cstdlib>

#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/tests/tabulo_test_support.h"
#include "tableeditor/core/view_commands.h"
#include "tableeditor/tests/tabulo_window_fixture.h"

namespace {

// The ROW records of the sheet as xlrd sees them: "row hidden|shown" lines.
std::string XlrdRows(const std::string& path, const std::string& sheet) {
    const std::string command = "/usr/bin/python3 -c \"import xlrd\nb = xlrd.open_workbook('" + path +
                                "', formatting_info=True)\ns = b.sheet_by_name('" + sheet +
                                "')\nfor r, i in sorted(s.rowinfo_map.items()): print(r, 'hidden' if i.hidden "
                                "else 'shown')\nprint(s.nrows, 'rows')\" 2>&1";
    std::string out;
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        ::pclose(p);
    }
    return out;
}

class TabuloExcelExportTest : public TabuloWindowTest {};

TEST_F(TabuloExcelExportTest, TheRowsTheSearchHidesAreHiddenInTheSheet) {
    if (std::system("/usr/bin/python3 -c 'import xlrd' 2>/dev/null") != 0) {
        if (std::getenv("CI")) FAIL() << "python3-xlrd is missing";
        return;
    }
    const std::string book = dir_ / "lamps.xls";
    tabulo::testing::MakeWorkbook(book, {{"Lamps",
                                          {"Název", "Příkon"},
                                          {tabulo::kTypeText, tabulo::kTypeDouble},
                                          {},
                                          {{"Alfa", "10"}, {"Beta", "25"}, {"Gama", "30"}, {"Delta", "5"}}}});
    ASSERT_NO_FATAL_FAILURE(OpenLamps(book));
    QTableView* table = frame_->ActiveTable();

    // "Beta" found, the other rows hidden.
    AnswerNextDialog([](QDialog* d) {
        for (QLineEdit* edit : d->findChildren<QLineEdit*>()) {
            if (edit->parent() == d) {
                edit->setText(QStringLiteral("Beta"));
                break;
            }
        }
        for (QCheckBox* box : d->findChildren<QCheckBox*>()) {
            if (box->text() == QString::fromStdString(tabulo::Text(1915))) box->setChecked(true);
        }
        d->accept();
    });
    frame_->RunCommand(tabulo::kCmdFind);
    ASSERT_TRUE(table->isRowHidden(0));
    ASSERT_FALSE(table->isRowHidden(1));
    KeepShot(frame_.get(), "hidden-rows-found");

    const std::string path = dir_ / "export.xls";
    AnswerNextDialog([path](QDialog* d) {
        auto* files = qobject_cast<QFileDialog*>(d);
        ASSERT_NE(files, nullptr);
        files->selectNameFilter(files->nameFilters().at(1));
        // Typed as a user types it.
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(path));
        d->accept();
    });
    frame_->RunCommand(tabulo::kCmdExport);
    // Rows without a ROW record are shown: "Beta" (row 2) and the header.
    EXPECT_EQ(XlrdRows(path, "Lamps"), "1 hidden\n3 hidden\n4 hidden\n5 rows\n");
}

}  // namespace
