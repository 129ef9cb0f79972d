#pragma once
// Cell blocks between tables and with other programs: the tab-separated
// text a copy offers, the grid info beside it (column names, whole-row
// flag, producer number), the paste that places values by column name and
// inserts rows for whole rows, the cut, and the move of a dragged block.
// Every paste, cut and move is one undo group.
#include <string>
#include <vector>

#include "tableeditor/core/grid_model.h"
#include "tableeditor/core/number_text.h"

namespace tabulo {

class TableView;

// The name of the private clipboard format.
inline constexpr const char* kGridInfoFormat = "TabuloGridInfo";

struct CellRange {
    int r1 = -1;
    int c1 = -1;
    int r2 = -1;
    int c2 = -1;

    bool Valid() const { return r1 >= 0 && c1 >= 0 && r2 >= 0 && c2 >= 0 && r1 <= r2 && c1 <= c2; }
    int Rows() const { return r2 - r1 + 1; }
    int Columns() const { return c2 - c1 + 1; }
    bool Contains(int r, int c) const { return r >= r1 && r <= r2 && c >= c1 && c <= c2; }
    int Cells() const { return Valid() ? Rows() * Columns() : 0; }
};

// Bits of the paste state.
enum PasteStateBits : int {
    kPasteMatchNames = 1,
    kPasteInsertRows = 2,
    kPasteProducerNumber = 4,
};

struct GridInfo {
    int state = -1;  // -1 unread, else the bits above
    int wholeRows = 0;
    int rows = 0;
    int columns = 0;
    std::vector<std::string> names;
    int producer = 0;
};

// When the range reaches from the first to the last visible data column
// (width not 0), it is widened to every data column, hidden ones included,
// and the number of its rows is returned; otherwise 0.
int WidenToWholeRows(const GridModel& grid, const std::vector<int>& widths, CellRange& range);

// "a\tb\t\nc\td" and a terminating NUL byte: the plain text of a copy.
std::string CopyText(const GridModel& grid, const CellRange& range);

// The number after the first "-" of the file name ("KVX-0012.xls" -> 12);
// folders are not looked at; 0 without one.
int ProducerNumber(const std::string& path);

// The three "\t\n" lines of the grid info, with the terminating NUL.
std::string GridInfoText(const GridModel& grid, const CellRange& range, bool wholeRows, const std::string& path);

// Reads the grid info; the state becomes 2 (insert rows), plus 1 when it
// names columns. False for a malformed info (the defaults stay).
bool ReadGridInfo(const std::string& text, GridInfo& info);

struct PasteContext {
    std::string indexColumnName = "Věta";  // the option "TabuloIndexColName-"
    NumberLocale locale;
};

// Writes the text at (row, column) (no group of its own): by position, or
// by header name when the state asks for it; cells outside the grid are
// dropped. A CR ending a line and an empty last line are not data. Returns
// the bounding box of the cells written (invalid when none).
CellRange PasteText(TableView& view, int row, int column, const std::string& text, const GridInfo& info,
                    const PasteContext& context);

// The paste command and the paste of a drop: one undo group (1160, or 1280
// for a drop), rows inserted first when whole rows arrive and the state
// asks for it. `info.state` -1 reads `infoText` first. Returns the block
// written; `insertedRows` says how many rows were added.
CellRange PasteWithUndo(TableView& view, int row, int column, const std::string& text, const std::string& infoText,
                        GridInfo& info, bool drop, const PasteContext& context, int* insertedRows = nullptr);

// The cut command after the copy: one group (1159); whole rows are deleted,
// other cells emptied.
void CutCells(TableView& view, const CellRange& range, bool wholeRows);

// A block dragged inside one grid and dropped at (row, column): pasted
// there and the cells it left cleared (rows deleted for whole rows), all
// one group (1280).
CellRange MoveBlock(TableView& view, const CellRange& block, bool wholeRows, int row, int column,
                    const std::string& path, const PasteContext& context);

}  // namespace tabulo
