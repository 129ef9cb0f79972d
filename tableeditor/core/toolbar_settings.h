#pragma once
// The toolbars kept in the settings store: the language's two bars in the
// section "Settings-<code>" (each language has its own), the user's own
// bars in "Toolbars" (the same in every language):
//   Toolbar<id>      1 shown, 0 hidden
//   Buttons<id>      its commands, 0 a separator ("57600 57601 0 57603");
//                    for a pack bar only while it differs from the pack's
//   UserToolbar<n>   the name of the user's bar n (0 … 9, bar 59432 + n)
#include <string>
#include <vector>

#include "platform/settings_store.h"
#include "tableeditor/core/toolbar_kit.h"

namespace tabulo {

std::string ToolbarSection(const std::string& language);

// The kit of the pack with what the settings changed; values the settings
// garble (unknown commands, bad numbers, refused names) are left out.
ToolbarKit LoadToolbarKit(const orvia::SettingsStore& store, const std::string& language, const LanguagePack& pack);
void SaveToolbarKit(orvia::SettingsStore& store, const std::string& language, const ToolbarKit& kit);

std::string ButtonsText(const std::vector<int>& buttons);
std::vector<int> ParseButtons(const std::string& text);

// The second (editing) toolbar when a table view becomes active: shown for
// an editable document, hidden for a read-only one; a floating bar is hidden
// but never shown by it.
bool SecondToolbarOnActivation(bool readOnly, bool floating, bool shownNow);

}  // namespace tabulo
