#pragma once
// The project commands of the main window as plain functions over the
// document and the project tree: new, copy, paste, delete, rename, switch
// on and off and reorder rooms and their objects, sort rooms, lighting
// modes, and the selection handler. Each works on the tree's current item
// and current room and keeps tree and document in step (an object item's
// data is its index). Every change marks the document modified and clears
// the results it makes stale; changes of luminaire systems push an undo
// snapshot first; every luminaire keeps one factor per lighting mode; a
// link of a derived system names an existing source or none.
//
// The frame answers the tree's CaretChanged with OnSelectionChanged, as it
// does for a selection the user makes; commands that move the caret rely on
// it. Messages go through the document's host; the view, the clipboard and
// the label editor through ProjectUi. Commands whose dialogs do not exist
// yet return NotAvailable, and the frame says so.
#include <string>

#include "app/core/command_rules.h"
#include "app/core/copy_paste_file.h"
#include "app/core/project_tree_model.h"
#include "document/document.h"

namespace orvia::shell {

// String-table texts of the commands.
inline constexpr int kIdsDeleteItem = 61941;        // "Odstranit položku ?"
inline constexpr int kIdsModeInUse = 62001;         // "Režim nelze odstranit\nje přiřazen místu úkolu %s"
inline constexpr int kIdsSettingsTitle = 61939;     // "Nastavení"
inline constexpr int kIdsExportDone = 61832;        // "Export proveden"
inline constexpr int kIdsRasterName = 61496;        // "Rastr %ld"
inline constexpr int kIdsCopyFailed = 63680;        // %s: the reason
inline constexpr int kIdsPasteFailed = 63681;       // the file ends inside the record
inline constexpr int kIdsPasteTooManySystems = 64777;  // "Místnost \"%s\" už má %ld soustav svítidel, ..."
inline constexpr int kIdsPastedOutsidePlan = 64600;  // "%d z %d vložených svítidel leží mimo půdorys místnosti %s."
// The suffix of a copy's name.
inline constexpr const char* kCopySuffix = "a";

enum class CommandResult {
    Done,          // the command changed something
    NoEffect,      // nothing to do (no current item, wrong kind of item)
    Refused,       // refused with a message
    Cancelled,     // the user said no
    NotAvailable,  // its dialog or feature does not exist yet
    Failed,        // failed after saying why
};

// What the commands ask of the window besides messages.
class ProjectUi {
public:
    virtual ~ProjectUi() = default;
    // The view: selected luminaire system, task area and obstacle system
    // become none.
    virtual void ClearViewSelection() {}
    // The view's selected object of the kind (LampSystem, WorkSystem, XSystem).
    virtual void SelectViewObject(ItemKind kind, int index) {}
    // The view shows these settings (the room's current ones).
    virtual void ShowViewSettings(const model::CViewSettings& settings) {}
    virtual void SetRoomShown() {}
    virtual void RedrawView(int resetCamera, int updateModelview) {}
    // Opens the label of the item for editing.
    virtual void BeginLabelEdit(TreeItemId item) {}
    // The room-size pane of the status bar.
    virtual void SetStatusRoomSize(const std::string& text) {}
    // Plain text on the clipboard (the clipboard is emptied first).
    virtual void SetClipboardText(const std::string& text) {}
    // A file to read or to write through the desktop's dialog, starting in
    // `folder`; `filter` is the string table's "description|pattern|"
    // pairs, `extension` the default one (without the dot). Empty when
    // cancelled.
    virtual std::string ChooseOpenFile(const std::string& filter, const std::string& folder,
                                       const std::string& extension) {
        return {};
    }
    virtual std::string ChooseSaveFile(const std::string& filter, const std::string& folder,
                                       const std::string& proposedName, const std::string& extension) {
        return {};
    }
    // As ChooseSaveFile, asking before an existing file is replaced.
    virtual std::string ChooseExportFile(const std::string& filter, const std::string& folder,
                                         const std::string& proposedName, const std::string& extension) {
        return ChooseSaveFile(filter, folder, proposedName, extension);
    }
    // The project dialog on `data`; true on OK with the edited values.
    virtual bool EditProjectProperties(document::ProjectDialogData& data) { return false; }
};

struct ProjectContext {
    document::COrviaDoc& doc;
    ProjectTreeModel& tree;
    ProjectUi& ui;
    // The copy-and-paste file; DefaultCopyFilePath() unless a test says otherwise.
    std::string copyFilePath = DefaultCopyFilePath();
    // The data folder (the named views start beside it).
    std::string dataFolder{};
    // The room the last copy in this program came from (-1 none): a
    // luminaire system pasted back into it keeps its link.
    int copiedRoom = -1;
};

// ---- New objects (32818 room, 32819 luminaire system, 32820 task area,
// 32821 obstacle system, 32902 lighting mode, 32901 raster). A new object
// made while an object of its kind is current is a copy named with "a"
// appended; otherwise a default one named from the string table with the
// count of its kind plus 1.
CommandResult NewRoom(ProjectContext& ctx);
CommandResult NewLampSystem(ProjectContext& ctx);
// Appends a luminaire system made elsewhere (a derived system) to the
// current room, after an undo snapshot, with its tree item.
CommandResult AddLampSystem(ProjectContext& ctx, model::CLampSystem system);
CommandResult NewWorkSystem(ProjectContext& ctx);
CommandResult NewXSystem(ProjectContext& ctx);
CommandResult NewMode(ProjectContext& ctx);
CommandResult NewRaster(ProjectContext& ctx);

// ---- Delete (32823), after "Odstranit položku ?". The function keeps its
// own rule: folders, the last mode, a mode a task area uses and a linked
// luminaire system are not deleted.
CommandResult DeleteCurrent(ProjectContext& ctx);
// The enabling rule of Delete for the current item.
bool CanDeleteCurrent(const ProjectContext& ctx);

// ---- Copy (32889) and paste (32890) of a system through the file.
CommandResult CopySystem(ProjectContext& ctx);
CommandResult PasteSystem(ProjectContext& ctx);
// The luminaire list of a system as a tab-separated table (decimal comma,
// rows ending in "\n"): the text an irregular system's copy puts on the
// clipboard.
std::string LuminaireTableText(const document::COrviaDoc& doc, const model::CRoom& room,
                               int systemIndex, const model::CLampSystem& system);

// ---- Properties (32822): the editors are the window's (it opens them for
// rooms and objects); here it has no effect (modes and folders have none).
CommandResult Properties(ProjectContext& ctx);

// ---- Rooms.
// Sorts the rooms by number (32924) and rebuilds the tree.
CommandResult SortRooms(ProjectContext& ctx);
// "Zrušit vazbu" (32913): the current luminaire system is no longer derived.
CommandResult CancelLink(ProjectContext& ctx);

// ---- Tree events.
// The check box of an item was clicked: switches its object on or off
// (folders and modes stay set) and makes the item current.
CommandResult ToggleCheck(ProjectContext& ctx, TreeItemId item);
// A label edit ended with `text` (not cancelled).
CommandResult Rename(ProjectContext& ctx, TreeItemId item, const std::string& text);
// A drop of `dragged` on `target` (same parent): the item and the object
// move directly after the target; links, the view's settings index and
// surroundings follow their objects.
CommandResult DropItem(ProjectContext& ctx, TreeItemId dragged, TreeItemId target);
// The frame's selection handler (after every caret change).
void OnSelectionChanged(ProjectContext& ctx);

// ---- Helpers the frame and the other commands use.
// "%1.0lfx%1.0lfx%1.0lf" (millimetres) or "%1.3lfx%1.3lfx%1.3lf" of the
// current room; empty without one.
std::string StatusRoomSizeText(const ProjectContext& ctx);
// The tree and copy-file parts of the enabling snapshot.
void FillTreeState(const ProjectContext& ctx, ShellState& state);
// Runs a project command by id; NotAvailable for the commands whose
// dialogs do not exist yet; NoEffect for an id that is not a project command.
CommandResult RunProjectCommand(ProjectContext& ctx, int commandId);
// Whether RunProjectCommand takes the id.
bool IsProjectCommand(int commandId);

// ---- Model rules shared with other commands (the generators, the
// derived-system commands, the importers).
// Gives each luminaire exactly `modeCount` factors: missing ones are 1.0
// (on), surplus ones dropped.
void NormaliseModeFactors(model::CLampSystem& system, int modeCount);
// Removes luminaire system k: links to later systems move down with them,
// and a system derived from k loses its link (it keeps its luminaires).
void RemoveLampSystem(model::CRoom& room, int k);
// Where the element at `index` lands when the element at `from` moves
// directly after the element at `target` (indices before the move).
int IndexAfterMove(int index, int from, int target);

}  // namespace orvia::shell
