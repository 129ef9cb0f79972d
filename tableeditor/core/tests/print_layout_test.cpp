/*
 * Checks the calculations behind printing, with no printer or window involved. Header and footer
 * templates are split into two texts, their placeholders expanded and the result cut into fields.
 * Page layout takes pixel sizes, row heights, page-break marks and column widths and returns
 * bands, each given by the index of its first row or column; pages are row bands times column
 * bands.
 */
#include "tableeditor/core/print_layout.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tabulo {
namespace {

TEST(HeaderFooter, TemplateSplitsAndPlaceholdersExpand) {
    // The split falls at the third tab: the three fields before it are the header, the rest the
    // footer.
    const HeaderFooterTexts t = SplitHeaderFooter("{n}%DATE%\t%TITLE%\t%PAGE%/%PAGES%\tL\tC\tR");
    EXPECT_EQ(t.footer, "L\tC\tR");
    PlaceholderValues v;
    v.page = 2;
    v.pages = 5;
    v.title = "Svítidla";
    v.date = "17.12.2026";
    EXPECT_EQ(HeaderFooterFields(ExpandHeaderFooterText(t.header, v)),
              (std::vector<std::string>{"17.12.2026", "Svítidla", "2/5"}));
    // The offset is added to the page and to the total alike: 2 + 10 and 5 + 10.
    v.pageOffset = 10;
    EXPECT_EQ(ExpandHeaderFooterText("%PAGE% z %PAGES%", v), "12 z 15");

    struct Case {
        const char* text;
        const char* expanded;
    } braces[] = {
        {"{x", ""},                 // unbalanced: empty, and the line is still drawn
        {"a}b", ""},
        {"x{a{b}c}y", "xy"},
        {"{note}left\tmid", "left\tmid"},
    };
    for (const Case& c : braces) EXPECT_EQ(ExpandHeaderFooterText(c.text, v), c.expanded) << c.text;
    // An empty text and kEmptyHeaderFooter are different values: the first still has its line
    // drawn. Code that tests for a missing header must compare with the constant, not with "".
    EXPECT_NE(ExpandHeaderFooterText("{x", v), kEmptyHeaderFooter);

    EXPECT_EQ(SplitHeaderFooter("a\tb").header, kEmptyHeaderFooter);
    EXPECT_EQ(SplitHeaderFooter("a\tb").footer, kEmptyHeaderFooter);
    EXPECT_EQ(SplitHeaderFooter("a\tb\tc\t").footer, "");
    EXPECT_EQ(PrintTitle("  Svitidla - Lampy | Tabulo "), "Svitidla - Lampy");
    // Cutting at the bar would leave no title here, so the text stays whole.
    EXPECT_EQ(PrintTitle("|x"), "|x");
}

TEST(PageLayout, RowHeightsAndPageBreaksGiveThePages) {
    PageGeometry g;
    g.logicalWidth = 700;
    g.logicalHeight = 1000;
    g.charHeight = 20;
    g.fixedRowHeight = 20;
    // 1000 - (2 + 2 + 2) * 20 - 20 = 860 for rows.
    const std::vector<int> heights(20, 100);  // 8 rows a page: 3 pages (8, 8, 4)
    std::vector<bool> marks(20, false);
    const std::vector<int> widths{100, 100};
    PageLayout layout = LayoutPages(g, heights, marks, widths);
    EXPECT_EQ(layout.pageHeight, 860);
    // Eight rows take 800 of the 860 pixels and a ninth would need 900. The columns, 200 wide in
    // all, fit one page, so the page count equals the row bands.
    EXPECT_EQ(layout.rowBands, (std::vector<int>{0, 8, 16}));
    EXPECT_EQ(layout.Pages(), 3);

    marks[2] = true;  // a page after row 3: 3 + 8 + 8 + 1
    EXPECT_EQ(LayoutPages(g, heights, marks, widths).rowBands, (std::vector<int>{0, 3, 11, 19}));
    marks[2] = false;
    marks[19] = true;  // on the last row: no empty page
    EXPECT_EQ(LayoutPages(g, heights, marks, widths).Pages(), 3);

    // Without header and footer the bands and gaps go to the rows: 980 -> 9 a page.
    g.header = g.footer = false;
    EXPECT_EQ(LayoutPages(g, heights, marks, widths).rowBands, (std::vector<int>{0, 9, 18}));
}

TEST(PageLayout, AutoZoomToTwoPagesAcrossGivesTwoColumnBands) {
    const std::vector<int> widths(6, 100);
    const int fixed = 30;
    const int dataWidth = std::accumulate(widths.begin(), widths.end(), 0);
    PageGeometry g;
    g.logicalHeight = 2000;
    g.fixedColumnsWidth = fixed;
    // The page shows the fit width; the paper's 3000 logical pixels give the zoom.
    const int fit = FitPageWidth(fixed, dataWidth, 2);
    EXPECT_EQ(fit, 331);
    const double zoom = 3000.0 / fit;
    // The division and truncation may lose a pixel, but even 330 holds the fixed columns and three
    // of 100.
    g.logicalWidth = static_cast<int>(3000 / zoom);
    // An empty mark list means no forced page breaks; it need not match the number of rows.
    const PageLayout layout = LayoutPages(g, {10, 10}, {}, widths);
    EXPECT_EQ(layout.columnBands, (std::vector<int>{0, 3}));
    EXPECT_EQ(layout.Pages(), 2);
    // Pages are numbered from 1, bands from 0.
    EXPECT_EQ(layout.RowBandOf(2), 0);
    EXPECT_EQ(layout.ColumnBandOf(2), 1);
    // Hidden columns take no room.
    EXPECT_EQ(LayoutPages(g, {10}, {}, {100, 0, 0, 100, 100}).columnBands.size(), 1u);
}

}  // namespace
}  // namespace tabulo
