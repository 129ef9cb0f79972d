#pragma once
// Every command of the main window: its id, menu caption, enabling rule and
// who carries it out, and the menus and toolbars that show them. This is
// the program's resource script, kept as data so that the rules and the
// layout can be checked without a window.
#include <span>
#include <string>
#include <vector>

#include "app/core/command_ids.h"

namespace orvia::shell {

// When a command is enabled (see EvaluateCommand).
enum class Rule {
    Always,
    Modified,          // the project has unsaved changes
    RoomShown,         // the view shows a room, not its start picture
    RoomShownAndCad,   // room shown and a running CAD program detected
    Print,             // room shown, or the view prints a catalogue sheet
    NotBusy,           // no calculation runs
    Item,              // the project tree has a current item
    ItemIsTaskArea,
    ItemNotFolder,
    ItemIsLampSystem,
    ResultsTable,      // a task area of a room with current results
    NewDerived,        // a luminaire system that is not itself derived
    CancelLink,        // a derived luminaire system
    Copy,              // copy of a system
    Paste,             // paste of a system
    Delete,
    Split,             // split a luminaire system into rows or columns
    CalcStart,         // no calculation runs and a room is shown
    CalcSettings,      // disabled while busy, else room shown
    Stop,              // a calculation runs
    ViewDirection,     // room shown; ticked at the command's view code
    Draw3D,            // room shown; ticked while 3D is on
    LuminaireCache,    // at least one luminaire is loaded
    ViewOpenGl,        // the view's own rule for the 2D/3D switch
    ViewTitleBlock,    // the view's own rule for the title block
    Frame,             // bars and panes: the frame ticks them by visibility
};

// Who carries a command out.
enum class Handler {
    Shell,     // the frame itself
    Document,  // the document, through the frame's DocumentPort
    Pending,   // its dialog or feature does not exist yet
};

struct CommandInfo {
    int id;
    const char* caption;  // menu text with '&' and "\t<accelerator>", or the tool tip
    const char* glyph;    // short text drawn on the toolbar button
    Rule rule;
    bool editsModel;      // disabled while the editing lock holds
    Handler handler;
    int viewCode = 0;     // for the view-direction commands
};

std::span<const CommandInfo> AllCommands();
// nullptr for an unknown id.
const CommandInfo* FindCommand(int id);

// The caption without '&' and without the accelerator after the tab.
std::string PlainCaption(const std::string& caption);
// The status-bar prompt and the tool tip: the string-table text of the id
// ("prompt\ntip") when there is one, else the plain caption for both.
std::string CommandPrompt(int id);
std::string CommandTip(int id);

// Menus.
struct MenuNode {
    enum class Kind { Command, Separator, Submenu, RecentFiles, ToolbarList };
    Kind kind = Kind::Command;
    int id = 0;               // command id
    std::string title;        // submenu title
    std::vector<MenuNode> children;
};
// Menu 128: the six popups of the menu bar.
const std::vector<MenuNode>& MainMenu();
// Menu 88: the project tree's context menu.
std::vector<MenuNode> ProjectTreeMenu();
// Menu 131: the bars list shown on a right click on a bar and as the
// "&Nástrojové panely" submenu.
const std::vector<MenuNode>& ToolbarListMenu();

// Toolbars, in creation order; a button id of 0 is a separator.
struct ToolbarDesc {
    int id;                 // control id and resource number
    int titleId;            // string id of the title, 0 for none
    std::vector<int> buttons;
    bool lockedWhileEditing;  // disabled as a whole by the editing lock
    int toggleCommand;      // command of menu 131 that shows or hides it, 0 none
};
const std::vector<ToolbarDesc>& Toolbars();

// The keys of the frame's accelerator table that the frame itself takes
// (the cut, paste, undo, zoom and nudge keys belong to the view and the
// editors that handle them).
struct Accelerator {
    const char* key;  // in the portable text form "Ctrl+N"
    int id;
};
std::span<const Accelerator> FrameAccelerators();

// Every command id that a menu or toolbar carries.
std::vector<int> PlacedCommandIds();

}  // namespace orvia::shell
