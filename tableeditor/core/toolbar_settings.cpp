/*
 * Carries a toolbar kit to and from the settings store. Loading starts from the pack's own bars,
 * lays the stored visibility and buttons over them, adds the user bars whose name key exists, and
 * hands the whole list to Restore. Saving walks the same keys the other way, so both directions
 * must agree on the key helpers and on the section chosen for each bar.
 */
#include "tableeditor/core/toolbar_settings.h"

#include <charconv>
#include <sstream>

namespace tabulo {

namespace {

// The user's own bars are the same in every language.
constexpr const char* kUserSection = "Toolbars";

// Two keys are built from the bar's id and one from its slot: bar 59434 uses "Toolbar59434",
// "Buttons59434" and "UserToolbar2".
std::string ShownKey(int id) { return "Toolbar" + std::to_string(id); }
std::string ButtonsKey(int id) { return "Buttons" + std::to_string(id); }
std::string NameKey(int slot) { return "UserToolbar" + std::to_string(slot); }

}  // namespace

std::string ToolbarSection(const std::string& language) { return "Settings-" + language; }

std::string ButtonsText(const std::vector<int>& buttons) {
    std::string text;
    for (int command : buttons) text += (text.empty() ? "" : " ") + std::to_string(command);
    return text;
}

std::vector<int> ParseButtons(const std::string& text) {
    std::vector<int> buttons;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        int command = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), command);
        // A word counts only when the whole of it is a number from 0 up that fits an int. "57600x"
        // or "-5" is skipped and the words around it stay.
        if (error == std::errc() && end == word.data() + word.size() && command >= 0) buttons.push_back(command);
    }
    return buttons;
}

ToolbarKit LoadToolbarKit(const orvia::SettingsStore& store, const std::string& language, const LanguagePack& pack) {
    ToolbarKit kit = ToolbarKit::FromPack(pack);
    const std::string section = ToolbarSection(language);
    std::vector<Toolbar> bars;
    for (const Toolbar& own : kit.Bars()) {
        Toolbar bar = own;
        bar.shown = store.GetInt(section, ShownKey(bar.id), 1) != 0;
        // The key's presence decides, not its text, so a bar stored without buttons does not fall
        // back to the pack's.
        if (store.Has(section, ButtonsKey(bar.id))) bar.buttons = ParseButtons(store.GetString(section, ButtonsKey(bar.id), ""));
        bars.push_back(std::move(bar));
    }
    for (int slot = 0; slot < kUserToolbarSlots; ++slot) {
        if (!store.Has(kUserSection, NameKey(slot))) continue;
        const int id = kFirstUserToolbar + slot;
        bars.push_back({id, store.GetString(kUserSection, NameKey(slot), ""),
                        ParseButtons(store.GetString(kUserSection, ButtonsKey(id), "")),
                        store.GetInt(kUserSection, ShownKey(id), 1) != 0});
    }
    kit.Restore(std::move(bars));
    return kit;
}

void SaveToolbarKit(orvia::SettingsStore& store, const std::string& language, const ToolbarKit& kit) {
    const std::string section = ToolbarSection(language);
    for (int slot = 0; slot < kUserToolbarSlots; ++slot) {
        const int id = kFirstUserToolbar + slot;
        // Loading takes a name key as proof that the bar exists, so a removed bar would come back
        // if its keys stayed.
        if (kit.Find(id)) continue;
        store.Remove(kUserSection, NameKey(slot));
        store.Remove(kUserSection, ButtonsKey(id));
        store.Remove(kUserSection, ShownKey(id));
    }
    for (const Toolbar& bar : kit.Bars()) {
        const std::string where = bar.User() ? kUserSection : section;
        store.SetInt(where, ShownKey(bar.id), bar.shown ? 1 : 0);
        std::vector<int> pack;
        if (kit.PackButtons(bar.id, pack) && pack == bar.buttons) {
            // An unchanged pack bar follows the pack, also when it changes.
            store.Remove(where, ButtonsKey(bar.id));
        } else {
            store.SetString(where, ButtonsKey(bar.id), ButtonsText(bar.buttons));
        }
        if (bar.User()) store.SetString(where, NameKey(bar.id - kFirstUserToolbar), bar.name);
    }
}

bool SecondToolbarOnActivation(bool readOnly, bool floating, bool shownNow) {
    if (readOnly) return false;
    return floating ? shownNow : true;
}

}  // namespace tabulo
