#pragma once
// The dialogs' grid: a QTableWidget seen through the small interface the
// editors use. Cells are addressed as the editors count them: row 0 is
// the fixed header row (the table's horizontal header), data rows start
// at 1; column 0 may be a fixed column (shown in grey, not editable).
// Every cell may carry an int of item data. Selections are reported as
// cell ranges; an empty selection is {-1, -1, -1, -1}.
#include <QTableWidget>
#include <functional>
#include <string>

struct CellRange {
    int minRow = -1;
    int minCol = -1;
    int maxRow = -1;
    int maxCol = -1;
    bool Valid() const { return minRow >= 0 && minCol >= 0; }
};

class GridCtrl : public QTableWidget {
    Q_OBJECT
public:
    explicit GridCtrl(QWidget* parent = nullptr);

    // ---- Shape. Rows count the header row.
    void SetColumnCount(int columns);
    void SetRowCount(int rows);
    int ColumnCount() const { return columnCount(); }
    int RowCount() const { return rowCount() + 1; }
    void SetFixedColumnCount(int columns);  // 0 or 1
    void SetEditable(bool editable);
    void DeleteNonFixedRows() { SetRowCount(1); }
    // Appends a data row with the text of column 0; returns its row.
    int InsertRow(const std::string& firstCell);

    // ---- Cells.
    void SetItemText(int row, int column, const std::string& text);
    std::string GetItemText(int row, int column) const;
    void SetItemData(int row, int column, int data);
    int GetItemData(int row, int column) const;

    // ---- Selection and focus.
    CellRange GetSelectedRange() const;
    void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol);
    void SetFocusCell(int row, int column);
    void EnsureVisible(int row, int column);
    void AutoSizeColumns() { resizeColumnsToContents(); }

    // ---- Notifications, in the editors' terms (grid rows).
    std::function<void(int row, int column)> onSelChanged;   // the focus cell changed
    std::function<void(int row, int column)> onClick;
    std::function<void(int row, int column)> onDblClick;
    std::function<void(int row, int column)> onBeginEdit;    // an in-place edit begins
    std::function<void(int row, int column)> onEndEdit;      // it ended with a new text

    // Whether the program is writing cells (no end-of-edit then).
    bool Writing() const { return writing_ > 0; }

private:
    QTableWidgetItem* Item(int row, int column, bool create);
    friend class GridEditDelegate;
    int fixedColumns_ = 0;
    bool editable_ = false;
    int writing_ = 0;
};
