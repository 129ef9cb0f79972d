/*
 * Checks the rules behind several small dialogs and status bar panes without opening a window.
 * Most of them work on a plain state record: an opening function fills it, a step or click
 * function updates what is enabled, and an accepting function writes the result back to the
 * options. The remaining tests cover the find dialog, table names and pane texts.
 */
#include "tableeditor/core/small_dialogs.h"

#include <gtest/gtest.h>

#include "tableeditor/core/language_pack.h"

namespace tabulo {
namespace {

TEST(SmallDialogs, FindRangesAndEnabling) {
    FindValues v;
    v.numberFrom = 10;
    v.numberTo = 5;
    v.dateFrom = 20000;
    v.dateTo = 19000;
    // Both ranges are given reversed, and each is put in order by swapping its ends.
    OrderFindRanges(v);
    EXPECT_EQ(v.numberFrom, 5);
    EXPECT_EQ(v.numberTo, 10);
    EXPECT_EQ(v.dateFrom, 19000);
    EXPECT_EQ(v.dateTo, 20000);

    // The number mode (1) is asked for, but the fourth argument says there are no numbers, so the
    // text fields are enabled instead.
    const FindEnabling noNumbers = FindDialogEnabling(1, 0, 0, false, true);
    EXPECT_FALSE(noNumbers.numberModeAllowed);
    EXPECT_TRUE(noNumbers.text);  // the number mode cannot be chosen
    const FindEnabling equal = FindDialogEnabling(1, 1, 0, true, false);
    EXPECT_TRUE(equal.number);
    EXPECT_FALSE(equal.numberTo);
    EXPECT_FALSE(FindDialogEnabling(1, 2, 0, true, false).number);  // smallest: no values
    EXPECT_FALSE(FindDialogEnabling(2, 0, 1, true, true).dateTo);
}

TEST(SmallDialogs, TableNameDropsDollarsAndNeedsANewName) {
    TableNameState s = TableNameRule("Lam$ps", 4, "Lamps");
    EXPECT_EQ(s.name, "Lamps");
    // The dropped "$" stood before the caret, which moves from 4 to 3 and stays between "p" and
    // "s".
    EXPECT_EQ(s.caret, 3);  // one to the left, where it was in the text
    EXPECT_FALSE(s.okEnabled);  // the name at opening
    s = TableNameRule("Svítidla$", 10, "Lamps");
    EXPECT_EQ(s.name, "Svítidla");
    EXPECT_TRUE(s.okEnabled);
    // Dropping the "$" leaves an empty name, which is refused although it differs from the one at
    // opening.
    EXPECT_FALSE(TableNameRule("$", 1, "Lamps").okEnabled);
}

TEST(SmallDialogs, TableChoiceSelectsTheFirstWithoutTheMarker) {
    TableChoiceList l = TableChoice({"A", "B (otevřena)"}, " (otevřena)");
    EXPECT_EQ(l.entries, (std::vector<std::string>{"B (otevřena)", "A"}));
    // The selection is an index into the returned entries, whose order differs from the input: "A"
    // was given first but stands second. If all entries carry the marker, it falls back to 0.
    EXPECT_EQ(l.entries[static_cast<std::size_t>(l.selected)], "A");
    l = TableChoice({"A*", "B*"}, "*");
    EXPECT_EQ(l.selected, 0);
}

TEST(SmallDialogs, PasteOptionsWithoutAProducerKeepItsOption) {
    COptions o;
    o.clipboardPasteAddProducerNumberToIndex = 1;
    o.clipboardPasteCheckColName = 1;
    PasteOptionsState s = OpenPasteOptions(o, 0, false);
    EXPECT_FALSE(s.producerEnabled);
    EXPECT_FALSE(s.insertRowsEnabled);
    s.producer = false;
    s.compareNames = false;
    PasteOptionsClicked(s, 0);
    AcceptPasteOptions(s, o);
    // The cleared producer box was disabled, so its option keeps 1, while the enabled name check
    // is written as 0. With producer 7 below, the same cleared box does reach the options.
    EXPECT_EQ(o.clipboardPasteAddProducerNumberToIndex, 1);
    EXPECT_EQ(o.clipboardPasteCheckColName, 0);

    s = OpenPasteOptions(o, 7, true);
    s.compareNames = true;
    PasteOptionsClicked(s, 7);
    EXPECT_TRUE(s.producerEnabled);
    s.producer = false;
    AcceptPasteOptions(s, o);
    EXPECT_EQ(o.clipboardPasteAddProducerNumberToIndex, 0);
}

TEST(SmallDialogs, ColumnOrderStepsStopAtTheEnds) {
    // The selection travels with the moved name, so repeated steps carry "A" along. OK depends on
    // the order differing from the one at opening, not on whether a step was made.
    ColumnOrderState s = OpenColumnOrder({"A", "B", "C"}, 0);
    ColumnOrderStep(s, -1);
    EXPECT_EQ(s.selected, 0);
    EXPECT_FALSE(s.okEnabled);
    ColumnOrderStep(s, +1);
    EXPECT_EQ(s.names, (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_TRUE(s.okEnabled);
    ColumnOrderStep(s, +1);
    ColumnOrderStep(s, +1);  // the last cannot move down
    EXPECT_EQ(s.names, (std::vector<std::string>{"B", "C", "A"}));
    ColumnOrderStep(s, -1);
    ColumnOrderStep(s, -1);
    EXPECT_FALSE(s.okEnabled);  // back where it started
}

TEST(SmallDialogs, RowColumnPane) {
    LanguagePack pack;
    pack.strings[1222] = "Řádek %d z %d, sloupec %d z %d";
    // The current pack is shared by the whole program, so the test puts an empty one back at its
    // end.
    SetCurrentPack(pack);
    EXPECT_EQ(RowColumnPaneText(3, 10, 2, 4), "Řádek 3 z 10, sloupec 2 z 4");
    // With no rows there is no position to show, and the pane stays empty.
    EXPECT_EQ(RowColumnPaneText(1, 0, 1, 4), "");
    SetCurrentPack(LanguagePack());
}

TEST(SmallDialogs, LockPanesFromX11State) {
    // X11 state bits: Shift 0x1, Lock 0x2, Control 0x4, Mod1 0x8, Mod2 0x10.
    struct Case {
        unsigned state;
        const char* caps;
        const char* num;
    } cases[] = {
        {0x00, "", ""},       {0x02, "CAP", ""},  {0x10, "", "NUM"},
        {0x12, "CAP", "NUM"}, {0x0d, "", ""},     // shift, control, alt alone
        {0xff, "CAP", "NUM"},
    };
    for (const Case& c : cases) {
        // Just the Lock and Mod2 bits matter: 0x12 is 0x02 + 0x10 and gives both panes, while 0x0d
        // is 0x1 + 0x4 + 0x8 and gives none.
        const KeyLocks locks = KeyLocksFromX11State(c.state);
        EXPECT_EQ(CapsLockPaneText(locks), c.caps) << std::hex << c.state;
        EXPECT_EQ(NumLockPaneText(locks), c.num) << std::hex << c.state;
    }
}

}  // namespace
}  // namespace tabulo
