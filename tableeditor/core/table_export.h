#pragma once
// The text and HTML exports of a table view's grid: every row with the
// header row, every data column (the HTML page leaves hidden ones out).
// Texts are UTF-8 here and Windows-1250 in the files.
#include <functional>
#include <string>
#include <vector>

#include "platform/status.h"
#include "tableeditor/core/cell_look.h"
#include "tableeditor/core/grid_model.h"
#include "tableeditor/core/options.h"

namespace tabulo {

// Position, range, text; a position of -1 ends the display.
using ExportProgress = std::function<void(int, int, const std::string&)>;

// The text a cell shows (numbers as displayed).
std::string ShownText(const GridModel& grid, int row, int column, const COptions& options);

// The separator a dialog text stands for: its tabulator entry (string
// 1393) is a TAB.
std::string SeparatorFromDialog(const std::string& text);

// The text table of the grid, lines ending in CR LF: "Name@dbText;Flux@dbDouble;2".
// The format has no quoting.
std::string TextExport(const GridModel& grid, const std::string& separator, const COptions& options);
// The cells (header row included) whose text holds the separator or a line
// break, as "row r, column Name": such a file would not read back.
std::vector<std::string> TextExportConflicts(const GridModel& grid, const std::string& separator,
                                             const COptions& options);

// "&", "<", ">" and '"' as entities.
std::string HtmlEscape(const std::string& text);
// The file name without folder and extension.
std::string ExportTitle(const std::string& path);

struct HtmlExportLook {
    const COptions* options = nullptr;
    GridFontDesc font;
    std::vector<int> widths;  // per grid column; 0 hides it
    std::string generator = "Tabulo, Korvel";
};
std::string HtmlExport(const GridModel& grid, const std::string& title, const HtmlExportLook& look);

// Write the files (Windows-1250); string 1901 when the file cannot be created.
orvia::Status WriteTextExport(const std::string& path, const GridModel& grid, const std::string& separator,
                              const COptions& options, const std::string& tableName, const ExportProgress& progress);
orvia::Status WriteHtmlExport(const std::string& path, const GridModel& grid, const HtmlExportLook& look,
                              const std::string& tableName, const ExportProgress& progress);

}  // namespace tabulo
