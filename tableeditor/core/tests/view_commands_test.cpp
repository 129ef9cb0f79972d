#include "tableeditor/core/view_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "tableeditor/core/fixed_columns.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/tests/tabulo_test_support.h"
#include "tableeditor/core/toolbar_settings.h"

namespace tabulo {
namespace {

ViewState Table(int rows, int columns) {
    ViewState s;
    s.hasView = true;
    s.dataRows = rows;
    s.dataColumns = columns;
    s.focusRow = 1;
    s.focusColumn = 1;
    s.r1 = s.r2 = 1;
    s.c1 = s.c2 = 1;
    return s;
}

TEST(ViewCommands, EnablingTable) {
    ViewState fiveRows = Table(5, 3);
    ViewState readOnly = fiveRows;
    readOnly.readOnly = true;
    ViewState empty = Table(0, 0);
    empty.focusRow = empty.focusColumn = -1;
    empty.r1 = empty.r2 = empty.c1 = empty.c2 = -1;
    ViewState lastRow = fiveRows;
    lastRow.r1 = lastRow.r2 = 5;
    ViewState oneRow = Table(1, 3);
    ViewState twoColumnsSelected = fiveRows;
    twoColumnsSelected.c2 = 2;
    struct Case {
        const char* what;
        int id;
        const ViewState& state;
        bool enabled;
    } cases[] = {
        {"insert column", kCmdInsertColumn, fiveRows, true},
        {"insert column, read-only", kCmdInsertColumn, readOnly, false},
        {"delete rows", kCmdDeleteRows, fiveRows, true},
        {"delete the only row", kCmdDeleteRows, oneRow, false},
        {"delete rows, no focus", kCmdDeleteRows, empty, false},
        {"insert row in an empty table", kCmdInsertRow, empty, false},
        {"rows up at the first row", kCmdRowsUp, fiveRows, false},
        {"rows down at the first row", kCmdRowsDown, fiveRows, true},
        {"rows to the bottom at the last row", kCmdRowsToBottom, lastRow, false},
        {"rows to the top at the last row", kCmdRowsToTop, lastRow, true},
        {"rows up, read-only", kCmdRowsToTop, readOnly, false},
        {"column order, one column", kCmdColumnOrder, fiveRows, true},
        {"column order, two columns", kCmdColumnOrder, twoColumnsSelected, false},
        {"list mode, one row", kCmdListMode, oneRow, false},
        {"find in an empty table", kCmdFind, empty, false},
        {"reset formats without hits", kCmdResetFormats, fiveRows, false},
        {"undo with nothing done", kCmdUndo, fiveRows, false},
        {"language with one pack", kCmdLanguage, fiveRows, false},
        {"table toolbar, read-only", kCmdTableToolbar, readOnly, false},
        {"print an empty table", kCmdPrint, empty, false},
        {"print preview, read-only", kCmdPrintPreview, readOnly, true},
        {"print setup without a table", kCmdPrintSetup, ViewState(), true},
    };
    for (const Case& c : cases) EXPECT_EQ(ViewCommandState(c.id, c.state).enabled, c.enabled) << c.what;
    fiveRows.listMode = true;
    EXPECT_TRUE(ViewCommandState(kCmdListMode, fiveRows).checked);
    EXPECT_FALSE(ViewCommandState(57601, fiveRows).known);  // the frame's own
}

// Without a table, a command is on only when the language pack's menus of
// a window without a table (the frame menu and the toolbar list) offer it;
// every other command of every menu and toolbar is known and off, also
// those the window otherwise decides from the table (clipboard, export).
TEST(ViewCommands, WithoutATableOnlyTheFramesCommandsAreOn) {
    testing::UseCzechPack();
    const LanguagePack& pack = CurrentPack();
    std::set<int> every;
    std::set<int> frame;
    std::function<void(const std::vector<MenuItem>&, std::set<int>&)> collect =
        [&collect](const std::vector<MenuItem>& items, std::set<int>& into) {
            for (const MenuItem& item : items) {
                if (item.kind == MenuItem::Item) into.insert(item.command);
                collect(item.children, into);
            }
        };
    for (const auto& [id, items] : pack.menus) collect(items, every);
    for (const auto& [id, buttons] : pack.toolbars) {
        for (const auto& b : buttons) {
            if (b.command != 0) every.insert(b.command);
        }
    }
    collect(pack.menus.at(1061), frame);
    collect(pack.menus.at(1063), frame);
    // Saving needs a table, though the frame menu lists it.
    frame.erase(kCmdSave);
    frame.erase(kCmdSaveAs);
    ASSERT_GT(every.size(), 40u);
    ViewState none;
    none.languages = 2;
    for (int id : every) {
        const CommandState c = ViewCommandState(id, none);
        if (frame.count(id)) {
            EXPECT_TRUE(!c.known || c.enabled) << id << " should stay on";
        } else {
            EXPECT_TRUE(c.known && !c.enabled) << id << " should be off";
        }
    }
    for (int id : {kCmdExport, kCmdCut, kCmdCopy, kCmdPaste, kCmdPrint, kCmdCascade, kCmdWindowList}) {
        EXPECT_FALSE(ViewCommandState(id, none).enabled) << id;
    }
    // The user's own bars can be toggled without a table when they exist.
    none.userToolbars = 1;
    EXPECT_TRUE(ViewCommandState(kCmdFirstUserToolbar, none).enabled);
    EXPECT_FALSE(ViewCommandState(kCmdFirstUserToolbar + 1, none).enabled);
}

// Fixed columns: on only from the first data column and short of the last;
// once on, it can always be turned off.
TEST(ViewCommands, FixedColumnsEnablingAndSteps) {
    ViewState s = Table(5, 4);
    struct Case {
        const char* what;
        int c1, c2;
        bool on;
        bool enabled;
    } cases[] = {
        {"first two data columns", 1, 2, false, true},
        {"starting at the second", 2, 3, false, false},
        {"up to the last column", 1, 4, false, false},
        {"on, any selection", 2, 4, true, true},
    };
    for (const Case& c : cases) {
        s.c1 = c.c1;
        s.c2 = c.c2;
        s.fixedColumns = c.on;
        EXPECT_EQ(ViewCommandState(kCmdFixedColumns, s).enabled, c.enabled) << c.what;
        EXPECT_EQ(ViewCommandState(kCmdFixedColumns, s).checked, c.on) << c.what;
    }
    // Row numbers and the first two data columns stay; the focus goes to the third.
    FixedColumnsStep on = ToggleFixedColumns(false, 1, 2, 1);
    EXPECT_TRUE(on.on);
    EXPECT_EQ(on.fixedCount, 3);
    EXPECT_EQ(on.focusColumn, 3);
    // Off again: only the row numbers stay fixed, the focus stays.
    FixedColumnsStep off = ToggleFixedColumns(true, 1, 1, 4);
    EXPECT_FALSE(off.on);
    EXPECT_EQ(off.fixedCount, 1);
    EXPECT_EQ(off.focusColumn, 4);
}

// The editing toolbar follows the activated table: hidden for a read-only
// one; shown again for an editable one unless it floats.
TEST(ToolbarSettings, SecondToolbarOnActivation) {
    struct Case {
        bool readOnly, floating, shownNow, shown;
    } cases[] = {
        {false, false, false, true}, {true, false, true, false}, {true, true, true, false},
        {false, true, false, false}, {false, true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SecondToolbarOnActivation(c.readOnly, c.floating, c.shownNow), c.shown)
            << c.readOnly << c.floating << c.shownNow;
    }
}

}  // namespace
}  // namespace tabulo
