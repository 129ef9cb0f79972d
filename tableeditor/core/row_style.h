#pragma once
// Row styles: the style text a row carries in the hidden style column
// ("/ff0000|ffff99|TKP|2": page-break mark, text colour, background, bold /
// italic / underline, size difference in points), its reading and writing,
// and the commands that style, restyle, clear, copy and apply row styles,
// each change recorded for undo.
#include <string>
#include <vector>

#include "tableeditor/core/grid_model.h"
#include "tableeditor/core/grid_search.h"

namespace tabulo {

class TableView;

// Colours are 0xRRGGBB; kNoColour stands for the default (shown as automatic).
inline constexpr int kNoColour = -1;

struct StyleDesc {
    bool pageBreak = false;
    int textColour = kNoColour;
    int backColour = kNoColour;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string size = "0";  // the size difference as typed
};

// Six hexadecimal digits "rrggbb"; anything else (short, non-hex) is none.
int ParseStyleColour(const std::string& field);

// Sets the fields of `desc` from a style text as the cell format dialog
// does: the "/" mark always; colours from the first two fields; flags and
// size only when a third "|" follows; a text without "|" changes nothing
// else. An empty text resets everything but the mark to "no style".
void ApplyStyleText(const std::string& text, StyleDesc& desc);

// The style text of the fields, without the "/" mark: "" when nothing is set.
std::string FormatStyleText(const StyleDesc& desc);

bool IsPageBreakStyle(const std::string& style);
// The style without its leading "/".
std::string StripPageBreak(const std::string& style);

// The hidden column headed by the style marker (string 1255), or -1.
int StyleColumn(const GridModel& grid);
std::string RowStyle(const GridModel& grid, int row);
// Column widths for a grid as shown: 0 for the style column, else `width`.
std::vector<int> DefaultColumnWidths(const GridModel& grid, int width = 80);

// --- Commands (rows are grid rows; each change is one UndoRowStyle, several
// rows one group).

// Appends the style column (text, size 55, default decimals); false when
// the table has no data column or already has one.
bool InsertStyleColumn(TableView& view);
// The dialog's style for rows r1..r2: one row takes it as it is (the dialog
// decides its mark); several keep each row's page-break mark.
void StyleRows(TableView& view, int r1, int r2, const std::string& style);
// Every row whose style equals `from` ("/" aside) gets `to`, keeping its
// mark. Returns the number of rows changed; none leaves the undo list as it was.
int RestyleRows(TableView& view, const std::string& from, const std::string& to);
// Rows lose their style; a page-break row keeps "/".
void ClearRowStyles(TableView& view, int r1, int r2);
// The style of row r1 without its mark (the copy command).
std::string CopyRowStyle(const GridModel& grid, int r1);
void ApplyCopiedStyle(TableView& view, int r1, int r2, const std::string& copied);
// The rows marked with "/".
std::vector<int> PageBreakRows(const GridModel& grid);
// Marks every data cell of the page-break rows as a search marks its hits
// (cleared with them); the first marked cell becomes the grid's focus.
// Returns the number of rows marked.
int MarkPageBreakRows(GridModel& grid, SearchMarks& marks);

}  // namespace tabulo
