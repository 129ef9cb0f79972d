#pragma once
// Which toolbars are shown, kept per language in the settings store's
// section "Settings-<code>" (each language has its own bars).
#include <string>

#include "platform/settings_store.h"

namespace tabulo {

struct ToolbarVisibility {
    bool standard = true;  // the first toolbar (59392)
    bool table = true;     // the second toolbar (49132)
};

std::string ToolbarSection(const std::string& language);
ToolbarVisibility LoadToolbars(const orvia::SettingsStore& store, const std::string& language);
// The second (editing) toolbar when a table view becomes active: shown for
// an editable document, hidden for a read-only one; a floating bar is hidden
// but never shown by it.
bool SecondToolbarOnActivation(bool readOnly, bool floating, bool shownNow);

void SaveToolbars(orvia::SettingsStore& store, const std::string& language, const ToolbarVisibility& bars);

}  // namespace tabulo
