/*
 * Finds the name of a table's companion sheet and copies that sheet's column details into the
 * grid's descriptors. Sheet columns are matched to grid columns by header; row 0 holds the
 * description, row 1 the type, and rows from 3 on the choices.
 */
#include "tableeditor/core/companion_sheet.h"

namespace tabulo {

std::string CompanionTableName(const std::string& tableName) {
    std::string base = tableName;
    // "Lamps$" and "Lamps" both give "LampsInfo$".
    if (!base.empty() && base.back() == '$') base.pop_back();
    return base + "Info$";
}

void ApplyCompanionSheet(const TableData& companion, GridModel& grid, bool readOnly) {
    for (int c = GridModel::kFirstDataColumn; c < grid.ColumnCount(); ++c) {
        const auto info = grid.Descriptor(c);
        if (!info) continue;
        int source = -1;
        for (int k = 0; k < companion.ColumnCount(); ++k) {
            // The search does not stop at a match, so the last of several equal headers counts.
            if (companion.headers[static_cast<std::size_t>(k)] == grid.Text(0, c)) source = k;
        }
        if (source < 0) continue;
        for (int r = 0; r < companion.RowCount(); ++r) {
            const std::string& value = companion.Text(r, source);
            if (r == 0) {
                info->description = value;
            } else if (r == 1) {
                const int type = DaoTypeFromName(value);
                // An unknown type text gives -1 and leaves the type alone.
                if (type > 0) info->type = type;
                // Decimals already set in the descriptor win over the sheet's.
                if (info->decimals == kDefaultDecimals) info->decimals = DecimalsFromTypeName(value);
            } else if (r >= 3 && !readOnly && !value.empty()) {
                info->choices.push_back(value);
            }
        }
    }
}

}  // namespace tabulo
