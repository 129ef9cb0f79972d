#pragma once
// What the open tables do after the options sheet's OK: the numbers of
// the columns that use the default decimals rounded anew (one undo group
// per table), and the grid's colours from the options.
#include <string>

#include "tableeditor/core/cell_format.h"
#include "tableeditor/core/options.h"

namespace tabulo {

class TableView;

// Whether "decimals" or "moneyDecimals" differ.
bool DecimalsChanged(const COptions& before, const COptions& after);

// Every data cell of each floating column (Currency, Single, Double) whose
// decimals are the option default gets its text as the grid shows it with
// the options in `context`; each changed cell is one UndoCellText, all of
// them in one group described by `description` (opened at the first
// change, so a table without such numbers records nothing). Returns the
// number of cells changed.
int RoundNumbersAnew(TableView& view, const CellFormatContext& context, const std::string& description);

// The grid window's style sheet: data cells in "colorText" on "colorBack",
// the header row, the row numbers and the corner in the fixed colours,
// grid lines in "colorGridLine" (one direction alone drawn as each cell's
// border, since the view draws both or none).
std::string GridStyleSheet(const COptions& options);

}  // namespace tabulo
