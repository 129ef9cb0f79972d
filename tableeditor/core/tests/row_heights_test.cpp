#include "tableeditor/core/row_heights.h"

#include <gtest/gtest.h>

#include "tableeditor/core/row_style.h"
#include "tableeditor/core/table_view.h"
#include "tableeditor/core/tests/tabulo_test_support.h"

namespace tabulo {
namespace {

// Which rows the window measures one by one: each case is one row's text
// in the one text column (wrapping at 10 characters) and its style, and
// whether it stands out.
TEST(RowHeights, MeasuresOnlyTheRowsThatCanBeTaller) {
    testing::UseCzechPack();
    struct Case {
        const char* text;
        const char* style;
        bool own;
    } cases[] = {
        {"plain", "", false},
        {"colours", "ff0000|00ff00||0", false},
        {"italic", "||KP|0", false},
        {"bold", "||T|0", true},
        {"larger", "|||4", true},
        {"two\nlines", "", true},
        {"0123456789", "", false},         // exactly fills the wrapping column
        {"01234567890", "", true},         // one character more: may break
        {"ěščřžýáíéů", "", false},         // characters, not bytes
        {"page break", "/", false},
    };
    TableData t;
    t.AddColumn("Name", CColumnInfo(kTypeText, 255, -2));
    for (int r = 0; r < static_cast<int>(std::size(cases)); ++r) t.SetText(r, 0, cases[r].text);
    TableView view;
    view.Fill(t);
    ASSERT_TRUE(InsertStyleColumn(view));
    const int styleColumn = StyleColumn(view.Grid());
    for (int r = 0; r < static_cast<int>(std::size(cases)); ++r) {
        view.SetRowStyle(r + GridModel::kFirstDataRow, styleColumn, cases[r].style);
    }
    std::vector<std::size_t> wrap(static_cast<std::size_t>(view.Grid().ColumnCount()), 0);
    wrap[GridModel::kFirstDataColumn] = 10;
    // The style column's own text never counts as a cell of the row.
    wrap[static_cast<std::size_t>(styleColumn)] = 1;
    const std::vector<int> own = RowsOfOwnHeight(view.Grid(), wrap);
    for (int r = 0; r < static_cast<int>(std::size(cases)); ++r) {
        const bool found = std::find(own.begin(), own.end(), r + GridModel::kFirstDataRow) != own.end();
        EXPECT_EQ(found, cases[r].own) << cases[r].text;
    }
    // Without wrapping only the font and the line breaks count.
    std::fill(wrap.begin(), wrap.end(), 0);
    EXPECT_EQ(RowsOfOwnHeight(view.Grid(), wrap).size(), 3u);
}

TEST(RowHeights, SamplesTheFirstRowsAndSpreadsTheRest) {
    TableData t;
    t.AddColumn("N", CColumnInfo(kTypeText, 255, -2));
    for (int r = 0; r < 1000; ++r) t.SetText(r, 0, std::to_string(r));
    TableView view;
    view.Fill(t);
    const std::vector<int> rows = SampleRows(view.Grid(), 10);
    // Rows 1..5 (the top a window shows), then every 199th row to the last (1000).
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 4, 5, 204, 403, 602, 801, 1000}));

    TableData small;
    small.AddColumn("N", CColumnInfo(kTypeText, 255, -2));
    for (int r = 0; r < 3; ++r) small.SetText(r, 0, "x");
    view.Fill(small);
    EXPECT_EQ(SampleRows(view.Grid(), 10), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(SampleRows(view.Grid(), 0).empty());
}

}  // namespace
}  // namespace tabulo
