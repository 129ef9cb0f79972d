/*
 * Checks what leaves a filled grid and what is worked out from it: text and HTML export, the CSS
 * and look of a cell, column sums and filling a selection. Where a grid is needed, a TableData
 * addressed from zero is loaded into a TableView, and v.Grid() goes to the function under test.
 * Grid row 0 holds the headers and column 0 the row numbers, so data cell (0, 0) becomes grid cell
 * (1, 1). Width lists also begin with the number column, and a width of 0 hides a column. Tests
 * that compare Czech messages load the Czech pack first.
 */
#include "tableeditor/core/table_export.h"

#include <clocale>

#include <gtest/gtest.h>

#include "platform/tests/temp_folder.h"
#include "tableeditor/core/cell_commands.h"
#include "tableeditor/core/row_style.h"
#include "tableeditor/core/table_view.h"
#include "tableeditor/core/tests/tabulo_test_support.h"

namespace tabulo {
namespace {

// The framework builds a new fixture object for each test, so options starts from its defaults
// every time, and pointers to it stay good until the test body ends.
class Export : public ::testing::Test {
protected:
    void SetUp() override { testing::UseCzechPack(); }
    COptions options;
};

TableView Lamps() {
    TableView v;
    v.Fill(testing::LampTable("1,234.50"));
    return v;
}

TEST_F(Export, TextExportIsTheTextTableWithCrLf) {
    const TableView v = Lamps();
    // The last ";2" of the header line belongs to the Flux field: a number column adds its count
    // of decimals after the type, always with a semicolon here, while the text column ends at its
    // type.
    EXPECT_EQ(TextExport(v.Grid(), ";", options), "Name@dbText;Flux@dbDouble;2\r\nLamp A;1,234.50\r\n");
    EXPECT_EQ(SeparatorFromDialog("<Tabulátor>"), "\t");
    EXPECT_EQ(SeparatorFromDialog(";"), ";");
}

TEST_F(Export, TextExportNamesCellsThatWouldNotReadBack) {
    TableData t;
    t.AddColumn("Name", CColumnInfo(kTypeText, 255, -2));
    t.AddColumn("Note", CColumnInfo(kTypeText, 255, -2));
    t.SetText(0, 0, "a;b");
    t.SetText(1, 1, "two\nlines");
    t.SetText(2, 0, "fine");
    TableView v;
    v.Fill(t);
    // A separator inside a cell is a conflict only for that separator, a line break for both tried
    // here. So "a;b" is named for ";" but not for the tab below, and "two\nlines" is named both
    // times. Rows in the message count from 1, so data row 0 is "řádek 1".
    EXPECT_EQ(TextExportConflicts(v.Grid(), ";", options),
              (std::vector<std::string>{"řádek 1, sloupec Name", "řádek 2, sloupec Note"}));
    EXPECT_EQ(TextExportConflicts(v.Grid(), "\t", options), std::vector<std::string>{"řádek 2, sloupec Note"});
}

TEST_F(Export, HtmlPageHeadAndCells) {
    TableData t;
    t.AddColumn("Name", CColumnInfo(kTypeText, 255, -2));
    t.AddColumn("Hidden", CColumnInfo(kTypeText, 255, -2));
    t.AddColumn("Flux", CColumnInfo(kTypeDouble, 0, 2));
    t.SetText(0, 0, "a\nb");
    t.SetText(0, 1, "h");
    t.SetText(1, 0, "<&\"x\">");
    TableView v;
    v.Fill(t);
    HtmlExportLook look;
    look.options = &options;
    // Entry 0 is the number column, so the 0 at index 2 hides the column headed Hidden.
    look.widths = {30, 80, 0, 80};
    const std::string html = HtmlExport(v.Grid(), "A&B", look);
    const std::string head =
        "<html>\n<head>\n\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\n"
        "\t<meta name=\"GENERATOR\" content=\"Tabulo, Korvel\">\n\t<title>A&amp;B</title>\n</head>\n<body>\n\n"
        "<center>\n<table cellpadding=3 cellspacing=0 style=\"border:1 solid #C0C0C0\">\n";
    EXPECT_EQ(html.substr(0, head.size()), head);
    // A cell that is not right-aligned still gets the text-align property, with an empty value.
    // The line break in the cell becomes a br tag.
    EXPECT_NE(html.find("<td nowrap style=\"text-align:;border:1 solid #C0C0C0\">a<br>b</td>"), std::string::npos);
    EXPECT_NE(html.find(">&lt;&amp;&quot;x&quot;&gt;</td>"), std::string::npos);
    // Flux was never given a text, so its cells are empty; the export puts a no-break space into
    // them and keeps the right alignment of a number column.
    EXPECT_NE(html.find("<td nowrap style=\"text-align:right;border:1 solid #C0C0C0\">&nbsp;</td>"), std::string::npos);
    EXPECT_EQ(html.find(">h<"), std::string::npos);  // the hidden column
    // Three rows of two cells each.
    std::size_t tds = 0;
    // Stepping one past each hit keeps find from returning the same tag for ever. The header row
    // is one of the three rows, and the number column is not exported, which leaves Name and Flux:
    // 3 x 2 = 6.
    for (std::size_t at = 0; (at = html.find("<td ", at)) != std::string::npos; ++at) ++tds;
    EXPECT_EQ(tds, 6u);
    const std::string tail = "\n\t</tr>\n</table>\n</center>\n\n</body>\n</html>";
    EXPECT_EQ(html.substr(html.size() - tail.size()), tail);
    // The text export keeps the hidden column.
    EXPECT_EQ(TextExport(v.Grid(), ";", options).substr(0, 46), "Name@dbText;Hidden@dbText;Flux@dbDouble;2\r\na\nb");
}

TEST_F(Export, FilesAreWindows1250AndAnUncreatableFileIsReported) {
    orvia::testing::TempFolder dir;
    TableView v = Lamps();
    v.SetCellText(1, 1, "Žárovka");
    const std::string path = dir.Path() + "/out.txt";
    ASSERT_TRUE(WriteTextExport(path, v.Grid(), ";", options, "Lamps", nullptr).ok());
    // The grid holds UTF-8, where Ž and á take two bytes each; in the file each is one byte, 8E
    // and E1. The escape \xE1 ends where it should because r is no hex digit.
    EXPECT_EQ(testing::FileBytes(path), "Name@dbText;Flux@dbDouble;2\r\n\x8E\xE1rovka;1,234.50\r\n");
    HtmlExportLook look;
    look.options = &options;
    // The folder "none" does not exist, so the file cannot be created and the status carries the
    // message number instead.
    const orvia::Status s = WriteHtmlExport(dir.Path() + "/none/x.htm", v.Grid(), look, "Lamps", nullptr);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.MessageId(), 1960);
}

TEST(CellCss, PartsInOrderAndByGridLines) {
    CellLook look;
    look.rightAligned = true;
    look.face = "Arial";
    look.points = 10;
    look.bold = true;
    look.underline = true;
    look.text = 0xFF0000;
    look.back = 0xFFFFFF;
    const GridLines both;
    // The flags choose which parts are written. The border closes the string without a semicolon,
    // whereas the font and background parts below each end in one.
    EXPECT_EQ(CellCssStyle(look, both, kCssAlignment | kCssBorder), "text-align:right;border:1 solid #C0C0C0");
    EXPECT_EQ(CellCssStyle(look, both, kCssFont | kCssBackground),
              "font:bold 10pt 'Arial';text-decoration:underline;color:#FF0000;background:#FFFFFF;");
    // The first flag of GridLines stands for the horizontal lines (top and bottom), the second for
    // the vertical ones. When just one pair is drawn, the other is set to 0 explicitly; with
    // neither, the border part is empty.
    EXPECT_EQ(CellCssStyle(look, {true, false, 0x102030}, kCssBorder),
              "border-top:1 solid #102030;border-bottom:1 solid #102030;border-left:0;border-right:0");
    EXPECT_EQ(CellCssStyle(look, {false, true, 0}, kCssBorder),
              "border-left:1 solid #000000;border-right:1 solid #000000;border-top:0;border-bottom:0");
    EXPECT_EQ(CellCssStyle(look, {false, false, 0}, kCssBorder), "");
}

TEST_F(Export, RowStyleGivesTheCellsLook) {
    testing::UseCzechPack();
    TableView v = Lamps();
    ASSERT_TRUE(InsertStyleColumn(v));
    // The parts between the bars are text colour, background, font marks and a size step. TK gives
    // bold and italic without underline, and the 2 is added to the grid font: 9 + 2 = 11 points.
    v.SetRowStyle(1, StyleColumn(v.Grid()), "/ff0000|ffff99|TK|2");
    const CellLook look = LookOfCell(v.Grid(), 1, 2, options, GridFontDesc{"Arial", 9});
    EXPECT_EQ(look.text, 0xFF0000);
    EXPECT_EQ(look.back, 0xFFFF99);
    EXPECT_TRUE(look.bold && look.italic && !look.underline);
    EXPECT_EQ(look.points, 11);
    EXPECT_TRUE(look.rightAligned);
    // Row 0 is the header, which takes the fixed background from the options and not the style set
    // on row 1.
    EXPECT_EQ(LookOfCell(v.Grid(), 0, 2, options, {}).back, options.colorFixedBack);
}

TEST(ColumnSums, FormatsWholeNumbersDecimalsAndExponents) {
    NumberLocale cz;
    struct Case {
        double sum;
        int decimals;
        const char* text;
    } cases[] = {
        {4.0, 2, "4"},          {0.1 + 0.2, 2, "0,30"}, {2e13, 2, "2,00e+13"},
        {-7.0, 3, "-7"},        {1e-13, 1, "1,0e-13"},
        // Beyond 32 bits a whole number is not cut to decide: 2^32 is no "0".
        {4294967296.0, 0, "4294967296"}, {3000000000.5, 1, "3000000000,5"},
    };
    // A whole sum drops its decimals whatever the column asks for, so 4.0 with 2 decimals is "4".
    // Very large and very small sums go to exponent form first: 2e13 is whole, yet gives
    // "2,00e+13".
    for (const Case& c : cases) EXPECT_EQ(FormatSum(c.sum, c.decimals, cz), c.text) << c.sum;
}

TEST(ColumnSums, SumsVisibleNumericColumnsOfTheRange) {
    TableData t;
    t.AddColumn("Name", CColumnInfo(kTypeText, 255, -2));
    t.AddColumn("Flux", CColumnInfo(kTypeDouble, 0, 2));
    t.AddColumn("Watts", CColumnInfo(kTypeDouble, 0, 2));
    t.AddColumn("Hidden", CColumnInfo(kTypeLong, 0, 0));
    // Flux adds 1.5 and 2.5 and passes over "x", giving 4; Watts adds 0.1 and 0.2 and passes over
    // the empty cell. Name is no number column, and Hidden has width 0 below, so neither gets a
    // sum.
    const char* rows[][4] = {{"a", "1,5", "0,1", "1"}, {"b", "2,5", "0,2", "2"}, {"c", "x", "", "3"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) t.SetText(r, c, rows[r][c]);
    }
    TableView v;
    v.Fill(t);
    const std::vector<int> widths{30, 80, 80, 80, 0};
    // The same sums whatever the process locale is (the window runs in the
    // user's, where the C library would read "1.5" as 1).
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* processLocale : {"C", "cs_CZ.UTF-8"}) {
        // setlocale returns null for a locale the machine does not have; that round is skipped
        // rather than failed. The old name was copied into a string because later calls may
        // overwrite the buffer it came from.
        if (!std::setlocale(LC_NUMERIC, processLocale)) continue;
        const auto sums = ColumnSums(v.Grid(), CellRange{1, 1, 1, 1}, widths, 2, NumberLocale());
        ASSERT_EQ(sums.size(), 2u) << processLocale;  // one cell selected: the whole table
        EXPECT_EQ(sums[0].header, "Flux");
        EXPECT_EQ(sums[0].sum, "4") << processLocale;
        EXPECT_EQ(sums[1].sum, "0,30") << processLocale;
    }
    std::setlocale(LC_NUMERIC, old.c_str());
    // Three rows are selected, so the range is taken as it stands; it covers just the text column
    // and yields no sums.
    EXPECT_TRUE(ColumnSums(v.Grid(), CellRange{1, 1, 3, 1}, widths, 2, NumberLocale()).empty());
}

TEST(Fill, ProposalWritesAndUndoGroup) {
    testing::UseCzechPack();
    TableData t;
    for (const char* h : {"A", "B", "C"}) t.AddColumn(h, CColumnInfo(kTypeText, 255, -2));
    for (int r = 0; r < 3; ++r) t.SetText(r, 0, "");
    t.SetText(1, 1, "first");
    t.SetText(2, 0, "later");
    TableView v;
    v.Fill(t);
    const CellRange range{1, 1, 3, 2};
    // The search goes row by row and passes over empty cells, so "first" at grid (2, 2) is met
    // before "later" at (3, 1). Going down the columns would find "later".
    EXPECT_EQ(FillProposal(v.Grid(), range, CellFormatContext()), "first");
    EXPECT_EQ(FillSelection(v, range, "x", DefaultColumnWidths(v.Grid()), NumberLocale()), 6);
    // Six cell changes plus an opening and a closing group entry make 8. The opening entry carries
    // the title, and the group lets a single Undo take back all six cells.
    EXPECT_EQ(v.Actions().size(), 8u);
    EXPECT_EQ(v.Actions().front().oldText, "Vyplnění buněk textem „x“");
    v.Undo();
    EXPECT_EQ(v.Grid().Text(2, 2), "first");
    EXPECT_FALSE(v.CanUndo());
    // One cell: no group. A hidden column is skipped.
    EXPECT_EQ(FillSelection(v, CellRange{1, 1, 1, 1}, "y", {}, NumberLocale()), 1);
    EXPECT_EQ(v.Actions().size(), 1u);
    EXPECT_EQ(FillSelection(v, CellRange{1, 1, 1, 3}, "z", {30, 80, 0, 80}, NumberLocale()), 2);
    EXPECT_EQ(v.Grid().Text(1, 2), "");
    EXPECT_FALSE(FillEnabled(true, range));
    EXPECT_TRUE(FillEnabled(false, range));
}

// The fill proposes a number as its cell shows it (Czech locale, the
// column's two decimals, digits grouped) and takes that text back as typing
// does: a number column keeps the number, a text column the text as typed,
// and a text a number column cannot take fills no cell.
TEST(Fill, ProposesWhatTheCellShowsAndTakesItBack) {
    testing::UseCzechPack();
    TableData t;
    t.AddColumn("Flux", CColumnInfo(kTypeDouble, 0, 2));
    t.AddColumn("Name", CColumnInfo(kTypeText, 255, -2));
    t.SetText(0, 0, "1234.500000");
    t.SetText(0, 1, "A");
    t.SetText(1, 0, "1.000000");
    TableView v;
    v.Fill(t);
    CellFormatContext shown;  // decimal comma, no-break space between thousands
    // The literal is split after \xA0 because a hex escape takes in every hex digit that follows,
    // and "234" would become part of it.
    EXPECT_EQ(FillProposal(v.Grid(), CellRange{1, 1, 2, 2}, shown), "1\xC2\xA0" "234,50");
    EXPECT_EQ(FillProposal(v.Grid(), CellRange{2, 1, 2, 1}, shown), "1,00");

    EXPECT_EQ(FillSelection(v, CellRange{1, 1, 2, 2}, "2\xC2\xA0" "345,50", {}, NumberLocale()), 4);
    EXPECT_EQ(v.Grid().ColumnTexts(1), (std::vector<std::string>{"2345.5", "2345.5"}));
    EXPECT_EQ(v.Grid().ColumnTexts(2), (std::vector<std::string>{"2\xC2\xA0" "345,50", "2\xC2\xA0" "345,50"}));

    const std::size_t actions = v.Actions().size();
    std::string refusal;
    // The text is checked against the number column before anything is written: the text column
    // could have taken it, but it stays as it was and no action is added.
    EXPECT_EQ(FillSelection(v, CellRange{1, 1, 2, 2}, "svítidlo", {}, NumberLocale(), &refusal), 0);
    EXPECT_EQ(refusal, "Sloupec Flux, řádek 1: „svítidlo“ není číslo.");
    EXPECT_EQ(v.Grid().ColumnTexts(2), (std::vector<std::string>{"2\xC2\xA0" "345,50", "2\xC2\xA0" "345,50"}));
    EXPECT_EQ(v.Actions().size(), actions);
}

}  // namespace
}  // namespace tabulo
