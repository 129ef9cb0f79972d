#include "tableeditor/core/toolbar_settings.h"

namespace tabulo {

std::string ToolbarSection(const std::string& language) { return "Settings-" + language; }

ToolbarVisibility LoadToolbars(const orvia::SettingsStore& store, const std::string& language) {
    ToolbarVisibility bars;
    bars.standard = store.GetInt(ToolbarSection(language), "Toolbar59392", 1) != 0;
    bars.table = store.GetInt(ToolbarSection(language), "Toolbar49132", 1) != 0;
    return bars;
}

void SaveToolbars(orvia::SettingsStore& store, const std::string& language, const ToolbarVisibility& bars) {
    store.SetInt(ToolbarSection(language), "Toolbar59392", bars.standard ? 1 : 0);
    store.SetInt(ToolbarSection(language), "Toolbar49132", bars.table ? 1 : 0);
}

bool SecondToolbarOnActivation(bool readOnly, bool floating, bool shownNow) {
    if (readOnly) return false;
    return floating ? shownNow : true;
}

}  // namespace tabulo
