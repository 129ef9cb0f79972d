/*
 * Writes cell blocks as tab-separated text and reads them back into a table. A copy has two texts,
 * CopyText for the cells and GridInfoText for their shape and headers. On a paste ReadGridInfo
 * parses the second one, and its state bits tell PasteText whether to place values by header or by
 * position. PasteText opens no undo group; PasteWithUndo and MoveBlock open one around it, as
 * CutCells does for its own changes. Writer and reader must agree on the separators: a tab between
 * cells, a tab plus line feed between rows.
 */
#include "tableeditor/core/clipboard_exchange.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/format.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/table_view.h"

namespace tabulo {

namespace {

constexpr int kDescCut = 1159;
constexpr int kDescPaste = 1160;
constexpr int kDescDragDrop = 1280;

// The text up to a NUL: clipboard blocks carry one at their end.
std::string UpToNul(const std::string& text) { return text.substr(0, text.find('\0')); }

// Gives at least one part: an empty text is one empty cell, and "a,,b" split at "," gives three.
// The separator must not be empty, or start would never move on and the loop would not end.
std::vector<std::string> SplitAll(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string::npos) break;
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

bool PlainWholeNumber(const std::string& t) {
    // The cast is needed because isdigit is undefined for negative char values, which the bytes of
    // accented letters can be.
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
}

// The value for the index column: "producer-number" for plain whole numbers.
std::string WithProducer(std::string t, int producer, const PasteContext& context) {
    // An empty separator would be found at 0 again and again, so it must not reach the loop. With
    // a blank as separator and producer 12, "1 234" becomes "1234" and then "12-1234".
    if (!context.locale.thousands.empty()) {
        for (std::size_t at; (at = t.find(context.locale.thousands)) != std::string::npos;) {
            t.erase(at, context.locale.thousands.size());
        }
    }
    if (!PlainWholeNumber(t)) return t;  // "12-5" or a text stays as it is
    return orvia::Format("%d-%d", producer, std::atoi(t.c_str()));
}

void Grow(CellRange& box, int r, int c) {
    // An invalid box means that nothing was written yet; the first cell makes it one by one. Cells
    // (2,3) and (4,1) give rows 2 to 4 and columns 1 to 3, including cells between them that were
    // not written.
    if (!box.Valid()) {
        box = {r, c, r, c};
        return;
    }
    box.r1 = std::min(box.r1, r);
    box.c1 = std::min(box.c1, c);
    box.r2 = std::max(box.r2, r);
    box.c2 = std::max(box.c2, c);
}

}  // namespace

int WidenToWholeRows(const GridModel& grid, const std::vector<int>& widths, CellRange& range) {
    if (!range.Valid()) return 0;
    // Columns past the end of the widths count as visible.
    auto width = [&](int c) { return static_cast<std::size_t>(c) < widths.size() ? widths[static_cast<std::size_t>(c)] : 1; };
    int first = -1;
    int last = -1;
    for (int c = GridModel::kFirstDataColumn; c < grid.ColumnCount(); ++c) {
        if (width(c) == 0) continue;
        if (first < 0) first = c;
        last = c;
    }
    // Hidden columns at the edges need not be in the range: with data columns 1 to 5, of which 1
    // and 5 are hidden, a range over 2 to 4 passes and becomes 1 to 5. When every data column is
    // hidden the range stays as it was.
    if (first < 0 || range.c1 > first || range.c2 < last) return 0;
    range.c1 = GridModel::kFirstDataColumn;
    range.c2 = grid.ColumnCount() - 1;
    return range.Rows();
}

std::string CopyText(const GridModel& grid, const CellRange& range) {
    std::string text;
    if (range.Valid()) {
        for (int r = range.r1; r <= range.r2; ++r) {
            for (int c = range.c1; c <= range.c2; ++c) {
                if (c > range.c1) text += '\t';
                text += grid.Text(r, c);
            }
            // With column names known, PasteText splits rows at this pair, so a line feed in the
            // middle of a cell's text does not end the row.
            if (r < range.r2) text += "\t\n";
        }
    }
    text += '\0';
    return text;
}

int ProducerNumber(const std::string& path) {
    std::string name = path.substr(path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    const std::size_t dash = name.find('-');
    if (dash == std::string::npos) return 0;
    // atoi stops at the first character that is no digit: "KVX-12-3" gives 12, "KVX-A" gives 0.
    return std::atoi(name.c_str() + dash + 1);
}

std::string GridInfoText(const GridModel& grid, const CellRange& range, bool wholeRows, const std::string& path) {
    // Two whole rows of columns A and B from "KVX-0012.xls" give the lines "1;2;2", "A", tab, "B",
    // and "12".
    std::string text = orvia::Format("%d;%d;%d\t\n", wholeRows ? 1 : 0, range.Rows(), range.Columns());
    for (int c = range.c1; c <= range.c2; ++c) {
        if (c > range.c1) text += '\t';
        text += grid.Text(0, c);
    }
    text += "\t\n";
    text += orvia::Format("%d\t\n", path.empty() ? 0 : ProducerNumber(path));
    text += '\0';
    return text;
}

bool ReadGridInfo(const std::string& raw, GridInfo& info) {
    info = GridInfo();
    // After a failed read this state stands beside empty names and wholeRows 0, so a paste goes by
    // position and inserts no rows.
    info.state = kPasteInsertRows;
    const std::string text = UpToNul(raw);
    const std::size_t e1 = text.find("\t\n");
    if (e1 == std::string::npos || e1 == 0) return false;
    // Parsed into a copy, so that a failure half way leaves no partly read values in info.
    GridInfo read = info;
    if (std::sscanf(text.substr(0, e1).c_str(), "%d;%d;%d", &read.wholeRows, &read.rows, &read.columns) < 3) return false;
    const std::size_t s2 = e1 + 2;
    const std::size_t e2 = text.find("\t\n", s2);
    if (e2 == std::string::npos || e2 == s2) return false;
    read.names = SplitAll(text.substr(s2, e2 - s2), "\t");
    // Names are matched to cells by index, so a wrong count would put values under the wrong
    // headers.
    if (static_cast<int>(read.names.size()) != read.columns) return false;
    const std::size_t s3 = e2 + 2;
    const std::size_t e3 = text.find("\t\n", s3);
    // The third line may lack its end or be missing altogether; an empty rest reads as 0.
    read.producer = std::atoi(text.substr(s3, e3 == std::string::npos ? std::string::npos : e3 - s3).c_str());
    if (read.columns > 0) read.state |= kPasteMatchNames;
    info = read;
    return true;
}

CellRange PasteText(TableView& view, int row, int column, const std::string& raw, const GridInfo& info,
                    const PasteContext& context) {
    CellRange box;
    const GridModel& grid = view.Grid();
    if (row < GridModel::kFirstDataRow || column < GridModel::kFirstDataColumn || row >= grid.RowCount() ||
        column >= grid.ColumnCount()) {
        return box;
    }
    // The test for a positive state keeps out the unread -1, which has all bits set and would pass
    // the mask.
    const bool byName = info.state > 0 && (info.state & kPasteMatchNames) != 0;
    // ReadGridInfo sets the bits for names and rows but not this one; a caller that wants producer
    // numbers has to add it.
    const bool producer = byName && (info.state & kPasteProducerNumber) != 0 && info.producer != 0;
    // Without names the rows are taken to end in a plain line feed.
    std::vector<std::string> lines = SplitAll(UpToNul(raw), info.names.empty() ? "\n" : "\t\n");
    // Spreadsheets end every line with CR LF, the last one too: the CR and
    // the empty line after the last LF are no cell data.
    for (auto& line : lines) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::vector<std::string> cells = SplitAll(lines[k], "\t");
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int r = row + static_cast<int>(k);
            int c = column + static_cast<int>(i);
            std::string t = cells[i];
            // Cells beyond the named columns fall back to their position.
            if (byName && i < info.names.size()) {
                c = grid.FindColumnByHeader(info.names[i]);
                // A header this grid does not have drops its value; the other cells of the line
                // still go in.
                if (c < 0) continue;
                if (producer && info.names[i] == context.indexColumnName) t = WithProducer(t, info.producer, context);
            }
            if (r >= grid.RowCount() || c >= grid.ColumnCount()) continue;
            view.SetCellText(r, c, t);
            Grow(box, r, c);
        }
    }
    return box;
}

CellRange PasteWithUndo(TableView& view, int row, int column, const std::string& text, const std::string& infoText,
                        GridInfo& info, bool drop, const PasteContext& context, int* insertedRows) {
    if (insertedRows) *insertedRows = 0;
    // A state other than -1 is kept, so a caller can read the info first and change its bits
    // before the paste.
    if (info.state == -1) ReadGridInfo(infoText, info);
    GridModel& grid = view.Grid();
    grid.focusRow = row;
    grid.focusColumn = column;
    view.BeginGroup(Text(drop ? kDescDragDrop : kDescPaste));
    if (info.wholeRows && (info.state & kPasteInsertRows) != 0) {
        // Each row goes in at the same index and pushes the earlier ones down: three rows at 5
        // leave new rows at 5 to 7.
        for (int i = 0; i < info.rows; ++i) view.InsertRow(row);
        if (insertedRows) *insertedRows = std::max(0, info.rows);
        // Whole rows start at the first data column, whichever column had the focus. This counts
        // for values placed by position.
        column = GridModel::kFirstDataColumn;
    }
    const CellRange box = PasteText(view, row, column, text, info, context);
    view.EndGroup();
    // Marks the info as used, so that the next paste with it reads its info text again.
    info.state = -1;
    return box;
}

void CutCells(TableView& view, const CellRange& range, bool wholeRows) {
    if (!range.Valid()) return;
    GridModel& grid = view.Grid();
    grid.focusRow = range.r1;
    grid.focusColumn = range.c1;
    view.BeginGroup(Text(kDescCut));
    if (wholeRows) {
        // The rows below move up after each deletion, so the same index serves for all: rows 3 to
        // 5 go by deleting row 3 three times.
        for (int i = 0; i < range.Rows(); ++i) view.DeleteRowRecorded(range.r1);
    } else {
        for (int r = range.r1; r <= range.r2; ++r) {
            for (int c = range.c1; c <= range.c2; ++c) {
                if (!grid.Text(r, c).empty()) view.SetCellText(r, c, "");
            }
        }
    }
    view.EndGroup();
}

CellRange MoveBlock(TableView& view, const CellRange& block, bool wholeRows, int row, int column,
                    const std::string& path, const PasteContext& context) {
    GridModel& grid = view.Grid();
    if (!block.Valid() || row < GridModel::kFirstDataRow || row >= grid.RowCount()) return {};
    // The text has to be taken before rows are inserted or cells written, as both change what the
    // block's indexes point to.
    const std::string text = CopyText(grid, block);
    GridInfo info;
    ReadGridInfo(GridInfoText(grid, block, wholeRows, path), info);
    grid.focusRow = row;
    grid.focusColumn = column;
    view.BeginGroup(Text(kDescDragDrop));
    if (wholeRows) {
        for (int i = 0; i < block.Rows(); ++i) view.InsertRow(row);
        const CellRange box = PasteText(view, row, GridModel::kFirstDataColumn, text, info, context);
        // The source rows moved down when the new rows went in above them.
        for (int r = block.r2; r >= block.r1; --r) view.DeleteRowRecorded(r >= row ? r + block.Rows() : r);
        view.EndGroup();
        CellRange moved = box;
        // Deleting rows above the written box pulls it up: rows 2 to 3 dropped at 6 are written to
        // 6 and 7 and end up at 4 and 5.
        if (moved.Valid() && row > block.r2) {
            moved.r1 -= block.Rows();
            moved.r2 -= block.Rows();
        }
        return moved;
    }
    const CellRange box = PasteText(view, row, column, text, info, context);
    // Cleared: the cells of the block that the paste did not write. The
    // written box, not the drop position, decides: values matched by name
    // may land in their own columns again.
    for (int r = block.r1; r <= block.r2; ++r) {
        for (int c = block.c1; c <= block.c2; ++c) {
            if (!box.Contains(r, c) && !grid.Text(r, c).empty()) view.SetCellText(r, c, "");
        }
    }
    view.EndGroup();
    return box;
}

}  // namespace tabulo
