#pragma once
// Commands that carry a room's data out of the program and back: the
// results table of a task area for spreadsheets (32898), and the room's
// view settings as a named-view file (32918 load, 32919 save).
#include <string>

#include "model/view_settings.h"
#include "model/work_system.h"
#include "platform/status.h"

namespace orvia::shell {

struct ProjectContext;
enum class CommandResult;

inline constexpr int kIdsNamedViewFilter = 62006;  // "Soubory pojmenovaných zobrazení (*.ovs) |*.ovs||\n"
inline constexpr const char* kNamedViewExtension = "ovs";

// The table of a task area's displayed values: a header row of the x
// coordinates, then one row per y from the largest down, every cell ended
// by a tab and every row by "\n"; coordinates in millimetres ("%1.0f"),
// values "%1.1f" with a decimal comma.
std::string ResultsTableText(const model::CWorkSystem& area);

// Where the named-view dialogs start: the data folder with its "/Data/"
// (or "\Data\") replaced by "/View/"; the data folder itself without one.
std::string NamedViewFolder(const std::string& dataFolder);

// The record of one view-settings object, without header: read whole into
// a separate object first, so a short or foreign file changes nothing.
Status LoadNamedView(const std::string& path, model::CViewSettings& settings);
Status SaveNamedView(const std::string& path, const model::CViewSettings& settings);

// ---- The commands, on the tree's current item.
// The current task area's table on the clipboard; only while its room's
// results are current.
CommandResult CopyResultsTable(ProjectContext& ctx);
CommandResult LoadNamedViewCommand(ProjectContext& ctx);
CommandResult SaveNamedViewCommand(ProjectContext& ctx);

}  // namespace orvia::shell
