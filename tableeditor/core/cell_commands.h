#pragma once
// Commands of the table view that read or fill many cells: the column
// sums and the fill of a selection with one text.
#include <string>
#include <vector>

#include "tableeditor/core/cell_format.h"
#include "tableeditor/core/clipboard_exchange.h"
#include "tableeditor/core/grid_model.h"
#include "tableeditor/core/number_text.h"

namespace tabulo {

class TableView;

// A sum as shown: "%d" when it is a whole number within 32 bits, else with
// the decimals ("%.*e" beyond 1e12 or below 1e-12), in the locale's form.
std::string FormatSum(double sum, int decimals, const NumberLocale& locale);

struct ColumnSum {
    std::string header;
    std::string sum;
};

// The range summed: the selection when it holds more than one cell, else
// every data cell.
CellRange SumRange(const GridModel& grid, const CellRange& selection);
// The visible numeric columns of the sum range, summed (texts that are no
// number count as 0). Empty: the command is disabled.
std::vector<ColumnSum> ColumnSums(const GridModel& grid, const CellRange& selection, const std::vector<int>& widths,
                                  int decimals, const NumberLocale& locale);

// The first non-empty cell of the range in reading order, as the grid shows
// it (a number with its column's decimals in the user's locale).
std::string FillProposal(const GridModel& grid, const CellRange& range, const CellFormatContext& context);
bool FillEnabled(bool readOnly, const CellRange& range);
// Writes the text into every visible cell of the range (hidden columns are
// skipped), one group when more than one cell, each cell taking it as its
// column takes typed text (cell_entry.h: "1,00" in a number column keeps
// 1). Returns the cells written; none when a cell refuses the text, with
// the reason, naming that cell, in `refusal`.
int FillSelection(TableView& view, const CellRange& range, const std::string& text, const std::vector<int>& widths,
                  const NumberLocale& locale, std::string* refusal = nullptr);

}  // namespace tabulo
