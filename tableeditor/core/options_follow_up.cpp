/*
 * Compares the decimals of two option records, rewrites the numbers that follow the default
 * decimals, and builds the grid's style sheet. The functions share no state: RoundNumbersAnew
 * changes cells through the view, while GridStyleSheet just returns text for the caller to apply.
 */
#include "tableeditor/core/options_follow_up.h"

#include "tableeditor/core/cell_look.h"
#include "tableeditor/core/table_view.h"

namespace tabulo {

bool DecimalsChanged(const COptions& before, const COptions& after) {
    return before.decimals != after.decimals || before.moneyDecimals != after.moneyDecimals;
}

int RoundNumbersAnew(TableView& view, const CellFormatContext& context, const std::string& description) {
    GridModel& grid = view.Grid();
    int changed = 0;
    for (int c = GridModel::kFirstDataColumn; c < grid.ColumnCount(); ++c) {
        const auto info = grid.Descriptor(c);
        // Columns with decimals of their own do not depend on the options, so they are skipped, as
        // are columns without a descriptor.
        if (!info || !info->IsFloat() || info->decimals != kDefaultDecimals) continue;
        for (int r = GridModel::kFirstDataRow; r < grid.RowCount(); ++r) {
            const std::string& before = grid.Text(r, c);
            const std::string after = FormatValueText(before, info->type, info->decimals, context);
            if (after == before) continue;
            // `changed` is 0 only at the first difference, so the group is opened once, and
            // EndGroup below runs exactly when one is open.
            if (changed++ == 0) view.BeginGroup(description);
            view.SetCellText(r, c, after);
        }
    }
    if (changed > 0) view.EndGroup();
    return changed;
}

std::string GridStyleSheet(const COptions& o) {
    const std::string line = "1px solid " + CssColour(o.colorGridLine);
    const std::string fixed = "{color:" + CssColour(o.colorFixedText) + ";background-color:" + CssColour(o.colorFixedBack) +
                              ";border:none;border-right:" + line + ";border-bottom:" + line + ";padding:0 3px;}";
    std::string sheet = "QTableView{color:" + CssColour(o.colorText) + ";background-color:" + CssColour(o.colorBack) +
                        ";gridline-color:" + CssColour(o.colorGridLine) + ";}QHeaderView::section" + fixed +
                        "QTableCornerButton::section" + fixed;
    // The view draws both grid lines or none: one direction alone is each cell's own border.
    if (o.gridLineHorizontal && !o.gridLineVertical) sheet += "QTableView::item{border-bottom:" + line + ";}";
    // With both directions on, or both off, no cell border is added here.
    if (o.gridLineVertical && !o.gridLineHorizontal) sheet += "QTableView::item{border-right:" + line + ";}";
    return sheet;
}

}  // namespace tabulo
