#include "app/core/command_rules.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvia::shell {
namespace {

constexpr Enable On = Enable::Enabled;
constexpr Enable Off = Enable::Disabled;
constexpr Enable Same = Enable::Unchanged;

ShellState With(std::function<void(ShellState&)> change) {
    ShellState s;
    change(s);
    return s;
}

struct Case {
    const char* what;
    int id;
    ShellState state;
    Enable want;
};

TEST(CommandRulesTest, EnablingTable) {
    const ShellState idle;
    const auto item = [](ItemKind k) { return With([k](ShellState& s) { s.item = k; }); };
    const auto shown = With([](ShellState& s) { s.roomShown = true; });
    const auto busyShown = With([](ShellState& s) { s.roomShown = true; s.busy = true; });
    const auto derived = With([](ShellState& s) {
        s.item = ItemKind::LampSystem;
        s.itemSystemDerived = true;
        s.itemSystemLinked = true;
    });
    const auto source = With([](ShellState& s) { s.item = ItemKind::LampSystem; s.itemSystemLinked = true; });
    const auto paste = [](int kind, ItemKind k) {
        return With([=](ShellState& s) { s.copyFileReadable = true; s.copiedKind = kind; s.item = k; });
    };
    const Case cases[] = {
        {"new always", 57600, idle, On},
        {"save needs changes", 57603, idle, Off},
        {"save when modified", 57603, With([](ShellState& s) { s.modified = true; }), On},
        {"exit when idle", 57665, idle, On},
        {"exit while busy", 57665, With([](ShellState& s) { s.busy = true; }), Off},
        {"start needs a room", 32834, idle, Off},
        {"start with a room", 32834, shown, On},
        {"start while busy", 32834, busyShown, Off},
        {"calc settings while busy", 32836, busyShown, Off},
        {"calc settings with a room", 32836, shown, On},
        {"stop when idle", 32852, shown, Off},
        {"stop while busy", 32852, busyShown, On},
        {"item rule without item", 32819, idle, Off},
        {"item rule with a room", 32819, item(ItemKind::Room), On},
        {"properties without item", 32822, idle, Off},
        {"properties of a folder", 32822, item(ItemKind::WorkSystemsFolder), Off},
        {"properties of a system", 32822, item(ItemKind::XSystem), On},
        {"delete without item", 32823, idle, Off},
        {"delete a folder", 32823, item(ItemKind::LampSystemsFolder), Off},
        {"delete the last mode", 32823, item(ItemKind::Mode), Off},
        {"delete one of two modes", 32823,
         With([](ShellState& s) { s.item = ItemKind::Mode; s.roomModeCount = 2; }), On},
        {"delete a linked system", 32823, source, Off},
        {"delete a room", 32823, item(ItemKind::Room), On},
        {"surroundings of a task area", 32887, item(ItemKind::WorkSystem), On},
        {"surroundings of a room", 32887, item(ItemKind::Room), Off},
        {"results table without results", 32898, item(ItemKind::WorkSystem), Off},
        {"results table", 32898,
         With([](ShellState& s) { s.item = ItemKind::WorkSystem; s.roomResultsValid = true; }), On},
        {"derive from a plain system", 32900, item(ItemKind::LampSystem), On},
        {"derive from a source", 32900, source, On},
        {"derive from a derived system", 32900, derived, Off},
        {"cancel link of a plain system", 32913, item(ItemKind::LampSystem), Off},
        {"cancel link of a derived system", 32913, derived, On},
        {"split a system", 32868, item(ItemKind::LampSystem), On},
        {"split a task area", 32869, item(ItemKind::WorkSystem), Off},
        {"copy without item", 32889, idle, On},
        {"copy a room", 32889, item(ItemKind::Room), Off},
        {"copy a folder", 32889, item(ItemKind::XSystemsFolder), Off},
        {"copy a mode", 32889, item(ItemKind::Mode), Off},
        {"copy an obstacle system", 32889, item(ItemKind::XSystem), On},
        {"paste without file", 32890, item(ItemKind::LampSystem), Off},
        {"paste empty kind", 32890, paste(0, ItemKind::LampSystem), Off},
        {"paste without item keeps state", 32890, paste(-101, ItemKind::None), Same},
        {"paste onto a room", 32890, paste(-101, ItemKind::Room), Off},
        {"paste system into its folder", 32890, paste(-101, ItemKind::LampSystemsFolder), On},
        {"paste system next to a system", 32890, paste(-101, ItemKind::LampSystem), On},
        {"paste system into task areas", 32890, paste(-101, ItemKind::WorkSystemsFolder), Off},
        {"paste task area next to one", 32890, paste(-102, ItemKind::WorkSystem), On},
        {"paste obstacles into folder", 32890, paste(-103, ItemKind::XSystemsFolder), On},
        {"paste obstacles next to a system", 32890, paste(-103, ItemKind::LampSystem), Off},
        {"html export needs a room", 32862, idle, Off},
        {"print catalogue sheet", 57607, With([](ShellState& s) { s.catalogueSheet = true; }), On},
        {"print nothing", 57609, idle, Off},
        {"cad import", 32861, With([](ShellState& s) { s.cadDetected = true; }), On},
        {"cad drawing needs a room", 32860, With([](ShellState& s) { s.cadDetected = true; }), Off},
        {"legend without luminaires", 32914, idle, Off},
        {"legend with luminaires", 32914, With([](ShellState& s) { s.luminaireCacheCount = 1; }), On},
        {"derivation routes", 32879, item(ItemKind::LampSystem), On},
        {"optimisation always", 32886, idle, On},
        {"unknown command", 12345, idle, On},
    };
    for (const Case& c : cases) EXPECT_EQ(EvaluateCommand(c.id, c.state).enable, c.want) << c.what;
}

TEST(CommandRulesTest, EditingLockDisablesEveryEditingCommand) {
    for (const bool busy : {true, false}) {
        ShellState s;
        s.busy = busy;
        s.modelessEditorOpen = !busy;
        s.roomShown = true;
        s.item = ItemKind::LampSystem;
        s.modified = true;
        s.cadDetected = true;
        for (const CommandInfo& c : AllCommands()) {
            if (!c.editsModel) continue;
            EXPECT_EQ(EvaluateCommand(c, s).enable, Off) << c.id << (busy ? " busy" : " editor");
        }
        // What stays usable: the view, the log, help, stop.
        EXPECT_EQ(EvaluateCommand(32826, s).enable, On);
        EXPECT_EQ(EvaluateCommand(57670, s).enable, On);
        EXPECT_EQ(EvaluateCommand(32852, s).enable, busy ? On : Off);
    }
}

TEST(CommandRulesTest, ViewDirectionsTickOnlyWithAnItem) {
    ShellState s;
    s.roomShown = true;
    s.viewCode = 114;
    EXPECT_TRUE(EvaluateCommand(32830, s).checkable);
    EXPECT_FALSE(EvaluateCommand(32830, s).checked);  // no item: never ticked
    s.item = ItemKind::Room;
    EXPECT_TRUE(EvaluateCommand(32830, s).checked);   // wall 1 = 114
    EXPECT_FALSE(EvaluateCommand(32826, s).checked);
    s.roomShown = false;
    EXPECT_EQ(EvaluateCommand(32830, s).enable, Off);
}

TEST(CommandRulesTest, PaneCycleSkipsHiddenPanesAndWraps) {
    struct Case { std::vector<bool> shown; int current; bool forward; int next; };
    const Case cases[] = {
        {{true, true, true}, 0, true, 1},   {{true, true, true}, 2, true, 0},
        {{true, true, true}, 0, false, 2},  {{true, false, true}, 0, true, 2},
        {{true, false, true}, 2, false, 0}, {{false, true, false}, 1, true, 1},
        {{true, true, true}, -1, true, 0},  {{true, true, true}, -1, false, 2},
        {{false, false}, 0, true, -1},      {{}, -1, true, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(NextPane(c.shown, c.current, c.forward), c.next) << c.current;
}

TEST(CommandRulesTest, Draw3DTicksWhileOn) {
    ShellState s;
    s.roomShown = true;
    s.draw3D = 1;
    EXPECT_TRUE(EvaluateCommand(32870, s).checked);
    s.draw3D = 2;  // only 1 counts as on
    EXPECT_FALSE(EvaluateCommand(32870, s).checked);
}

TEST(CommandRulesTest, OpenGlTicksWhileThePictureShowsAndGreysWithoutAContext) {
    ShellState s;
    s.roomShown = true;
    s.viewAllowsOpenGlToggle = true;
    s.viewShowsOpenGl = true;
    CommandStatus st = EvaluateCommand(32899, s);
    EXPECT_EQ(st.enable, Enable::Enabled);
    EXPECT_TRUE(st.checkable && st.checked);
    s.viewAllowsOpenGlToggle = false;  // no OpenGL context could be made
    st = EvaluateCommand(32899, s);
    EXPECT_EQ(st.enable, Enable::Disabled);
    EXPECT_FALSE(st.checked);
}

}  // namespace
}  // namespace orvia::shell
