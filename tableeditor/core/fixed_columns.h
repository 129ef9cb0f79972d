#pragma once
// Freezing the columns up to the selection: the row-number column and the
// selected columns stay in place while the others scroll. A toggle kept by
// the view; turning it off leaves only the row-number column fixed.
namespace tabulo {

struct FixedColumnsStep {
    bool on = false;      // the toggle after the step
    int fixedCount = 1;   // fixed grid columns, the row-number column included
    int focusColumn = 1;  // where the focus goes (with scrolling)
};

// The step for the toggle `on` before it, the selected grid columns c1..c2
// and the focus column: on, the focus moves to the column after the
// selection; off, it stays.
FixedColumnsStep ToggleFixedColumns(bool on, int c1, int c2, int focusColumn);

}  // namespace tabulo
