/*
 * Builds the main window in a fixed order and keeps what it displays in step with the active
 * table. State gathers one snapshot from the toolbars and the active child; UpdateCommands turns
 * it into enabled and checked actions, UpdatePanes into status texts. Progress goes through
 * SetStatusProgress; a timer moves the snake while the event loop runs, and RunWithActivity steps
 * it by hand while the loop stands still. A later start's file arrives through OnHandOver. The
 * destructor cuts the signals first, because their handlers read the children it is about to
 * delete.
 */
#include "tableeditor/tabulo_frame.h"

#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <chrono>
#include <future>

#include "tableeditor/color_progress.h"
#include "tableeditor/frozen_columns.h"
#include "tableeditor/table_exchange.h"
#include "tableeditor/core/instance_channel.h"
#include "tableeditor/core/toolbar_settings.h"

#include "tableeditor/tabulo_frame_parts.h"

using namespace tabulo_ui;

CTabuloFrame::CTabuloFrame(tabulo::TabuloApp& app, QWidget* parent)
    : QMainWindow(parent), app_(app), area_(new QMdiArea(this)) {
    // Refused is asked at the moment of use, so a SetHeadless call after construction still
    // reaches the chooser and the message box.
    const Refusal refused = [this](const std::string& text) { return Refused(text); };
    chooser_ = std::make_unique<ListChooser>(this, refused);
    messages_ = std::make_unique<BoxHost>(this, refused);
    setWindowTitle(QStringLiteral("Tabulo"));
    setCentralWidget(area_);
    resize(960, 640);
    snake_ = new QTimer(this);
    snake_->setInterval(100);
    // progress_ is still null here; the timer is first started by SetStatusProgress, after
    // BuildStatusBar has made the control.
    connect(snake_, &QTimer::timeout, this, [this] {
        progress_->Bar().Step();
        progress_->update();
    });
    // Menus come before toolbars: AddMenuItems sets the toolbar menu that ShowKit fills, and the
    // first action made for a command takes its shortcut. exchange_ is still null during these
    // calls, which UpdateCommands survives because it uses it only with an active child.
    BuildMenus();
    BuildToolbars();
    BuildStatusBar();
    exchange_ = new TableExchange(this, app_, [this](const TableWindow& w) {
        for (auto& c : children_) {
            if (c->table == w.table) AfterGridChange(*c);
        }
    });
    // Pasting follows what the clipboard holds.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateCommands(); });
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        // The second toolbar follows the active document's state.
        if (Child* child = window ? ActiveChild() : nullptr) ShowSecondToolbar(!child->doc->ReadOnly());
        UpdateCommands();
        UpdatePanes();
    });
    // Only the first instance listens. With a negative descriptor no notifier is made and the
    // frame runs without hand-overs.
    const int fd = app_.IsFirstInstance() ? app_.Channel().Listen() : -1;
    if (fd >= 0) {
        handOver_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(handOver_, &QSocketNotifier::activated, this, &CTabuloFrame::OnHandOver);
    }
    WatchSession();
    UpdateCommands();
}

CTabuloFrame::~CTabuloFrame() {
    // The windows that close from here on no longer reach the frame.
    area_->disconnect(this);
    for (auto& c : children_) {
        c->window->disconnect(this);
        c->model->disconnect(this);
        // A plain callback, not a signal, so the disconnect calls do not reach it.
        c->model->edited = nullptr;
        c->table->selectionModel()->disconnect(this);
        c->table->horizontalHeader()->disconnect(this);
    }
    // Must run while the toolbars still exist, since it reads their visibility and docking.
    SaveBars();
    for (auto& c : children_) {
        c->doc->Close();
        // The grid's windows go before the views they show.
        delete c->window;
    }
    children_.clear();
}

void CTabuloFrame::SetKeyLockReader(std::function<tabulo::KeyLocks()> reader) {
    keyLocks_ = std::move(reader);
    UpdatePanes();
}

bool CTabuloFrame::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed on the application, so closes of unrelated objects pass here too;
    // ChildCloses answers true for them. Returning true ends the delivery, and the child window
    // stays open.
    if (event->type() == QEvent::Close && !ChildCloses(watched)) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // Qt has no query for the lock keys; under X11 each key event carries
        // the server's modifier state, in which the locks are bits.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            // X11 reports the modifiers as they were just before the event: the press that turns
            // Caps Lock on still carries the lock as off, and its release carries it as on. Hence
            // both kinds of event are read.
            seenLocks_ = tabulo::KeyLocksFromX11State(static_cast<QKeyEvent*>(event)->nativeModifiers());
            UpdatePanes();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

tabulo::ViewState CTabuloFrame::State() {
    tabulo::ViewState s;
    s.languages = static_cast<int>(app_.Packs().size());
    // isHidden tells whether the bar itself was switched off; isVisible would also be false while
    // the whole window is not shown.
    s.standardToolbarShown = standard_ && !standard_->isHidden();
    s.tableToolbarShown = table_ && !table_->isHidden();
    // The user's bars change only through the kit, which follows them.
    s.userToolbars = kit_.UserToolbarsPresent();
    s.userToolbarsShown = kit_.UserToolbarsShown();
    Child* child = ActiveChild();
    if (!child) return s;
    const GridModel& grid = child->view.Grid();
    s.hasView = true;
    s.readOnly = child->doc->ReadOnly();
    s.modified = child->view.Modified() || child->doc->Modified();
    s.backedByFile = child->doc->BackedByFile();
    s.tableCount = child->doc->TableCount();
    s.dataRows = grid.DataRowCount();
    s.dataColumns = grid.DataColumnCount();
    const QModelIndex current = child->table->currentIndex();
    if (current.isValid()) {
        // View indexes count from zero, grid coordinates from the first data row and column.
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
    // Without a valid selection the whole table is the range, so one numeric column anywhere sets
    // numericInRange.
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
    Child* child = ActiveChild();
    for (auto& [id, list] : actions_) {
        tabulo::CommandState state = tabulo::ViewCommandState(id, s);
        // The view's rules are asked first, then the exchange, whose empty optional means the
        // command is not its own. An action known to neither keeps the state it had.
        if (!state.known && child) {
            const std::optional<bool> exchange =
                exchange_->Enabled(id, TableWindow{child->doc.get(), &child->view, child->table});
            state.known = exchange.has_value();
            state.enabled = exchange.value_or(false);
        }
        if (!state.known) continue;
        for (QAction* a : list) {
            a->setEnabled(state.enabled);
            if (a->isCheckable()) a->setChecked(state.checked);
        }
    }
    UpdatePanes();
}

void CTabuloFrame::UpdatePanes() {
    // The toolbars are built before the status bar and already lead here through UpdateCommands,
    // when there are no panes to fill.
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
    // An empty text leaves text, colours and style as the last call set them, so a loop can report
    // bare positions.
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
            // With the range of 555 from RunWithActivity the snake is 555 / 5 = 111 units long.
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
    // While the snake style is on, steps move the bar and a reported position is ignored.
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
    // The visibility test matters after a hide: progressShown_ still holds the old key, and an
    // equal one must not keep the bar hidden.
    if (progress_->isVisible() && shown == progressShown_) return;
    progressShown_ = std::move(shown);
    progress_->show();
    // repaint draws at once; update would wait for an event loop that a long load may not reach.
    progress_->repaint();
}

void CTabuloFrame::RunWithActivity(const std::string& text, const std::function<void()>& work) {
    // The range of work without a known end; the snake is a fifth of it.
    constexpr long long kActivityRange = 555;
    SetStatusProgress(0, kActivityRange, text, false, true);
    // The event loop does not run meanwhile (no command may reach the
    // document being opened), so the snake is stepped and painted here.
    snake_->stop();
    // The async policy is needed: a deferred task would never become ready and the loop below
    // would not end. Since `work` runs off the main thread, it must not touch widgets. Work of 350
    // ms gets about three steps, at 100, 200 and 300 ms.
    std::future<void> done = std::async(std::launch::async, work);
    while (done.wait_for(std::chrono::milliseconds(snake_->interval())) != std::future_status::ready) {
        progress_->Bar().Step();
        progress_->repaint();
    }
    // Rethrows here whatever `work` threw. The bar stays on show until a call with position -1.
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
