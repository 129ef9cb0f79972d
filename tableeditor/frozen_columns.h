#pragma once
// Columns that stay in place while the others scroll: a second table view
// over the left edge of the grid, on the same model and selection, showing
// only the frozen columns and scrolling its rows with the grid.
#include <QObject>

class QTableView;

class FrozenColumns : public QObject {
    Q_OBJECT
public:
    explicit FrozenColumns(QTableView* table);
    // The frozen columns of a grid (made on first use).
    static FrozenColumns* Of(QTableView* table);
    // The frozen columns of a grid; 0 when none (nothing made).
    static int CountOf(QTableView* table);

    // Freezes the first `count` model columns; 0 unfreezes.
    void SetCount(int count);
    int Count() const { return count_; }
    QTableView* Overlay() const { return overlay_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();
    void ShowColumns();

    QTableView* table_;
    QTableView* overlay_;
    int count_ = 0;
};
