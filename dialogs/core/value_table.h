#pragma once
// The value table of a task area: the entered values of its points laid out
// as the grid lies in plan (x growing to the right, y upwards, so the first
// row holds the largest y), coordinates in millimetres whatever the
// document's unit, and the write-back of the edited texts.
#include <string>
#include <vector>

#include "model/work_system.h"

namespace orvia::dialogs {

inline constexpr int kIdsKeepChanges = 62036;  // "Uchovat provedené změny ?"

// The table as texts: cells[row][column]; row 0 and column 0 are the
// headers, cell (0, 0) is "Y \ X". Empty when a count is below 1.
using TextTable = std::vector<std::vector<std::string>>;
TextTable ValueTableCells(const model::CWorkSystem& area);

// Writes the value texts of `cells` (laid out as ValueTableCells lays them)
// into the entered values of the area's points; a decimal comma is read as
// a decimal point, a text without a number gives 0. Nothing happens when
// the table does not match the area's counts.
void WriteValueTable(const TextTable& cells, model::CWorkSystem& area);

}  // namespace orvia::dialogs
