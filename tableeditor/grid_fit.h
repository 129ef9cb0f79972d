#pragma once
// Row heights of a table window fitted to the rows' contents without
// laying out every cell of a large table.
class QTableView;

namespace tabulo {
class GridModel;
}

// Every row gets the height measured on a sample of rows; the rows that can
// be taller (a larger or bold font, several lines, a text a wrapping column
// breaks) are measured one by one.
void FitRowHeights(QTableView* table, const tabulo::GridModel& grid);
