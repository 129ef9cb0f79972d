// No command is silently dead: every command of every menu and toolbar of
// the language pack, run on an open table, opens a window or dialog,
// changes the table or the windows, or is disabled.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QToolBar>
#include <memory>
#include <set>
#include <sstream>

#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/tests/tabulo_test_support.h"
#include "tableeditor/core/view_commands.h"
#include "tableeditor/frozen_columns.h"
#include "tableeditor/tests/tabulo_window_fixture.h"

namespace {

void Collect(const std::vector<tabulo::MenuItem>& items, std::set<int>& ids) {
    for (const tabulo::MenuItem& item : items) {
        if (item.kind == tabulo::MenuItem::Item) ids.insert(item.command);
        Collect(item.children, ids);
    }
}

std::set<int> EveryCommand() {
    std::set<int> ids;
    const tabulo::LanguagePack& pack = tabulo::CurrentPack();
    for (const auto& [id, items] : pack.menus) Collect(items, ids);
    for (const auto& [id, buttons] : pack.toolbars) {
        for (const auto& b : buttons) {
            if (b.command != 0) ids.insert(b.command);
        }
    }
    // The toggles of the user's own toolbars.
    for (int n = 0; n < tabulo::kUserToolbarSlots; ++n) ids.insert(tabulo::kCmdFirstUserToolbar + n);
    return ids;
}

// What a user can see of the program: the table, the windows and bars.
std::string Snapshot(CTabuloFrame& frame) {
    std::ostringstream out;
    out << frame.isVisible() << "|" << QApplication::clipboard()->text().toStdString() << "|";
    for (QToolBar* bar : frame.findChildren<QToolBar*>()) out << bar->objectName().toStdString() << bar->isVisible();
    auto* area = frame.findChild<QMdiArea*>();
    for (QMdiSubWindow* w : area->subWindowList()) {
        out << "|" << w->windowTitle().toStdString() << w->geometry().x() << "," << w->geometry().width()
            << (w == area->activeSubWindow());
    }
    if (tabulo::TableView* view = frame.ActiveView()) {
        for (const auto& row : GridTexts(*view)) {
            for (const auto& t : row) out << t << "\t";
        }
        out << "|" << view->TableName() << view->Actions().size();
    }
    if (QTableView* table = frame.ActiveTable()) {
        out << "|" << table->selectionBehavior() << FrozenColumns::CountOf(table);
        for (int c = 0; c < table->model()->columnCount(); ++c) out << table->isColumnHidden(c);
        for (int r = 0; r < table->model()->rowCount(); ++r) {
            out << table->isRowHidden(r) << table->model()->data(table->model()->index(r, 0), Qt::BackgroundRole).toString().toStdString();
        }
    }
    return out.str();
}

// Runs a command; any window it opens is noted and closed again. The class
// name of the last window it opened, or "" when it opened none.
std::string RunClosingWindows(CTabuloFrame& frame, int id) {
    auto opened = std::make_shared<std::string>();
    auto watching = std::make_shared<bool>(true);
    std::function<void()> watch = [opened, watching, &watch] {
        if (!*watching) return;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            *opened = modal->metaObject()->className();
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        }
        QTimer::singleShot(20, watch);
    };
    QTimer::singleShot(20, watch);
    frame.RunCommand(id);
    QApplication::processEvents();
    *watching = false;
    QApplication::processEvents();
    return *opened;
}

class TabuloCommandsTest : public TabuloWindowTest {};

TEST_F(TabuloCommandsTest, EveryCommandOpensChangesOrIsDisabled) {
    const std::string book = dir_ / "commands.xls";
    tabulo::testing::MakeWorkbook(book, {{"Lamps", {"Name", "Power"}, {10, 7}, {-2, -2},
                                          {{"A", "36"}, {"B", "58"}, {"C", "18"}}},
                                         {"Other", {"Code"}, {10}, {-2}, {{"K1"}}}});
    // One toolbar of the user's own, with a button.
    store_.SetString("Toolbars", "UserToolbar0", "Moje");
    store_.SetString("Toolbars", "Buttons59432", "49106");
    ASSERT_NO_FATAL_FAILURE(OpenLamps(book));
    const std::set<int> ids = EveryCommand();
    ASSERT_GT(ids.size(), 40u);
    std::vector<int> dead;
    int disabled = 0;
    for (int id : ids) {
        SCOPED_TRACE(id);
        TearDown();
        fs::remove(book + ".bak");
        ::chmod(book.c_str(), 0644);
        ASSERT_NO_FATAL_FAILURE(OpenLamps(book));
        QTableView* table = frame_->ActiveTable();
        QApplication::clipboard()->clear();
        table->setCurrentIndex(table->model()->index(1, 0));
        table->selectionModel()->select(table->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
        // A state in which the command has something to do.
        if (id == tabulo::kCmdResetToolbars) frame_->RunCommand(tabulo::kCmdStandardToolbar);
        if (id == 57650 || id == 57651) {
            frame_->RunCommand(tabulo::kCmdNew);
            frame_->findChild<QMdiArea*>()->subWindowList().front()->showNormal();
        }
        QApplication::processEvents();
        bool enabled = false;
        for (QAction* a : frame_->findChildren<QAction*>()) {
            if (a->data().toInt() == id) enabled = enabled || a->isEnabled();
        }
        if (!enabled) {
            ++disabled;
            continue;
        }
        const std::string before = Snapshot(*frame_);
        const std::string opened = RunClosingWindows(*frame_, id);
        // Copying a row's style shows nothing: the copy is what 49158 applies.
        if (id == 49148) continue;
        if (opened.empty() && Snapshot(*frame_) == before) dead.push_back(id);
    }
    EXPECT_EQ(dead, std::vector<int>{}) << "commands that are enabled but do nothing";
    EXPECT_GT(disabled, 0);
}

// A window without any table: each command of the menus and toolbars is on
// exactly as the rules say for no table (the clipboard, export and print
// buttons too), and each that is on does something.
TEST_F(TabuloCommandsTest, WithoutATableOnlyTheProgramsCommandsAreOn) {
    // The language pack, which lists the commands, comes with the start.
    app_ = std::make_unique<tabulo::TabuloApp>(places_, store_);
    ASSERT_EQ(app_->Start({}), tabulo::StartStep::Run);
    const std::set<int> ids = EveryCommand();
    ASSERT_GT(ids.size(), 40u);
    std::vector<int> wrong;
    std::vector<int> dead;
    int on = 0;
    for (int id : ids) {
        SCOPED_TRACE(id);
        TearDown();
        app_ = std::make_unique<tabulo::TabuloApp>(places_, store_);
        ASSERT_EQ(app_->Start({}), tabulo::StartStep::Run);
        frame_ = std::make_unique<CTabuloFrame>(*app_);
        frame_->show();
        QApplication::clipboard()->setText(QStringLiteral("x"));
        if (id == tabulo::kCmdResetToolbars) frame_->RunCommand(tabulo::kCmdStandardToolbar);
        QApplication::processEvents();
        ASSERT_EQ(frame_->ActiveTable(), nullptr);
        bool enabled = false;
        for (QAction* a : frame_->findChildren<QAction*>()) {
            if (a->data().toInt() == id) enabled = enabled || a->isEnabled();
        }
        tabulo::ViewState none = frame_->State();
        const tabulo::CommandState rule = tabulo::ViewCommandState(id, none);
        if (enabled != (!rule.known || rule.enabled)) wrong.push_back(id);
        if (!enabled) continue;
        ++on;
        const std::string before = Snapshot(*frame_);
        const std::string opened = RunClosingWindows(*frame_, id);
        if (opened.empty() && Snapshot(*frame_) == before) dead.push_back(id);
    }
    // New, open, import, settings, named styles, the bars, the about box.
    EXPECT_GE(on, 10);
    EXPECT_EQ(wrong, std::vector<int>{}) << "commands whose state is not the rule's";
    EXPECT_EQ(dead, std::vector<int>{}) << "commands that are enabled but do nothing";
}

}  // namespace
