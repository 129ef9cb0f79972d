#pragma once
// Which rows of a grid need a height of their own. The window gives every
// row one height measured on a few rows and measures only the rows that
// can differ from it, so that a table of many thousands of rows opens
// without every cell of it being laid out.
#include <cstddef>
#include <vector>

#include "tableeditor/core/grid_model.h"

namespace tabulo {

// The data rows (grid rows) that may be taller than a plain row: a row
// whose style changes the font (bold or another size), a cell that holds
// more than one line, or a text longer than `wrapCharacters[column]`
// characters where that is not 0 (a wrapping column: the fewest
// characters that can fill one line of it).
std::vector<int> RowsOfOwnHeight(const GridModel& grid, const std::vector<std::size_t>& wrapCharacters);

// Up to `count` data rows to measure the common height on: the first rows,
// then rows spread evenly over the rest of the table.
std::vector<int> SampleRows(const GridModel& grid, int count);

}  // namespace tabulo
