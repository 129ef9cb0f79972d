/*
 * Checks row styles, which are kept as text in a column of the table itself. One test converts
 * between that text and a style description; the others use a fixture that fills a view and
 * inserts the style column, then style, clear, copy, mark and restyle rows. A leading "/" in the
 * text is the row's page break, and the tests follow how it survives each operation. The undo list
 * is measured before and after to show what one undo takes back.
 */
#include "tableeditor/core/row_style.h"

#include <gtest/gtest.h>

#include "tableeditor/core/table_view.h"
#include "tableeditor/core/tests/tabulo_test_support.h"

namespace tabulo {
namespace {

// Holds a view whose rows are numbered as in the grid: row 0 is the header, so row r carries the
// text "r". A test calls FillRows first, because Styles needs the style column to be there.
class RowStyleTest : public ::testing::Test {
protected:
    // The expected heading "Styl" and the undo group's title are Czech, so the pack must be set
    // before the column is inserted.
    void SetUp() override { testing::UseCzechPack(); }

    // Rows "1".."n" in a text column, and the style column.
    void FillRows(int n) {
        TableData t;
        t.AddColumn("Name", CColumnInfo(kTypeText, 255, -2));
        for (int r = 0; r < n; ++r) t.SetText(r, 0, std::to_string(r + 1));
        view.Fill(t);
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(InsertStyleColumn(view));
    }
    // Element 0 is grid row 1, as the header is not among the texts.
    std::vector<std::string> Styles() const { return view.Grid().ColumnTexts(StyleColumn(view.Grid())); }

    TableView view;
};

TEST(StyleText, FormatsAndReadsTheFields) {
    StyleDesc red;
    red.textColour = 0xFF0000;
    red.bold = true;
    red.underline = true;
    red.size = "12";
    // The fields are text colour, background, flags and size, where T is bold, K italic and P
    // underline. A style with nothing set gives an empty text, not bare bars.
    EXPECT_EQ(FormatStyleText(red), "ff0000||TP|12");
    EXPECT_EQ(FormatStyleText(StyleDesc()), "");

    struct Case {
        const char* text;
        bool mark;
        int textColour;
        int back;
        bool bold, italic, underline;
        const char* size;
    } cases[] = {
        {"|00ff00|K|0", false, kNoColour, 0x00FF00, false, true, false, "0"},
        {"/ff0000||T|10", true, 0xFF0000, kNoColour, true, false, false, "10"},
        // A malformed colour reads as none, not as a half-read number.
        {"zz0000|12345|TKP|-1", false, kNoColour, kNoColour, true, true, true, "-1"},
        {"ff00|0000ff0|P|0", false, kNoColour, kNoColour, false, false, true, "0"},
    };
    for (const Case& c : cases) {
        // A fresh description for each case, because ApplyStyleText changes what it is given and
        // can leave fields as they were. A colour needs exactly six hex digits: four, five and
        // seven all read as none.
        StyleDesc d;
        ApplyStyleText(c.text, d);
        EXPECT_EQ(d.pageBreak, c.mark) << c.text;
        EXPECT_EQ(d.textColour, c.textColour) << c.text;
        EXPECT_EQ(d.backColour, c.back) << c.text;
        EXPECT_EQ(d.bold, c.bold) << c.text;
        EXPECT_EQ(d.italic, c.italic) << c.text;
        EXPECT_EQ(d.underline, c.underline) << c.text;
        EXPECT_EQ(d.size, c.size) << c.text;
    }
    // Without a third "|" the flags and size stay; without any "|" only the mark changes.
    StyleDesc keep = red;
    // One bar is enough to set the colours, so red turns green and stays bold.
    ApplyStyleText("00ff00|", keep);
    EXPECT_EQ(keep.textColour, 0x00FF00);
    EXPECT_TRUE(keep.bold);
    ApplyStyleText("/plain", keep);
    EXPECT_TRUE(keep.pageBreak);
    EXPECT_EQ(keep.textColour, 0x00FF00);
}

TEST_F(RowStyleTest, InsertedStyleColumnIsTextOfSize55AndComesOnce) {
    FillRows(2);
    const int c = StyleColumn(view.Grid());
    // Column 1 is "Name", and the style column follows it.
    EXPECT_EQ(c, 2);
    EXPECT_EQ(view.Grid().Text(0, c), "Styl");
    EXPECT_EQ(view.Grid().Descriptor(c)->type, kTypeText);
    EXPECT_EQ(view.Grid().Descriptor(c)->size, 55);
    EXPECT_FALSE(InsertStyleColumn(view));
    // Width 0 keeps the column out of sight by default although it is part of the table.
    EXPECT_EQ(DefaultColumnWidths(view.Grid())[static_cast<std::size_t>(c)], 0);
    view.Undo();
    EXPECT_EQ(StyleColumn(view.Grid()), -1);
}

TEST_F(RowStyleTest, StylingRowsKeepsEachRowsPageBreakInOneGroup) {
    FillRows(6);
    // This mark is set before the group starts, so undoing the group must bring row 4 back to "/",
    // not to an empty style.
    view.SetRowStyle(4, StyleColumn(view.Grid()), "/");
    const std::size_t before = view.Actions().size();
    StyleRows(view, 3, 5, "ff0000|||");
    EXPECT_EQ(Styles(), (std::vector<std::string>{"", "", "ff0000|||", "/ff0000|||", "ff0000|||", ""}));
    // Three rows plus the group's begin and end.
    ASSERT_EQ(view.Actions().size(), before + 5);
    EXPECT_EQ(view.Actions()[before].kind, kUndoGroupBegin);
    EXPECT_EQ(view.Actions()[before].oldText, "Styl řádků 3 až 5");
    view.Undo();
    EXPECT_EQ(Styles(), (std::vector<std::string>{"", "", "", "/", "", ""}));

    // Clear keeps the mark; copy drops it; apply puts it back where a mark is.
    StyleRows(view, 3, 5, "00ff00||T|0");
    ClearRowStyles(view, 3, 5);
    EXPECT_EQ(Styles(), (std::vector<std::string>{"", "", "", "/", "", ""}));
    view.SetRowStyle(1, StyleColumn(view.Grid()), "/ff0000|||");
    const std::string copied = CopyRowStyle(view.Grid(), 1);
    EXPECT_EQ(copied, "ff0000|||");
    // The copied text has no "/", so each target row's own mark decides: row 4 becomes
    // "/ff0000|||" and row 5 plain "ff0000|||".
    ApplyCopiedStyle(view, 4, 5, copied);
    EXPECT_EQ(Styles(), (std::vector<std::string>{"/ff0000|||", "", "", "/ff0000|||", "ff0000|||", ""}));
    EXPECT_EQ(PageBreakRows(view.Grid()), (std::vector<int>{1, 4}));
}

// The page-break rows are coloured like search hits (every data cell, the
// style column too), not selected; the first becomes the focus.
TEST_F(RowStyleTest, MarkingPageBreakRowsColoursTheirCells) {
    FillRows(4);
    const int c = StyleColumn(view.Grid());
    const std::vector<std::pair<std::vector<std::string>, std::vector<int>>> cases{
        {{"", "/", "ff0000|||", "/00ff00||T|0"}, {2, 4}},
        {{"", "ff0000|||", "", ""}, {}},
    };
    for (const auto& [styles, rows] : cases) {
        // All four rows are written anew in each round, so marks from the first case cannot carry
        // over into the second.
        for (int r = 0; r < 4; ++r) view.SetRowStyle(r + 1, c, styles[static_cast<std::size_t>(r)]);
        SearchMarks marks;
        // Focus is cleared first; if no row has a page break it must still be -1 afterwards.
        view.Grid().focusRow = view.Grid().focusColumn = -1;
        EXPECT_EQ(MarkPageBreakRows(view.Grid(), marks), static_cast<int>(rows.size()));
        std::set<std::pair<int, int>> expected;
        for (int r : rows) {
            // Both columns count, so rows 2 and 4 give four coloured cells.
            for (int col = GridModel::kFirstDataColumn; col < view.Grid().ColumnCount(); ++col) expected.insert({r, col});
        }
        EXPECT_EQ(marks.cells, expected);
        EXPECT_TRUE(marks.hiddenRows.empty());
        EXPECT_EQ(view.Grid().focusRow, rows.empty() ? -1 : rows.front());
    }
}

TEST_F(RowStyleTest, RestyleMatchesWholeStylesOnly) {
    FillRows(5);
    const int c = StyleColumn(view.Grid());
    const char* styles[] = {"ff0000||T|1", "ff0000||T|10", "/ff0000||T|1", "ff0000||T|19", "ff0000||T|1"};
    for (int r = 0; r < 5; ++r) view.SetRowStyle(r + 1, c, styles[r]);
    const std::size_t before = view.Actions().size();
    // The "/" is set aside for the comparison and put back afterwards, so row 3 matches and keeps
    // its mark. Rows 2 and 4 merely begin with the searched text (sizes 10 and 19 against 1) and
    // must stay.
    EXPECT_EQ(RestyleRows(view, "ff0000||T|1", "0000ff|||"), 3);
    EXPECT_EQ(Styles(), (std::vector<std::string>{"0000ff|||", "ff0000||T|10", "/0000ff|||", "ff0000||T|19", "0000ff|||"}));
    EXPECT_EQ(view.Actions().size(), before + 5);  // group of three
    view.Undo();
    EXPECT_EQ(Styles()[0], "ff0000||T|1");

    // One match: the row stands alone; none: the undo list is as it was.
    view.SetRowStyle(2, c, "abcdef|||");
    // Counted after SetRowStyle, which adds an action of its own.
    const std::size_t one = view.Actions().size();
    EXPECT_EQ(RestyleRows(view, "abcdef|||", ""), 1);
    ASSERT_EQ(view.Actions().size(), one + 1);
    EXPECT_EQ(view.Actions().back().kind, kUndoRowStyle);
    const int index = view.CurrentIndex();
    EXPECT_EQ(RestyleRows(view, "123456|||", ""), 0);
    EXPECT_EQ(view.CurrentIndex(), index);
    EXPECT_TRUE(view.CanUndo());
    EXPECT_EQ(view.Actions().size(), one + 1);
}

}  // namespace
}  // namespace tabulo
