/*
 * Turns a task area's grid of entered values into a table of texts and puts edited texts back,
 * both directions sharing one point index and one upside-down row order, so that neither can
 * change alone.
 */
#include "dialogs/core/value_table.h"

#include "platform/format.h"

namespace orvia::dialogs {

namespace {

// The counts are tested for 1 or more before the casts, since a negative count would turn into a
// huge unsigned one.
bool HasGrid(const model::CWorkSystem& area) {
    return area.Count1 >= 1 && area.Count2 >= 1 &&
           area.Points.size() >= static_cast<std::size_t>(area.Count1) * static_cast<std::size_t>(area.Count2);
}

// Points run along y first: with Count2 = 3, point (2, 1) has index 2 * 3 + 1 = 7.
std::size_t PointIndex(const model::CWorkSystem& area, int i, int j) {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(area.Count2) + static_cast<std::size_t>(j);
}

}  // namespace

TextTable ValueTableCells(const model::CWorkSystem& area) {
    if (!HasGrid(area)) return {};
    const int nx = area.Count1;
    const int ny = area.Count2;
    TextTable cells(static_cast<std::size_t>(ny) + 1, std::vector<std::string>(static_cast<std::size_t>(nx) + 1));
    cells[0][0] = "Y \\ X";
    for (int i = 0; i < nx; ++i)
        cells[0][static_cast<std::size_t>(i) + 1] = Format("%1.0lf", (area.Origin.x + i * area.Edge1.x) * 1000.0);
    for (int j = 0; j < ny; ++j) {
        // With ny = 3, j = 0 fills row 3 and j = 2 fills row 1.
        auto& row = cells[static_cast<std::size_t>(ny - j)];
        row[0] = Format("%1.0lf", (area.Origin.y + j * area.Edge2.y) * 1000.0);
        for (int i = 0; i < nx; ++i)
            row[static_cast<std::size_t>(i) + 1] = Format("%1.2lf", area.Points[PointIndex(area, i, j)].EnteredValue);
    }
    return cells;
}

// The width of every row is checked before the first write, so a misshapen table changes nothing.
void WriteValueTable(const TextTable& cells, model::CWorkSystem& area) {
    if (!HasGrid(area) || cells.size() != static_cast<std::size_t>(area.Count2) + 1) return;
    for (const auto& row : cells)
        if (row.size() != static_cast<std::size_t>(area.Count1) + 1) return;
    for (int j = 0; j < area.Count2; ++j)
        for (int i = 0; i < area.Count1; ++i)
            area.Points[PointIndex(area, i, j)].EnteredValue =
                StrToDouble(cells[static_cast<std::size_t>(area.Count2 - j)][static_cast<std::size_t>(i) + 1]);
}

}  // namespace orvia::dialogs
