#include "tableeditor/grid_table_model.h"

#include <QColor>
#include <algorithm>
#include <QFont>

#include "tableeditor/core/cell_format.h"
#include "tableeditor/core/row_style.h"
#include "tableeditor/core/table_document.h"

using tabulo::GridModel;

GridTableModel::GridTableModel(tabulo::TableView& view, const tabulo::COptions& options, bool readOnly, QObject* parent)
    : QAbstractTableModel(parent), view_(view), options_(options), readOnly_(readOnly) {}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : view_.Grid().DataRowCount();
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : view_.Grid().DataColumnCount();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int r = index.row() + GridModel::kFirstDataRow;
    const int c = index.column() + GridModel::kFirstDataColumn;
    if (role == Qt::DisplayRole) {
        const auto info = view_.Grid().Descriptor(c);
        const tabulo::TableCell& cell = view_.Grid().Cell(r, c);
        return QString::fromStdString(info ? tabulo::DisplayText(cell, *info, options_) : cell.text);
    }
    if (role == Qt::EditRole) return QString::fromStdString(view_.Grid().Text(r, c));
    if (role == Qt::ForegroundRole || role == Qt::BackgroundRole || role == Qt::FontRole) return StyleRole(r, role);
    if (role == Qt::TextAlignmentRole) {
        const auto info = view_.Grid().Descriptor(c);
        return QVariant::fromValue(Qt::AlignVCenter | (info && info->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

// The row's style: colours and font of its cells (nothing for a style
// text of fewer than three "|").
QVariant GridTableModel::StyleRole(int row, int role) const {
    tabulo::CellStyle style;
    if (!tabulo::ParseCellStyle(tabulo::RowStyle(view_.Grid(), row), style)) return {};
    auto colour = [](int rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); };
    if (role == Qt::ForegroundRole) return style.textColor < 0 ? QVariant() : QVariant(colour(style.textColor));
    if (role == Qt::BackgroundRole) return style.backColor < 0 ? QVariant() : QVariant(colour(style.backColor));
    QFont f;
    f.setBold(style.bold);
    f.setItalic(style.italic);
    f.setUnderline(style.underline);
    if (style.sizeDelta != 0) f.setPointSize(std::max(4, f.pointSize() + style.sizeDelta));
    return f;
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) {
        return QString::fromStdString(view_.Grid().Text(0, section + GridModel::kFirstDataColumn));
    }
    return QString::fromStdString(view_.Grid().Text(section + GridModel::kFirstDataRow, 0));
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!readOnly_) f |= Qt::ItemIsEditable;
    return f;
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || readOnly_) return false;
    const int r = index.row() + GridModel::kFirstDataRow;
    const int c = index.column() + GridModel::kFirstDataColumn;
    const std::string text = value.toString().toStdString();
    if (text == view_.Grid().Text(r, c)) return false;
    view_.SetCellText(r, c, text);
    emit dataChanged(index, index);
    return true;
}

void GridTableModel::Refresh() {
    beginResetModel();
    endResetModel();
}
