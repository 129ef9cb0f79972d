/*
 * Serves a table view's grid to Qt views, shifting model indexes by the first data row and column
 * so that titles and row labels go out through headerData. An edit travels from the delegate's
 * editor to setData, which has the column's rules check it and either stores it through the view
 * or keeps the reason in refusal_. The delegate reads that reason when setData returns false, and
 * once the editor has closed it shows the message and opens the cell again. The refused text waits
 * in retyped_ until the new editor takes it.
 */
#include "tableeditor/grid_table_model.h"

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "tableeditor/core/cell_entry.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/row_style.h"

using tabulo::GridModel;

namespace {

// Unpacks a colour kept as 0xRRGGBB: 0xFF8000 gives red 255, green 128, blue 0. A value of -1
// would come out white, so callers test for >= 0 first.
QColor Rgb(int c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

}  // namespace

GridTableModel::GridTableModel(tabulo::TableView& view, const tabulo::COptions& options, bool readOnly, QObject* parent)
    : QAbstractTableModel(parent), view_(view), options_(options), readOnly_(readOnly) {}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children, hence 0 by Qt's
    // convention.
    return parent.isValid() ? 0 : view_.Grid().DataRowCount();
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : view_.Grid().DataColumnCount();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int r = index.row() + GridModel::kFirstDataRow;
    const int c = index.column() + GridModel::kFirstDataColumn;
    const auto info = view_.Grid().Descriptor(c);
    switch (role) {
        case Qt::DisplayRole: {
            const tabulo::TableCell& cell = view_.Grid().Cell(r, c);
            // Without a descriptor there is no type to format by, so the stored text is shown as
            // it is.
            if (!info) return QString::fromStdString(cell.text);
            const tabulo::CellFormatContext context =
                tabulo::CellFormatContext::FromPack(view_.Locale(), options_.decimals, options_.moneyDecimals);
            return QString::fromStdString(tabulo::FormatValueText(cell.text, info->type, info->decimals, context));
        }
        // Editors get the stored text, not the display form, so an edit doesn't write formatting
        // back into the grid.
        case Qt::EditRole: return QString::fromStdString(view_.Grid().Text(r, c));
        case Qt::TextAlignmentRole: {
            const bool right = info && (info->IsNumeric() || info->IsDate());
            return QVariant::fromValue(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
        }
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
        case Qt::FontRole: {
            // A search mark wins over the row style's background. The marks are looked up by grid
            // coordinates, not model ones, and marks_ is a borrowed pointer that must stay valid
            // until SetMarks replaces it.
            if (role == Qt::BackgroundRole && marks_ && markColour_ >= 0 && marks_->cells.count({r, c})) {
                return QBrush(Rgb(markColour_));
            }
            tabulo::CellStyle style;
            // The style belongs to the whole row, whichever column is asked for; if it can't be
            // parsed the view falls back to its own look.
            if (!tabulo::ParseCellStyle(tabulo::RowStyle(view_.Grid(), r), style)) return {};
            if (role == Qt::BackgroundRole) return style.backColor >= 0 ? QVariant(QBrush(Rgb(style.backColor))) : QVariant();
            if (role == Qt::ForegroundRole) return style.textColor >= 0 ? QVariant(QBrush(Rgb(style.textColor))) : QVariant();
            QFont font;
            font.setBold(style.bold);
            font.setItalic(style.italic);
            font.setUnderline(style.underline);
            // The change counts from the application's default font. The floor keeps the size
            // positive, as Qt requires: 9 points with a change of -12 gives 1, not -3.
            if (style.sizeDelta != 0) font.setPointSizeF(std::max(1.0, font.pointSizeF() + style.sizeDelta));
            return font;
        }
        case Qt::StatusTipRole: return info ? QString::fromStdString(info->description) : QString();
        default: return {};
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) {
        // Only the section is shifted; the other coordinate stays 0, the grid row of the titles
        // or, below, the grid column of the row labels.
        return QString::fromStdString(view_.Grid().Text(0, section + GridModel::kFirstDataColumn));
    }
    return QString::fromStdString(view_.Grid().Text(section + GridModel::kFirstDataRow, 0));
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Asked for again at each call, so SetReadOnly takes effect without a reset; setData tests
    // readOnly_ as well because it can be called directly.
    if (!readOnly_) f |= Qt::ItemIsEditable;
    return f;
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || readOnly_) return false;
    const int r = index.row() + GridModel::kFirstDataRow;
    const int c = index.column() + GridModel::kFirstDataColumn;
    std::string text = value.toString().toStdString();
    // Cleared before the check, so that the false returned for an unchanged text isn't taken for a
    // refusal by ChoiceDelegate::setModelData.
    refusal_.clear();
    if (const auto info = view_.Grid().Descriptor(c)) {
        const tabulo::CellEntry entry =
            tabulo::CheckCellEntry(text, *info, view_.Grid().Text(0, c), r, view_.Locale());
        if (!entry.accepted) {
            refusal_ = entry.refusal;
            return false;
        }
        // The check may hand back another form of what was typed; that form is compared with the
        // old text and stored.
        text = entry.text;
    }
    // A value equal to the old one records nothing.
    if (text == view_.Grid().Text(r, c)) return false;
    view_.SetCellText(r, c, text);
    emit dataChanged(index, index);
    // Called last, when the grid holds the new text and the views have been told, since the
    // receiver may change the grid itself.
    if (edited) edited(r, c);
    return true;
}

void GridTableModel::Refresh() {
    // Counts and texts are read straight from the grid, so there is nothing to copy between the
    // two calls. A reset makes attached views drop their selection and current cell; a caller that
    // needs them must restore them.
    beginResetModel();
    endResetModel();
}

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    const auto info = view_.Grid().Descriptor(index.column() + GridModel::kFirstDataColumn);
    if (readOnly_ || !info || info->choices.empty()) return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    // Editable, so a text outside the list can be typed too; setData decides whether it is taken.
    combo->setEditable(true);
    for (const std::string& choice : info->choices) combo->addItem(QString::fromStdString(choice));
    return combo;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // Null, not empty, means that no refused text is waiting. It is used once and cleared on the
    // next line, so later editors start from the model again.
    const QString text = retyped_.isNull() ? index.data(Qt::EditRole).toString() : retyped_;
    retyped_ = QString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setCurrentText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    QString typed;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        typed = combo->currentText();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        typed = line->text();
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    auto* grid = qobject_cast<GridTableModel*>(model);
    // False alone may also mean an unchanged text, so a message is shown only when the model gives
    // a reason.
    if (!model->setData(index, typed, Qt::EditRole) && grid && !grid->Refusal().empty()) {
        Refuse(editor, index, typed, grid->Refusal());
    }
}

void ChoiceDelegate::Refuse(QWidget* editor, const QModelIndex& index, const QString& typed,
                            const std::string& message) const {
    // The delegate's parent must be the item view, as the cell is reopened through it.
    auto* view = qobject_cast<QAbstractItemView*>(parent());
    if (!view) return;
    // After the editor has closed: the message, then the cell in edit again
    // with what was typed.
    const QPersistentModelIndex cell(index);
    // Taken now, because the editor itself may be gone when the timer fires. The view as context
    // drops the call if the view is destroyed first.
    QWidget* window = editor->window();
    QTimer::singleShot(0, view, [this, view, window, cell, typed, message] {
        QMessageBox::warning(window, QStringLiteral("Tabulo"), QString::fromStdString(message));
        // Rows may go while the message is open; the persistent index then turns invalid and there
        // is no cell to reopen.
        if (!cell.isValid()) return;
        // Set before edit(), which creates the editor and fills it through setEditorData.
        retyped_ = typed;
        view->setCurrentIndex(cell);
        view->edit(cell);
    });
}
