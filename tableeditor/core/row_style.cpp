/*
 * Translates between a row's style text and its fields, and changes the styles of whole rows
 * through the TableView. Each command first finds the style column by its header and does nothing
 * without one. The commands read a row's old text, decide whether its "/" stays, and write the new
 * text with SetRowStyle, inside a group when several rows change. A style is compared and copied
 * without the mark, because the mark belongs to the row and not to its look.
 */
#include "tableeditor/core/row_style.h"

#include <cctype>
#include <functional>
#include <memory>

#include "platform/format.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/table_view.h"

namespace tabulo {

namespace {

constexpr int kStyleMarkerText = 1255;

std::string ColourText(int colour) {
    if (colour == kNoColour) return {};
    return orvia::Format("%02x%02x%02x", (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

// Splits at "|" into at most four parts (the size keeps any further "|").
std::vector<std::string> StyleFields(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Three bars at most are split off, so the fourth part takes all that is left: "ff0000||T|2"
    // gives "ff0000", "", "T" and "2".
    while (parts.size() < 3) {
        const std::size_t bar = text.find('|', start);
        if (bar == std::string::npos) break;
        parts.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// A group around a command's rows when there is more than one.
void BeginRows(TableView& view, int n, const std::string& description) {
    if (n > 1) view.BeginGroup(description);
}
// Takes the same `n` as BeginRows, so that a group is closed exactly when one was opened.
void EndRows(TableView& view, int n) {
    if (n > 1) view.EndGroup();
}

// Also refuses r1 > r2, so a range that passes has at least one row.
bool RowsValid(const GridModel& grid, int r1, int r2) {
    return StyleColumn(grid) > 0 && r1 >= GridModel::kFirstDataRow && r1 <= r2 && r2 < grid.RowCount();
}

// Rows r1..r2 get the style `make` gives for their old one; a group for several.
void WriteRowStyles(TableView& view, int r1, int r2, const std::string& description,
                    const std::function<std::string(const std::string&)>& make) {
    const GridModel& grid = view.Grid();
    // Checked before the group is opened, so a refused range leaves no empty group behind.
    if (!RowsValid(grid, r1, r2)) return;
    const int column = StyleColumn(grid);
    const int n = r2 - r1 + 1;
    BeginRows(view, n, description);
    for (int r = r1; r <= r2; ++r) view.SetRowStyle(r, column, make(grid.Text(r, column)));
    EndRows(view, n);
}

}  // namespace

int ParseStyleColour(const std::string& field) {
    // The length test comes first: it turns away an empty field, on which std::stoul would throw,
    // and keeps the value within 0xFFFFFF, which fits an int.
    if (field.size() != 6) return kNoColour;
    for (char ch : field) {
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return kNoColour;
    }
    return static_cast<int>(std::stoul(field, nullptr, 16));
}

void ApplyStyleText(const std::string& text, StyleDesc& desc) {
    if (text.empty()) {
        // The mark is saved over the reset because an empty text clears the look only.
        const bool mark = desc.pageBreak;
        desc = StyleDesc();
        desc.pageBreak = mark;
        return;
    }
    desc.pageBreak = text[0] == '/';
    const std::string rest = desc.pageBreak ? text.substr(1) : text;
    if (rest.find('|') == std::string::npos) return;
    // At least one "|" is present here, so f[0] and f[1] exist.
    const std::vector<std::string> f = StyleFields(rest);
    desc.textColour = ParseStyleColour(f[0]);
    desc.backColour = ParseStyleColour(f[1]);
    // With fewer than four fields the flags and size keep what `desc` held before: "ff0000|ffff99"
    // changes the two colours only.
    if (f.size() < 4) return;
    desc.bold = f[2].find('T') != std::string::npos;
    desc.italic = f[2].find('K') != std::string::npos;
    desc.underline = f[2].find('P') != std::string::npos;
    desc.size = f[3];
}

std::string FormatStyleText(const StyleDesc& desc) {
    std::string flags;
    if (desc.bold) flags += 'T';
    if (desc.italic) flags += 'K';
    if (desc.underline) flags += 'P';
    const std::string colours = ColourText(desc.textColour) + ColourText(desc.backColour);
    // A size of "0" alone is no style, but it is written out beside any other setting: red bold
    // text gives "ff0000||T|0".
    if (colours.empty() && flags.empty() && (desc.size == "0" || desc.size.empty())) return {};
    return ColourText(desc.textColour) + "|" + ColourText(desc.backColour) + "|" + flags + "|" + desc.size;
}

bool IsPageBreakStyle(const std::string& style) { return !style.empty() && style[0] == '/'; }

std::string StripPageBreak(const std::string& style) { return IsPageBreakStyle(style) ? style.substr(1) : style; }

int StyleColumn(const GridModel& grid) { return grid.FindColumnByHeader(Text(kStyleMarkerText)); }

std::string RowStyle(const GridModel& grid, int row) {
    const int c = StyleColumn(grid);
    // The test is > 0 and not >= 0, so column 0 is never taken for the style column.
    return c > 0 ? grid.Text(row, c) : std::string();
}

std::vector<int> DefaultColumnWidths(const GridModel& grid, int width) {
    std::vector<int> widths(static_cast<std::size_t>(grid.ColumnCount()), width);
    const int style = StyleColumn(grid);
    if (style > 0) widths[static_cast<std::size_t>(style)] = 0;
    return widths;
}

bool InsertStyleColumn(TableView& view) {
    const GridModel& grid = view.Grid();
    if (grid.DataColumnCount() == 0 || StyleColumn(grid) > 0) return false;
    // Added after the last column, so the indexes of the existing columns stay as they are.
    view.InsertColumn(grid.ColumnCount(), Text(kStyleMarkerText),
                      std::make_shared<CColumnInfo>(kTypeText, 55, kDefaultDecimals));
    return true;
}

void StyleRows(TableView& view, int r1, int r2, const std::string& style) {
    // One row takes the dialog's text as it is: the dialog kept or dropped
    // its mark. Several rows keep each its own mark, whatever the text had.
    const bool one = r1 == r2;
    const std::string base = one ? style : StripPageBreak(style);
    // For rows 3 to 5 and the text "/ff0000||T|0", a row that had "/" gets "/ff0000||T|0" and the
    // others get "ff0000||T|0".
    WriteRowStyles(view, r1, r2, Text(1218, {std::to_string(r1), std::to_string(r2)}),
                   [&](const std::string& old) { return !one && IsPageBreakStyle(old) ? "/" + base : base; });
}

int RestyleRows(TableView& view, const std::string& from, const std::string& to) {
    const GridModel& grid = view.Grid();
    const int column = StyleColumn(grid);
    if (column <= 0) return 0;
    // Equal styles only: "ff0000||T|1" is no part of "ff0000||T|12".
    const std::string wanted = StripPageBreak(from);
    // The rows are collected before anything is written, because their number decides whether a
    // group is opened.
    std::vector<int> rows;
    for (int r = GridModel::kFirstDataRow; r < grid.RowCount(); ++r) {
        if (StripPageBreak(grid.Text(r, column)) == wanted) rows.push_back(r);
    }
    const int n = static_cast<int>(rows.size());
    BeginRows(view, n, Text(1215, {from, to.empty() ? Text(1216) : to}));
    // A "/" in `to` is dropped; each row's own mark decides.
    const std::string base = StripPageBreak(to);
    for (int r : rows) view.SetRowStyle(r, column, IsPageBreakStyle(grid.Text(r, column)) ? "/" + base : base);
    EndRows(view, n);
    return n;
}

void ClearRowStyles(TableView& view, int r1, int r2) {
    WriteRowStyles(view, r1, r2, Text(1208, {std::to_string(r1), std::to_string(r2)}),
                   [](const std::string& old) { return IsPageBreakStyle(old) ? std::string("/") : std::string(); });
}

std::string CopyRowStyle(const GridModel& grid, int r1) { return StripPageBreak(RowStyle(grid, r1)); }

void ApplyCopiedStyle(TableView& view, int r1, int r2, const std::string& copied) {
    // `copied` must come without its mark, as CopyRowStyle gives it, since the "/" is put in front
    // here.
    WriteRowStyles(view, r1, r2, Text(1210, {std::to_string(r1), std::to_string(r2)}),
                   [&](const std::string& old) { return IsPageBreakStyle(old) ? "/" + copied : copied; });
}

std::vector<int> PageBreakRows(const GridModel& grid) {
    std::vector<int> rows;
    const int column = StyleColumn(grid);
    if (column <= 0) return rows;
    for (int r = GridModel::kFirstDataRow; r < grid.RowCount(); ++r) {
        if (IsPageBreakStyle(grid.Text(r, column))) rows.push_back(r);
    }
    return rows;
}

int MarkPageBreakRows(GridModel& grid, SearchMarks& marks) {
    const std::vector<int> rows = PageBreakRows(grid);
    for (int r : rows) {
        // Adds to the marks already in the set, and takes in the style column's cell as well.
        for (int c = GridModel::kFirstDataColumn; c < grid.ColumnCount(); ++c) marks.cells.insert({r, c});
    }
    // Without a page-break row the focus stays where it was.
    if (!rows.empty()) {
        grid.focusRow = rows.front();
        grid.focusColumn = GridModel::kFirstDataColumn;
    }
    return static_cast<int>(rows.size());
}

}  // namespace tabulo
