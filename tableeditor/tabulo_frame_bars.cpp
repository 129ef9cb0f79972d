#include "tableeditor/tabulo_frame.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "tableeditor/color_progress.h"
#include "tableeditor/core/toolbar_settings.h"

#include "tableeditor/tabulo_frame_parts.h"

using namespace tabulo_ui;

// ------------------------------------------------------------ Menus, bars, panes

QAction* CTabuloFrame::CommandAction(int id, const std::string& text) {
    auto& list = actions_[id];
    auto* action = new QAction(Q(text), this);
    action->setData(id);  // the command, for the command tests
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

void CTabuloFrame::SetToolbarShown(QToolBar* bar, bool shown) {
    bar->setVisible(shown);
    tabulo::SaveToolbars(app_.Store(), app_.Language(), {!standard_->isHidden(), !table_->isHidden()});
}
