// The toolbars as a user arranges them: a bar of their own made in the
// customisation, shown and hidden from the toolbar menu, kept over a
// restart, and the pack's bars back by the reset.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include "tableeditor/core/tests/tabulo_test_support.h"
#include "tableeditor/core/view_commands.h"
#include "tableeditor/tests/tabulo_window_fixture.h"

namespace {

class TabuloToolbarsTest : public TabuloWindowTest {
protected:
    void SetUp() override {
        TabuloWindowTest::SetUp();
        if (IsSkipped()) return;
        book_ = dir_ / "bars.xls";
        tabulo::testing::MakeWorkbook(book_, {{"Lamps", {"Name", "Power"}, {10, 7}, {-2, -2}, {{"A", "36"}, {"B", "58"}}}});
    }

    // The commands of a bar, 0 for a separator.
    static std::vector<int> Buttons(QToolBar* bar) {
        std::vector<int> out;
        for (QAction* a : bar->actions()) out.push_back(a->isSeparator() ? 0 : a->data().toInt());
        return out;
    }

    QToolBar* Bar(const char* name) { return frame_->findChild<QToolBar*>(QLatin1String(name)); }

    static void Click(QDialog* dialog, const char* name) {
        auto* button = dialog->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        button->click();
    }

    // Chooses a command in the dialog's list under its menu.
    static void Choose(QDialog* dialog, const QString& menu, int command) {
        auto* group = dialog->findChild<QComboBox*>(QStringLiteral("group"));
        group->setCurrentIndex(group->findText(menu));
        auto* commands = dialog->findChild<QListWidget*>(QStringLiteral("commands"));
        for (int i = 0; i < commands->count(); ++i) {
            if (commands->item(i)->data(Qt::UserRole).toInt() == command) commands->setCurrentRow(i);
        }
        ASSERT_EQ(commands->currentItem()->data(Qt::UserRole).toInt(), command);
    }

    // The customisation: a new bar "Moje" with a row command, a separator
    // and a column command; then OK or Storno.
    void MakeOwnBar(bool ok) {
        AnswerNextDialog([this, ok](QDialog* dialog) {
            AnswerNextDialog([](QDialog* input) {
                auto* ask = qobject_cast<QInputDialog*>(input);
                ASSERT_NE(ask, nullptr);
                EXPECT_EQ(ask->textValue(), QStringLiteral("Vlastní panel 1"));
                ask->setTextValue(QStringLiteral("Moje"));
                ask->accept();
            });
            Click(dialog, "new");
            Choose(dialog, QStringLiteral("Řádky"), 49106);
            Click(dialog, "add");
            Click(dialog, "separator");
            Choose(dialog, QStringLiteral("Sloupce"), 49074);
            Click(dialog, "add");
            KeepShot(dialog, "i36-customize");
            if (ok) {
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
        EXPECT_TRUE(frame_->RunCommand(tabulo::kCmdCustomize));
    }

    std::string book_;
};

TEST_F(TabuloToolbarsTest, AnOwnBarIsMadeToggledAndKeptOverARestart) {
    ASSERT_NO_FATAL_FAILURE(OpenLamps(book_));
    MakeOwnBar(true);
    QToolBar* own = Bar("toolbar-59432");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->windowTitle(), QStringLiteral("Moje"));
    EXPECT_EQ(Buttons(own), (std::vector<int>{49106, 0, 49074}));
    EXPECT_TRUE(own->isVisible());
    // Its buttons work as the menu's: inserting a row adds one.
    const int rows = frame_->ActiveView()->Grid().DataRowCount();
    own->actions().front()->trigger();
    EXPECT_EQ(frame_->ActiveView()->Grid().DataRowCount(), rows + 1);
    KeepShot(frame_.get(), "i36-own-toolbar");

    // The toolbar menu lists it, checked; its toggle hides and shows it.
    std::vector<std::string> entries;
    {
        const std::unique_ptr<QMenu> menu(frame_->createPopupMenu());
        for (QAction* a : menu->actions()) {
            if (!a->isSeparator()) entries.push_back(a->text().toStdString() + (a->isChecked() ? "+" : ""));
        }
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"Standardní+", "Tabulka+", "Moje+", "Přizpůsobit…"}));
    EXPECT_TRUE(frame_->RunCommand(tabulo::kCmdFirstUserToolbar));
    EXPECT_FALSE(own->isVisible());

    // A restart finds it as it was left: hidden, with its buttons.
    TearDown();
    ASSERT_NO_FATAL_FAILURE(OpenLamps(book_));
    own = Bar("toolbar-59432");
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->isVisible());
    EXPECT_EQ(Buttons(own), (std::vector<int>{49106, 0, 49074}));
    // The view menu's toolbar submenu has its toggle too.
    QAction* toggle = nullptr;
    for (QAction* a : frame_->findChildren<QAction*>()) {
        if (a->data().toInt() == tabulo::kCmdFirstUserToolbar) toggle = a;
    }
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_FALSE(toggle->isChecked());
    toggle->trigger();
    EXPECT_TRUE(own->isVisible());
    EXPECT_TRUE(toggle->isChecked());
}

TEST_F(TabuloToolbarsTest, StornoChangesNothingAndTheResetRestoresThePackBars) {
    ASSERT_NO_FATAL_FAILURE(OpenLamps(book_));
    const std::vector<int> standard = Buttons(Bar("standard"));
    MakeOwnBar(false);
    EXPECT_EQ(Bar("toolbar-59432"), nullptr);
    EXPECT_FALSE(store_.Has("Toolbars", "UserToolbar0"));

    // The bars stay where they were docked when the customisation makes them anew.
    frame_->addToolBar(Qt::LeftToolBarArea, Bar("table"));
    MakeOwnBar(true);
    EXPECT_EQ(frame_->toolBarArea(Bar("table")), Qt::LeftToolBarArea);
    // The first bar loses its first button and is hidden; the reset brings
    // both back and keeps the user's bar.
    AnswerNextDialog([](QDialog* dialog) {
        auto* buttons = dialog->findChild<QListWidget*>(QStringLiteral("buttons"));
        auto* bars = dialog->findChild<QListWidget*>(QStringLiteral("bars"));
        bars->setCurrentRow(0);
        buttons->setCurrentRow(0);
        Click(dialog, "remove");
        bars->item(0)->setCheckState(Qt::Unchecked);
        dialog->accept();
    });
    frame_->RunCommand(tabulo::kCmdCustomize);
    EXPECT_FALSE(Bar("standard")->isVisible());
    EXPECT_EQ(Buttons(Bar("standard")), std::vector<int>(standard.begin() + 1, standard.end()));
    EXPECT_TRUE(frame_->RunCommand(tabulo::kCmdResetToolbars));
    EXPECT_TRUE(Bar("standard")->isVisible());
    EXPECT_EQ(Buttons(Bar("standard")), standard);
    ASSERT_NE(Bar("toolbar-59432"), nullptr);
    EXPECT_EQ(Buttons(Bar("toolbar-59432")), (std::vector<int>{49106, 0, 49074}));
}

}  // namespace
