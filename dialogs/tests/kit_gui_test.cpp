// The sheet and page kit, the grid adapter and the colour button under a
// real (offscreen or Xvfb) display.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "dialogs/colour_button.h"
#include "dialogs/grid_ctrl.h"
#include "dialogs/property_sheet.h"
#include "platform/qt/tests/qt_app.h"

namespace {

// A page that records what the sheet calls.
class RecordingPage : public PropertyPage {
public:
    RecordingPage(const QString& caption, std::vector<std::string>& log) : PropertyPage(caption), log_(log) {
        edit = new QLineEdit(this);
        // The handler runs on writes by the program as well as on typing, unless the page's
        // tracking is switched off. It logs the text as it stands after the change.
        TrackEdit(edit, [this] { log_.push_back(Name() + ":changed:" + Text(edit)); });
    }
    void OnInitDialog() override { log_.push_back(Name() + ":init"); }
    bool OnSetActive() override {
        log_.push_back(Name() + ":set");
        return true;
    }
    // The call is logged before the answer is given, so a refused leave still shows up in the log.
    bool OnKillActive() override {
        log_.push_back(Name() + ":kill");
        return !refuseLeave;
    }
    bool OnCommand(int id) override {
        log_.push_back(Name() + ":cmd" + std::to_string(id));
        return true;
    }
    std::string Name() const { return Caption().toStdString(); }
    QLineEdit* edit;
    bool refuseLeave = false;

private:
    // A reference to the test's own vector: sheet and pages write into one log, which is what
    // makes the order between them visible. The vector must outlive them.
    std::vector<std::string>& log_;
};

// Takes command 1 for itself and answers false to other ids, which lets them go on to the active
// page. Its Esc handler only logs, so the sheet stays open.
class TestSheet : public PropertySheet {
public:
    explicit TestSheet(std::vector<std::string>& log) : PropertySheet("Test"), log_(log) {}
    bool OnSheetCommand(int id) override {
        if (id != 1) return false;
        log_.push_back("sheet:cmd1");
        return true;
    }
    void OnEscapeKey() override { log_.push_back("sheet:esc"); }

private:
    std::vector<std::string>& log_;
};

TEST(PropertySheetKit, PagesAreBuiltOnFirstShowAndLeftThroughKillActive) {
    REQUIRE_QT_APP();
    std::vector<std::string> log;
    TestSheet sheet(log);
    auto* a = new RecordingPage("a", log);
    auto* b = new RecordingPage("b", log);
    sheet.AddPage(a);
    sheet.AddPage(b);
    // isHidden reports an explicit hide even before the sheet is shown, when isVisible would be
    // false for the other buttons too.
    EXPECT_TRUE(sheet.ApplyButton()->isHidden());
    EXPECT_EQ(sheet.CancelButton()->text(), QString::fromUtf8("Storno"));

    sheet.show();
    // Showing the sheet builds the first page alone; b has logged nothing yet.
    ASSERT_EQ(log, (std::vector<std::string>{"a:init", "a:set"}));
    log.clear();
    // The old page is left before the new one is built or activated. The first switch logs a:kill,
    // b:init, b:set, the second b:kill, a:set, and the third a:kill, b:set.
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_TRUE(sheet.SetActivePage(0));
    EXPECT_TRUE(sheet.SetActivePage(1));
    // b is built once, every activation runs OnSetActive.
    EXPECT_EQ(log, (std::vector<std::string>{"a:kill", "b:init", "b:set", "b:kill", "a:set", "a:kill", "b:set"}));

    // A page that refuses to be left stays active.
    b->refuseLeave = true;
    log.clear();
    EXPECT_FALSE(sheet.SetActivePage(0));
    EXPECT_EQ(sheet.ActiveIndex(), 1);
    // The tab bar is checked besides the sheet's own index, because both must still point at the
    // page that refused.
    EXPECT_EQ(sheet.Tabs()->currentIndex(), 1);
    b->refuseLeave = false;

    // Removing the active page activates another; adding one at run time works.
    sheet.RemovePage(1);
    EXPECT_EQ(sheet.PageCount(), 1);
    EXPECT_EQ(sheet.ActivePage(), a);
    sheet.AddPage(new RecordingPage("c", log));
    EXPECT_EQ(sheet.PageCount(), 2);
    // The sheet's page list and the tab widget have to stay in step through removal and adding.
    EXPECT_EQ(sheet.Tabs()->count(), 2);
}

TEST(PropertySheetKit, OkLeavesThePageButStornoDoesNot) {
    REQUIRE_QT_APP();
    for (const bool ok : {true, false}) {
        std::vector<std::string> log;
        PropertySheet sheet("Test");
        sheet.AddPage(new RecordingPage("a", log));
        sheet.show();
        // Drops the init and set entries of the opening, so that the log holds just what the
        // button causes.
        log.clear();
        if (ok)
            sheet.OkButton()->click();
        else
            sheet.CancelButton()->click();
        EXPECT_EQ(log, ok ? std::vector<std::string>{"a:kill"} : std::vector<std::string>{});
        EXPECT_EQ(sheet.result(), ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_FALSE(sheet.isVisible());
    }
}

TEST(PropertySheetKit, ShortcutsGoToTheSheetFirstThenToTheActivePage) {
    REQUIRE_QT_APP();
    std::vector<std::string> log;
    TestSheet sheet(log);
    sheet.AddPage(new RecordingPage("a", log));
    // The number given here comes back as the id in OnSheetCommand and OnCommand.
    sheet.AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), 32923);
    sheet.show();
    sheet.activateWindow();
    // Qt delivers shortcuts only to the active window, so the key clicks below depend on this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    log.clear();
    // Command 1 stops at the sheet. 32923 is declined there and reaches page a, hence one entry
    // from each.
    EXPECT_TRUE(sheet.RunCommand(1));
    QTest::keyClick(&sheet, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_EQ(log, (std::vector<std::string>{"sheet:cmd1", "a:cmd32923", "sheet:esc"}));
    EXPECT_TRUE(sheet.isVisible());  // this sheet's Esc does not close it
}

TEST(PropertySheetKit, ProgramWritesRunChangeHandlersOnlyWhileTracking) {
    REQUIRE_QT_APP();
    std::vector<std::string> log;
    // The page stands alone without a sheet, so no init or set entries mix with the changes.
    RecordingPage page("p", log);
    PropertyPage::SetText(page.edit, "1,5");
    PropertyPage::SetText(page.edit, "1,5");  // the same text is still a change
    {
        // Tracking is off for as long as this object lives; the braces end it before the typing
        // below.
        orvia::dialogs::UntrackedScope quiet(page.Tracking());
        PropertyPage::SetText(page.edit, "2");
    }
    // The cursor stands behind the "2" written silently, so typing "0" gives "20", and that is
    // logged once.
    QTest::keyClicks(page.edit, "0");
    EXPECT_EQ(log, (std::vector<std::string>{"p:changed:1,5", "p:changed:1,5", "p:changed:20"}));
}

TEST(PropertySheetKit, StoredPositionAppliesOnlyWhenBothCoordinatesArePositive) {
    REQUIRE_QT_APP();
    PropertySheet sheet("Test");
    sheet.move(40, 50);
    sheet.RestorePosition(0, 300);
    // One zero drops the pair as a whole: y stays 50 and does not become 300.
    EXPECT_EQ(sheet.pos(), QPoint(40, 50));
    sheet.RestorePosition(120, 130);
    int x = 0, y = 0;
    sheet.StorePosition(x, y);
    EXPECT_EQ(QPoint(x, y), QPoint(120, 130));
}

TEST(GridCtrlKit, RowsCountTheHeaderAndCarryItemData) {
    REQUIRE_QT_APP();
    GridCtrl grid;
    grid.SetColumnCount(3);
    grid.SetRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetItemText(0, 1, "X");
    EXPECT_EQ(grid.RowCount(), 1);
    // The new row goes to the end and its index is returned. With the heading as row 0, the first
    // data row is 1.
    const int row = grid.InsertRow("1");
    EXPECT_EQ(row, 1);
    grid.SetItemText(row, 1, "1500");
    grid.SetItemData(row, 0, 17);
    EXPECT_EQ(grid.GetItemText(0, 1), "X");
    EXPECT_EQ(grid.GetItemText(1, 1), "1500");
    EXPECT_EQ(grid.GetItemData(1, 0), 17);
    EXPECT_EQ(grid.GetItemText(5, 1), "");  // outside: empty, no crash
    EXPECT_EQ(grid.GetItemData(-1, 0), 0);
    // Without a selection the range is not valid, so callers have to ask before they use its
    // corners.
    EXPECT_FALSE(grid.GetSelectedRange().Valid());
    grid.InsertRow("2");
    grid.SetSelectedRange(1, 1, 2, 2);
    const CellRange r = grid.GetSelectedRange();
    EXPECT_EQ((std::array<int, 4>{r.minRow, r.minCol, r.maxRow, r.maxCol}), (std::array<int, 4>{1, 1, 2, 2}));
    // The heading row and its texts survive; the data rows go.
    grid.DeleteNonFixedRows();
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.GetItemText(0, 1), "X");
}

TEST(GridCtrlKit, OnlyUserEditsEndAnEdit) {
    REQUIRE_QT_APP();
    GridCtrl grid;
    grid.SetEditable(true);
    grid.SetFixedColumnCount(1);
    grid.SetColumnCount(2);
    grid.SetRowCount(2);
    std::vector<std::pair<int, int>> ended;
    grid.onEndEdit = [&](int row, int column) { ended.emplace_back(row, column); };
    grid.SetItemText(1, 1, "program");
    // A write through SetItemText must not look like an edit, or filling a grid would set off its
    // owner's handlers.
    EXPECT_TRUE(ended.empty());
    // A user's edit arrives as a change of the item outside the program's writes.
    grid.item(0, 1)->setText("typed");
    // item() counts without the heading row while the grid's own calls include it, so item(0, 1)
    // is cell (1, 1) in the callback.
    EXPECT_EQ(ended, (std::vector<std::pair<int, int>>{{1, 1}}));
    // The fixed column is not editable.
    grid.SetItemText(1, 0, "1");
    EXPECT_FALSE(grid.item(0, 0)->flags() & Qt::ItemIsEditable);
}

TEST(ColourButtonKit, ShowsTheColourItIsGiven) {
    REQUIRE_QT_APP();
    ColourButton button;
    button.SetColour(QColor(0, 168, 38));
    EXPECT_EQ(button.Colour(), QColor(0, 168, 38));
    const QImage swatch = button.icon().pixmap(32, 12).toImage();
    // The sample is taken five pixels in from the corner, so that it reads the fill and not an
    // edge.
    EXPECT_EQ(QColor(swatch.pixel(5, 5)), QColor(0, 168, 38));
}

}  // namespace
