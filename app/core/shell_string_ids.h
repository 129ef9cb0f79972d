#pragma once
// String-table ids used by the application shell.

#include "platform/common_string_ids.h"

namespace orvia::shell {

// The title is the suite's: the table editor finds the site key under it.
using orvia::kIdsAppTitle;
inline constexpr int kIdsFileFilter = 62009;        // project files for the open dialog
inline constexpr int kIdsAboutLine = 61736;         // what the program calculates
inline constexpr int kIdsRoomSizePane = 4501;       // width of the room-size pane (blanks)
inline constexpr int kIdsBarStandard = 101;
inline constexpr int kIdsBarView = 102;
inline constexpr int kIdsBarCalc = 103;
inline constexpr int kIdsBarEdit = 104;
inline constexpr int kIdsBarTools = 62023;
inline constexpr int kIdsInfoPane = 61865;          // "Informační oblast"
inline constexpr int kIdsWorkspacePane = 61866;     // "Pracovní oblast"
inline constexpr int kIdsLogTab = 61918;            // "Výpočet"
inline constexpr int kIdsCalcStopping = 61895;      // " Výpočet se přerušuje ..."

// The shell's own texts.
inline constexpr int kIdsNotAvailable = 63600;      // command without its feature yet (%s: caption)
inline constexpr int kIdsCloseWhileBusy = 63601;
inline constexpr int kIdsCloseWhileEditing = 63602;
inline constexpr int kIdsHelpMissing = 63603;       // %s: where the help was looked for
inline constexpr int kIdsNoAutomation = 63604;      // "/o" on this system
inline constexpr int kIdsTabProject = 63605;
inline constexpr int kIdsTabDatabase = 63606;
inline constexpr int kIdsToolbarsTitle = 63607;
inline constexpr int kIdsIgnoredArgument = 63608;   // %s: the argument
inline constexpr int kIdsCannotOpenProject = 63609; // %s: the path
// --select refused: %s the path; the row walked, the items of its level;
// with --print-pdf; the path, its room and --room's (both from 1).
inline constexpr int kIdsSelectNotAPath = 64700;
inline constexpr int kIdsSelectNoItem = 64701;
inline constexpr int kIdsSelectWithPrintPdf = 64702;
inline constexpr int kIdsSelectOtherRoom = 64703;
inline constexpr int kIdsRoomOutOfRange = 64704;
inline constexpr int kIdsNeedsCadProgram = 64411;   // why drawing into CAD is off, and the file route
inline constexpr int kIdsSaveBeforeCalc = 63618;    // caption of the save dialog before a calculation
inline constexpr int kIdsWaitingForCad = 64418;     // "Čekám na grafický editor…"

}  // namespace orvia::shell
