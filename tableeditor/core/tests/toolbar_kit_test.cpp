// The toolbar kit: what the customisation offers and refuses, the toolbar
// menu and toggles, and the bars kept per language in the settings.
#include "tableeditor/core/toolbar_kit.h"

#include <gtest/gtest.h>

#include <set>

#include "tableeditor/core/tests/tabulo_test_support.h"
#include "tableeditor/core/toolbar_settings.h"

namespace tabulo {
namespace {

// Button commands of the pack's standard bar in order; 0 is a separator.
const std::vector<int> kStandardOfPack = {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57643, 57644, 0, 57607, 57664};

class ToolbarKitTest : public ::testing::Test {
protected:
    // A failed ASSERT inside UseCzechPack returns only from that helper. The wrapper turns it into
    // a failure that ends SetUp too, so no test body runs without the pack.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(testing::UseCzechPack()); }
    // Builds a fresh kit on each call, so a test can also use it as an unedited reference.
    ToolbarKit Kit() const { return ToolbarKit::FromPack(CurrentPack()); }
};

std::vector<int> Ids(const ToolbarKit& kit) {
    std::vector<int> ids;
    for (const Toolbar& bar : kit.Bars()) ids.push_back(bar.id);
    return ids;
}

TEST_F(ToolbarKitTest, EveryCommandOfTheMenusIsOfferedOnceUnderItsMenu) {
    const std::vector<CommandGroup> groups = OfferedCommands(CurrentPack());
    std::vector<std::string> names;
    std::set<int> seen;
    for (const CommandGroup& g : groups) {
        names.push_back(g.name);
        // The set spans all groups, so a command repeated under another menu fails as well as one
        // repeated within its own.
        for (const OfferedCommand& c : g.commands) EXPECT_TRUE(seen.insert(c.command).second) << c.command;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Soubor", "Úpravy", "Řádky", "Sloupce", "Styly", "Zobrazení", "Nástroje",
                                               "Okno", "Nápověda"}));
    EXPECT_EQ(groups.front().commands.front().command, 57600);
    EXPECT_EQ(groups.front().commands.front().text, "Nový");
    // The toolbar menu's commands sit in a submenu of the view menu.
    const ToolbarKit kit = Kit();
    for (int command : {49106, 59392, 49132, 49129, 57664}) EXPECT_TRUE(kit.Offered(command)) << command;
    // A toggle of the user's bars is the toolbar menu's, not a button.
    for (int command : {49134, 12345, 0}) EXPECT_FALSE(kit.Offered(command)) << command;
    EXPECT_EQ(kit.Bars().front().buttons, kStandardOfPack);
    EXPECT_EQ(kit.Bars()[0].name, "Standardní");
    EXPECT_EQ(kit.Bars()[1].name, "Tabulka");
}

TEST_F(ToolbarKitTest, UserToolbarsAreNamedAndNumberedByTheRules) {
    ToolbarKit kit = Kit();
    int id = 0;
    // The spaces around the name are trimmed before it is stored, which is why "Moje" counts as
    // taken below.
    ASSERT_TRUE(kit.AddUserToolbar("  Moje  ", &id).ok());
    EXPECT_EQ(id, kFirstUserToolbar);
    EXPECT_EQ(kit.Find(id)->name, "Moje");
    // Names that must be refused with their messages: one taken by a user's bar, one taken by a
    // bar of the pack, one that is blank once trimmed, and one a single character over the limit
    // of 40.
    struct Refused {
        std::string name;
        std::string said;
    } refused[] = {
        {"Moje", "Panel nástrojů „Moje“ už existuje."},
        {"Tabulka", "Panel nástrojů „Tabulka“ už existuje."},
        {"   ", "Panel nástrojů musí mít název."},
        {std::string(41, 'x'), "Název panelu nástrojů může mít nejvýše 40 znaků."},
    };
    for (const Refused& r : refused) {
        const orvia::Status s = kit.AddUserToolbar(r.name);
        EXPECT_FALSE(s.ok()) << r.name;
        EXPECT_EQ(s.Text(), r.said);
    }
    // Forty characters are allowed, however many bytes they take.
    std::string czech;
    // In UTF-8 each č takes two bytes, so a limit counted in bytes would refuse this name of 80
    // bytes.
    for (int i = 0; i < 40; ++i) czech += "č";
    EXPECT_TRUE(kit.AddUserToolbar(czech).ok());
    // The loop after this check fills the kit to 12 bars, the pack's two and ten of the user's, so
    // that the next one added meets the limit.
    EXPECT_EQ(kit.FreeName(), "Vlastní panel 1");
    while (kit.Bars().size() < 12u) ASSERT_TRUE(kit.AddUserToolbar(kit.FreeName()).ok());
    const orvia::Status eleventh = kit.AddUserToolbar("Další");
    EXPECT_EQ(eleventh.Text(), "Vlastních panelů nástrojů může být nejvýše 10.");
    // A deleted bar's number is the next one's; the pack's bars stay.
    EXPECT_TRUE(kit.Remove(kFirstUserToolbar + 2).ok());
    EXPECT_FALSE(kit.Remove(kCmdTableToolbar).ok());
    ASSERT_TRUE(kit.AddUserToolbar("Nový", &id).ok());
    EXPECT_EQ(id, kFirstUserToolbar + 2);
    const std::vector<int> ids = Ids(kit);
    // The first two bars are the pack's, whose numbers follow no order. Among the user's bars the
    // one that took the freed number must stand in its numeric place, not at the end.
    EXPECT_TRUE(std::is_sorted(ids.begin() + 2, ids.end()));
    EXPECT_TRUE(kit.Rename(id, "Nový 2").ok());
    // Renaming keeps the same rule on taken names as adding, and a refused rename leaves the old
    // name, as the last check shows.
    EXPECT_FALSE(kit.Rename(id, "Moje").ok());
    EXPECT_FALSE(kit.Rename(kCmdStandardToolbar, "Jiný").ok());
    EXPECT_EQ(kit.Find(id)->name, "Nový 2");
}

TEST_F(ToolbarKitTest, ButtonsAreCommandsOfTheMenusOrSeparators) {
    ToolbarKit kit = Kit();
    int id = 0;
    ASSERT_TRUE(kit.AddUserToolbar("Řádky", &id).ok());
    EXPECT_TRUE(kit.Insert(id, 0, 49106).ok());
    EXPECT_TRUE(kit.Insert(id, 99, 0).ok());      // past the end: appended
    EXPECT_TRUE(kit.Insert(id, 99, 49109).ok());
    EXPECT_FALSE(kit.Insert(id, 0, 12345).ok());  // no menu has it
    // This is the toggle of the first user's bar, which is never offered as a button.
    EXPECT_FALSE(kit.Insert(id, 0, 49134).ok());
    EXPECT_EQ(kit.Find(id)->buttons, (std::vector<int>{49106, 0, 49109}));
    // Starting from 49106, 0, 49109, moving index 2 up by one gives 49106, 49109, 0. Moves past
    // either end are refused, and erasing index 0 then leaves 49109, 0.
    EXPECT_TRUE(kit.Move(id, 2, -1));
    EXPECT_FALSE(kit.Move(id, 0, -1));
    EXPECT_FALSE(kit.Move(id, 2, +1));
    EXPECT_TRUE(kit.Erase(id, 0));
    EXPECT_FALSE(kit.Erase(id, 5));
    EXPECT_EQ(kit.Find(id)->buttons, (std::vector<int>{49109, 0}));
    while (kit.Find(id)->buttons.size() < static_cast<std::size_t>(kMaxToolbarButtons)) ASSERT_TRUE(kit.Insert(id, 0, 0).ok());
    // The bar was filled up with separators, so they count towards the limit like commands do. The
    // command itself is a valid one, and only the full bar refuses it.
    EXPECT_EQ(kit.Insert(id, 0, 49106).Text(), "Na panelu nástrojů může být nejvýše 60 tlačítek.");
}

TEST_F(ToolbarKitTest, ResetRestoresThePackBarsAndKeepsTheUsers) {
    ToolbarKit kit = Kit();
    int id = 0;
    ASSERT_TRUE(kit.AddUserToolbar("Moje", &id).ok());
    ASSERT_TRUE(kit.Insert(id, 0, 49085).ok());
    kit.Erase(kCmdStandardToolbar, 0);
    ASSERT_TRUE(kit.Insert(kCmdTableToolbar, 0, 57664).ok());
    kit.SetShown(kCmdStandardToolbar, false);
    kit.SetShown(id, false);
    // Before the reset both bars of the pack have changed buttons and the standard one is hidden.
    // The reset has to undo all of that, yet leave the user's bar with its button and still
    // hidden.
    kit.ResetPackToolbars();
    EXPECT_EQ(kit.Find(kCmdStandardToolbar)->buttons, kStandardOfPack);
    EXPECT_TRUE(kit.Find(kCmdStandardToolbar)->shown);
    EXPECT_EQ(kit.Find(kCmdTableToolbar)->buttons, Kit().Find(kCmdTableToolbar)->buttons);
    // An ASSERT, because the checks after it dereference the pointer.
    ASSERT_NE(kit.Find(id), nullptr);
    EXPECT_EQ(kit.Find(id)->buttons, std::vector<int>{49085});
    EXPECT_FALSE(kit.Find(id)->shown);
}

// The toolbar menu lists every bar with its toggle, then the customisation;
// a toggle of a user's bar is enabled while the bar exists, checked while
// it is shown.
TEST_F(ToolbarKitTest, TheToolbarMenuAndItsToggles) {
    ToolbarKit kit = Kit();
    int first = 0, second = 0;
    ASSERT_TRUE(kit.AddUserToolbar("Moje", &first).ok());
    ASSERT_TRUE(kit.AddUserToolbar("Druhý", &second).ok());
    kit.SetShown(second, false);
    std::vector<std::string> texts;
    std::vector<int> commands;
    for (const ToolbarMenuEntry& e : kit.MenuEntries()) {
        // The plus sign puts the check mark into the compared text, so one comparison covers
        // names, order and state.
        texts.push_back(e.text + (e.checked ? "+" : ""));
        commands.push_back(e.command);
    }
    EXPECT_EQ(commands, (std::vector<int>{59392, 49132, 49134, 49135, 49129}));
    EXPECT_EQ(texts, (std::vector<std::string>{"Standardní+", "Tabulka+", "Moje+", "Druhý", "Přizpůsobit…"}));
    // Toggles count up with the slots of the user's bars: 49134 belongs to the first and 49135 to
    // the second.
    EXPECT_EQ(kit.ByToggleCommand(49135)->id, second);

    ViewState s;
    // ViewCommandState sees only this state, not the kit, so which user's bars exist and which are
    // shown must be copied over first. No table is open yet, and the toggles have to work all the
    // same.
    s.userToolbars = kit.UserToolbarsPresent();
    s.userToolbarsShown = kit.UserToolbarsShown();
    // The slots run from 49134 to 49143. The last two cases are slots without a bar, which are
    // known commands but disabled.
    struct Case {
        int command;
        bool enabled, checked;
    } cases[] = {{49134, true, true}, {49135, true, false}, {49136, false, false}, {49143, false, false}};
    for (const Case& c : cases) {
        const CommandState state = ViewCommandState(c.command, s);
        EXPECT_TRUE(state.known);
        EXPECT_EQ(state.enabled, c.enabled) << c.command;
        EXPECT_EQ(state.checked, c.checked) << c.command;
    }
    // Past the ten slots there is no toggle: with a table the rules leave the
    // number alone; without one it is off, as every command of a table.
    EXPECT_FALSE(ViewCommandState(49144, s).enabled);
    s.hasView = true;
    EXPECT_FALSE(ViewCommandState(49144, s).known);
}

TEST_F(ToolbarKitTest, BarsAreKeptInTheSettings) {
    orvia::MemorySettingsStore store;
    ToolbarKit kit = Kit();
    int first = 0, second = 0, third = 0;
    ASSERT_TRUE(kit.AddUserToolbar("A", &first).ok());
    ASSERT_TRUE(kit.AddUserToolbar("B", &second).ok());
    ASSERT_TRUE(kit.AddUserToolbar("Třetí", &third).ok());
    // Removing the middle bar leaves a gap in the numbers. The loaded kit must keep that gap,
    // since button and visibility keys are named after the bar's number.
    ASSERT_TRUE(kit.Remove(second).ok());
    ASSERT_TRUE(kit.Insert(third, 0, 49085).ok());
    ASSERT_TRUE(kit.Insert(third, 1, 0).ok());
    ASSERT_TRUE(kit.Insert(third, 2, 49082).ok());
    kit.SetShown(third, false);
    kit.SetShown(kCmdTableToolbar, false);
    kit.Erase(kCmdStandardToolbar, 0);
    SaveToolbarKit(store, "cs", kit);
    // An unchanged bar of the pack follows the pack.
    EXPECT_FALSE(store.Has("Settings-cs", "Buttons49132"));
    // The fallback "?" tells a stored empty list from a missing key. Bar A has no buttons, and
    // that is written as an empty string.
    EXPECT_EQ(store.GetString("Toolbars", "Buttons59432", "?"), "");
    EXPECT_EQ(store.GetString("Toolbars", "Buttons59434", "?"), "49085 0 49082");

    const ToolbarKit back = LoadToolbarKit(store, "cs", CurrentPack());
    ASSERT_EQ(Ids(back), Ids(kit));
    for (const Toolbar& bar : kit.Bars()) {
        const Toolbar* read = back.Find(bar.id);
        EXPECT_EQ(read->name, bar.name);
        EXPECT_EQ(read->buttons, bar.buttons) << bar.id;
        EXPECT_EQ(read->shown, bar.shown) << bar.id;
    }
    // Another language has its own two bars and the user's.
    const ToolbarKit english = LoadToolbarKit(store, "en", CurrentPack());
    EXPECT_EQ(Ids(english), Ids(kit));
    EXPECT_TRUE(english.Find(kCmdTableToolbar)->shown);
    EXPECT_EQ(english.Find(kCmdStandardToolbar)->buttons, kStandardOfPack);
    EXPECT_EQ(english.Find(third)->buttons, kit.Find(third)->buttons);

    // A deleted bar leaves nothing behind.
    ToolbarKit fewer = back;
    ASSERT_TRUE(fewer.Remove(third).ok());
    // Saves over the store that still holds the bar, so the old keys must be erased and not just
    // left unwritten. The name is kept by slot, here 2, the buttons and visibility by number, here
    // 59434.
    SaveToolbarKit(store, "cs", fewer);
    for (const char* key : {"UserToolbar2", "Buttons59434", "Toolbar59434"}) EXPECT_FALSE(store.Has("Toolbars", key)) << key;
}

// Settings edited by hand or by another version: what the dialog would
// refuse is left out, the rest is kept.
TEST_F(ToolbarKitTest, GarbledSettingsAreLeftOut) {
    orvia::MemorySettingsStore store;
    const std::string section = "Toolbars";
    // Only 57600, 0 and 57603 survive: abc and 57601x are not whole numbers, 99999 and -3 are no
    // offered commands, and 49134 is a toggle of a user's bar.
    store.SetString("Settings-cs", "Buttons59392", "57600 abc 99999 -3 0 57601x 57603 49134");
    // An empty, an overlong and an already taken name don't cost the user the bar. These three
    // slots are loaded under the free names Vlastní panel 1 to 3, and the fourth is only trimmed.
    store.SetString(section, "UserToolbar0", "");
    store.SetString(section, "UserToolbar1", std::string(300, 'z'));
    store.SetString(section, "UserToolbar2", "Standardní");
    store.SetString(section, "UserToolbar3", " Moje ");
    // Slot 12 lies beyond the ten slots, so no bar is made from it.
    store.SetString(section, "UserToolbar12", "Mimo");
    std::string many;
    // 500 buttons are far over the limit; loading keeps the first kMaxToolbarButtons and drops the
    // rest.
    for (int i = 0; i < 500; ++i) many += "49106 ";
    store.SetString(section, "Buttons59435", many);
    store.SetInt(section, "Toolbar59435", 0);
    const ToolbarKit kit = LoadToolbarKit(store, "cs", CurrentPack());
    EXPECT_EQ(kit.Find(kCmdStandardToolbar)->buttons, (std::vector<int>{57600, 0, 57603}));
    std::vector<std::string> names;
    for (const Toolbar& bar : kit.Bars()) names.push_back(bar.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Standardní", "Tabulka", "Vlastní panel 1", "Vlastní panel 2",
                                               "Vlastní panel 3", "Moje"}));
    EXPECT_EQ(kit.Find(kFirstUserToolbar + 3)->buttons.size(), static_cast<std::size_t>(kMaxToolbarButtons));
    EXPECT_FALSE(kit.Find(kFirstUserToolbar + 3)->shown);
    EXPECT_EQ(kit.Find(kFirstUserToolbar + 12), nullptr);
}

}  // namespace
}  // namespace tabulo
