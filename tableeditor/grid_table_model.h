#pragma once
// The Qt item model over a table view's grid: data rows and columns, the
// headers from row 0 and the row numbers, and edits recorded through the
// view so that they can be undone.
#include <QAbstractTableModel>

#include "tableeditor/core/options.h"
#include "tableeditor/core/table_view.h"

class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridTableModel(tabulo::TableView& view, const tabulo::COptions& options, bool readOnly, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // After an edit of the grid outside the model (undo, redo, row moves).
    void Refresh();

private:
    QVariant StyleRole(int row, int role) const;

    tabulo::TableView& view_;
    const tabulo::COptions& options_;
    bool readOnly_;
};
