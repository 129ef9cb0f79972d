#include "tableeditor/grid_fit.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include "tableeditor/core/grid_model.h"
#include "tableeditor/core/row_heights.h"

namespace {

// Enough rows to meet the usual cell contents of a table, few enough to
// measure at once.
constexpr int kSampleRows = 200;

// Per grid column, the fewest characters that can fill a line of a
// wrapping column (0: the column does not wrap).
std::vector<std::size_t> WrapCharacters(const QTableView* table) {
    std::vector<std::size_t> wrap(static_cast<std::size_t>(table->model()->columnCount() + tabulo::GridModel::kFirstDataColumn), 0);
    if (!table->wordWrap()) return wrap;
    // The narrowest common glyph: no text of fewer characters can fill the line.
    const int narrowest = std::max(1, QFontMetrics(table->font()).horizontalAdvance(QLatin1Char('.')));
    for (int c = 0; c < table->model()->columnCount(); ++c) {
        const int width = table->columnWidth(c);
        wrap[static_cast<std::size_t>(c + tabulo::GridModel::kFirstDataColumn)] =
            static_cast<std::size_t>(std::max(1, width / narrowest));
    }
    return wrap;
}

}  // namespace

void FitRowHeights(QTableView* table, const tabulo::GridModel& grid) {
    const std::vector<int> own = tabulo::RowsOfOwnHeight(grid, WrapCharacters(table));
    // The table's own measure (a row's tallest cell), reached through the
    // public face of the item view.
    const QAbstractItemView* view = table;
    int height = 0;
    for (const int r : tabulo::SampleRows(grid, kSampleRows)) {
        if (!std::binary_search(own.begin(), own.end(), r)) {
            height = std::max(height, view->sizeHintForRow(r - tabulo::GridModel::kFirstDataRow));
        }
    }
    QHeaderView* rows = table->verticalHeader();
    // Every shown row takes the common height; hidden rows stay hidden.
    if (height > 0) rows->setDefaultSectionSize(std::max(height, rows->minimumSectionSize()));
    for (const int r : own) table->resizeRowToContents(r - tabulo::GridModel::kFirstDataRow);
}
