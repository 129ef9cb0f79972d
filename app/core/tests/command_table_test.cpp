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

// A menu or a bar written out as the resource outline writes it: ids, "|"
// for a separator, a submenu as its title with its ids in parentheses.
std::string Outline(const std::vector<MenuNode>& nodes) {
    std::string text;
    for (const MenuNode& node : nodes) {
        if (!text.empty()) text += ", ";
        switch (node.kind) {
            case MenuNode::Kind::Separator: text += "|"; break;
            case MenuNode::Kind::Submenu: text += "\"" + node.title + "\" (" + Outline(node.children) + ")"; break;
            default: text += std::to_string(node.id); break;
        }
    }
    return text;
}

std::string Outline(const std::vector<int>& buttons) {
    std::string text;
    for (int id : buttons) text += (text.empty() ? "" : ", ") + (id == 0 ? std::string("|") : std::to_string(id));
    return text;
}

// The bars in creation order with their titles and buttons, as the
// program's resources list them.
TEST(CommandTableTest, ToolbarsAsBuilt) {
    struct Bar {
        int id;
        const char* title;
        const char* buttons;
        bool locked;  // disabled with the menu bar while an editor is open
    };
    const Bar expected[] = {
        {128, "Standard", "57600, 57601, 57603, |, 57634, |, 57607, 57609, 32839, |, 57664", true},
        {163, "Zobrazení",
         "32826, 32825, |, 32830, 32827, 32831, 32829, |, 32835, 32837, 32870, 32899, |, 32918, 32919", false},
        {187, "Výpočet", "32834, 32836, 32852", false},
        {189, "Úprava dat",
         "32818, 32882, |, 32819, 32900, 32913, |, 32820, 32887, |, 32821, 32864, 32865, 32866, 32867, 32877, "
         "32901, |, 32822, 32823, |, 32868, 32869, |, 32889, 32890",
         true},
        {195, "Nástroje", "32861, 32860, |, 32878, 32862", false},
        {239, "", "32816, 32914, 32921, 32924, 32925", false},
    };
    const auto& bars = Toolbars();
    ASSERT_EQ(bars.size(), std::size(expected));
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i].id, expected[i].id);
        EXPECT_EQ(bars[i].titleId == 0 ? "" : LoadString(bars[i].titleId), expected[i].title) << expected[i].id;
        EXPECT_EQ(Outline(bars[i].buttons), expected[i].buttons) << expected[i].id;
        EXPECT_EQ(bars[i].lockedWhileEditing, expected[i].locked) << expected[i].id;
    }
}

TEST(CommandTableTest, MenusAsBuilt) {
    const std::pair<const char*, const char*> expected[] = {
        {"&Soubor",
         "57600, 57601, 57603, 57604, |, \"&Import\" (32855, 32875, 32878, 32861, 32958), \"E&xport\" (32857, 32856, "
         "32860, |, 32862), |, 32892, 32920, |, 57607, 57609, 57606, 32839, |, 57616, |, 57665"},
        {"Úpr&avy",
         "32818, 32882, |, 32819, 32900, 32913, |, 32902, |, 32820, 32887, 32898, |, 32821, \"Překážka rohu "
         "místnosti tvaru L\" (32864, 32865, 32866, 32867), 32877, 32901, |, 32889, 32890, |, 32823, 32822, |, "
         "32868, 32869, |, 57634"},
        {"&Výpočet", "32834, |, 32836"},
        {"&Zobrazení",
         "\"&Nástrojové panely\" (32771), 59393, |, 32826, 32825, 32830, 32827, 32831, 32829, |, 32835, 32837"},
        {"&Nástroje", "32816, |, 32914, 32921, 32925, |, 32924"},
        {"Nápo&věda", "57670, |, 57664"},
    };
    const auto& menu = MainMenu();
    ASSERT_EQ(menu.size(), std::size(expected));
    for (std::size_t i = 0; i < menu.size(); ++i) {
        EXPECT_EQ(menu[i].title, expected[i].first);
        EXPECT_EQ(Outline(menu[i].children), expected[i].second) << expected[i].first;
    }
    // The tree's menu: "Úpr&avy" without its last separator and 57634.
    EXPECT_EQ(Outline(ProjectTreeMenu()),
              "32818, 32882, |, 32819, 32900, 32913, |, 32902, |, 32820, 32887, 32898, |, 32821, \"Překážka rohu "
              "místnosti tvaru L\" (32864, 32865, 32866, 32867), 32877, 32901, |, 32889, 32890, |, 32823, 32822, "
              "|, 32868, 32869");
    // The bars list: the toggles of the five bars with a title, of the two
    // panes, and the customize command.
    std::vector<int> toggles;
    for (const MenuNode& node : ToolbarListMenu())
        if (node.kind == MenuNode::Kind::Command) toggles.push_back(node.id);
    EXPECT_EQ(toggles, (std::vector<int>{59392, 32832, 32844, 32851, 32871, 32803, 32804, 32770}));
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
