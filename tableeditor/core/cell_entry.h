#pragma once
// A cell's text checked where it is typed: a number column takes the
// locale's decimal comma or a point and digit-grouping blanks ("1 234,5")
// and keeps the number in the stored form ("1234.5"); a date column takes
// "d.m.yyyy" or "yyyy-mm-dd" and keeps "d.m.yyyy". Anything else is refused
// with a message that names the column and the row.
#include <string>

#include "tableeditor/core/column_info.h"
#include "tableeditor/core/number_text.h"

namespace tabulo {

struct CellEntry {
    bool accepted = false;
    std::string text;     // what the cell keeps, when accepted
    std::string refusal;  // why not, naming the column and the row
};

// `header` is the column's heading, `dataRow` the row as the grid numbers
// it (1 for the first data row). An empty text is always accepted.
CellEntry CheckCellEntry(const std::string& typed, const CColumnInfo& column, const std::string& header, int dataRow,
                         const NumberLocale& locale);

}  // namespace tabulo
