/*
 * Checks the rules that turn a snapshot of the shell's state into the status of each menu command:
 * enabled or not, checkable, ticked, and with which texts. Each test fills a ShellState by hand
 * and evaluates a command against it, so no window or project is needed. The large table goes
 * through single rules; the tests after it cover the lock on editing, the texts without a CAD
 * program, the tick marks and the cycling between panes.
 */
#include "app/core/command_rules.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvia::shell {
namespace {

// Short names to keep the table rows readable. Same is the third outcome: the rule makes no
// decision and the command keeps the state it had.
constexpr Enable On = Enable::Enabled;
constexpr Enable Off = Enable::Disabled;
constexpr Enable Same = Enable::Unchanged;

// Starts from a default ShellState and changes only what the callback touches, so a table row
// shows exactly the conditions its result depends on.
ShellState With(std::function<void(ShellState&)> change) {
    ShellState s;
    change(s);
    return s;
}

struct Case {
    // Printed when a row fails; the command id alone would not tell which of several rows for the
    // same command it was.
    const char* what;
    int id;
    ShellState state;
    Enable want;
};

// Each row evaluates one command in one state. Neighbouring rows often differ in a single flag,
// which shows what the rule depends on; when a rule changes, look at both the On and the Off row.
// An id that no rule knows, 12345, comes out enabled.
TEST(CommandRulesTest, EnablingTable) {
    const ShellState idle;
    // Sets the item kind and nothing else. A mode built this way keeps the default roomModeCount
    // and counts as the last one, so deleting it is off; the next delete row raises the count to 2
    // and turns it on.
    const auto item = [](ItemKind k) { return With([k](ShellState& s) { s.item = k; }); };
    const auto shown = With([](ShellState& s) { s.roomShown = true; });
    const auto busyShown = With([](ShellState& s) { s.roomShown = true; s.busy = true; });
    // A derived system and its source are both marked as linked, and only the derived one has
    // itemSystemDerived as well. That flag decides two opposite rules: a derived system can have
    // its link cancelled but cannot be derived from again, while its source can be derived from
    // but not deleted.
    const auto derived = With([](ShellState& s) {
        s.item = ItemKind::LampSystem;
        s.itemSystemDerived = true;
        s.itemSystemLinked = true;
    });
    const auto source = With([](ShellState& s) { s.item = ItemKind::LampSystem; s.itemSystemLinked = true; });
    // Builds a readable copy file with the given kind on it. In the rows, -101 goes with luminaire
    // systems, -102 with task areas and -103 with obstacle systems, and 0 is an empty copy.
    // Pasting is on only when the current item is the matching folder or a system of the same
    // kind.
    const auto paste = [](int kind, ItemKind k) {
        return With([=](ShellState& s) { s.copyFileReadable = true; s.copiedKind = kind; s.item = k; });
    };
    const Case cases[] = {
        {"new always", cmd::kFileNew, idle, On},
        {"save needs changes", cmd::kFileSave, idle, Off},
        {"save when modified", cmd::kFileSave, With([](ShellState& s) { s.modified = true; }), On},
        {"exit when idle", cmd::kExit, idle, On},
        {"exit while busy", cmd::kExit, With([](ShellState& s) { s.busy = true; }), Off},
        {"start needs a room", cmd::kStartCalc, idle, Off},
        {"start with a room", cmd::kStartCalc, shown, On},
        {"start while busy", cmd::kStartCalc, busyShown, Off},
        {"calc settings while busy", cmd::kCalcSettings, busyShown, Off},
        {"calc settings with a room", cmd::kCalcSettings, shown, On},
        {"stop when idle", cmd::kStopCalc, shown, Off},
        {"stop while busy", cmd::kStopCalc, busyShown, On},
        {"item rule without item", cmd::kNewLampSystem, idle, Off},
        {"item rule with a room", cmd::kNewLampSystem, item(ItemKind::Room), On},
        {"properties without item", cmd::kProperties, idle, Off},
        {"properties of a folder", cmd::kProperties, item(ItemKind::WorkSystemsFolder), Off},
        {"properties of a system", cmd::kProperties, item(ItemKind::XSystem), On},
        {"delete without item", cmd::kDelete, idle, Off},
        {"delete a folder", cmd::kDelete, item(ItemKind::LampSystemsFolder), Off},
        {"delete the last mode", cmd::kDelete, item(ItemKind::Mode), Off},
        {"delete one of two modes", cmd::kDelete, With([](ShellState& s) {
             s.item = ItemKind::Mode;
             s.roomModeCount = 2;
         }),
         On},
        {"delete a linked system", cmd::kDelete, source, Off},
        {"delete a room", cmd::kDelete, item(ItemKind::Room), On},
        {"surroundings of a task area", cmd::kNewSurroundings, item(ItemKind::WorkSystem), On},
        {"surroundings of a room", cmd::kNewSurroundings, item(ItemKind::Room), Off},
        {"results table without results", cmd::kCopyResultsTable, item(ItemKind::WorkSystem), Off},
        {"results table", cmd::kCopyResultsTable, With([](ShellState& s) {
             s.item = ItemKind::WorkSystem;
             s.roomResultsValid = true;
         }),
         On},
        {"derive from a plain system", cmd::kNewDerivedSystem, item(ItemKind::LampSystem), On},
        {"derive from a source", cmd::kNewDerivedSystem, source, On},
        {"derive from a derived system", cmd::kNewDerivedSystem, derived, Off},
        {"cancel link of a plain system", cmd::kCancelLink, item(ItemKind::LampSystem), Off},
        {"cancel link of a derived system", cmd::kCancelLink, derived, On},
        {"split a system", cmd::kSplitRows, item(ItemKind::LampSystem), On},
        {"split a task area", cmd::kSplitColumns, item(ItemKind::WorkSystem), Off},
        {"copy without item", cmd::kCopySystem, idle, Off},
        {"copy a luminaire system", cmd::kCopySystem, item(ItemKind::LampSystem), On},
        // The generators and the settings sheet work on the current item's room.
        {"corner without item", cmd::kCornerObstacleL3, idle, Off},
        {"corner in a room", cmd::kCornerObstacleL3, item(ItemKind::Room), On},
        {"wall row without item", cmd::kObstacleWallRow, idle, Off},
        {"view settings without item", cmd::kViewProperties, idle, Off},
        {"print settings of a task area", cmd::kPrintDataProperties, item(ItemKind::WorkSystem), On},
        {"copy a room", cmd::kCopySystem, item(ItemKind::Room), Off},
        {"copy a folder", cmd::kCopySystem, item(ItemKind::XSystemsFolder), Off},
        {"copy a mode", cmd::kCopySystem, item(ItemKind::Mode), Off},
        {"copy an obstacle system", cmd::kCopySystem, item(ItemKind::XSystem), On},
        {"paste without file", cmd::kPasteSystem, item(ItemKind::LampSystem), Off},
        {"paste empty kind", cmd::kPasteSystem, paste(0, ItemKind::LampSystem), Off},
        {"paste without item keeps state", cmd::kPasteSystem, paste(-101, ItemKind::None), Same},
        {"paste onto a room", cmd::kPasteSystem, paste(-101, ItemKind::Room), Off},
        {"paste system into its folder", cmd::kPasteSystem, paste(-101, ItemKind::LampSystemsFolder), On},
        {"paste system next to a system", cmd::kPasteSystem, paste(-101, ItemKind::LampSystem), On},
        {"paste system into task areas", cmd::kPasteSystem, paste(-101, ItemKind::WorkSystemsFolder), Off},
        {"paste task area next to one", cmd::kPasteSystem, paste(-102, ItemKind::WorkSystem), On},
        {"paste obstacles into folder", cmd::kPasteSystem, paste(-103, ItemKind::XSystemsFolder), On},
        {"paste obstacles next to a system", cmd::kPasteSystem, paste(-103, ItemKind::LampSystem), Off},
        {"html export needs a room", cmd::kExportHtml, idle, Off},
        {"print catalogue sheet", cmd::kPrint, With([](ShellState& s) { s.catalogueSheet = true; }), On},
        {"print nothing", cmd::kPrintPreview, idle, Off},
        // The luminaire import reads a file when no CAD program runs: it needs a room only.
        {"cad import without a program", cmd::kImportCadLuminaires, item(ItemKind::Room), On},
        {"cad import without a room", cmd::kImportCadLuminaires, idle, Off},
        {"extraction template", cmd::kSaveExtractionTemplate, idle, On},
        {"cad drawing needs a room", cmd::kDrawInCad, With([](ShellState& s) { s.cadDetected = true; }), Off},
        {"legend without luminaires", cmd::kLuminaireLegend, idle, Off},
        {"legend with luminaires", cmd::kLuminaireLegend, With([](ShellState& s) { s.luminaireCacheCount = 1; }),
         On},
        {"derivation routes", cmd::kDeriveShift, item(ItemKind::LampSystem), On},
        {"optimisation always", cmd::kOptimiseLayout, idle, On},
        {"unknown command", 12345, idle, On},
    };
    // Compares only the enable part of the status; the tick marks have their own tests below.
    for (const Case& c : cases) EXPECT_EQ(EvaluateCommand(c.id, c.state).enable, c.want) << c.what;
}

// Runs twice, once locked by a calculation and once by an open modeless editor, with only one of
// the two set each time. This way each lock has to work on its own.
TEST(CommandRulesTest, EditingLockDisablesEveryEditingCommand) {
    for (const bool busy : {true, false}) {
        ShellState s;
        s.busy = busy;
        s.modelessEditorOpen = !busy;
        // From here on every other condition is made favourable: a room, an item, changes to save
        // and a CAD program. A command that comes out Off is then held back by the lock and not by
        // something it lacks.
        s.roomShown = true;
        s.item = ItemKind::LampSystem;
        s.modified = true;
        s.cadDetected = true;
        // Walks the full command list, so a new command marked editsModel is covered without
        // touching this test. Commands without the mark are skipped.
        for (const CommandInfo& c : AllCommands()) {
            if (!c.editsModel) continue;
            EXPECT_EQ(EvaluateCommand(c, s).enable, Off) << c.id << (busy ? " busy" : " editor");
        }
        // What stays usable: the view, the log, help, stop.
        EXPECT_EQ(EvaluateCommand(cmd::kViewFloor, s).enable, On);
        EXPECT_EQ(EvaluateCommand(cmd::kHelp, s).enable, On);
        // Stopping needs a running calculation, so it is On in the busy pass and Off in the editor
        // pass.
        EXPECT_EQ(EvaluateCommand(cmd::kStopCalc, s).enable, busy ? On : Off);
    }
}

// The commands that draw into a CAD program say, while none runs, why they
// are off and which file route stands in; with one they keep their tips.
TEST(CommandRulesTest, DrawingCommandsSayWhyTheyNeedACadProgram) {
    const std::string why =
        "Kreslení do CAD vyžaduje spuštěný CAD program; výkres lze předat jako DXF (Soubor → Export DXF) a "
        "svítidla načíst zpět z DXF.";
    // Two states that differ only in cadDetected, so any difference in the texts comes from the
    // CAD program alone.
    ShellState none, running;
    running.cadDetected = true;
    for (const int id : {cmd::kDrawInCad, cmd::kTitleBlock}) {
        SCOPED_TRACE(id);
        // Both texts, prompt and tip, are replaced by the same explanation, which names the DXF
        // route as the way round.
        EXPECT_EQ(CommandTextsIn(*FindCommand(id), none), (CommandTexts{why, why}));
        EXPECT_EQ(CommandTextsIn(*FindCommand(id), running), (CommandTexts{CommandPrompt(id), CommandTip(id)}));
    }
    // The import and the DXF export work without a CAD program, so their tips must not turn into
    // the explanation above.
    EXPECT_EQ(CommandTextsIn(*FindCommand(cmd::kImportCadLuminaires), none).tip, "Import svítidel z výkresu");
    EXPECT_EQ(CommandTextsIn(*FindCommand(cmd::kExportDxf), none).tip, CommandTip(cmd::kExportDxf));
}

// Being checkable and being checked are separate: a view direction can carry a tick as soon as it
// is evaluated, but gets it only when its code matches viewCode and the tree has a current item.
TEST(CommandRulesTest, ViewDirectionsTickOnlyWithAnItem) {
    ShellState s;
    s.roomShown = true;
    s.viewCode = 114;
    EXPECT_TRUE(EvaluateCommand(cmd::kViewWall1, s).checkable);
    EXPECT_FALSE(EvaluateCommand(cmd::kViewWall1, s).checked);  // no item: never ticked
    s.item = ItemKind::Room;
    EXPECT_TRUE(EvaluateCommand(cmd::kViewWall1, s).checked);  // wall 1 = 114
    EXPECT_FALSE(EvaluateCommand(cmd::kViewFloor, s).checked);
    // The item is still set here, so the command is switched off by the missing room alone.
    s.roomShown = false;
    EXPECT_EQ(EvaluateCommand(cmd::kViewWall1, s).enable, Off);
}

TEST(CommandRulesTest, PaneCycleSkipsHiddenPanesAndWraps) {
    // Local to this test and hides the outer Case. A current of -1 means that no pane has the
    // focus, and a next of -1 means that there is none to go to.
    struct Case { std::vector<bool> shown; int current; bool forward; int next; };
    const Case cases[] = {
        {{true, true, true}, 0, true, 1},   {{true, true, true}, 2, true, 0},
        {{true, true, true}, 0, false, 2},  {{true, false, true}, 0, true, 2},
        {{true, false, true}, 2, false, 0}, {{false, true, false}, 1, true, 1},
        {{true, true, true}, -1, true, 0},  {{true, true, true}, -1, false, 2},
        {{false, false}, 0, true, -1},      {{}, -1, true, -1},
    };
    // With panes 0 and 2 shown, going forward from 0 skips 1 and gives 2. A single visible pane
    // leads back to itself. From -1 the cycle starts at the first pane going forward and at the
    // last one going back, so with three panes the result is 0 or 2.
    for (const Case& c : cases) EXPECT_EQ(NextPane(c.shown, c.current, c.forward), c.next) << c.current;
}

TEST(CommandRulesTest, Draw3DTicksWhileOn) {
    ShellState s;
    s.roomShown = true;
    s.draw3D = 1;
    EXPECT_TRUE(EvaluateCommand(cmd::kDraw3D, s).checked);
    // draw3D is a number and not a flag, so a plain "not zero" test in the rule would tick this
    // value by mistake.
    s.draw3D = 2;  // only 1 counts as on
    EXPECT_FALSE(EvaluateCommand(cmd::kDraw3D, s).checked);
}

// The tick needs both that the view shows OpenGL and that it allows the toggle.
TEST(CommandRulesTest, OpenGlTicksWhileThePictureShowsAndGreysWithoutAContext) {
    ShellState s;
    s.roomShown = true;
    s.viewAllowsOpenGlToggle = true;
    s.viewShowsOpenGl = true;
    CommandStatus st = EvaluateCommand(cmd::kToggleOpenGL, s);
    EXPECT_EQ(st.enable, Enable::Enabled);
    EXPECT_TRUE(st.checkable && st.checked);
    // viewShowsOpenGl stays true on purpose: without a context the tick must go as well, or a
    // greyed command would still claim that the picture is on.
    s.viewAllowsOpenGlToggle = false;  // no OpenGL context could be made
    st = EvaluateCommand(cmd::kToggleOpenGL, s);
    EXPECT_EQ(st.enable, Enable::Disabled);
    EXPECT_FALSE(st.checked);
    // The view still holds its last room, but the tree has no current item.
    s.viewAllowsOpenGlToggle = true;
    // The toggle is allowed again just above, so this shows that roomShown is a condition of its
    // own.
    s.roomShown = false;
    EXPECT_EQ(EvaluateCommand(cmd::kToggleOpenGL, s).enable, Enable::Disabled);
}

}  // namespace
}  // namespace orvia::shell
