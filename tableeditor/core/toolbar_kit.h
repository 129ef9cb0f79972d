#pragma once
// The toolbars as the user arranged them: the two toolbars of the language
// pack and up to ten of the user's own, each a row of commands taken from
// the menus. The customisation dialog edits a copy through the rules here;
// the toolbar menu and the toggle commands read it.
#include <string>
#include <vector>

#include "platform/status.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/view_commands.h"

namespace tabulo {

// A pack bar's id is the command toggling it (kCmdStandardToolbar,
// kCmdTableToolbar); the user's bars are 59432 … 59441, toggled by
// kCmdFirstUserToolbar + their number.
inline constexpr int kFirstUserToolbar = 59432;
inline constexpr int kMaxToolbarButtons = 60;
inline constexpr int kMaxToolbarName = 40;  // characters

struct Toolbar {
    int id = 0;
    std::string name;
    std::vector<int> buttons;  // commands; 0 is a separator
    bool shown = true;

    bool User() const { return id >= kFirstUserToolbar && id < kFirstUserToolbar + kUserToolbarSlots; }
    // The command that shows and hides it.
    int ToggleCommand() const { return User() ? kCmdFirstUserToolbar + (id - kFirstUserToolbar) : id; }
};

// The commands offered for the toolbars: every command of the document
// menu, under the name of its top menu, each once, with its menu text
// without the mnemonic.
struct OfferedCommand {
    int command = 0;
    std::string text;
};
struct CommandGroup {
    std::string name;
    std::vector<OfferedCommand> commands;
};
std::vector<CommandGroup> OfferedCommands(const LanguagePack& pack);
// A command's menu text without its mnemonic; empty when no menu has it.
std::string CommandText(const LanguagePack& pack, int command);

// An entry of the toolbar menu (the bars' context menu and the view menu).
struct ToolbarMenuEntry {
    int command = 0;  // a toggle command, or the customisation (49129)
    std::string text;
    bool checkable = false;
    bool checked = false;
};

class ToolbarKit {
public:
    // The two bars of the pack as its resources define them, shown, and no
    // toolbars of the user's.
    static ToolbarKit FromPack(const LanguagePack& pack);

    // The pack's bars first, then the user's by their numbers.
    const std::vector<Toolbar>& Bars() const { return bars_; }
    const Toolbar* Find(int id) const;
    // The bar a toggle command shows and hides, or null.
    const Toolbar* ByToggleCommand(int command) const;
    bool Offered(int command) const;

    // The user's toolbars: a new one takes the lowest free number; names
    // are trimmed, must not be empty, too long or taken by another bar.
    orvia::Status AddUserToolbar(const std::string& name, int* id = nullptr);
    orvia::Status Rename(int id, const std::string& name);
    // Only the user's own bars can go.
    orvia::Status Remove(int id);
    // The name a new bar is offered under.
    std::string FreeName() const;

    // Buttons: a command offered by the menus, or a separator (0), inserted
    // before `position` (clamped to the end).
    orvia::Status Insert(int id, int position, int command);
    bool Erase(int id, int position);
    // Moves a button one place by `step` (-1 up, +1 down); false at an end.
    bool Move(int id, int position, int step);
    bool SetShown(int id, bool shown);
    // One pack bar back to its resource's buttons (the bar keeps its state).
    bool ResetButtons(int id);
    // Both pack bars to their resources' buttons, shown; the user's stay.
    void ResetPackToolbars();
    bool PackButtons(int id, std::vector<int>& buttons) const;

    // The toolbar menu: the bars with their toggles, then the
    // customisation.
    std::vector<ToolbarMenuEntry> MenuEntries() const;

    // Bits of the user toolbars (slot 0 = bit 0) that exist and that are
    // shown, for the toggle commands' state.
    unsigned UserToolbarsPresent() const;
    unsigned UserToolbarsShown() const;

    // A kit read back from the settings gets the pack's offer and defaults
    // through here; buttons that the menus do not offer are dropped.
    void Restore(std::vector<Toolbar> bars);

private:
    orvia::Status CheckName(int id, const std::string& name, std::string& trimmed) const;
    Toolbar* Edit(int id);

    std::vector<Toolbar> bars_;
    std::vector<int> offered_;                 // sorted
    std::vector<int> packStandard_, packTable_;  // the resources' buttons
    std::string customizeText_;
    std::string newName_;  // the pattern of a new bar's name
};

}  // namespace tabulo
