#pragma once
// The enabling and ticking rules of the main window's commands, over a
// small snapshot of the state they depend on. The frame fills the snapshot
// from the document, the project tree and the view, and applies the
// verdicts to its menus and toolbars.
#include <vector>

#include "app/core/command_table.h"

namespace orvia::shell {

// The kind of the project tree's current item (the caret item, else the
// drop-highlight item).
enum class ItemKind {
    None,
    Room,
    LampSystemsFolder,
    ModesFolder,
    WorkSystemsFolder,
    XSystemsFolder,
    LampSystem,
    Mode,
    WorkSystem,
    XSystem,
};

bool IsFolder(ItemKind kind);

struct ShellState {
    // The editing lock.
    bool busy = false;                 // a calculation runs
    bool modelessEditorOpen = false;
    // The document.
    bool modified = false;
    int luminaireCacheCount = 0;
    // The copy-and-paste file: whether it can be read, and the kind it holds
    // (-101 luminaire system, -102 task area, -103 obstacle system, 0 none).
    bool copyFileReadable = false;
    int copiedKind = 0;
    // The project tree's current item.
    ItemKind item = ItemKind::None;
    bool itemSystemDerived = false;    // its luminaire system has a link source
    bool itemSystemLinked = false;     // derived, or the source of a derived system
    int roomModeCount = 1;
    bool roomResultsValid = false;
    // The view.
    bool roomShown = false;
    bool catalogueSheet = false;
    int viewCode = 0;                  // of the settings the view shows
    int draw3D = 0;
    bool viewAllowsOpenGlToggle = false;
    bool viewShowsOpenGl = false;      // the 3D picture is shown
    bool viewAllowsTitleBlock = false;
    // The CAD link.
    bool cadDetected = false;
};

enum class Enable { Enabled, Disabled, Unchanged };

struct CommandStatus {
    Enable enable = Enable::Enabled;
    bool checkable = false;
    bool checked = false;
};

// The status of a command; Frame commands report Enabled and leave their
// tick to the frame. An unknown id is enabled.
CommandStatus EvaluateCommand(int id, const ShellState& state);
CommandStatus EvaluateCommand(const CommandInfo& command, const ShellState& state);

// The status-bar prompt and the tool tip of a command in the state: those
// of CommandPrompt and CommandTip, except that a command that draws into a
// running CAD program says, while none is detected, why it is off and how
// a drawing goes by file instead.
struct CommandTexts {
    std::string prompt, tip;
    bool operator==(const CommandTexts&) const = default;
};
CommandTexts CommandTextsIn(const CommandInfo& command, const ShellState& state);

// F6 and Shift+F6: the pane that takes the focus after `current` (forward)
// or before it, among the panes in frame order that are shown; from no pane
// (-1) the first or the last shown one. -1 when none is shown.
int NextPane(const std::vector<bool>& shown, int current, bool forward);

}  // namespace orvia::shell
