/*
 * Mirrors the left columns of a grid in an overlay view that shares its model, selection and
 * delegate. SetCount stores the count, ShowColumns copies hidden states and sizes from the grid,
 * and Place computes the overlay's rectangle. Later changes arrive through the connections made in
 * the constructor and through the event filter, which run the same two helpers again. The grid is
 * the source of sizes; only the vertical scroll position travels both ways.
 */
#include "tableeditor/frozen_columns.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

FrozenColumns::FrozenColumns(QTableView* table) : QObject(table), table_(table), overlay_(new QTableView(table)) {
    setObjectName(QStringLiteral("frozenColumns"));
    overlay_->setObjectName(QStringLiteral("frozenColumnsView"));
    // Model and selection model are read once, here, so the grid needs both before its first
    // FrozenColumns is made.
    overlay_->setModel(table->model());
    overlay_->setSelectionModel(table->selectionModel());
    overlay_->setItemDelegate(table->itemDelegate());
    overlay_->setFocusPolicy(Qt::NoFocus);
    overlay_->verticalHeader()->hide();
    overlay_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    overlay_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    overlay_->setVerticalScrollMode(table->verticalScrollMode());
    overlay_->setStyleSheet(QStringLiteral("QTableView{border:none;}"));
    overlay_->hide();
    // The rows scroll together; heights and widths follow the grid's.
    connect(table->verticalScrollBar(), &QAbstractSlider::valueChanged, overlay_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // The way back, for scrolling that starts in the overlay. The two connections cannot loop,
    // because a scroll bar emits valueChanged only when its value really changes.
    connect(overlay_->verticalScrollBar(), &QAbstractSlider::valueChanged, table->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        overlay_->setColumnWidth(section, size);
        Place();
    });
    connect(table->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { overlay_->setRowHeight(section, size); });
    connect(table->model(), &QAbstractItemModel::modelReset, this, [this] {
        ShowColumns();
        Place();
    });
    // A current cell that scrolled under the frozen columns comes out from under them.
    connect(table->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (count_ <= 0 || !current.isValid() || current.column() < count_) return;
        // Both numbers count from the viewport's left edge. With an overlay 150 wide and a cell
        // starting at 110, 40 pixels are covered, and scrolling back by 40 uncovers them; this
        // relies on the pixel scrolling set in SetCount.
        const int hidden = overlay_->width() - table_->visualRect(current).left();
        if (hidden > 0) table_->horizontalScrollBar()->setValue(table_->horizontalScrollBar()->value() - hidden);
    });
    table->installEventFilter(this);
    table->viewport()->installEventFilter(this);
}

FrozenColumns* FrozenColumns::Of(QTableView* table) {
    // The constructor sets this name and makes the table the parent, so a later call finds the
    // same object, and it goes with the table.
    if (auto* f = table->findChild<FrozenColumns*>(QStringLiteral("frozenColumns"), Qt::FindDirectChildrenOnly)) return f;
    return new FrozenColumns(table);
}

int FrozenColumns::CountOf(QTableView* table) {
    const auto* f = table->findChild<FrozenColumns*>(QStringLiteral("frozenColumns"), Qt::FindDirectChildrenOnly);
    return f ? f->Count() : 0;
}

void FrozenColumns::SetCount(int count) {
    count_ = std::max(0, count);
    // Scrolled by pixels, so that no column hides half under the frozen ones.
    table_->setHorizontalScrollMode(count_ > 0 ? QAbstractItemView::ScrollPerPixel : QAbstractItemView::ScrollPerItem);
    ShowColumns();
    overlay_->setVisible(count_ > 0);
    Place();
    if (count_ > 0) overlay_->raise();
}

void FrozenColumns::ShowColumns() {
    const int columns = table_->model() ? table_->model()->columnCount() : 0;
    for (int c = 0; c < columns; ++c) {
        // With a count of 2 and column 1 hidden in the grid, the overlay shows column 0 alone.
        overlay_->setColumnHidden(c, c >= count_ || table_->isColumnHidden(c));
        overlay_->setColumnWidth(c, table_->columnWidth(c));
    }
    const int rows = table_->model() ? table_->model()->rowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        overlay_->setRowHidden(r, table_->isRowHidden(r));
        overlay_->setRowHeight(r, table_->rowHeight(r));
    }
    overlay_->horizontalHeader()->setFixedHeight(table_->horizontalHeader()->height());
}

void FrozenColumns::Place() {
    if (count_ <= 0) return;
    int width = 0;
    for (int c = 0; c < count_ && c < overlay_->model()->columnCount(); ++c) {
        if (!table_->isColumnHidden(c)) width += table_->columnWidth(c);
    }
    // Starts right of the row numbers, which stay visible: a header 30 wide and a frame of 1 give
    // 31.
    const int left = table_->verticalHeader()->width() + table_->frameWidth();
    overlay_->setGeometry(left, table_->frameWidth(), width,
                          table_->viewport()->height() + table_->horizontalHeader()->height());
    // A new size can change the overlay's scroll range, so its position is taken from the grid
    // again.
    overlay_->verticalScrollBar()->setValue(table_->verticalScrollBar()->value());
}

bool FrozenColumns::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) Place();
    return QObject::eventFilter(watched, event);
}
