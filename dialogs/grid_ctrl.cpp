/*
 * Translates between the editors' row numbers, which count the header as row 0, and
 * QTableWidget's, which start at the first data row. Going in, a data row loses one; coming out
 * through a callback or a selection it gains one, while columns are the same on both sides. Cells
 * are created on first write, and reading an absent one gives an empty text or 0. Methods that
 * write cells raise the shared counter writing_, which keeps the program's own changes from being
 * announced as ended edits.
 */
#include "dialogs/grid_ctrl.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <algorithm>

// Tells the grid when an in-place edit begins.
class GridEditDelegate : public QStyledItemDelegate {
public:
    // The grid is passed as parent, so Qt deletes the delegate together with it.
    explicit GridEditDelegate(GridCtrl* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Runs before the editor widget exists, so a handler acts ahead of the edit.
        if (grid_->onBeginEdit) grid_->onBeginEdit(index.row() + 1, index.column());
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

private:
    GridCtrl* grid_;
};

namespace {
// A counter and not a flag, because scopes nest: InsertRow raises it to 1, SetItemText to 2 and
// Item to 3. Only when the outermost scope ends is it 0 again.
struct WriteScope {
    explicit WriteScope(int& counter) : counter_(counter) { ++counter_; }
    ~WriteScope() { --counter_; }
    int& counter_;
};
}  // namespace

GridCtrl::GridCtrl(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new GridEditDelegate(this));
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
        // Qt reports row -1 when no cell is current; that is not passed on.
        if (row >= 0 && onSelChanged) onSelChanged(row + 1, column);
    });
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (onClick) onClick(row + 1, column);
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (onDblClick) onDblClick(row + 1, column);
    });
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Qt emits itemChanged for writes by the program as well, so the counter tells the user's
        // edits apart.
        if (writing_ == 0 && onEndEdit) onEndEdit(item->row() + 1, item->column());
    });
}

void GridCtrl::SetColumnCount(int columns) {
    WriteScope w(writing_);
    setColumnCount(std::max(0, columns));
}

void GridCtrl::SetRowCount(int rows) {
    WriteScope w(writing_);
    // The header is not a table row: 1 leaves no data rows, 4 leaves three.
    setRowCount(std::max(0, rows - 1));
}

void GridCtrl::SetFixedColumnCount(int columns) { fixedColumns_ = std::clamp(columns, 0, 1); }

void GridCtrl::SetEditable(bool editable) {
    editable_ = editable;
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

int GridCtrl::InsertRow(const std::string& firstCell) {
    WriteScope w(writing_);
    // The old RowCount serves twice. With two data rows it is 3, which is both the new number of
    // data rows and the grid row of the one appended.
    const int row = RowCount();
    setRowCount(row);
    SetItemText(row, 0, firstCell);
    return row;
}

// Gives nullptr for the header row and for positions outside the table. Flags depend on the fixed
// column and editable state at creation, so later changes to those do not reach existing cells.
// The table owns the new item after setItem.
QTableWidgetItem* GridCtrl::Item(int row, int column, bool create) {
    if (row < 1 || column < 0 || column >= columnCount() || row - 1 >= rowCount()) return nullptr;
    QTableWidgetItem* cell = item(row - 1, column);
    if (cell == nullptr && create) {
        WriteScope w(writing_);
        cell = new QTableWidgetItem;
        if (column < fixedColumns_) {
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            cell->setBackground(palette().button());
        } else if (!editable_) {
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
        setItem(row - 1, column, cell);
    }
    return cell;
}

void GridCtrl::SetItemText(int row, int column, const std::string& text) {
    WriteScope w(writing_);
    const QString value = QString::fromStdString(text);
    if (row == 0) {
        if (column < 0 || column >= columnCount()) return;
        QTableWidgetItem* header = horizontalHeaderItem(column);
        if (header == nullptr) setHorizontalHeaderItem(column, header = new QTableWidgetItem);
        header->setText(value);
        return;
    }
    if (QTableWidgetItem* cell = Item(row, column, true)) cell->setText(value);
}

std::string GridCtrl::GetItemText(int row, int column) const {
    if (row == 0) {
        const QTableWidgetItem* header = column >= 0 && column < columnCount() ? horizontalHeaderItem(column) : nullptr;
        return header ? header->text().toStdString() : std::string();
    }
    if (row < 1 || row - 1 >= rowCount() || column < 0 || column >= columnCount()) return {};
    const QTableWidgetItem* cell = item(row - 1, column);
    return cell ? cell->text().toStdString() : std::string();
}

void GridCtrl::SetItemData(int row, int column, int data) {
    WriteScope w(writing_);
    if (QTableWidgetItem* cell = Item(row, column, true)) cell->setData(Qt::UserRole, data);
}

int GridCtrl::GetItemData(int row, int column) const {
    if (row < 1 || row - 1 >= rowCount() || column < 0 || column >= columnCount()) return 0;
    const QTableWidgetItem* cell = item(row - 1, column);
    // 0 also stands for a cell without data, so a stored 0 cannot be told apart from none.
    return cell ? cell->data(Qt::UserRole).toInt() : 0;
}

CellRange GridCtrl::GetSelectedRange() const {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) return {};
    const QTableWidgetSelectionRange& r = ranges.first();
    return {r.topRow() + 1, r.leftColumn(), r.bottomRow() + 1, r.rightColumn()};
}

void GridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol) {
    clearSelection();
    // The old selection is gone by now, so a negative column or a row below 1 simply clears it.
    if (minRow < 1 || minCol < 0) return;
    setRangeSelected(QTableWidgetSelectionRange(minRow - 1, minCol, maxRow - 1, maxCol), true);
}

void GridCtrl::SetFocusCell(int row, int column) {
    if (row < 1 || row - 1 >= rowCount() || column < 0 || column >= columnCount()) return;
    // NoUpdate moves the focus without altering the selection.
    setCurrentCell(row - 1, column, QItemSelectionModel::NoUpdate);
}

void GridCtrl::EnsureVisible(int row, int column) {
    // A cell never written has no item, so nothing is scrolled for it.
    if (QTableWidgetItem* cell = Item(row, column, false)) scrollToItem(cell);
}
