/*
 * Carries table content between a grid and the outside (clipboard, drag and drop, export,
 * printing) and runs the fill, sums, row style and options commands. Run maps a command id to a
 * method and Enabled says whether some of these ids are available; both get their table with each
 * call. What lasts between calls is little: the copied row style, the whole-rows flag of the last
 * copy and, for each table, whether hidden columns are shown. Edits go through the core functions
 * on the view. Run follows them with refresh_ and then ShowColumns, in that order.
 */
#include "tableeditor/table_exchange.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "tableeditor/cell_format_dialog.h"
#include "tableeditor/core/cell_commands.h"
#include "tableeditor/core/excel_export.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/options_follow_up.h"
#include "tableeditor/core/row_style.h"
#include "tableeditor/core/small_dialogs.h"
#include "tableeditor/core/view_commands.h"
#include "tableeditor/core/table_document.h"
#include "tableeditor/core/table_export.h"
#include "tableeditor/core/table_view.h"
#include "tableeditor/frozen_columns.h"
#include "tableeditor/grid_options.h"
#include "tableeditor/grid_printer.h"
#include "tableeditor/options_dialog.h"

using tabulo::CellRange;
using tabulo::GridModel;

namespace {

// The title of the nearest window around the grid that has one (the
// table's own window, not the frame's, which names the program), without
// the mark of unsaved edits: a printout shows the table, not its window's state.
std::string PrintedTitle(const QWidget* table) {
    QString title;
    for (const QWidget* w = table; w && title.isEmpty(); w = w->parentWidget()) title = w->windowTitle();
    // A title "Prices *" prints as "Prices". If no widget up the parent chain has a title, the
    // result is empty.
    if (title.endsWith(QLatin1String(" *"))) title.chop(2);
    return title.toStdString();
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Gives an empty string for null mime data. The size is passed along with the pointer, so NUL
// bytes inside the data do not cut it short.
std::string Bytes(const QMimeData* mime, const char* type) {
    const QByteArray b = mime ? mime->data(QString::fromLatin1(type)) : QByteArray();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// The message box of the core's questions.
class Boxes : public orvia::MessageHost {
public:
    explicit Boxes(QWidget* parent) : parent_(parent) {}
    // Only the Yes/No/Cancel question has a real choice, with No as its default button. Any other
    // button set is shown as a warning with a single OK and answers Ok; the icon asked for is
    // ignored.
    orvia::MsgAnswer ShowMessage(const std::string& text, orvia::MsgIcon, orvia::MsgButtons buttons) override {
        if (buttons == orvia::MsgButtons::YesNoCancel) {
            const auto b = QMessageBox::question(parent_, QStringLiteral("Tabulo"), Q(text),
                                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
            return b == QMessageBox::Yes ? orvia::MsgAnswer::Yes
                                         : (b == QMessageBox::No ? orvia::MsgAnswer::No : orvia::MsgAnswer::Cancel);
        }
        QMessageBox::warning(parent_, QStringLiteral("Tabulo"), Q(text));
        return orvia::MsgAnswer::Ok;
    }

private:
    QWidget* parent_;
};

// Drags a selected block with the mouse and takes drops (Shift asks the
// paste options).
class DragDrop : public QObject {
public:
    // The table is the parent, so the filter is deleted with it. It sits on the viewport because a
    // scroll area gets its mouse and drop events there. The exchange is held by reference and must
    // outlive the table.
    DragDrop(TableExchange& exchange, TableWindow w) : QObject(w.table), exchange_(exchange), w_(w) {
        w.table->viewport()->installEventFilter(this);
        w.table->viewport()->setAcceptDrops(true);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress: {
                auto* m = static_cast<QMouseEvent*>(e);
                const QModelIndex at = w_.table->indexAt(m->position().toPoint());
                // A drag can start only from a left press on a selected cell, with more than one
                // cell in the selection's box. Any other press clears the flag, so the moves after
                // it stay with the table.
                pressed_ = m->button() == Qt::LeftButton && at.isValid() && w_.table->selectionModel()->isSelected(at) &&
                           TableExchange::Selection(w_).Cells() > 1;
                start_ = m->position().toPoint();
                return false;
            }
            case QEvent::MouseMove: {
                auto* m = static_cast<QMouseEvent*>(e);
                // Moves shorter than the platform's drag distance go on to the table, so a
                // slightly shaky click is no drag. The flag is cleared before StartDrag, whose
                // exec runs its own event loop, so one press starts one drag at most.
                if (!pressed_ || (m->position().toPoint() - start_).manhattanLength() < QApplication::startDragDistance()) return false;
                pressed_ = false;
                StartDrag();
                return true;
            }
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* d = static_cast<QDropEvent*>(e);
                // Only data with text is accepted, as PasteMime does nothing without it. Drag
                // enter and drag move events both derive from QDropEvent, which makes the shared
                // cast valid.
                if (d->mimeData()->hasText()) d->acceptProposedAction();
                return true;
            }
            case QEvent::Drop:
                Drop(static_cast<QDropEvent*>(e));
                return true;
            default:
                return false;
        }
    }

private:
    // A drop on this same grid arrives in Drop while exec is still running. Therefore block_,
    // wholeRows_, dragging_ and moved_ must all be set before exec, and moved_ is read only after
    // it returns.
    void StartDrag() {
        block_ = TableExchange::Selection(w_);
        dragging_ = true;
        moved_ = false;
        auto* drag = new QDrag(w_.table);
        drag->setMimeData(exchange_.MimeFor(w_, block_));
        // The flag belongs to the latest MimeFor call, so it is fetched at once, before another
        // copy can overwrite it.
        wholeRows_ = exchange_.LastWholeRows();
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        // A move to another window: the block is cut here, as its own group.
        if (action == Qt::MoveAction && !moved_ && !w_.doc->ReadOnly()) {
            tabulo::CutCells(*w_.view, block_, wholeRows_);
            exchange_.ShowColumns(w_);
        }
        dragging_ = false;
    }
    void Drop(QDropEvent* d) {
        const QModelIndex at = w_.table->indexAt(d->position().toPoint());
        if (!at.isValid() || w_.doc->ReadOnly()) return;
        const int row = at.row() + GridModel::kFirstDataRow;
        const int column = at.column() + GridModel::kFirstDataColumn;
        tabulo::GridInfo info;
        // Shift opens the options box first; cancelling it, or data without readable grid
        // information, ends the drop with nothing pasted.
        if ((d->modifiers() & Qt::ShiftModifier) && !exchange_.AskPasteOptions(d->mimeData(), info)) return;
        const bool move = d->proposedAction() == Qt::MoveAction && !(d->modifiers() & Qt::ControlModifier);
        // Chosen paste options replace the -1 in info.state, so a Shift drop takes the other
        // branch even when it is a move within this grid. MoveBlock is given no options and serves
        // the plain move only.
        if (dragging_ && move && info.state == -1) {
            // Inside this grid: paste and clear what the block left, one group.
            tabulo::MoveBlock(*w_.view, block_, wholeRows_, row, column, w_.doc->Path(), {});
            moved_ = true;
            d->setDropAction(Qt::MoveAction);
            d->accept();
        } else {
            exchange_.PasteMime(w_, d->mimeData(), row, column, info, true);
            // A drop from this grid that reaches this branch is reported as a copy, and moved_ is
            // set as well, so StartDrag does not cut the source block. For a drag from elsewhere
            // the proposed action stands, and a move tells the source to remove its cells.
            d->setDropAction(dragging_ ? Qt::CopyAction : d->proposedAction());
            d->accept();
            moved_ = dragging_;
        }
        exchange_.ShowColumns(w_);
    }

    TableExchange& exchange_;
    TableWindow w_;
    QPoint start_;
    bool pressed_ = false;
    // True only while StartDrag waits in exec; Drop uses it to tell its own block from one dragged
    // in from outside.
    bool dragging_ = false;
    // Set when the drop was handled in this grid, by a move or by a copy; it keeps StartDrag from
    // cutting the block afterwards.
    bool moved_ = false;
    bool wholeRows_ = false;
    CellRange block_;
};

}  // namespace

TableExchange::TableExchange(QWidget* window, tabulo::TabuloApp& app, std::function<void(const TableWindow&)> refresh)
    : QObject(window), window_(window), app_(app), refresh_(std::move(refresh)) {}

// Returns the bounding box of the selected cells in grid coordinates, not the exact set: with only
// (2,1) and (4,3) selected it gives rows 2 to 4 and columns 1 to 3, including cells nobody
// selected. Without a selection the current cell stands in. Without that either, the default range
// comes back, so callers test Valid() before using the edges.
CellRange TableExchange::Selection(const TableWindow& w) {
    CellRange r;
    const QModelIndexList selected = w.table->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        const QModelIndex c = w.table->currentIndex();
        if (!c.isValid()) return r;
        const int row = c.row() + GridModel::kFirstDataRow;
        const int column = c.column() + GridModel::kFirstDataColumn;
        return {row, column, row, column};
    }
    // Starts as an inverted box, so the first index sets all four edges. The list is not empty
    // here, so these start values never get out.
    r = {1 << 30, 1 << 30, -1, -1};
    for (const QModelIndex& i : selected) {
        r.r1 = std::min(r.r1, i.row() + GridModel::kFirstDataRow);
        r.r2 = std::max(r.r2, i.row() + GridModel::kFirstDataRow);
        r.c1 = std::min(r.c1, i.column() + GridModel::kFirstDataColumn);
        r.c2 = std::max(r.c2, i.column() + GridModel::kFirstDataColumn);
    }
    return r;
}

// Indexed by grid column, with the row header's width in entry 0. A data column gets 0 only when
// it is hidden; a visible one counts at least 1 pixel, so that dragging it very narrow does not
// make it look hidden.
std::vector<int> TableExchange::Widths(const TableWindow& w) {
    std::vector<int> widths(static_cast<std::size_t>(w.view->Grid().ColumnCount()), 0);
    if (!widths.empty()) widths[0] = w.table->verticalHeader()->width();
    for (int c = GridModel::kFirstDataColumn; c < w.view->Grid().ColumnCount(); ++c) {
        const int section = c - GridModel::kFirstDataColumn;
        widths[static_cast<std::size_t>(c)] = w.table->isColumnHidden(section) ? 0 : std::max(1, w.table->columnWidth(section));
    }
    return widths;
}

// Follows the same rule as Widths, by grid row: 0 for a hidden row, at least 1 for a visible one.
// Here the header's entry is raised to 1 as well.
std::vector<int> TableExchange::Heights(const TableWindow& w) {
    std::vector<int> heights(static_cast<std::size_t>(w.view->Grid().RowCount()), 0);
    if (!heights.empty()) heights[0] = std::max(1, w.table->horizontalHeader()->height());
    for (int r = GridModel::kFirstDataRow; r < w.view->Grid().RowCount(); ++r) {
        const int section = r - GridModel::kFirstDataRow;
        heights[static_cast<std::size_t>(r)] = w.table->isRowHidden(section) ? 0 : std::max(1, w.table->rowHeight(section));
    }
    return heights;
}

bool TableExchange::Editable(const TableWindow& w) const { return !w.doc->ReadOnly(); }

// Takes grid coordinates and subtracts the first data row and column to get model indexes. An
// invalid range leaves the selection and the current cell as they were.
void TableExchange::Select(const TableWindow& w, const CellRange& range) {
    if (!range.Valid()) return;
    QAbstractItemModel* model = w.table->model();
    const QModelIndex a = model->index(range.r1 - GridModel::kFirstDataRow, range.c1 - GridModel::kFirstDataColumn);
    const QModelIndex b = model->index(range.r2 - GridModel::kFirstDataRow, range.c2 - GridModel::kFirstDataColumn);
    w.table->selectionModel()->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
    w.table->setCurrentIndex(a);
}

// Hides the style column unless this table's flag is set. With the flag set, every data column is
// made visible; with it clear, the other columns keep the state they have. A table seen for the
// first time starts with the flag clear. Call it after each refresh that can add or move columns,
// since the style column is looked up anew each time.
void TableExchange::ShowColumns(const TableWindow& w) {
    const int style = tabulo::StyleColumn(w.view->Grid());
    const bool shown = hiddenShown_[w.table];
    for (int c = GridModel::kFirstDataColumn; c < w.view->Grid().ColumnCount(); ++c) {
        const int section = c - GridModel::kFirstDataColumn;
        if (c == style) {
            w.table->setColumnHidden(section, !shown);
        } else if (shown) {
            w.table->setColumnHidden(section, false);
        }
    }
}

// Pasting uses the number locale of the environment, as Sums does, while Fill and the rounding in
// Options work with the view's own locale.
tabulo::PasteContext TableExchange::Context() const {
    tabulo::PasteContext c;
    c.indexColumnName = app_.Options().indexColName;
    c.locale = tabulo::NumberLocale::FromEnvironment();
    return c;
}

// A failed status without a message stays silent, so a caller can pass on any status unchecked.
void TableExchange::Show(const orvia::Status& status) {
    if (!status.ok() && !status.Message().empty()) QMessageBox::critical(window_, QStringLiteral("Tabulo"), Q(status.Message()));
}

// Range is a copy: widening it to whole rows here does not change the caller's block, which is why
// Copy widens its own again before it cuts. The new object goes to the clipboard or the drag, and
// these take ownership. Besides the plain text it carries the grid information that PasteMime and
// AskPasteOptions read back.
QMimeData* TableExchange::MimeFor(const TableWindow& w, CellRange range) {
    const bool whole = tabulo::WidenToWholeRows(w.view->Grid(), Widths(w), range) > 0;
    std::string text = tabulo::CopyText(w.view->Grid(), range);
    const std::string info = tabulo::GridInfoText(w.view->Grid(), range, whole, w.doc->Path());
    auto* mime = new QMimeData;
    // Other programs read the text without its terminating NUL.
    mime->setText(Q(text.substr(0, text.find('\0'))));
    mime->setData(QString::fromLatin1(kGridInfoMime), QByteArray(info.data(), static_cast<qsizetype>(info.size())));
    lastWholeRows_ = whole;
    return mime;
}

// Does nothing for null data, data without text or a read-only table, so callers need not check
// first. The grid information travels as raw bytes next to the text and is empty when another
// program filled the clipboard.
void TableExchange::PasteMime(const TableWindow& w, const QMimeData* mime, int row, int column, tabulo::GridInfo info,
                              bool drop) {
    if (!mime || !mime->hasText() || !Editable(w)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string text = mime->text().toStdString();
    const CellRange box = tabulo::PasteWithUndo(*w.view, row, column, text, Bytes(mime, kGridInfoMime), info, drop, Context());
    QApplication::restoreOverrideCursor();
    // A paste can change the shape of the grid, so the order matters: refresh first, then the
    // column visibility, and last the selection, which looks the pasted box up in the model.
    refresh_(w);
    ShowColumns(w);
    Select(w, box);
}

// Returns true only after OK. Without readable grid information there is nothing to ask about;
// that case and Cancel both set info.state to -1 and return false, and both callers then paste
// nothing.
bool TableExchange::AskPasteOptions(const QMimeData* mime, tabulo::GridInfo& info) {
    tabulo::GridInfo read;
    if (!tabulo::ReadGridInfo(Bytes(mime, kGridInfoMime), read)) {
        info.state = -1;
        return false;
    }
    // The boxes start from what the info says: names to match, whole rows.
    tabulo::PasteOptionsState state = tabulo::OpenPasteOptions(app_.Options(), read.producer, read.wholeRows != 0);
    state.compareNames = (read.state & tabulo::kPasteMatchNames) != 0;
    state.insertRows = read.wholeRows != 0;
    tabulo::PasteOptionsClicked(state, read.producer);
    QDialog dialog(window_);
    dialog.setWindowTitle(Q(tabulo::Text(1924)));
    auto* insert = new QCheckBox(Q(tabulo::Text(1925)));
    auto* byName = new QCheckBox(Q(tabulo::Text(1926)));
    auto* producer = new QCheckBox(Q(tabulo::Text(1927, {std::to_string(read.producer)})));
    // Copies the state into the boxes. The handlers below listen to clicked, which setChecked does
    // not emit, so calling this from inside a handler cannot set off another one.
    auto show = [&] {
        insert->setChecked(state.insertRows);
        insert->setEnabled(state.insertRowsEnabled);
        byName->setChecked(state.compareNames);
        producer->setChecked(state.producer);
        producer->setEnabled(state.producerEnabled);
    };
    show();
    // This box goes through the core, which may change the other two and whether they are enabled,
    // so all of them are shown again. The other two handlers just store their value.
    connect(byName, &QCheckBox::clicked, &dialog, [&](bool on) {
        state.compareNames = on;
        tabulo::PasteOptionsClicked(state, read.producer);
        show();
    });
    connect(producer, &QCheckBox::clicked, &dialog, [&](bool on) { state.producer = on; });
    connect(insert, &QCheckBox::clicked, &dialog, [&](bool on) { state.insertRows = on; });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    // Adding a widget to the layout makes it a child of the dialog, so the widgets created with
    // new go when the dialog leaves scope.
    for (QWidget* wdg : std::initializer_list<QWidget*>{insert, byName, producer, buttons}) layout->addWidget(wdg);
    if (dialog.exec() != QDialog::Accepted) {
        info.state = -1;
        return false;
    }
    tabulo::AcceptPasteOptions(state, app_.Options());
    // The description of the source is kept, but its state is replaced by the boxes' answer. With
    // names and rows ticked and the producer box clear, state becomes kPasteMatchNames |
    // kPasteInsertRows.
    info = read;
    info.state = (state.compareNames ? tabulo::kPasteMatchNames : 0) | (state.insertRows ? tabulo::kPasteInsertRows : 0) |
                 (state.producer ? tabulo::kPasteProducerNumber : 0);
    return true;
}

// The clipboard is filled before the read-only test, so cutting in a read-only table still copies
// and just removes nothing.
void TableExchange::Copy(const TableWindow& w, bool cut) {
    CellRange range = Selection(w);
    if (!range.Valid()) return;
    QApplication::clipboard()->setMimeData(MimeFor(w, range));
    if (!cut || !Editable(w)) return;
    // The cut must cover the same whole rows as the copied text, so the range is widened again
    // with the same widths.
    const bool whole = tabulo::WidenToWholeRows(w.view->Grid(), Widths(w), range) > 0;
    tabulo::CutCells(*w.view, range, whole);
}

// The box opens with a proposal formed from the range and the decimals in the options. Cancel
// leaves the grid untouched, while an accepted empty text is passed on like any other.
void TableExchange::Fill(const TableWindow& w) {
    const CellRange range = Selection(w);
    if (!tabulo::FillEnabled(!Editable(w), range)) return;
    const tabulo::COptions& o = app_.Options();
    const tabulo::CellFormatContext shown =
        tabulo::CellFormatContext::FromPack(w.view->Locale(), o.decimals, o.moneyDecimals);
    bool ok = false;
    const QString text = QInputDialog::getText(window_, Q(tabulo::Text(1919)), Q(tabulo::Text(1920)), QLineEdit::Normal,
                                               Q(tabulo::FillProposal(w.view->Grid(), range, shown)), &ok);
    if (!ok) return;
    std::string refusal;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tabulo::FillSelection(*w.view, range, text.toStdString(), Widths(w), w.view->Locale(), &refusal);
    // The normal cursor comes back before the refusal is shown, as the user has to answer that
    // box.
    QApplication::restoreOverrideCursor();
    // A text a cell cannot take fills none of them.
    if (!refusal.empty()) QMessageBox::warning(window_, QStringLiteral("Tabulo"), Q(refusal));
}

// Works on the box around the selection and opens no dialog when there is nothing to sum. Each
// entry becomes one row, with the header on the left and the sum, already formatted as text, on
// the right. The grid is only read, so Run skips the refresh.
void TableExchange::Sums(const TableWindow& w) {
    const auto sums = tabulo::ColumnSums(w.view->Grid(), Selection(w), Widths(w), app_.Options().decimals,
                                         tabulo::NumberLocale::FromEnvironment());
    if (sums.empty()) return;
    QDialog dialog(window_);
    dialog.setWindowTitle(Q(tabulo::Text(1921)));
    auto* table = new QTableWidget(static_cast<int>(sums.size()), 2);
    table->setHorizontalHeaderLabels({Q(tabulo::Text(1391)), Q(tabulo::Text(1392))});
    for (std::size_t i = 0; i < sums.size(); ++i) {
        table->setItem(static_cast<int>(i), 0, new QTableWidgetItem(Q(sums[i].header)));
        auto* sum = new QTableWidgetItem(Q(sums[i].sum));
        sum->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(static_cast<int>(i), 1, sum);
    }
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(table);
    layout->addWidget(buttons);
    dialog.exec();
}

// The cases that edit rows test for a read-only table themselves and do not rely on Enabled having
// been asked. Copying a style, showing or hiding columns and the named styles also work on a
// read-only table. The display follows when Run calls refresh_ and ShowColumns afterwards.
void TableExchange::RowStyleCommand(int id, const TableWindow& w) {
    tabulo::TableView& view = *w.view;
    const CellRange range = Selection(w);
    const bool editable = Editable(w);
    switch (id) {
        case tabulo::kCmdInsertStyleColumn:
            if (editable) tabulo::InsertStyleColumn(view);
            break;
        case tabulo::kCmdStyleSelectedRows: {
            if (!editable || !range.Valid() || tabulo::StyleColumn(view.Grid()) < 0) break;
            // The dialog starts from the style of the first selected row, and its result goes to
            // all rows from r1 to r2, even if they had different styles before.
            CCellFormatDlg dialog(window_, tabulo::Text(1217), tabulo::RowStyle(view.Grid(), range.r1), range.Rows() == 1,
                                  app_.Styles());
            if (dialog.exec() == QDialog::Accepted) tabulo::StyleRows(view, range.r1, range.r2, dialog.StyleText());
            break;
        }
        case tabulo::kCmdRestyleRows: {
            const int focus = w.table->currentIndex().row() + GridModel::kFirstDataRow;
            // The selected block plays no part here: the style of the row with the focus is the
            // one to replace, and RestyleRows gets it together with the new one. A row without a
            // style ends the command before the dialog opens.
            const std::string style = tabulo::RowStyle(view.Grid(), focus);
            if (!editable || style.empty()) break;
            CCellFormatDlg dialog(window_, tabulo::Text(1214), style, false, app_.Styles());
            if (dialog.exec() == QDialog::Accepted) tabulo::RestyleRows(view, style, dialog.StyleText());
            break;
        }
        case tabulo::kCmdClearRowStyle:
            if (editable && range.Valid()) tabulo::ClearRowStyles(view, range.r1, range.r2);
            break;
        case tabulo::kCmdCopyRowStyle:
            // The copied style is kept in the exchange, not with a table, so it can be applied in
            // another window. An empty one leaves the apply command disabled.
            if (range.Valid()) copiedStyle_ = tabulo::CopyRowStyle(view.Grid(), range.r1);
            break;
        case tabulo::kCmdApplyRowStyle:
            if (editable && range.Valid() && !copiedStyle_.empty()) tabulo::ApplyCopiedStyle(view, range.r1, range.r2, copiedStyle_);
            break;
        case tabulo::kCmdHideStyleColumn:
            // Sets just the flag; the ShowColumns call at the end of Run does the hiding.
            hiddenShown_[w.table] = false;
            break;
        case tabulo::kCmdShowHiddenColumns:
            hiddenShown_[w.table] = !hiddenShown_[w.table];
            // Only the row numbers stay fixed.
            if (FrozenColumns::CountOf(w.table) > 0) FrozenColumns::Of(w.table)->SetCount(0);
            break;
        case tabulo::kCmdNamedStyles: {
            CCellFormatDlg dialog(window_, std::string(), tabulo::kNoConcreteStyle, false, app_.Styles());
            dialog.exec();
            break;
        }
        default:
            break;
    }
}

void TableExchange::Export(const TableWindow& w) {
    const std::string source = w.doc->Path();
    QFileDialog dialog(window_, Q(tabulo::Text(1193)), QFileInfo(Q(source)).completeBaseName());
    // Our own dialog: choosing the Excel type turns the overwrite question
    // off (the export adds a sheet to an existing workbook).
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters = Q(tabulo::Text(1194)).split(QStringLiteral(";;"));
    dialog.setNameFilters(filters);
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& f) {
        // Only the filter at index 1 turns the question off, and choosing another one turns it on
        // again.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, filters.indexOf(f) == 1);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const std::string path = dialog.selectedFiles().first().toStdString();
    // The position of the filter in the pack's text 1194 decides the format: 0 is HTML, 1 is Excel
    // and anything else is text, including -1 for a filter not found. Every language pack must
    // therefore list the filters in this order.
    const int type = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    if (type == 0) {
        tabulo::HtmlExportLook look;
        look.options = &app_.Options();
        look.widths = Widths(w);
        look.font = {w.table->font().family().toStdString(), w.table->font().pointSize()};
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const orvia::Status s = tabulo::WriteHtmlExport(path, w.view->Grid(), look, w.doc->TableName(), nullptr);
        QApplication::restoreOverrideCursor();
        Show(s);
    } else if (type == 1) {
        ExportExcel(w, path);
    } else {
        ExportText(w, path);
    }
}

// Both questions come before the file is written, so cancelling either leaves an existing file as
// it was. The separator can be picked or typed; if what was entered yields no separator, the
// export ends without a message.
void TableExchange::ExportText(const TableWindow& w, const std::string& path) {
    QInputDialog ask(window_);
    ask.setWindowTitle(Q(tabulo::Text(1239)));
    ask.setComboBoxEditable(true);
    ask.setComboBoxItems({QStringLiteral(";"), Q(tabulo::Text(1393)), QStringLiteral(",")});
    ask.setTextValue(QStringLiteral(";"));
    if (ask.exec() != QDialog::Accepted) return;  // Cancel cancels
    const std::string separator = tabulo::SeparatorFromDialog(ask.textValue().toStdString());
    if (separator.empty()) return;
    const std::vector<std::string> conflicts = tabulo::TextExportConflicts(w.view->Grid(), separator, app_.Options());
    if (!conflicts.empty()) {
        std::string list;
        // At most 20 conflicts are listed, to keep the box readable: 25 of them give 20 lines and
        // one with an ellipsis.
        for (std::size_t i = 0; i < conflicts.size() && i < 20; ++i) list += conflicts[i] + "\n";
        if (conflicts.size() > 20) list += "…\n";
        if (QMessageBox::question(window_, QStringLiteral("Tabulo"), Q(tabulo::Text(1961, {list}))) != QMessageBox::Yes) return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const orvia::Status s = tabulo::WriteTextExport(path, w.view->Grid(), separator, app_.Options(), w.doc->TableName(), nullptr);
    QApplication::restoreOverrideCursor();
    Show(s);
}

// The services hold pointers to the options and to the local message box and are used within this
// call only. Anything that keeps them longer would need its own copies.
void TableExchange::ExportExcel(const TableWindow& w, const std::string& path) {
    Boxes boxes(window_);
    tabulo::ExcelExportServices services;
    services.options = &app_.Options();
    services.columnWidths = Widths(w);
    services.rowHeights = Heights(w);
    services.font = {w.table->font().family().toStdString(), w.table->font().pointSize()};
    services.messages = &boxes;
    // Qt stacks override cursors, so each call with true needs one with false, or the wait cursor
    // stays after the export.
    services.waitCursor = [](bool on) {
        if (on) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::restoreOverrideCursor();
        }
    };
    services.askTableName = [this](const std::string& name) {
        bool ok = false;
        const QString n = QInputDialog::getText(window_, QStringLiteral("Tabulo"), Q(tabulo::Text(1999)), QLineEdit::Normal,
                                                Q(name), &ok);
        // Cancel and a name of nothing but blanks both come back as an empty string, so the export
        // cannot tell them apart.
        return ok ? n.trimmed().toStdString() : std::string();
    };
    Show(tabulo::ExportToExcel(*tabulo::MakeWorkbookFileExcel(), w.view->Grid(), path, w.doc->TableName(), services));
}

QFont TableExchange::PrintFont(const TableWindow& w) const {
    QFont font = w.table->font();
    if (!app_.Options().gridFont.empty()) font.fromString(Q(app_.Options().gridFont));
    return font;
}

// The margins are in millimetres, in the order left, top, right, bottom. Print and PrintPdf both
// come through here, so paper and PDF start with the same page area.
void TableExchange::SetUpPrinter(QPrinter& printer) const {
    const tabulo::COptions& o = app_.Options();
    printer.setPageMargins(QMarginsF(o.printMarginLeft, o.printMarginTop, o.printMarginRight, o.printMarginBottom),
                           QPageLayout::Millimeter);
}

void TableExchange::Print(const TableWindow& w, bool preview) {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    GridPrinter grid(w.view->Grid(), app_.Options(), PrintFont(w), Widths(w), PrintedTitle(w.table));
    if (preview) {
        QPrintPreviewDialog dialog(&printer, window_);
        // The preview can ask for the pages more than once and passes the printer to draw on each
        // time. The lambda refers to grid, which is declared before the dialog and so outlives it.
        connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&grid](QPrinter* p) { grid.Print(*p); });
        dialog.exec();
        return;
    }
    QPrintDialog dialog(&printer, window_);
    if (dialog.exec() == QDialog::Accepted) grid.Print(printer);
}

// Prints without a dialog and returns the page count. The output format and margins are set before
// Layout, because the count depends on the page area they give.
int TableExchange::PrintPdf(const TableWindow& w, const std::string& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Q(path));
    SetUpPrinter(printer);
    GridPrinter grid(w.view->Grid(), app_.Options(), PrintFont(w), Widths(w), PrintedTitle(w.table));
    const int pages = grid.Layout(printer);
    grid.Print(printer);
    return pages;
}

void TableExchange::Options(int page, const std::vector<TableWindow>& windows) {
    tabulo::COptions& o = app_.Options();
    const tabulo::COptions before = o;
    // The wrap width is kept in screen pixels; the sheet shows millimetres.
    const double dpi = window_->logicalDpiX();
    // The sheet edits the live options, so the width is converted in place and has to be turned
    // back on both ways out: Cancel restores the saved pixels, OK converts the new millimetres. At
    // 96 dpi, 96 pixels stand for 25.4 mm.
    o.breakTextWidth = tabulo::MillimetresFromPixels(before.breakTextWidth, dpi);
    tabulo::OptionDefaults defaults;
    defaults.footerText = tabulo::Text(1161);
    COptionsPropertySheet sheet(window_, o, defaults, page);
    if (sheet.exec() != QDialog::Accepted) {
        o.breakTextWidth = before.breakTextWidth;
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    o.breakTextWidth = tabulo::PixelsFromMillimetres(o.breakTextWidth, dpi);
    // Compares with the copy taken before the sheet opened. Numbers are rounded again only if the
    // decimals changed, while the look of the grid is applied to every window in any case.
    const bool rounding = tabulo::DecimalsChanged(before, o);
    for (const TableWindow& w : windows) {
        if (rounding && !w.doc->ReadOnly()) {  // a read-only table cannot change
            tabulo::RoundNumbersAnew(*w.view, tabulo::CellFormatContext::FromPack(w.view->Locale(), o.decimals, o.moneyDecimals),
                                     tabulo::Text(1323));
        }
        ApplyGridOptions(w.table, o);
        // Sizes, wrap widths and the row styles again.
        refresh_(w);
        ShowColumns(w);
    }
    QApplication::restoreOverrideCursor();
}

// Answers only for the ids listed here; nullopt means this class has no opinion and the caller has
// to decide. A style index below 0 means the grid has no style column.
std::optional<bool> TableExchange::Enabled(int id, const TableWindow& w) const {
    const CellRange range = Selection(w);
    const bool editable = Editable(w);
    const int style = tabulo::StyleColumn(w.view->Grid());
    switch (id) {
        case tabulo::kCmdPaste:
        case tabulo::kCmdPasteWithOptions: {
            const QMimeData* mime = QApplication::clipboard()->mimeData();
            return editable && mime && mime->hasText();
        }
        case tabulo::kCmdStyleSelectedRows:
        case tabulo::kCmdClearRowStyle: return editable && range.Valid() && style >= 0;
        case tabulo::kCmdRestyleRows: {
            const int focus = w.table->currentIndex().row() + GridModel::kFirstDataRow;
            return editable && w.table->currentIndex().isValid() && !tabulo::RowStyle(w.view->Grid(), focus).empty();
        }
        case tabulo::kCmdCopyRowStyle: return range.Valid() && style >= 0;
        case tabulo::kCmdApplyRowStyle: return editable && range.Valid() && !copiedStyle_.empty();
        case tabulo::kCmdShowHiddenColumns: return style >= 0;
        case tabulo::kCmdMarkPageBreakRows: return style > 0;
        default: return std::nullopt;
    }
}

// True means the id belongs to this class, even if the command was cancelled or refused. Cases
// that break go on to the refresh below. Those that return at once leave the grid unchanged or,
// like the two pastes, have already refreshed through PasteMime.
bool TableExchange::Run(int id, const TableWindow& w) {
    switch (id) {
        case tabulo::kCmdCopy: Copy(w, false); return true;
        case tabulo::kCmdCut: Copy(w, true); break;
        case tabulo::kCmdPaste: {
            const QModelIndex c = w.table->currentIndex();
            // Without a current cell the paste starts at the first data cell.
            const int row = c.isValid() ? c.row() + GridModel::kFirstDataRow : GridModel::kFirstDataRow;
            const int column = c.isValid() ? c.column() + GridModel::kFirstDataColumn : GridModel::kFirstDataColumn;
            PasteMime(w, QApplication::clipboard()->mimeData(), row, column, tabulo::GridInfo(), false);
            return true;
        }
        case tabulo::kCmdPasteWithOptions: {
            const QMimeData* mime = QApplication::clipboard()->mimeData();
            tabulo::GridInfo info;
            // The read-only test comes first, so nobody is asked for options that could not be
            // used.
            if (!Editable(w) || !AskPasteOptions(mime, info)) return true;
            const QModelIndex c = w.table->currentIndex();
            PasteMime(w, mime, c.isValid() ? c.row() + 1 : 1, c.isValid() ? c.column() + 1 : 1, info, false);
            return true;
        }
        case tabulo::kCmdFillSelection: Fill(w); break;
        case tabulo::kCmdColumnSums: Sums(w); return true;
        case tabulo::kCmdInsertStyleColumn:
        case tabulo::kCmdStyleSelectedRows:
        case tabulo::kCmdRestyleRows:
        case tabulo::kCmdClearRowStyle:
        case tabulo::kCmdCopyRowStyle:
        case tabulo::kCmdApplyRowStyle:
        case tabulo::kCmdHideStyleColumn:
        case tabulo::kCmdShowHiddenColumns:
        case tabulo::kCmdNamedStyles:
            RowStyleCommand(id, w);
            break;
        case tabulo::kCmdExport: Export(w); return true;
        case tabulo::kCmdPrint: Print(w, false); return true;
        case tabulo::kCmdPrintPreview: Print(w, true); return true;
        default: return false;
    }
    refresh_(w);
    ShowColumns(w);
    return true;
}

// Call it once for each table; a second call would add another event filter and another menu. The
// window and both callbacks are copied into the handler, so whatever they point to must live as
// long as the table can ask for its menu. Commands go through run, not straight to Run, which lets
// the caller handle ids unknown here.
void TableExchange::Attach(const TableWindow& w, std::function<void(int)> run, std::function<bool(int)> enabled) {
    new DragDrop(*this, w);
    w.table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w.table, &QWidget::customContextMenuRequested, this, [this, w, run, enabled](const QPoint& point) {
        // One cell selected: the cell under the mouse becomes the current one.
        if (Selection(w).Cells() <= 1) {
            const QModelIndex at = w.table->indexAt(point);
            if (at.isValid()) w.table->setCurrentIndex(at);
        }
        const auto& menus = tabulo::CurrentPack().menus;
        // The pack in use is looked up at each opening, so the menu follows a change of language.
        // A pack without menu 1057 gives no context menu.
        const auto it = menus.find(1057);
        if (it == menus.end()) return;
        QMenu menu(w.table);
        // Entries that are neither a separator nor a command are passed over. Whether a command is
        // enabled is asked anew each time the menu is built.
        for (const tabulo::MenuItem& item : it->second) {
            if (item.kind == tabulo::MenuItem::Separator) {
                menu.addSeparator();
            } else if (item.kind == tabulo::MenuItem::Item) {
                const int id = item.command;
                QAction* action = menu.addAction(Q(item.text));
                action->setEnabled(enabled(id));
                connect(action, &QAction::triggered, this, [run, id] { run(id); });
            }
        }
        // For a scroll area the requested point is in viewport coordinates, so it is mapped
        // through the viewport; mapping through the table would shift the menu by the size of the
        // headers.
        menu.exec(w.table->viewport()->mapToGlobal(point));
    });
    ShowColumns(w);
}
