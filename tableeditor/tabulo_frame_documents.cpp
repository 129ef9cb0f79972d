/*
 * Opens tables, gives each one a sub-window and keeps window, grid view and document in step until
 * it closes. OpenDocument loads a TableDocument and hands it to ShowDocument, which fills the
 * view, connects the model, header and selection signals and stores the Child in children_, the
 * list that the active-table lookups search. A change such as a sort is followed by
 * AfterGridChange, which refreshes the model, refits the sizes, restores the current cell and
 * updates title and commands. A Child leaves children_ when its window is destroyed.
 */
#include "tableeditor/tabulo_frame.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <fstream>

#include "tableeditor/core/companion_sheet.h"
#include "tableeditor/frozen_columns.h"
#include "tableeditor/grid_corner.h"
#include "tableeditor/grid_fit.h"
#include "tableeditor/grid_options.h"
#include "tableeditor/pack_pictures.h"
#include "tableeditor/table_exchange.h"

#include "tableeditor/tabulo_frame_parts.h"

namespace {
constexpr int kMsgSortInListMode = 1341;
}  // namespace

using namespace tabulo_ui;

// ------------------------------------------------------------ Documents

CTabuloFrame::Child* CTabuloFrame::ActiveChild() {
    // With several tables open and no active sub-window nothing matches and the result is null, so
    // callers must test it. A lone table counts as active even when the area reports none.
    QMdiSubWindow* active = area_->activeSubWindow();
    if (!active && children_.size() == 1) return children_.front().get();
    for (auto& c : children_) {
        if (c->window == active) return c.get();
    }
    return nullptr;
}

QTableView* CTabuloFrame::ActiveTable() {
    Child* c = ActiveChild();
    return c ? c->table : nullptr;
}

tabulo::TableView* CTabuloFrame::ActiveView() {
    Child* c = ActiveChild();
    return c ? &c->view : nullptr;
}

int CTabuloFrame::PrintActiveToPdf(const std::string& path) {
    Child* child = ActiveChild();
    // Printing can do without an active window: it falls back to the table added last. With no
    // table open the result is -1.
    if (!child && !children_.empty()) child = children_.back().get();
    return child ? exchange_->PrintPdf(TableWindow{child->doc.get(), &child->view, child->table}, path) : -1;
}

tabulo::TableDocument* CTabuloFrame::ActiveDocument() {
    Child* c = ActiveChild();
    return c ? c->doc.get() : nullptr;
}

void CTabuloFrame::FitGrid(Child& child) {
    QTableView* table = child.table;
    const tabulo::COptions& o = app_.Options();
    table->setWordWrap(o.breakText != 0);
    // By the data alone the header is left out of the measure (a long one may be cut).
    const bool dataOnly = !o.sizeAlsoWithHeaders && !table->horizontalHeader()->isHidden();
    // A header that was already hidden makes dataOnly false, so the show() below cannot reveal it.
    if (dataOnly) table->horizontalHeader()->hide();
    table->resizeColumnsToContents();
    if (dataOnly) table->horizontalHeader()->show();
    // The column rules build on the freshly measured widths. Row heights come last, because
    // wrapped text needs more lines in a narrower column.
    for (int c = 0; c < child.model->columnCount(); ++c) FitColumnRules(child, c);
    FitRowHeights(table, child.view.Grid());
}

void CTabuloFrame::AfterGridChange(Child& child) {
    // Read before Refresh, which may drop the view's current cell; it is the fallback when the
    // grid names no focus.
    const QModelIndex current = child.table->currentIndex();
    child.model->Refresh();
    FitGrid(child);
    exchange_->ShowColumns(TableWindow{child.doc.get(), &child.view, child.table});
    const GridModel& grid = child.view.Grid();
    // The grid counts its header row and leading column, the model does not: a focus at grid row
    // 5, column 3 is model cell (4, 2).
    if (grid.focusRow >= GridModel::kFirstDataRow && grid.focusColumn >= GridModel::kFirstDataColumn) {
        child.table->setCurrentIndex(child.model->index(grid.focusRow - 1, grid.focusColumn - 1));
    } else if (current.isValid()) {
        // Clamped, because rows or columns may have gone: model row 9 becomes row 5 when only 6
        // rows are left.
        child.table->setCurrentIndex(child.model->index(std::min(current.row(), child.model->rowCount() - 1),
                                                        std::min(current.column(), child.model->columnCount() - 1)));
    }
    const bool modified = child.view.Modified();
    child.doc->SetModified(modified);
    child.window->setWindowTitle(Q(child.doc->Title(child.fileTitle)) + (modified ? QStringLiteral(" *") : QString()));
    UpdateCommands();
}

void CTabuloFrame::ShowStatus(const orvia::Status& status) {
    // Refused sees the message first; when it returns true, no box appears.
    if (!status.ok() && !status.Message().empty() && Refused(status.Message())) return;
    if (status.ok() || status.Message().empty()) return;
    // A save the user's own answer stopped is no error; it is said why nothing was written.
    const int id = status.MessageId();
    if (id == tabulo::kMsgKeptChangedFile || id == tabulo::kMsgKeptExistingSheet) {
        QMessageBox::information(this, QStringLiteral("Tabulo"), Q(status.Message()));
    } else {
        QMessageBox::critical(this, QStringLiteral("Tabulo"), Q(status.Message()));
    }
}

QMdiSubWindow* CTabuloFrame::ShowDocument(std::unique_ptr<tabulo::TableDocument> doc, const std::string& fileTitle) {
    auto child = std::make_unique<Child>();
    child->view.SetLocale(tabulo::NumberLocale::FromEnvironment());
    // The view is filled and the companion sheet applied before the model is created, so the model
    // starts on a finished grid. These steps read doc, which moves into the Child only afterwards.
    child->view.Fill(doc->Table());
    child->view.SetTableName(doc->TableName());
    tabulo::ApplyCompanionSheet(doc->Companion(), child->view.Grid(), doc->ReadOnly());
    child->fileTitle = fileTitle;
    child->doc = std::move(doc);
    child->table = new QTableView;
    const bool readOnly = child->doc->ReadOnly();
    child->model = new GridTableModel(child->view, app_.Options(), readOnly, child->table);
    child->table->setModel(child->model);
    ApplyGridOptions(child->table, app_.Options());
    child->table->setItemDelegate(new ChoiceDelegate(child->view, readOnly, child->table));
    child->table->horizontalHeader()->setSectionsClickable(true);
    // The corner shows the grid's first cell "#".
    child->table->setCornerButtonEnabled(false);
    GridCorner::Install(child->table, Q(child->view.Grid().Text(0, 0)));
    ShowPictureWhenEmpty(child->table);
    Child* raw = child.get();
    child->model->edited = [this, raw](int row, int column) {
        // Queued, so that the refit and a possible new row wait until the edit has returned to the
        // event loop. Adding a row refreshes the model, which must not happen inside the model's
        // own callback.
        QMetaObject::invokeMethod(
            this,
            [this, raw, row, column] {
                FitAfterEdit(*raw, row, column);
                AddRowAtEnd(*raw, row, column);
            },
            Qt::QueuedConnection);
    };
    // Cell edits reach the modified flag, the title and the commands through this signal, without
    // the full refresh of AfterGridChange.
    connect(child->model, &QAbstractItemModel::dataChanged, this, [this, raw] {
        raw->doc->SetModified(raw->view.Modified());
        raw->window->setWindowTitle(Q(raw->doc->Title(raw->fileTitle)) + (raw->view.Modified() ? QStringLiteral(" *") : QString()));
        UpdateCommands();
    });
    connect(child->table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, raw](int section) {
        // Outside list mode a header click only selects its column; the
        // status bar says where sorting is.
        if (!raw->listMode) {
            statusBar()->showMessage(T(kMsgSortInListMode), 8000);
            return;
        }
        const int column = section + GridModel::kFirstDataColumn;
        // A newly clicked column starts ascending and further clicks turn the order: column 3 is
        // sorted ascending, then descending, then ascending again.
        const bool ascending = raw->view.Grid().sortColumn != column || !raw->view.Grid().sortAscending;
        WaitCursor wait;
        // Selected rows are sorted among themselves; one row or none: the whole table.
        int r1 = -1, c1 = -1, r2 = -1, c2 = -1;
        raw->Selection(r1, c1, r2, c2);
        raw->view.Sort(column, ascending, r1, r2);
        AfterGridChange(*raw);
        // The sorted rows stay selected, so that the next click sorts them the other way.
        if (r2 > r1) {
            // Selected after AfterGridChange, which sets the current cell and would replace the
            // selection. Grid rows 3 to 6 are model rows 2 to 5.
            const QItemSelection rows(raw->model->index(r1 - GridModel::kFirstDataRow, 0),
                                      raw->model->index(r2 - GridModel::kFirstDataRow, raw->model->columnCount() - 1));
            raw->table->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
        }
    });
    connect(child->table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, raw](const QModelIndex& current) {
                const auto info = raw->view.Grid().Descriptor(current.column() + GridModel::kFirstDataColumn);
                // The column's description in the status bar.
                if (info && !info->description.empty()) statusBar()->showMessage(Q(info->description));
                UpdateCommands();
            });
    connect(child->table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateCommands(); });
    QMdiSubWindow* window = area_->addSubWindow(child->table);
    child->window = window;
    window->setWindowTitle(Q(child->doc->Title(fileTitle)));
    window->setAttribute(Qt::WA_DeleteOnClose);
    // WA_DeleteOnClose turns closing into destruction, and this handler then closes the document
    // and frees the Child. After the erase both raw and the iterator are dead, so the loop must
    // end with the return.
    connect(window, &QObject::destroyed, this, [this, raw] {
        for (auto it = children_.begin(); it != children_.end(); ++it) {
            if (it->get() == raw) {
                (*it)->doc->Close();
                children_.erase(it);
                UpdateCommands();
                // While the program runs it never stands without a table:
                // closing the last one brings a new empty one.
                if (children_.empty() && !closing_) {
                    // Both conditions are tested again when the queued call runs, as a table may
                    // have been opened or the program begun to close in between.
                    QMetaObject::invokeMethod(
                        this, [this] { if (children_.empty() && !closing_) NewDocument(); }, Qt::QueuedConnection);
                }
                return;
            }
        }
    });
    exchange_->Attach(
        TableWindow{raw->doc.get(), &raw->view, raw->table}, [this](int id) { RunCommand(id); },
        [this](int id) {
            const tabulo::CommandState state = tabulo::ViewCommandState(id, State());
            // A command that ViewCommandState does not know counts as enabled.
            return !state.known || state.enabled;
        });
    // From here ActiveChild can find the table. child is empty after the move, so the rest uses
    // raw, which stays valid when the vector grows because it points to the Child itself.
    children_.push_back(std::move(child));
    FitGrid(*raw);
    exchange_->ShowColumns(TableWindow{raw->doc.get(), &raw->view, raw->table});
    window->showMaximized();
    if (raw->model->rowCount() > 0 && raw->model->columnCount() > 0) raw->table->setCurrentIndex(raw->model->index(0, 0));
    UpdateCommands();
    return window;
}

bool CTabuloFrame::OpenFile(const std::string& path) { return OpenDocument(path, nullptr); }

bool CTabuloFrame::OpenFirstDocument(const std::string& file) {
    if (!file.empty()) return OpenFile(file);
    NewDocument();
    return true;
}

// True means that a new window was opened. A file already shown has its window activated and still
// gives false, without an error message.
bool CTabuloFrame::OpenDocument(const std::string& path, const tabulo::TableDocument* sameFileOf) {
    auto doc = std::make_unique<tabulo::TableDocument>(Services());
    // Another table of a shown file opens with that document's read-only state.
    if (sameFileOf) doc->AllowSameFile(sameFileOf->ReadOnly());
    tabulo::OpenOutcome outcome{};
    std::string none;
    // The pending table name is used only for a file opened afresh, not for another table of a
    // shown file.
    const orvia::Status status = doc->Open(path, sameFileOf ? none : app_.PendingTable(), &outcome);
    if (!status) {
        ShowStatus(status);
        return false;
    }
    if (outcome == tabulo::OpenOutcome::ShownElsewhere) {
        for (auto& c : children_) {
            if (c->doc.get() == doc->Elsewhere()) area_->setActiveSubWindow(c->window);
        }
        return false;
    }
    // The file by its one full name, however it was named.
    if (!openedLog_.empty()) std::ofstream(openedLog_, std::ios::app) << doc->Path() << "\t" << doc->TableName() << "\n";
    // doc is empty after this move, so the log line above, which reads its path and table name,
    // has to come first.
    ShowDocument(std::move(doc), QFileInfo(Q(path)).fileName().toStdString());
    return true;
}

tabulo::DocumentServices CTabuloFrame::Services() {
    // Starts from the program's services and replaces those that need the window. The chooser and
    // messages pointers stay owned by the frame and the callbacks capture it, so a document must
    // not outlive the frame.
    tabulo::DocumentServices services = app_.Services();
    services.chooser = chooser_.get();
    services.messages = messages_.get();
    // The first save of a table without a name asks for one; only a name closes it.
    services.askTableName = [this] {
        TableNameDlg dialog(this, std::string(), true);
        dialog.exec();
        return dialog.Name();
    };
    services.progress = [this](int position, int range, const std::string& text) {
        SetStatusProgress(position, range, text, true, false);
    };
    services.busy = [this](const std::string& text, const std::function<void()>& work) { RunWithActivity(text, work); };
    return services;
}
