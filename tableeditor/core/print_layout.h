#pragma once
// The printout of a table view: header and footer from a template of six
// TAB-separated fields with placeholders, the pages a grid needs for given
// row heights and column widths (page-break rows end a page), and the zoom
// that makes the table a given number of pages wide. Sizes are screen
// pixels of the logical page; the window layer maps them to the printer.
#include <string>
#include <vector>

namespace tabulo {

// "\t\t": a header or footer with all three parts empty (nothing printed).
inline constexpr const char* kEmptyHeaderFooter = "\t\t";

struct HeaderFooterTexts {
    std::string header = kEmptyHeaderFooter;
    std::string footer = kEmptyHeaderFooter;
};

// The header is the template up to its third TAB, the footer the rest;
// fewer than three TABs give both empty.
HeaderFooterTexts SplitHeaderFooter(const std::string& templ);

struct PlaceholderValues {
    int page = 1;
    int pages = 1;
    int pageOffset = 0;
    std::string title;
    std::string date;
    std::string time;
};

// %PAGE%, %PAGES%, %TITLE%, %DATE%, %TIME% replaced, then every braced part
// removed (nested braces included); unbalanced braces empty the whole text.
std::string ExpandHeaderFooterText(const std::string& text, const PlaceholderValues& values);

// The three TAB-separated fields (left, centre, right); missing ones empty.
std::vector<std::string> HeaderFooterFields(const std::string& text);

// The window text cut before its last "|" (unless first) and trimmed.
std::string PrintTitle(const std::string& windowText);

struct PageGeometry {
    int logicalWidth = 0;   // the page in screen pixels after the zoom
    int logicalHeight = 0;
    int charWidth = 8;
    int charHeight = 16;
    int fixedRowHeight = 0;     // the header row, printed on every page
    int fixedColumnsWidth = 0;  // the row-number column when printed
    bool header = true;         // a header is printed (its text is not "\t\t")
    bool footer = true;
};

// Lines of the header and footer bands and the gap after/before them.
inline constexpr int kHeaderLines = 2;
inline constexpr int kFooterLines = 2;
inline constexpr int kGapLines = 1;

struct PageLayout {
    int pageHeight = 0;  // room for data rows
    int pageWidth = 0;   // room for data columns
    std::vector<int> rowBands;     // index of each band's first data row
    std::vector<int> columnBands;  // index of each band's first data column
    int Pages() const { return static_cast<int>(rowBands.size() * columnBands.size()); }
    // Page p (1-based) prints row band (p-1)/m and column band (p-1)%m.
    int RowBandOf(int page) const;
    int ColumnBandOf(int page) const;
};

// Data rows and columns by their heights and widths (hidden ones 0);
// `pageBreak[i]` ends a page after row i, except after the last row.
PageLayout LayoutPages(const PageGeometry& geometry, const std::vector<int>& rowHeights,
                       const std::vector<bool>& pageBreak, const std::vector<int>& columnWidths);

// The width one page must show so that the data columns take `pagesAcross`
// pages: the fixed columns (printed on every page) plus an equal share of
// the data columns, plus 1.
int FitPageWidth(int fixedColumnsWidth, int dataColumnsWidth, int pagesAcross);

}  // namespace tabulo
