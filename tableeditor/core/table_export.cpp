/*
 * Renders a grid as separated text or as an HTML page and writes it as a Windows-1250 file. Row 0
 * of the grid is the heading row, and output starts at the first data column. Both formats take
 * their cell text from ShownText, build the whole output in memory and hand it to WriteBytes for
 * conversion and writing. TextExportConflicts is a separate check that a caller has to run itself,
 * since WriteTextExport does not call it.
 */
#include "tableeditor/core/table_export.h"


#include "platform/archive.h"
#include "platform/cp1250.h"
#include "tableeditor/core/column_info.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/table_document.h"
#include "tableeditor/core/text_utils.h"

namespace tabulo {

namespace {

constexpr int kTabulatorEntry = 1393;
constexpr int kMsgCannotCreate = 1960;
constexpr int kMsgCellPlace = 1964;

// Gives the heading as name, "@" and type name. A column without a descriptor is described as text
// with the default decimals.
std::string HeaderField(const GridModel& grid, int column) {
    const auto info = grid.Descriptor(column);
    return grid.Text(0, column) + "@" +
           DaoTypeToName(info ? info->type : kTypeText, info ? info->decimals : kDefaultDecimals, true);
}

std::string TextLine(const GridModel& grid, int row, const std::string& separator, const COptions& options) {
    std::vector<std::string> fields;
    for (int c = GridModel::kFirstDataColumn; c < grid.ColumnCount(); ++c) {
        fields.push_back(row == 0 ? HeaderField(grid, c) : ShownText(grid, row, c, options));
    }
    // Fields are joined without quoting or escaping, so a separator inside a value would split it.
    // Each line ends in CRLF, the last one included.
    return JoinStrings(separator, fields) + "\r\n";
}

orvia::Status WriteBytes(const std::string& path, const std::string& utf8) {
    // Replaced whole, never written into: a FIFO or a device in the file's
    // place is refused, not waited on or silently fed.
    const std::string bytes = orvia::Utf8ToCp1250(utf8);
    if (!orvia::WriteFileAtomic(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end())))
        return orvia::Status::Error(kMsgCannotCreate, Text(kMsgCannotCreate, {path}));
    return {};
}

// A width of 0 means hidden, while a column beyond the end of the list counts as visible. Widths
// of 0, 0 and 50 from the first data column on give the third one; if all are hidden, the first
// data column is returned.
int FirstVisibleDataColumn(const GridModel& grid, const std::vector<int>& widths) {
    for (int c = GridModel::kFirstDataColumn; c < grid.ColumnCount(); ++c) {
        if (static_cast<std::size_t>(c) >= widths.size() || widths[static_cast<std::size_t>(c)] != 0) return c;
    }
    return GridModel::kFirstDataColumn;
}

}  // namespace

// Headings and columns without a descriptor give their plain grid text; other cells are formatted
// by their column's descriptor and the options.
std::string ShownText(const GridModel& grid, int row, int column, const COptions& options) {
    const auto info = grid.Descriptor(column);
    if (row == 0 || !info) return grid.Text(row, column);
    return DisplayText(grid.Cell(row, column), *info, options);
}

// The entry is compared with its text from the language pack, so the dialog must show that same
// text. Anything else is used as the separator unchanged.
std::string SeparatorFromDialog(const std::string& text) { return text == Text(kTabulatorEntry) ? "\t" : text; }

std::string TextExport(const GridModel& grid, const std::string& separator, const COptions& options) {
    std::string text;
    for (int r = 0; r < grid.RowCount(); ++r) text += TextLine(grid, r, separator, options);
    return text;
}

std::vector<std::string> TextExportConflicts(const GridModel& grid, const std::string& separator,
                                             const COptions& options) {
    std::vector<std::string> places;
    for (int r = 0; r < grid.RowCount(); ++r) {
        for (int c = GridModel::kFirstDataColumn; c < grid.ColumnCount(); ++c) {
            // A heading's type text carries its own ";" by the format's rule.
            const std::string t = r == 0 ? grid.Text(0, c) : ShownText(grid, r, c, options);
            // An empty separator is found at position 0 of every string, so without the first test
            // every cell would be reported. Line breaks conflict whatever the separator is.
            if ((!separator.empty() && t.find(separator) != std::string::npos) || t.find_first_of("\r\n") != std::string::npos) {
                places.push_back(Text(kMsgCellPlace, {std::to_string(r), grid.Text(0, c)}));
            }
        }
    }
    return places;
}

// Each source character is handled once, so the "&" of an inserted entity is not escaped again:
// "a<b & c" gives "a&lt;b &amp; c". Bytes of multibyte UTF-8 characters match no case and pass
// through whole.
std::string HtmlEscape(const std::string& text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += ch;
        }
    }
    return out;
}

std::string ExportTitle(const std::string& path) {
    std::string name = path.substr(path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1);
    // Only the last extension goes: "prices.old.csv" gives "prices.old". A leading dot is no
    // extension, so ".prices" stays as it is.
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

namespace {

// Needs look.options to be set, which HtmlExport ensures. The row tag takes font and background
// from the first visible column's cell, and each cell adds only its own alignment and border.
std::string HtmlRow(const GridModel& grid, int row, const HtmlExportLook& look, const GridLines& lines) {
    const COptions& options = *look.options;
    const int first = FirstVisibleDataColumn(grid, look.widths);
    std::string html = "\t<tr style=\"" +
                       CellCssStyle(LookOfCell(grid, row, first, options, look.font), lines, kCssFont | kCssBackground) +
                       "\">\n\t\t";
    for (int c = GridModel::kFirstDataColumn; c < grid.ColumnCount(); ++c) {
        if (static_cast<std::size_t>(c) < look.widths.size() && look.widths[static_cast<std::size_t>(c)] == 0) continue;
        const CellLook cell = LookOfCell(grid, row, c, options, look.font);
        std::string text = ShownText(grid, row, c, options);
        if (text.empty()) {
            // Some browsers draw no border around a cell without content.
            text = "&nbsp;";
        } else {
            text = HtmlEscape(text);
            // Must follow the escaping, which would otherwise turn the "<br>" tags into visible
            // text. The replacement holds no line feed, so the loop ends.
            for (std::size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, "<br>");
        }
        html += "<td nowrap style=\"" + CellCssStyle(cell, lines, kCssAlignment | kCssBorder) + "\">" + text + "</td>";
    }
    return html + "\n\t</tr>\n";
}

}  // namespace

std::string HtmlExport(const GridModel& grid, const std::string& title, const HtmlExportLook& look) {
    const COptions defaults;
    // The caller's look is const, so missing options are filled in on a copy. That copy may point
    // at the local defaults, so it must not outlive this call.
    HtmlExportLook l = look;
    if (!l.options) l.options = &defaults;
    const GridLines lines = GridLinesOf(*l.options);
    // The declared charset has to match the conversion in WriteBytes; the string returned here has
    // not been converted yet.
    std::string html = "<html>\n<head>\n\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\n"
                       "\t<meta name=\"GENERATOR\" content=\"" + HtmlEscape(l.generator) + "\">\n\t<title>" +
                       HtmlEscape(title) + "</title>\n</head>\n<body>\n\n";
    html += "<center>\n<table cellpadding=3 cellspacing=0 style=\"" +
            CellCssStyle(LookOfCell(grid, 0, 0, *l.options, l.font), lines, kCssBorder) + "\">\n";
    for (int r = 0; r < grid.RowCount(); ++r) html += HtmlRow(grid, r, l, lines);
    html += "</table>\n</center>\n\n</body>\n</html>";
    return html;
}

orvia::Status WriteTextExport(const std::string& path, const GridModel& grid, const std::string& separator,
                              const COptions& options, const std::string& tableName, const ExportProgress& progress) {
    if (progress) progress(0, grid.RowCount(), Text(1181, {tableName, path}));
    orvia::Status s = WriteBytes(path, TextExport(grid, separator, options));
    // Reached after a failed write too, so the progress display is closed either way. No steps are
    // reported in between.
    if (progress) progress(-1, -1, "");
    return s;
}

orvia::Status WriteHtmlExport(const std::string& path, const GridModel& grid, const HtmlExportLook& look,
                              const std::string& tableName, const ExportProgress& progress) {
    if (progress) progress(0, grid.RowCount(), Text(1185, {tableName, path}));
    // The page title is the target's file name without folder or extension, not the table name,
    // which appears only in the progress text.
    orvia::Status s = WriteBytes(path, HtmlExport(grid, ExportTitle(path), look));
    if (progress) progress(-1, -1, "");
    return s;
}

}  // namespace tabulo
