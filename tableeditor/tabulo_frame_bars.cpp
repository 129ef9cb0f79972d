/*
 * Makes the menus and toolbars from the language pack and the toolbar kit, and keeps the bars in
 * the settings. CommandAction makes the actions of menus and bars and lists them by command in
 * actions_, which UpdateCommands walks, so an action must leave that list before it is deleted.
 * The kit decides which bars exist and which are shown, while Qt's saved layout only says where
 * they are docked; restoreState changes visibility as well, so the kit's choice is applied again
 * after it. SaveBars carries the bars' present visibility back into the kit before both are
 * stored.
 */
#include "tableeditor/tabulo_frame.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "platform/qt/qt_czech_texts.h"
#include "tableeditor/color_progress.h"
#include "tableeditor/command_pictures.h"
#include "tableeditor/core/toolbar_settings.h"
#include "tableeditor/toolbar_dialog.h"

#include "tableeditor/tabulo_frame_parts.h"

using namespace tabulo_ui;

// ------------------------------------------------------------ Menus, bars, panes

namespace {

// Looks at the direct children only; a command in a nested popup does not count.
bool HasCommand(const std::vector<tabulo::MenuItem>& items, int command) {
    return std::any_of(items.begin(), items.end(), [command](const tabulo::MenuItem& item) {
        return item.kind == tabulo::MenuItem::Item && item.command == command;
    });
}

}  // namespace

QAction* CTabuloFrame::CommandAction(int id, const std::string& text) {
    auto& list = actions_[id];
    // Owned by the frame, not by the menu or bar that shows it, so removing that menu or bar does
    // not free the action; DropActions or Relabel has to.
    auto* action = new QAction(Q(text), this);
    action->setData(id);  // the command, for the command tests
    action->setIcon(TabuloCommandIcon(id, Q(text)));
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    const tabulo::LanguagePack& pack = tabulo::CurrentPack();
    // Only the first action of a command gets the shortcut, since Qt treats one shared by two
    // actions as ambiguous and triggers neither.
    if (const auto acc = pack.accelerators.find(1061); acc != pack.accelerators.end() && list.empty()) {
        for (const auto& a : acc->second) {
            if (a.command == id) action->setShortcut(QKeySequence(Q(a.keys)));
        }
    }
    // The toggles show their state.
    for (int toggle : {tabulo::kCmdStandardToolbar, tabulo::kCmdTableToolbar, tabulo::kCmdListMode, tabulo::kCmdFixedColumns}) {
        if (id == toggle) action->setCheckable(true);
    }
    // The user's bars take a half-open range of ids: with the first id F and N slots, the last one
    // is F + N - 1.
    if (id >= tabulo::kCmdFirstUserToolbar && id < tabulo::kCmdFirstUserToolbar + tabulo::kUserToolbarSlots)
        action->setCheckable(true);
    // A menu shows a toggle's state by a check mark, which a picture would replace.
    action->setIconVisibleInMenu(!action->isCheckable());
    list.push_back(action);
    return action;
}

void CTabuloFrame::BuildMenus() {
    const tabulo::LanguagePack& pack = tabulo::CurrentPack();
    // The document menu holds every command of the program.
    const auto it = pack.menus.find(1059);
    // A pack without this menu leaves the menu bar empty.
    if (it == pack.menus.end()) return;
    for (const tabulo::MenuItem& top : it->second) {
        // Only popups can stand in the menu bar; a command or separator at the top level is passed
        // over.
        if (top.kind != tabulo::MenuItem::Popup) continue;
        AddMenuItems(menuBar()->addMenu(Q(top.text)), top.children);
    }
}

void CTabuloFrame::AddMenuItems(QMenu* menu, const std::vector<tabulo::MenuItem>& items) {
    for (const tabulo::MenuItem& item : items) {
        if (item.kind == tabulo::MenuItem::Separator) {
            menu->addSeparator();
        } else if (item.kind == tabulo::MenuItem::Popup && HasCommand(item.children, tabulo::kCmdStandardToolbar)) {
            // The popup with the first toolbar's command is the toolbar menu,
            // filled from the bars the user has.
            toolbarMenu_ = menu->addMenu(Q(item.text));
        } else if (item.kind == tabulo::MenuItem::Popup) {
            AddMenuItems(menu->addMenu(Q(item.text)), item.children);
        } else {
            menu->addAction(CommandAction(item.command, item.text));
        }
    }
}


namespace {

// The picture of a command in the customisation.
QIcon ButtonPicture(int command) {
    return TabuloCommandIcon(command, Q(tabulo::CommandText(tabulo::CurrentPack(), command)));
}

// saveState and restoreState match bars by object name, so each name must be unique and stay the
// same between runs. It is built from the id, not from the caption, which can change with the
// language. An id of 7 without a name of its own gives "toolbar-7".
QString BarName(int id) {
    if (id == tabulo::kCmdStandardToolbar) return QStringLiteral("standard");
    if (id == tabulo::kCmdTableToolbar) return QStringLiteral("table");
    return QStringLiteral("toolbar-%1").arg(id);
}

// restoreState refuses a layout saved under another version and leaves the bars where they are.
constexpr int kBarLayoutVersion = 1;
constexpr const char* kBarLayoutKey = "BarLayout";

}  // namespace

void CTabuloFrame::BuildToolbars() {
    kit_ = tabulo::LoadToolbarKit(app_.Store(), app_.Language(), tabulo::CurrentPack());
    ShowKit();
    // Where the bars were docked last time; which are shown is the kit's.
    std::vector<std::uint8_t> layout;
    // With nothing stored for this language the bars stay in the top area, where ShowKit put them.
    if (app_.Store().GetBinary(tabulo::ToolbarSection(app_.Language()), kBarLayoutKey, layout)) {
        restoreState(QByteArray(reinterpret_cast<const char*>(layout.data()), static_cast<qsizetype>(layout.size())),
                     kBarLayoutVersion);
    }
    for (const tabulo::Toolbar& bar : kit_.Bars()) bars_.at(bar.id)->setVisible(bar.shown);
}

void CTabuloFrame::ShowKit() {
    for (auto& [id, bar] : bars_) {
        // The actions go before their bar: they belong to the frame, and left in actions_ they
        // would gather with every rebuild.
        DropActions(bar->actions());
        removeToolBar(bar);
        delete bar;
    }
    bars_.clear();
    for (const tabulo::Toolbar& setup : kit_.Bars()) {
        auto* bar = new QToolBar(Q(setup.name), this);
        bar->setObjectName(BarName(setup.id));
        for (int command : setup.buttons) {
            if (command == 0) {
                bar->addSeparator();
                continue;
            }
            bar->addAction(CommandAction(command, tabulo::CommandText(tabulo::CurrentPack(), command)));
        }
        addToolBar(Qt::TopToolBarArea, bar);
        bar->setVisible(setup.shown);
        bars_[setup.id] = bar;
    }
    // The kit must hold both of these bars; at() throws when one is missing. State and the toggles
    // rely on the pointers, which are stale from the deletion above until here.
    standard_ = bars_.at(tabulo::kCmdStandardToolbar);
    table_ = bars_.at(tabulo::kCmdTableToolbar);
    if (toolbarMenu_) FillToolbarMenu(toolbarMenu_);
}

void CTabuloFrame::DropActions(const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        // Separators were made by the menu or bar itself, which frees them, and they were never
        // listed in actions_.
        if (action->isSeparator()) continue;
        auto list = actions_.find(action->data().toInt());
        if (list != actions_.end()) std::erase(list->second, action);
        delete action;
    }
}

void CTabuloFrame::FillToolbarMenu(QMenu* menu) {
    // Has to come before clear(), after which the menu no longer knows its actions.
    DropActions(menu->actions());
    menu->clear();
    for (const tabulo::ToolbarMenuEntry& entry : kit_.MenuEntries()) {
        if (entry.command == tabulo::kCmdCustomize) menu->addSeparator();
        menu->addAction(CommandAction(entry.command, entry.text));
    }
    UpdateCommands();
}

void CTabuloFrame::SaveBars() {
    for (auto& [id, bar] : bars_) kit_.SetShown(id, !bar->isHidden());
    tabulo::SaveToolbarKit(app_.Store(), app_.Language(), kit_);
    const QByteArray layout = saveState(kBarLayoutVersion);
    app_.Store().SetBinary(tabulo::ToolbarSection(app_.Language()), kBarLayoutKey,
                           std::vector<std::uint8_t>(layout.begin(), layout.end()));
}

void CTabuloFrame::SetKit(tabulo::ToolbarKit kit) {
    // The bars are made anew; each goes back where the user docked it.
    const QByteArray layout = saveState(kBarLayoutVersion);
    kit_ = std::move(kit);
    ShowKit();
    restoreState(layout, kBarLayoutVersion);
    for (const tabulo::Toolbar& bar : kit_.Bars()) bars_.at(bar.id)->setVisible(bar.shown);
    SaveBars();
    UpdateCommands();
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
        // Eight pixels of room beyond the text, so the pane does not jump when the lock changes.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QString::fromUtf8(text)) + 8);
        statusBar()->addPermanentWidget(pane);
    }
    // The default reader returns what eventFilter saw last; SetKeyLockReader replaces it.
    keyLocks_ = [this] { return seenLocks_; };
    qApp->installEventFilter(this);
    UpdatePanes();
}

QMenu* CTabuloFrame::createPopupMenu() {
    // The toolbar menu: the bars, the user's too, and the customisation.
    auto* menu = new QMenu(this);
    for (const tabulo::ToolbarMenuEntry& entry : kit_.MenuEntries()) {
        if (entry.command == tabulo::kCmdCustomize) menu->addSeparator();
        // These actions belong to this one menu and stay out of actions_, so UpdateCommands never
        // reaches them and their state is set here once.
        QAction* action = menu->addAction(Q(entry.text));
        const int id = entry.command;
        const tabulo::CommandState state = tabulo::ViewCommandState(id, State());
        action->setCheckable(entry.checkable);
        action->setChecked(state.checked);
        action->setEnabled(state.enabled);
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    }
    return menu;
}

void CTabuloFrame::Relabel() {
    // Qt's standard buttons and dialogs speak the new language too.
    orvia::UseQtTexts(*QCoreApplication::instance(), app_.Language());
    SaveBars();
    menuBar()->clear();
    // Points into the old menu until AddMenuItems finds the new one; if the pack has no such
    // popup, ShowKit must not fill the old one.
    toolbarMenu_ = nullptr;
    // No DropActions is needed here, because the loop below deletes the listed actions of all
    // menus and bars together.
    for (auto& [id, bar] : bars_) {
        removeToolBar(bar);
        delete bar;
    }
    bars_.clear();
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

void CTabuloFrame::ToggleToolbar(int command) {
    const tabulo::Toolbar* setup = kit_.ByToggleCommand(command);
    if (!setup || !tabulo::ViewCommandState(command, State()).enabled) return;
    QToolBar* bar = bars_.at(setup->id);
    // Being hidden is the new visibility: a hidden bar is shown, a shown one hidden. SaveBars then
    // copies the result into the kit, from which State and the menu entries are made.
    bar->setVisible(bar->isHidden());
    SaveBars();
    UpdateCommands();
}

void CTabuloFrame::Customize() {
    CustomizeDlg dialog(this, kit_, tabulo::CurrentPack(), ButtonPicture);
    if (dialog.exec() == QDialog::Accepted) SetKit(dialog.Kit());
}
