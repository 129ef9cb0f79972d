#include "tableeditor/tabulo_frame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>

#include "tableeditor/color_progress.h"
#include "tableeditor/grid_corner.h"
#include "tableeditor/pack_pictures.h"
#include "tableeditor/core/companion_sheet.h"
#include "tableeditor/core/fixed_columns.h"
#include "tableeditor/core/computed_column.h"
#include "tableeditor/core/grid_search.h"
#include "tableeditor/core/instance_channel.h"
#include "tableeditor/core/row_at_end.h"
#include "tableeditor/core/small_dialogs.h"
#include "tableeditor/core/table_view.h"
#include "tableeditor/core/toolbar_settings.h"
#include "tableeditor/core/undo_history.h"
#include "tableeditor/core/version_check.h"
#include "tableeditor/frozen_columns.h"
#include "tableeditor/grid_options.h"
#include "tableeditor/grid_table_model.h"
#include "tableeditor/table_exchange.h"
#include "tableeditor/qt_http_fetcher.h"
#include "tableeditor/tabulo_dialogs.h"

using tabulo::GridModel;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString T(int id) { return Q(tabulo::Text(id)); }

// The table choice of an opened file as the list dialog.
class ListChooser : public tabulo::TableChooser {
public:
    explicit ListChooser(QWidget* parent) : parent_(parent) {}
    int Choose(const std::vector<std::string>& tables, const std::string& prompt) override {
        TableChoiceDlg dialog(parent_, tables, prompt, tabulo::Text(1148));
        return dialog.exec() == QDialog::Accepted ? dialog.Chosen() : -1;
    }

private:
    QWidget* parent_;
};

class BoxHost : public orvia::MessageHost {
public:
    explicit BoxHost(QWidget* parent) : parent_(parent) {}
    orvia::MsgAnswer ShowMessage(const std::string& text, orvia::MsgIcon, orvia::MsgButtons buttons) override {
        if (buttons == orvia::MsgButtons::YesNo) {
            return QMessageBox::question(parent_, QStringLiteral("Tabulo"), Q(text), QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No) == QMessageBox::Yes
                       ? orvia::MsgAnswer::Yes
                       : orvia::MsgAnswer::No;
        }
        QMessageBox::information(parent_, QStringLiteral("Tabulo"), Q(text));
        return orvia::MsgAnswer::Ok;
    }

private:
    QWidget* parent_;
};

struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

struct CTabuloFrame::Child {
    std::unique_ptr<tabulo::TableDocument> doc;
    tabulo::TableView view;
    GridTableModel* model = nullptr;
    QTableView* table = nullptr;
    QMdiSubWindow* window = nullptr;
    std::string fileTitle;
    tabulo::SearchMarks marks;
    tabulo::SearchRequest search;
    bool foundCells = false;
    bool listMode = false;

    // The selected grid range; false when nothing is selected.
    bool Selection(int& r1, int& c1, int& r2, int& c2) const {
        r1 = c1 = 1 << 30;
        r2 = c2 = -1;
        for (const QModelIndex& i : table->selectionModel()->selectedIndexes()) {
            r1 = std::min(r1, i.row() + GridModel::kFirstDataRow);
            r2 = std::max(r2, i.row() + GridModel::kFirstDataRow);
            c1 = std::min(c1, i.column() + GridModel::kFirstDataColumn);
            c2 = std::max(c2, i.column() + GridModel::kFirstDataColumn);
        }
        if (r2 < 0) r1 = c1 = -1;
        return r2 >= 0;
    }
};

CTabuloFrame::CTabuloFrame(tabulo::TabuloApp& app, QWidget* parent)
    : QMainWindow(parent), app_(app), area_(new QMdiArea(this)) {
    setWindowTitle(QStringLiteral("Tabulo"));
    setCentralWidget(area_);
    resize(960, 640);
    snake_ = new QTimer(this);
    snake_->setInterval(100);
    connect(snake_, &QTimer::timeout, this, [this] {
        progress_->Bar().Step();
        progress_->update();
    });
    BuildMenus();
    BuildToolbars();
    BuildStatusBar();
    exchange_ = new TableExchange(this, app_, [this](const TableWindow& w) {
        for (auto& c : children_) {
            if (c->table == w.table) AfterGridChange(*c);
        }
    });
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        // The second toolbar follows the active document's state.
        if (Child* child = window ? ActiveChild() : nullptr) ShowSecondToolbar(!child->doc->ReadOnly());
        UpdateCommands();
        UpdatePanes();
    });
    const int fd = app_.IsFirstInstance() ? app_.Channel().Listen() : -1;
    if (fd >= 0) {
        handOver_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(handOver_, &QSocketNotifier::activated, this, &CTabuloFrame::OnHandOver);
    }
    UpdateCommands();
}

CTabuloFrame::~CTabuloFrame() {
    // The windows that close from here on no longer reach the frame.
    area_->disconnect(this);
    for (auto& c : children_) {
        c->window->disconnect(this);
        c->model->disconnect(this);
        c->model->edited = nullptr;
        c->table->selectionModel()->disconnect(this);
        c->table->horizontalHeader()->disconnect(this);
    }
    tabulo::SaveToolbars(app_.Store(), app_.Language(),
                 {!standard_ || !standard_->isHidden(), !table_ || !table_->isHidden()});
    for (auto& c : children_) {
        c->doc->Close();
        // The grid's windows go before the views they show.
        delete c->window;
    }
    children_.clear();
}

// ------------------------------------------------------------ Menus, bars, panes

QAction* CTabuloFrame::CommandAction(int id, const std::string& text) {
    auto& list = actions_[id];
    auto* action = new QAction(Q(text), this);
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    const tabulo::LanguagePack& pack = tabulo::CurrentPack();
    if (const auto acc = pack.accelerators.find(1061); acc != pack.accelerators.end() && list.empty()) {
        for (const auto& a : acc->second) {
            if (a.command == id) action->setShortcut(QKeySequence(Q(a.keys)));
        }
    }
    list.push_back(action);
    return action;
}

void CTabuloFrame::BuildMenus() {
    const tabulo::LanguagePack& pack = tabulo::CurrentPack();
    // The document menu holds every command of the program.
    const auto it = pack.menus.find(1059);
    if (it == pack.menus.end()) return;
    for (const tabulo::MenuItem& top : it->second) {
        if (top.kind != tabulo::MenuItem::Popup) continue;
        AddMenuItems(menuBar()->addMenu(Q(top.text)), top.children);
    }
}

void CTabuloFrame::AddMenuItems(QMenu* menu, const std::vector<tabulo::MenuItem>& items) {
    for (const tabulo::MenuItem& item : items) {
        if (item.kind == tabulo::MenuItem::Separator) {
            menu->addSeparator();
        } else if (item.kind == tabulo::MenuItem::Popup) {
            AddMenuItems(menu->addMenu(Q(item.text)), item.children);
        } else {
            menu->addAction(CommandAction(item.command, item.text));
        }
    }
}

namespace {

// The menu text of a command (for toolbar tooltips), without its mnemonic.
std::string MenuText(const std::vector<tabulo::MenuItem>& items, int id) {
    for (const tabulo::MenuItem& item : items) {
        if (item.kind == tabulo::MenuItem::Item && item.command == id) {
            std::string text = item.text;
            text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
            return text;
        }
        const std::string inner = MenuText(item.children, id);
        if (!inner.empty()) return inner;
    }
    return {};
}

}  // namespace

void CTabuloFrame::BuildToolbars() {
    const tabulo::LanguagePack& pack = tabulo::CurrentPack();
    const auto menu = pack.menus.find(1059);
    const std::vector<tabulo::MenuItem> none;
    const auto& items = menu != pack.menus.end() ? menu->second : none;
    auto build = [&](int resource, int title, const char* name) {
        auto* bar = new QToolBar(T(title), this);
        bar->setObjectName(QString::fromLatin1(name));
        if (const auto it = pack.toolbars.find(resource); it != pack.toolbars.end()) {
            for (const tabulo::ToolbarButton& b : it->second) {
                if (b.command == 0) {
                    bar->addSeparator();
                    continue;
                }
                QAction* action = CommandAction(b.command, MenuText(items, b.command));
                const QIcon icon = QIcon::fromTheme(Q(b.icon));
                if (!icon.isNull()) action->setIcon(icon);
                bar->addAction(action);
            }
        }
        addToolBar(Qt::TopToolBarArea, bar);
        return bar;
    };
    standard_ = build(1061, 1289, "standard");
    table_ = build(1064, 1288, "table");
    const tabulo::ToolbarVisibility shown = tabulo::LoadToolbars(app_.Store(), app_.Language());
    standard_->setVisible(shown.standard);
    table_->setVisible(shown.table);
    for (int id : {tabulo::kCmdStandardToolbar, tabulo::kCmdTableToolbar, tabulo::kCmdListMode, tabulo::kCmdFixedColumns}) {
        for (QAction* a : actions_[id]) a->setCheckable(true);
    }
}

void CTabuloFrame::BuildStatusBar() {
    progress_ = new ColorProgress;
    progress_->hide();
    statusBar()->addWidget(progress_, 1);
    rowColumnPane_ = new QLabel;
    infoPane_ = new QLabel;
    statusBar()->addPermanentWidget(rowColumnPane_);
    statusBar()->addPermanentWidget(infoPane_);
    // The lock panes keep the width of their text while the lock is off.
    capsPane_ = new QLabel;
    numPane_ = new QLabel;
    for (auto [pane, text] : {std::pair{capsPane_, tabulo::kCapsLockPane}, std::pair{numPane_, tabulo::kNumLockPane}}) {
        pane->setAlignment(Qt::AlignCenter);
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QString::fromUtf8(text)) + 8);
        statusBar()->addPermanentWidget(pane);
    }
    keyLocks_ = [this] { return seenLocks_; };
    qApp->installEventFilter(this);
    UpdatePanes();
}

void CTabuloFrame::SetKeyLockReader(std::function<tabulo::KeyLocks()> reader) {
    keyLocks_ = std::move(reader);
    UpdatePanes();
}

bool CTabuloFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // Qt has no query for the lock keys; under X11 each key event carries
        // the server's modifier state, in which the locks are bits.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            seenLocks_ = tabulo::KeyLocksFromX11State(static_cast<QKeyEvent*>(event)->nativeModifiers());
            UpdatePanes();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

QMenu* CTabuloFrame::createPopupMenu() {
    // The toolbar list of the language pack.
    auto* menu = new QMenu(this);
    const tabulo::LanguagePack& pack = tabulo::CurrentPack();
    if (const auto it = pack.menus.find(1063); it != pack.menus.end() && !it->second.empty()) {
        for (const tabulo::MenuItem& item : it->second.front().children) {
            if (item.kind != tabulo::MenuItem::Item) continue;
            QAction* action = menu->addAction(Q(item.text));
            const int id = item.command;
            const tabulo::CommandState state = tabulo::ViewCommandState(id, State());
            action->setCheckable(id == tabulo::kCmdStandardToolbar || id == tabulo::kCmdTableToolbar);
            action->setChecked(state.checked);
            action->setEnabled(!state.known || state.enabled);
            connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        }
    }
    return menu;
}

void CTabuloFrame::Relabel() {
    tabulo::SaveToolbars(app_.Store(), app_.Language(), {!standard_->isHidden(), !table_->isHidden()});
    menuBar()->clear();
    for (QToolBar* bar : {standard_, table_}) {
        removeToolBar(bar);
        delete bar;
    }
    for (auto& [id, list] : actions_) {
        for (QAction* a : list) delete a;
    }
    actions_.clear();
    BuildMenus();
    BuildToolbars();
    for (auto& c : children_) c->model->Refresh();
    UpdateCommands();
    UpdatePanes();
}

tabulo::ViewState CTabuloFrame::State() {
    tabulo::ViewState s;
    s.languages = static_cast<int>(app_.Packs().size());
    s.standardToolbarShown = standard_ && !standard_->isHidden();
    s.tableToolbarShown = table_ && !table_->isHidden();
    Child* child = ActiveChild();
    if (!child) return s;
    const GridModel& grid = child->view.Grid();
    s.hasView = true;
    s.readOnly = child->doc->ReadOnly();
    s.dataRows = grid.DataRowCount();
    s.dataColumns = grid.DataColumnCount();
    const QModelIndex current = child->table->currentIndex();
    if (current.isValid()) {
        s.focusRow = current.row() + GridModel::kFirstDataRow;
        s.focusColumn = current.column() + GridModel::kFirstDataColumn;
    }
    child->Selection(s.r1, s.c1, s.r2, s.c2);
    s.foundCells = child->foundCells;
    s.listMode = child->listMode;
    s.fixedColumns = FrozenColumns::CountOf(child->table) > 0;
    s.canUndo = child->view.CanUndo();
    s.canRedo = child->view.CanRedo();
    s.hasActions = !child->view.Actions().empty();
    const int c1 = s.SelectionValid() ? s.c1 : GridModel::kFirstDataColumn;
    const int c2 = s.SelectionValid() ? s.c2 : grid.ColumnCount() - 1;
    for (int c = c1; c <= c2; ++c) {
        const auto info = grid.Descriptor(c);
        if (info && info->IsNumeric()) s.numericInRange = true;
    }
    return s;
}

void CTabuloFrame::UpdateCommands() {
    const tabulo::ViewState s = State();
    for (auto& [id, list] : actions_) {
        const tabulo::CommandState state = tabulo::ViewCommandState(id, s);
        if (!state.known) continue;
        for (QAction* a : list) {
            a->setEnabled(state.enabled);
            if (a->isCheckable()) a->setChecked(state.checked);
        }
    }
    UpdatePanes();
}

void CTabuloFrame::UpdatePanes() {
    if (!rowColumnPane_) return;
    const tabulo::ViewState s = State();
    rowColumnPane_->setText(Q(tabulo::RowColumnPaneText(s.focusRow, s.dataRows, s.focusColumn, s.dataColumns)));
    infoPane_->setText(Q(app_.Language()));
    const tabulo::KeyLocks locks = keyLocks_ ? keyLocks_() : tabulo::KeyLocks{};
    capsPane_->setText(Q(tabulo::CapsLockPaneText(locks)));
    numPane_->setText(Q(tabulo::NumLockPaneText(locks)));
}

void CTabuloFrame::SetStatusProgress(long long position, long long range, const std::string& text, bool percent,
                                     bool animated) {
    tabulo::ProgressBar& bar = progress_->Bar();
    if (!text.empty()) {
        bar.SetColours({tabulo::kProgressLight, tabulo::kProgressDark});
        if (percent) {
            bar.SetText(tabulo::PercentFormat(text), tabulo::ProgressBar::kPercent);
        } else {
            bar.SetText(text, tabulo::ProgressBar::kTextOnly);
        }
        const int snakeBits = tabulo::ProgressBar::kSnake | tabulo::ProgressBar::kStretch;
        // A bar after a snake that turned round grows from the left again.
        bar.SetStyle(animated ? (bar.Style() | snakeBits)
                              : (bar.Style() & ~(snakeBits | tabulo::ProgressBar::kFromRight)));
        if (animated) {
            bar.SetSnakeSize(range / 5);
            bar.SetRange(0, range);
            bar.SetPosition(position);
            snake_->start();
        } else {
            snake_->stop();
        }
    }
    if (position == -1) {
        progress_->hide();
        snake_->stop();
        statusBar()->clearMessage();
        return;
    }
    if (!(bar.Style() & tabulo::ProgressBar::kSnake)) {
        if (range > 0) bar.SetRange(0, range);
        bar.SetPosition(position);
    }
    // Loading steps once per row: the control is painted again only when
    // what it shows changes.
    int start = 0;
    int end = 0;
    bar.BarSpan(progress_->width(), start, end);
    std::string shown = bar.ShownText() + '\t' + std::to_string(start) + '\t' + std::to_string(end);
    if (progress_->isVisible() && shown == progressShown_) return;
    progressShown_ = std::move(shown);
    progress_->show();
    progress_->repaint();
}

void CTabuloFrame::SetToolbarShown(QToolBar* bar, bool shown) {
    bar->setVisible(shown);
    tabulo::SaveToolbars(app_.Store(), app_.Language(), {!standard_->isHidden(), !table_->isHidden()});
}

// ------------------------------------------------------------ Commands

void CTabuloFrame::RunCommand(int id) {
    switch (id) {
        case 57601: {
            const QString path = QFileDialog::getOpenFileName(this);
            if (!path.isEmpty()) OpenFile(path.toStdString());
            return;
        }
        case 49093: ImportTable(); return;
        case 49097: CheckVersion(); return;
        case 57665: close(); return;
        case 57603: Save(false); return;
        case 57604: Save(true); return;
        case 57650: area_->cascadeSubWindows(); return;
        case 57651: area_->tileSubWindows(); return;
        case tabulo::kCmdStandardToolbar: SetToolbarShown(standard_, standard_->isHidden()); UpdateCommands(); return;
        case tabulo::kCmdTableToolbar:
            if (tabulo::ViewCommandState(id, State()).enabled) SetToolbarShown(table_, table_->isHidden());
            UpdateCommands();
            return;
        case tabulo::kCmdResetToolbars:
            SetToolbarShown(standard_, true);
            SetToolbarShown(table_, true);
            UpdateCommands();
            return;
        case tabulo::kCmdCustomize: {
            QDialog dialog(this);
            dialog.setWindowTitle(T(1277));
            auto* layout = new QVBoxLayout(&dialog);
            auto* first = new QCheckBox(T(1289));
            auto* second = new QCheckBox(T(1288));
            first->setChecked(!standard_->isHidden());
            second->setChecked(!table_->isHidden());
            layout->addWidget(first);
            layout->addWidget(second);
            auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
            connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
            connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
            layout->addWidget(box);
            if (dialog.exec() == QDialog::Accepted) {
                SetToolbarShown(standard_, first->isChecked());
                SetToolbarShown(table_, second->isChecked());
            }
            UpdateCommands();
            return;
        }
        case tabulo::kCmdOptions:
        case 57606: {
            std::vector<TableWindow> windows;
            for (auto& c : children_) windows.push_back(TableWindow{c->doc.get(), &c->view, c->table});
            exchange_->Options(id == tabulo::kCmdOptions ? 0 : 1, windows);
            UpdateCommands();
            return;
        }
        case tabulo::kCmdLanguage: {
            if (!tabulo::ViewCommandState(id, State()).enabled) return;
            LanguageDlg dialog(this, app_);
            if (dialog.exec() == QDialog::Accepted && dialog.Switched()) Relabel();
            return;
        }
        default: break;
    }
    Child* child = ActiveChild();
    if (!child) return;
    const tabulo::CommandState state = tabulo::ViewCommandState(id, State());
    if (state.known && !state.enabled) return;
    if (exchange_->Run(id, TableWindow{child->doc.get(), &child->view, child->table})) {
        UpdateCommands();
        return;
    }
    if (RunViewCommand(*child, id)) AfterGridChange(*child);
}

bool CTabuloFrame::RunViewCommand(Child& child, int id) {
    tabulo::TableView& view = child.view;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    child.Selection(r1, c1, r2, c2);
    const QModelIndex current = child.table->currentIndex();
    switch (id) {
        case tabulo::kCmdUndo:
        case tabulo::kCmdRedo: {
            WaitCursor wait;
            // The marks of a search go before the table changes under them.
            if (child.foundCells) RunViewCommand(child, tabulo::kCmdResetFormats);
            if (id == tabulo::kCmdUndo) {
                view.Undo();
            } else {
                view.Redo();
            }
            return true;
        }
        case tabulo::kCmdUndoHistory: UndoHistory(child); return true;
        case tabulo::kCmdInsertRow:
            view.InsertRow(current.isValid() ? current.row() + GridModel::kFirstDataRow : view.Grid().RowCount());
            return true;
        case tabulo::kCmdDeleteRows: DeleteRows(child); return true;
        case tabulo::kCmdRowsUp: view.MoveRowsUp(r1, r2); return true;
        case tabulo::kCmdRowsDown: view.MoveRowsDown(r1, r2); return true;
        case tabulo::kCmdRowsToTop: view.MoveRowsToTop(r1, r2); return true;
        case tabulo::kCmdRowsToBottom: view.MoveRowsToBottom(r1, r2); return true;
        case tabulo::kCmdInsertColumn: InsertColumn(child); return true;
        case tabulo::kCmdDeleteColumns: DeleteColumns(child); return true;
        case tabulo::kCmdColumnProperties: ColumnProperties(child); return true;
        case tabulo::kCmdColumnOrder: ColumnOrder(child); return false;  // refreshed there, before its selection
        case tabulo::kCmdComputeColumn: ComputeColumn(child); return true;
        case tabulo::kCmdFind: Find(child); return true;
        case tabulo::kCmdResetFormats:
            child.marks.Clear();
            child.foundCells = false;
            for (int r = 0; r < child.model->rowCount(); ++r) child.table->setRowHidden(r, false);
            child.model->SetMarks(nullptr, -1);
            return true;
        case tabulo::kCmdListMode: ToggleListMode(child); return false;
        case tabulo::kCmdFixedColumns: ToggleFixedColumns(child); return false;
        default: return false;
    }
}

void CTabuloFrame::DeleteRows(Child& child) {
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (!child.Selection(r1, c1, r2, c2)) return;
    WaitCursor wait;
    SetStatusProgress(0, r2 - r1 + 1, tabulo::Text(1195), true, false);
    child.view.DeleteRows(r1, r2);
    SetStatusProgress(-1, -1, "", false, false);
}

void CTabuloFrame::InsertColumn(Child& child) {
    std::vector<std::string> headers;
    const GridModel& grid = child.view.Grid();
    for (int c = GridModel::kFirstDataColumn; c < grid.ColumnCount(); ++c) headers.push_back(grid.Text(0, c));
    ColumnDlg dialog(this, app_.Options(), headers);
    dialog.Open(tabulo::Text(1233), "", tabulo::kTypeText, 255, 0);
    if (dialog.exec() != QDialog::Accepted) return;
    const tabulo::ColumnDialogRules& r = dialog.Rules();
    const QModelIndex current = child.table->currentIndex();
    // No focus: after the last column.
    const int column = current.isValid() && grid.DataColumnCount() > 0
                           ? current.column() + GridModel::kFirstDataColumn
                           : grid.ColumnCount();
    child.view.InsertColumn(column, r.Name(), std::make_shared<tabulo::CColumnInfo>(r.Type(), r.Size(), r.Decimals()));
}

void CTabuloFrame::DeleteColumns(Child& child) {
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (!child.Selection(r1, c1, r2, c2)) return;
    WaitCursor wait;
    SetStatusProgress(0, c2 - c1 + 1, tabulo::Text(1234), true, false);
    child.view.DeleteColumns(c1, c2);
    SetStatusProgress(-1, -1, "", false, false);
}

void CTabuloFrame::ColumnProperties(Child& child) {
    const QModelIndex current = child.table->currentIndex();
    if (!current.isValid()) return;
    const int column = current.column() + GridModel::kFirstDataColumn;
    const GridModel& grid = child.view.Grid();
    const auto info = grid.Descriptor(column);
    if (!info) return;
    std::vector<std::string> headers;
    for (int c = GridModel::kFirstDataColumn; c < grid.ColumnCount(); ++c) headers.push_back(grid.Text(0, c));
    ColumnDlg dialog(this, app_.Options(), headers);
    dialog.Open("", grid.Text(0, column), info->type, info->IsText() ? info->size : 255, info->decimals);
    if (dialog.exec() != QDialog::Accepted) return;
    const tabulo::ColumnDialogRules& r = dialog.Rules();
    const int size = info->IsText() || r.Type() == tabulo::kTypeText || r.Type() == tabulo::kTypeMemo ? r.Size() : info->size;
    if (r.Name() == grid.Text(0, column) && r.Type() == info->type && r.Decimals() == info->decimals && size == info->size) {
        return;  // nothing differs: no undo action
    }
    child.view.DefineColumn(column, r.Name(), tabulo::CColumnInfo(r.Type(), size, r.Decimals()));
}

void CTabuloFrame::ColumnOrder(Child& child) {
    int r1 = 0, c = 0, r2 = 0, c2 = 0;
    const QModelIndex current = child.table->currentIndex();
    if (!child.Selection(r1, c, r2, c2) || c != c2 || !current.isValid()) return;
    const GridModel& grid = child.view.Grid();
    std::vector<std::string> names;
    for (int k = GridModel::kFirstDataColumn; k < grid.ColumnCount(); ++k) names.push_back(grid.Text(0, k));
    ColumnOrderDlg dialog(this, names, c - GridModel::kFirstDataColumn);
    if (dialog.exec() != QDialog::Accepted) return;
    const int target = GridModel::kFirstDataColumn + dialog.NewIndex();
    const int focusRow = current.row() + GridModel::kFirstDataRow;
    if (target != c) child.view.MoveColumn(c, target, focusRow);
    // The focus and the former rows go with the column.
    child.view.Grid().focusRow = focusRow;
    child.view.Grid().focusColumn = target;
    AfterGridChange(child);
    const int column = target - GridModel::kFirstDataColumn;
    child.table->selectionModel()->select(
        QItemSelection(child.model->index(r1 - GridModel::kFirstDataRow, column), child.model->index(r2 - GridModel::kFirstDataRow, column)),
        QItemSelectionModel::ClearAndSelect);
}

void CTabuloFrame::ToggleFixedColumns(Child& child) {
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (!child.Selection(r1, c1, r2, c2)) return;
    const QModelIndex current = child.table->currentIndex();
    const int focusColumn = current.isValid() ? current.column() + GridModel::kFirstDataColumn : c1;
    const bool on = FrozenColumns::CountOf(child.table) > 0;
    const tabulo::FixedColumnsStep step = tabulo::ToggleFixedColumns(on, c1, c2, focusColumn);
    // The toggle is on while columns are frozen.
    FrozenColumns::Of(child.table)->SetCount(step.fixedCount - GridModel::kFirstDataColumn);
    const int row = current.isValid() ? current.row() : 0;
    const int column = std::min(step.focusColumn - GridModel::kFirstDataColumn, child.model->columnCount() - 1);
    const QModelIndex to = child.model->index(row, column);
    child.table->setCurrentIndex(to);
    child.table->scrollTo(to);
    UpdateCommands();
}

void CTabuloFrame::ShowSecondToolbar(bool show) {
    if (!table_) return;
    table_->setVisible(tabulo::SecondToolbarOnActivation(!show, table_->isFloating(), !table_->isHidden()));
}

void CTabuloFrame::ComputeColumn(Child& child) {
    const tabulo::NumberLocale locale = child.view.Locale();
    FormulaDlg dialog(this, locale);
    if (dialog.exec() != QDialog::Accepted) return;
    tabulo::ComputeRange range;
    child.Selection(range.r1, range.c1, range.r2, range.c2);
    std::vector<std::string> problems;
    {
        WaitCursor wait;
        tabulo::ComputeColumn(child.view, dialog.Formula(), range, locale, app_.Options(), problems);
    }
    // One message per cell that kept its value.
    for (const std::string& p : problems) QMessageBox::information(this, QStringLiteral("Tabulo"), Q(p));
}

void CTabuloFrame::Find(Child& child) {
    tabulo::SearchRequest request = child.search;
    tabulo::COptions& o = app_.Options();
    request.wholeCell = o.searchAllWord;
    request.caseSensitive = o.searchCaseSensitive;
    request.numberType = o.searchNumberType;
    request.dateType = o.searchDateType;
    request.showOnlyHits = o.searchResultShow;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    child.Selection(r1, c1, r2, c2);
    // A single cell (a single row in list mode) is no range: the whole table.
    const bool usable = r2 >= 0 && (child.listMode ? r2 > r1 : (r2 > r1 || c2 > c1));
    const GridModel& grid = child.view.Grid();
    bool numeric = false;
    bool dates = false;
    for (int c = usable ? c1 : GridModel::kFirstDataColumn; c <= (usable ? c2 : grid.ColumnCount() - 1); ++c) {
        const auto info = grid.Descriptor(c);
        numeric = numeric || (info && info->IsNumeric());
        dates = dates || (info && info->IsDate());
    }
    FindDlg dialog(this, request, o.searchColor, numeric, dates, !child.doc->ReadOnly());
    if (dialog.exec() != QDialog::Accepted) return;
    request = dialog.Request();
    o.searchAllWord = request.wholeCell;
    o.searchCaseSensitive = request.caseSensitive;
    o.searchNumberType = request.numberType;
    o.searchDateType = request.dateType;
    o.searchResultShow = request.showOnlyHits;
    o.searchResultColor = dialog.ColourHits();
    o.searchColor = dialog.SearchColour();
    child.search = request;
    if (usable) {
        request.r1 = r1;
        request.c1 = c1;
        request.r2 = r2;
        request.c2 = c2;
    } else {
        request.r1 = request.c1 = request.r2 = request.c2 = -1;
    }
    int found = 0;
    orvia::Status status;
    {
        WaitCursor wait;
        status = tabulo::FindInGrid(child.view, request, child.view.Locale(), child.doc->ReadOnly(), child.marks, found);
    }
    if (!status) {
        ShowStatus(status);
        return;
    }
    child.foundCells = found != 0;
    child.model->SetMarks(&child.marks, o.searchResultColor ? o.searchColor : -1);
    for (int r = 0; r < child.model->rowCount(); ++r) {
        child.table->setRowHidden(r, child.marks.hiddenRows.count(r + GridModel::kFirstDataRow) != 0);
    }
    if (!found) QMessageBox::information(this, QStringLiteral("Tabulo"), T(1223));
}

void CTabuloFrame::UndoHistory(Child& child) {
    const tabulo::HistoryEntries entries = tabulo::BuildHistory(child.view, tabulo::Text(1255));
    UndoListDlg dialog(this, entries, static_cast<int>(child.view.Actions().size()));
    if (dialog.exec() != QDialog::Accepted) return;
    WaitCursor wait;
    if (child.foundCells) RunViewCommand(child, tabulo::kCmdResetFormats);
    const tabulo::HistoryChoice choice =
        tabulo::DescribeChoice(dialog.Chosen(), entries.present, static_cast<int>(entries.texts.size()), 0);
    SetStatusProgress(0, choice.steps + 1, tabulo::Text(choice.redo ? 1191 : 1192), true, false);
    tabulo::StepToEntry(child.view, entries, dialog.Chosen());
    SetStatusProgress(-1, -1, "", false, false);
}

void CTabuloFrame::ToggleListMode(Child& child) {
    child.listMode = !child.listMode;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    const bool selected = child.Selection(r1, c1, r2, c2);
    const QModelIndex current = child.table->currentIndex();
    child.table->setSelectionBehavior(child.listMode ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    if (selected && current.isValid()) {
        // The range keeps its rows; its columns become all data columns, or the focus column alone.
        const int first = child.listMode ? 0 : current.column();
        const int last = child.listMode ? child.model->columnCount() - 1 : current.column();
        const QItemSelection range(child.model->index(r1 - 1, first), child.model->index(r2 - 1, last));
        child.table->selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
        child.table->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }
    UpdateCommands();
}

void CTabuloFrame::AddRowAtEnd(Child& child, int row, int column) {
    const GridModel& grid = child.view.Grid();
    QTableView* table = child.table;
    auto columnHidden = [table](int c) {
        const int section = c - GridModel::kFirstDataColumn;
        return c >= GridModel::kFirstDataColumn && (table->isColumnHidden(section) || table->columnWidth(section) == 0);
    };
    const tabulo::RowAtEnd step = tabulo::RowAtEndStep(
        app_.Options(), row, column, grid.RowCount(), grid.ColumnCount(),
        [table](int r) { return r >= GridModel::kFirstDataRow && table->isRowHidden(r - GridModel::kFirstDataRow); },
        columnHidden);
    if (step == tabulo::RowAtEnd::kNone) return;
    auto focus = [&](int r, int c) {
        c = tabulo::ShownColumnNear(c, grid.ColumnCount(), columnHidden);
        if (c < 0) return;
        const QModelIndex at = child.model->index(r - GridModel::kFirstDataRow, c - GridModel::kFirstDataColumn);
        table->setCurrentIndex(at);
        table->scrollTo(at);
    };
    if (step == tabulo::RowAtEnd::kAsk &&
        QMessageBox::question(this, T(1165), T(1166), QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        focus(row, tabulo::ColumnLeftOf(column));
        return;
    }
    child.view.InsertRow(row + 1);
    AfterGridChange(child);
    focus(row, column);
}

// ------------------------------------------------------------ Documents

CTabuloFrame::Child* CTabuloFrame::ActiveChild() {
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
    if (!child && !children_.empty()) child = children_.back().get();
    return child ? exchange_->PrintPdf(TableWindow{child->doc.get(), &child->view, child->table}, path) : -1;
}

tabulo::TableDocument* CTabuloFrame::ActiveDocument() {
    Child* c = ActiveChild();
    return c ? c->doc.get() : nullptr;
}

void CTabuloFrame::FitGrid(Child& child) {
    QTableView* table = child.table;
    const GridModel& grid = child.view.Grid();
    const tabulo::COptions& o = app_.Options();
    table->setWordWrap(o.breakText != 0);
    // By the data alone the header is left out of the measure (a long one may be cut).
    const bool dataOnly = !o.sizeAlsoWithHeaders && !table->horizontalHeader()->isHidden();
    if (dataOnly) table->horizontalHeader()->hide();
    table->resizeColumnsToContents();
    if (dataOnly) table->horizontalHeader()->show();
    for (int c = 0; c < child.model->columnCount(); ++c) {
        const auto info = grid.Descriptor(c + GridModel::kFirstDataColumn);
        // Room for the drop-down button; text columns wrap at the option's width.
        if (info && !info->choices.empty() && !child.doc->ReadOnly()) table->setColumnWidth(c, table->columnWidth(c) + 20);
        if (info && info->IsText() && o.breakText && table->columnWidth(c) > o.breakTextWidth) {
            table->setColumnWidth(c, std::max(o.breakTextWidth, 20));
        }
    }
    table->resizeRowsToContents();
}

void CTabuloFrame::AfterGridChange(Child& child) {
    const QModelIndex current = child.table->currentIndex();
    child.model->Refresh();
    FitGrid(child);
    exchange_->ShowColumns(TableWindow{child.doc.get(), &child.view, child.table});
    const GridModel& grid = child.view.Grid();
    if (grid.focusRow >= GridModel::kFirstDataRow && grid.focusColumn >= GridModel::kFirstDataColumn) {
        child.table->setCurrentIndex(child.model->index(grid.focusRow - 1, grid.focusColumn - 1));
    } else if (current.isValid()) {
        child.table->setCurrentIndex(child.model->index(std::min(current.row(), child.model->rowCount() - 1),
                                                        std::min(current.column(), child.model->columnCount() - 1)));
    }
    const bool modified = child.view.Modified();
    child.doc->SetModified(modified);
    child.window->setWindowTitle(Q(child.doc->Title(child.fileTitle)) + (modified ? QStringLiteral(" *") : QString()));
    UpdateCommands();
}

void CTabuloFrame::Save(bool askPath) {
    Child* child = ActiveChild();
    if (!child || child->doc->ReadOnly()) return;
    std::string target = child->doc->Path();
    if (askPath || target.empty()) {
        const QString path = QFileDialog::getSaveFileName(this, QString(), Q(target), QStringLiteral("*.xls"));
        if (path.isEmpty()) return;
        target = path.toStdString();
    }
    child->doc->Table() = child->view.ToTable();
    if (child->view.TableName() != child->doc->TableName() && !child->view.TableName().empty()) {
        child->doc->RenameTable(child->view.TableName());
    }
    orvia::Status status;
    {
        WaitCursor wait;
        status = child->doc->Save(target);
    }
    if (!status) {
        ShowStatus(status);
        return;
    }
    child->view.MarkSaved();
    child->fileTitle = QFileInfo(Q(target)).fileName().toStdString();
    AfterGridChange(*child);
}

void CTabuloFrame::ShowStatus(const orvia::Status& status) {
    if (!status.ok() && !status.Message().empty()) QMessageBox::critical(this, QStringLiteral("Tabulo"), Q(status.Message()));
}

QMdiSubWindow* CTabuloFrame::ShowDocument(std::unique_ptr<tabulo::TableDocument> doc, const std::string& fileTitle) {
    auto child = std::make_unique<Child>();
    child->view.SetLocale(tabulo::NumberLocale::FromEnvironment());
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
        QMetaObject::invokeMethod(this, [this, raw, row, column] { AddRowAtEnd(*raw, row, column); }, Qt::QueuedConnection);
    };
    connect(child->model, &QAbstractItemModel::dataChanged, this, [this, raw] {
        raw->doc->SetModified(raw->view.Modified());
        raw->window->setWindowTitle(Q(raw->doc->Title(raw->fileTitle)) + (raw->view.Modified() ? QStringLiteral(" *") : QString()));
        UpdateCommands();
    });
    connect(child->table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, raw](int section) {
        // Outside list mode a header click only selects its column.
        if (!raw->listMode) return;
        const int column = section + GridModel::kFirstDataColumn;
        const bool ascending = raw->view.Grid().sortColumn != column || !raw->view.Grid().sortAscending;
        WaitCursor wait;
        raw->view.Sort(column, ascending);
        AfterGridChange(*raw);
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
    connect(window, &QObject::destroyed, this, [this, raw] {
        for (auto it = children_.begin(); it != children_.end(); ++it) {
            if (it->get() == raw) {
                (*it)->doc->Close();
                children_.erase(it);
                UpdateCommands();
                return;
            }
        }
    });
    exchange_->Attach(
        TableWindow{raw->doc.get(), &raw->view, raw->table}, [this](int id) { RunCommand(id); },
        [this](int id) {
            const tabulo::CommandState state = tabulo::ViewCommandState(id, State());
            return !state.known || state.enabled;
        });
    children_.push_back(std::move(child));
    FitGrid(*raw);
    exchange_->ShowColumns(TableWindow{raw->doc.get(), &raw->view, raw->table});
    window->showMaximized();
    if (raw->model->rowCount() > 0 && raw->model->columnCount() > 0) raw->table->setCurrentIndex(raw->model->index(0, 0));
    UpdateCommands();
    return window;
}

bool CTabuloFrame::OpenFile(const std::string& path) {
    ListChooser chooser(this);
    BoxHost host(this);
    tabulo::DocumentServices services = app_.Services();
    services.chooser = &chooser;
    services.messages = &host;
    ShowLoadingIn(services);
    auto doc = std::make_unique<tabulo::TableDocument>(services);
    tabulo::OpenOutcome outcome{};
    const orvia::Status status = doc->Open(path, app_.PendingTable(), &outcome);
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
    if (!openedLog_.empty()) std::ofstream(openedLog_, std::ios::app) << path << "\t" << doc->TableName() << "\n";
    ShowDocument(std::move(doc), QFileInfo(Q(path)).fileName().toStdString());
    return true;
}

void CTabuloFrame::ShowLoadingIn(tabulo::DocumentServices& services) {
    services.progress = [this](int position, int range, const std::string& text) {
        SetStatusProgress(position, range, text, true, false);
    };
    services.busy = [this](const std::string& text, const std::function<void()>& work) { RunWithActivity(text, work); };
}

void CTabuloFrame::RunWithActivity(const std::string& text, const std::function<void()>& work) {
    // The range of work without a known end; the snake is a fifth of it.
    constexpr long long kActivityRange = 555;
    SetStatusProgress(0, kActivityRange, text, false, true);
    // The event loop does not run meanwhile (no command may reach the
    // document being opened), so the snake is stepped and painted here.
    snake_->stop();
    std::future<void> done = std::async(std::launch::async, work);
    while (done.wait_for(std::chrono::milliseconds(snake_->interval())) != std::future_status::ready) {
        progress_->Bar().Step();
        progress_->repaint();
    }
    done.get();
}

void CTabuloFrame::OnHandOver() {
    app_.Channel().AcceptOne([this](const std::string& text) {
        // The window comes forward in any case.
        if (isMinimized()) showNormal();
        raise();
        activateWindow();
        tabulo::HandOver h;
        if (!tabulo::ParseHandOver(text, h)) return;
        app_.PendingTable() = h.table;
        // Opened after the sender has its answer, outside the socket handler.
        QMetaObject::invokeMethod(this, [this, path = h.path] { OpenFile(path); }, Qt::QueuedConnection);
    });
}

void CTabuloFrame::ImportTable() {
    const QString path = QFileDialog::getOpenFileName(this, T(1117), QString(), T(1116));
    if (path.isEmpty()) return;
    std::string separator = "\t";
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("txt") || suffix == QStringLiteral("csv")) {
        SeparatorDlg dialog(this, false);
        if (dialog.exec() != QDialog::Accepted) return;
        separator = dialog.Separator();
    }
    ListChooser chooser(this);
    tabulo::DocumentServices services = app_.Services();
    services.chooser = &chooser;
    ShowLoadingIn(services);
    auto doc = std::make_unique<tabulo::TableDocument>(services);
    const orvia::Status status = doc->Import(path.toStdString(), separator);
    if (!status) {
        ShowStatus(status);
        return;
    }
    ShowDocument(std::move(doc), QFileInfo(path).fileName().toStdString());
}

void CTabuloFrame::CheckVersion() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QtHttpFetcher fetcher;
    tabulo::VersionNews news;
    const orvia::Status status =
        tabulo::CheckVersion(fetcher, app_.Options().versionServer, "Tabulo", app_.Language(), news);
    QApplication::restoreOverrideCursor();
    // The texts come from the language pack: Text(), not the suite's string table.
    if (!status) {
        if (!status.Text().empty()) QMessageBox::critical(this, QStringLiteral("Tabulo"), Q(status.Text()));
        return;
    }
    if (news.message.empty()) return;
    if (!news.askToOpen) {
        QMessageBox::information(this, QStringLiteral("Tabulo"), Q(news.message));
        return;
    }
    if (QMessageBox::question(this, QStringLiteral("Tabulo"), Q(news.message)) == QMessageBox::Yes &&
        tabulo::IsWebUrl(news.pageUrl)) {
        QDesktopServices::openUrl(QUrl(Q(news.pageUrl)));
    }
}
