#pragma once
// The companion sheet of a workbook table ("Lamps$" has "LampsInfo$"):
// per column of the same name, row 0 the description shown in the status
// bar, row 1 a type text ("dbDouble;3"), row 2 unused, rows 3 and later the
// values offered in the column's drop-down list (not for read-only
// documents).
#include <string>

#include "tableeditor/core/grid_model.h"
#include "tableeditor/core/table_data.h"

namespace tabulo {

// "Lamps$" -> "LampsInfo$".
std::string CompanionTableName(const std::string& tableName);

// Gives the grid's column descriptors what the companion table says.
void ApplyCompanionSheet(const TableData& companion, GridModel& grid, bool readOnly);

}  // namespace tabulo
