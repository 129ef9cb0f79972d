#pragma once
// The Qt item model over a table view's grid: data rows and columns, the
// headers from row 0 and the row numbers, the display form of each cell by
// its column's type, the row styles of the style column and the marks of a
// search; edits are recorded through the view so that they can be undone.
#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <functional>
#include <string>

#include "tableeditor/core/cell_format.h"
#include "tableeditor/core/grid_search.h"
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
    bool ReadOnly() const { return readOnly_; }
    // A read-only table saved under another path becomes editable.
    void SetReadOnly(bool on) { readOnly_ = on; }
    // The cells a search marked, with their colour (-1: not coloured).
    void SetMarks(const tabulo::SearchMarks* marks, int colour) {
        marks_ = marks;
        markColour_ = colour;
    }
    // Why the last edit was refused (the column and row named); empty when
    // it was taken.
    const std::string& Refusal() const { return refusal_; }
    // Called after a cell edit changed the text (the frame adds a row at the end).
    std::function<void(int row, int column)> edited;

private:
    QVariant StyleRole(int row, int role) const;

    tabulo::TableView& view_;
    const tabulo::COptions& options_;
    bool readOnly_;
    const tabulo::SearchMarks* marks_ = nullptr;
    int markColour_ = -1;
    std::string refusal_;
};

// Cells of a column with a list of choices edit in a drop-down list.
class ChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ChoiceDelegate(tabulo::TableView& view, bool readOnly, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), view_(view), readOnly_(readOnly) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void SetReadOnly(bool on) { readOnly_ = on; }

private:
    // A refused text stays in its cell's editor, with the message shown.
    void Refuse(QWidget* editor, const QModelIndex& index, const QString& typed, const std::string& message) const;

    tabulo::TableView& view_;
    bool readOnly_;
    mutable QString retyped_;  // the refused text, given to the reopened editor
};
