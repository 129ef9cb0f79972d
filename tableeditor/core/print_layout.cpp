/*
 * Prepares the texts of a printout and divides a table into pages. SplitHeaderFooter cuts a
 * template into two texts, ExpandHeaderFooterText fills in the placeholders, and
 * HeaderFooterFields separates the three parts. LayoutPages finds row bands and column bands
 * independently; a page is one pair of them, numbered across the columns first.
 */
#include "tableeditor/core/print_layout.h"

#include <algorithm>

#include "platform/text.h"
#include "tableeditor/core/text_utils.h"

namespace tabulo {

namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // Goes on behind the inserted text, so a title that itself contains "%TITLE%" does not loop
    // forever.
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size()) {
        text.replace(at, what.size(), with);
    }
}

// Removes every outermost braced part; empty when the braces do not balance.
std::string RemoveBracedParts(const std::string& text) {
    // Checked first, so that `depth` cannot fall below zero in the loop.
    BracketCount count;
    MarkBracketGroups(text, "{}", count);
    if (!count.balanced) return {};
    std::string out;
    int depth = 0;
    for (char ch : text) {
        if (ch == '{') {
            ++depth;
        } else if (ch == '}') {
            --depth;
        } else if (depth == 0) {
            out += ch;
        }
    }
    return out;
}

}  // namespace

HeaderFooterTexts SplitHeaderFooter(const std::string& templ) {
    HeaderFooterTexts texts;
    std::size_t at = std::string::npos;
    for (int i = 0; i < 3; ++i) {
        // npos marks the first round, which searches from 0. The third TAB ends up in neither
        // text: "a\tb\tc\td\te\tf" gives "a\tb\tc" and "d\te\tf".
        at = templ.find('\t', at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos) return texts;
    }
    texts.header = templ.substr(0, at);
    texts.footer = templ.substr(at + 1);
    return texts;
}

std::string ExpandHeaderFooterText(const std::string& text, const PlaceholderValues& v) {
    std::string out = text;
    // The offset counts in both numbers: page 2 of 5 with an offset of 10 prints 12 and 15.
    ReplaceAll(out, "%PAGES%", std::to_string(v.pageOffset + v.pages));
    ReplaceAll(out, "%PAGE%", std::to_string(v.pageOffset + v.page));
    ReplaceAll(out, "%TITLE%", v.title);
    ReplaceAll(out, "%DATE%", v.date);
    ReplaceAll(out, "%TIME%", v.time);
    // Comes after the replacements, so braces in an inserted title count too.
    return RemoveBracedParts(out);
}

std::vector<std::string> HeaderFooterFields(const std::string& text) {
    std::vector<std::string> fields(3);
    std::size_t start = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t tab = text.find('\t', start);
        fields[i] = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

std::string PrintTitle(const std::string& windowText) {
    std::string title = windowText;
    // Cuts at the last bar: "a | b | c" becomes "a | b".
    const std::size_t bar = title.rfind('|');
    if (bar != std::string::npos && bar != 0) title.resize(bar);
    return std::string(orvia::Trim(title));
}

int PageLayout::RowBandOf(int page) const {
    // At least 1, so a layout without bands does not divide by zero. With three column bands, page
    // 5 has row band 1 and column band 1.
    const int m = std::max<int>(1, static_cast<int>(columnBands.size()));
    return (page - 1) / m;
}

int PageLayout::ColumnBandOf(int page) const {
    const int m = std::max<int>(1, static_cast<int>(columnBands.size()));
    return (page - 1) % m;
}

PageLayout LayoutPages(const PageGeometry& g, const std::vector<int>& rowHeights, const std::vector<bool>& pageBreak,
                       const std::vector<int>& columnWidths) {
    PageLayout layout;
    // With height 1000, characters of 16 and a header row of 20 this leaves 1000 - 96 - 20 = 884;
    // without a header 48 are given back, making 932.
    layout.pageHeight = g.logicalHeight - (kHeaderLines + kFooterLines + 2 * kGapLines) * g.charHeight - g.fixedRowHeight;
    if (!g.header) layout.pageHeight += (kHeaderLines + kGapLines) * g.charHeight;
    if (!g.footer) layout.pageHeight += (kFooterLines + kGapLines) * g.charHeight;
    layout.rowBands.push_back(0);
    int sum = 0;
    const int rows = static_cast<int>(rowHeights.size());
    for (int i = 0; i < rows; ++i) {
        const int h = rowHeights[static_cast<std::size_t>(i)];
        // Height of the current page including row i. With room for 100 and rows of 60, 50 and 30,
        // row 1 makes 110 and starts a band with 50; row 2 brings that to 80 and stays.
        sum += h;
        // A row that does not fit starts the next page, unless it is the
        // page's first row (a taller row gets a page of its own).
        if (sum > layout.pageHeight && i > layout.rowBands.back()) {
            layout.rowBands.push_back(i);
            sum = h;
        }
        // A mark on the last row has no rows to start a page with.
        if (static_cast<std::size_t>(i) < pageBreak.size() && pageBreak[static_cast<std::size_t>(i)] && i + 1 < rows) {
            layout.rowBands.push_back(i + 1);
            sum = 0;
        }
    }
    layout.pageWidth = g.logicalWidth - g.fixedColumnsWidth;
    layout.columnBands.push_back(0);
    int width = 0;
    for (int j = 0; j < static_cast<int>(columnWidths.size()); ++j) {
        const int w = columnWidths[static_cast<std::size_t>(j)];
        width += w;
        // After a first column wider than the page, `width` is still too large; `w > 0` keeps a
        // hidden column from starting a page there.
        if (width > layout.pageWidth && w > 0 && j > layout.columnBands.back()) {
            layout.columnBands.push_back(j);
            width = w;
        }
    }
    return layout;
}

int FitPageWidth(int fixedColumnsWidth, int dataColumnsWidth, int pagesAcross) {
    // The 1 makes up for the division's lost fraction: 1000 over 3 pages gives 334, and three of
    // those cover the 1000.
    return fixedColumnsWidth + dataColumnsWidth / std::max(1, pagesAcross) + 1;
}

}  // namespace tabulo
