#include "app/core/command_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "platform/string_table.h"

namespace orvia::shell {
namespace {

TEST(CommandTableTest, IdsAreUniqueAndEveryPlacedCommandIsKnown) {
    std::set<int> ids;
    for (const CommandInfo& c : AllCommands()) EXPECT_TRUE(ids.insert(c.id).second) << c.id;
    for (int id : PlacedCommandIds()) EXPECT_NE(FindCommand(id), nullptr) << id;
    for (const auto& accel : FrameAccelerators()) EXPECT_NE(FindCommand(accel.id), nullptr) << accel.key;
}

TEST(CommandTableTest, KeysOfTheFrame) {
    std::map<std::string, int> keys;
    for (const auto& accel : FrameAccelerators()) keys[accel.key] = accel.id;
    const std::map<std::string, int> expected = {{"Num++", cmd::kZoomIn}, {"Num+-", cmd::kZoomOut},
                                                 {"F6", cmd::kNextPane},  {"Shift+F6", cmd::kPreviousPane},
                                                 {"F1", cmd::kHelp},      {"Ctrl+S", cmd::kFileSave}};
    for (const auto& [key, id] : expected) EXPECT_EQ(keys[key], id) << key;
    // The view carries out its zoom; the 3D switch is no longer waiting.
    EXPECT_EQ(FindCommand(cmd::kZoomIn)->handler, Handler::Document);
    EXPECT_EQ(FindCommand(cmd::kZoomOut)->handler, Handler::Document);
    EXPECT_EQ(FindCommand(cmd::kDraw3D)->handler, Handler::Document);
}

TEST(CommandTableTest, ToolbarsAsBuilt) {
    const auto& bars = Toolbars();
    ASSERT_EQ(bars.size(), 6u);
    const int order[] = {bar::kStandard, bar::kView, bar::kCalc, bar::kEdit, bar::kTools, bar::kUtilities};
    for (std::size_t i = 0; i < bars.size(); ++i) EXPECT_EQ(bars[i].id, order[i]);
    EXPECT_EQ(LoadString(bars[0].titleId), "Standard");
    EXPECT_EQ(LoadString(bars[3].titleId), "Úprava dat");
    EXPECT_EQ(LoadString(bars[4].titleId), "Nástroje");
    EXPECT_EQ(bars[5].titleId, 0);
    EXPECT_EQ(bars[2].buttons, (std::vector<int>{cmd::kStartCalc, cmd::kCalcSettings, cmd::kStopCalc}));
    // Only the menu-like bars are locked; the view and calculation bars stay.
    for (const auto& b : bars)
        EXPECT_EQ(b.lockedWhileEditing, b.id == bar::kStandard || b.id == bar::kEdit) << b.id;
}

TEST(CommandTableTest, MenusAsBuilt) {
    const auto& menu = MainMenu();
    ASSERT_EQ(menu.size(), 6u);
    const char* titles[] = {"&Soubor", "Úpr&avy", "&Výpočet", "&Zobrazení", "&Nástroje", "Nápo&věda"};
    for (std::size_t i = 0; i < menu.size(); ++i) EXPECT_EQ(menu[i].title, titles[i]);
    // The tree's menu is "Úpr&avy" without its last separator and the display copy.
    const auto tree = ProjectTreeMenu();
    const auto& edit = menu[1].children;
    ASSERT_EQ(tree.size() + 2, edit.size());
    EXPECT_EQ(edit.back().id, cmd::kCopyDisplay);
    EXPECT_EQ(tree.back().id, cmd::kSplitColumns);
}

TEST(CommandTableTest, PromptsAndTips) {
    EXPECT_EQ(CommandPrompt(cmd::kStartCalc), "Bodový výpočet");
    EXPECT_EQ(CommandTip(cmd::kImportPredecessor), "Import z KVX nebo ORVIA 5.x");
    EXPECT_EQ(CommandTip(cmd::kFileNew), "Nový");  // from the caption
    EXPECT_EQ(PlainCaption("&Otevřít...\tCtrl+O"), "Otevřít...");
    EXPECT_EQ(PlainCaption("A && B"), "A & B");
    EXPECT_EQ(CommandTip(cmd::kStopCalc), "");  // the stop button has none
    EXPECT_EQ(CommandTip(cmd::kDraw3D), "3D");  // a picture without a caption keeps its short text
}

TEST(CommandTableTest, ShellHandlesOnlyWhatItHas) {
    // The frame carries out these itself; everything else goes to the
    // document or waits for its feature.
    std::set<int> shell;
    for (const CommandInfo& c : AllCommands())
        if (c.handler == Handler::Shell) shell.insert(c.id);
    const std::set<int> expected = {
        cmd::kExit,       cmd::kAbout,      cmd::kHelp,           cmd::kContextHelp,
        cmd::kStopCalc,   cmd::kStatusBar,  cmd::kToggleStandard, cmd::kToggleView,
        cmd::kToggleCalc, cmd::kToggleEdit, cmd::kToggleTools,    cmd::kToggleWorkspace,
        cmd::kToggleInfo, cmd::kCustomize,  cmd::kNextPane,       cmd::kPreviousPane};
    EXPECT_EQ(shell, expected);
}

}  // namespace
}  // namespace orvia::shell
