#pragma once
// Find and replace over a table view: texts (whole cell or part, with or
// without case), numbers in a range, equal, smallest or largest. Hits are
// marked; replacements are recorded as one undo group.
#include <set>
#include <string>
#include <utility>

#include "platform/status.h"
#include "tableeditor/core/number_text.h"
#include "tableeditor/core/table_view.h"

namespace tabulo {

struct SearchRequest {
    int mode = 0;  // 0 text, 1 number, 2 date
    std::string text;
    std::string replaceText;
    bool replace = false;
    bool wholeCell = false;
    bool caseSensitive = false;
    int numberType = 0;  // 0 range, 1 equal, 2 smallest, 3 largest
    double from = 0;
    double to = 0;
    int dateType = 0;  // 0 a range, 1 one date
    long dateFrom = 0;  // day numbers (cell_format.h)
    long dateTo = 0;
    bool showOnlyHits = false;
    // The range (grid rows and columns); -1: the whole table.
    int r1 = -1, c1 = -1, r2 = -1, c2 = -1;
};

struct SearchMarks {
    std::set<std::pair<int, int>> cells;
    std::set<int> hiddenRows;
    void Clear() {
        cells.clear();
        hiddenRows.clear();
    }
};

// 1 when cells were found, 0 when none were (the old marks are then
// cleared). Refused: replace in a read-only table, and a part-of-cell
// replace of an empty text. An empty search text finds empty cells only.
orvia::Status FindInGrid(TableView& view, const SearchRequest& request, const NumberLocale& locale, bool readOnly,
                         SearchMarks& marks, int& found);

}  // namespace tabulo
