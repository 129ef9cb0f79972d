#include "tableeditor/core/fixed_columns.h"

#include "tableeditor/core/grid_model.h"

namespace tabulo {

FixedColumnsStep ToggleFixedColumns(bool on, int c1, int c2, int focusColumn) {
    FixedColumnsStep step;
    step.on = !on;
    if (on) {
        step.fixedCount = GridModel::kFirstDataColumn;
        step.focusColumn = focusColumn;
        return step;
    }
    // The command is enabled only for a selection that starts at the first
    // data column, so everything up to its last column stays.
    step.fixedCount = GridModel::kFirstDataColumn + (c2 - c1 + 1);
    step.focusColumn = c2 + 1;
    return step;
}

}  // namespace tabulo
