#include "cad/cad_detection.h"

#include "platform/text.h"

namespace orvia::cad {
namespace {

constexpr std::size_t kMaxTitle = 510;

// What a matched title sets; the IntelliCAD-type probe may then turn the
// kind into kCadIntelliCad.
struct Row {
    const char* prefix;
    int kind;
    int icon;
    const char* progId;  // nullptr: unchanged
    int secondFamily;    // -1: unchanged
    bool probe;
};

// The order decides: an LT window wins over a full one, whatever their Z order.
constexpr Row kRows[] = {
    {"AutoCAD LT", kCadLt, kIconLt, nullptr, -1, false},
    {"AutoCAD", kCadAutoCad, kIconAutoCad, "AutoCAD.Application", 0, false},
    {"Autodesk", kCadAutoCad, kIconAutoCad, "AutoCAD.Application", 0, false},
    {"BricsCad ", kCadSecondFamily, kIconOther, "BricscadApp.AcadApplication", 1, true},
    // Without a running IntelliCAD-type object these two fall back to the
    // AutoCAD-type path through the present CAD ProgID.
    {"DWGeditor ", kCadAutoCad, kIconOther, nullptr, -1, true},
    {"ZwCAD ", kCadAutoCad, kIconOther, nullptr, -1, true},
    {"GStarCAD ", kCadSecondFamily, kIconOther, "Icad.Application", 1, true},
};

bool IntelliCadObjectRuns(Automation& automation, const std::string& progId) {
    if (!automation.IsRegistered(progId)) return false;
    return automation.ActiveObject(progId) != nullptr;
}

}  // namespace

WindowId FindWindowByTitle(const WindowSystem& windows, const std::string& prefix) {
    for (WindowId w : windows.TopLevelWindows()) {
        const std::string title = windows.WindowText(w, kMaxTitle);
        if (!title.empty() && StartsWithNoCase(title, prefix)) return w;
    }
    return 0;
}

int DetectCadProgram(const WindowSystem& windows, Automation& automation, CadConnection& state) {
    state.icadProgId = document::g_bstrIcadKey;
    for (const Row& row : kRows) {
        state.mainWindow = FindWindowByTitle(windows, row.prefix);
        if (state.mainWindow == 0) continue;
        state.kind = row.kind;
        state.iconId = row.icon;
        if (row.progId != nullptr) state.cadProgId = row.progId;
        if (row.secondFamily >= 0) state.secondFamily = row.secondFamily;
        const bool intelliCad = row.probe && IntelliCadObjectRuns(automation, state.icadProgId);
        if (intelliCad) state.kind = kCadIntelliCad;
        // ZwCAD is driven only through a running IntelliCAD-type object.
        if (std::string(row.prefix) == "ZwCAD " && !intelliCad) {
            state.kind = kCadNone;
            return 0;
        }
        return 1;
    }
    state.kind = kCadNone;
    return 0;
}

}  // namespace orvia::cad
