#pragma once
// String-table ids of the editing kit and of the luminaire-system editor
// (texts in platform/strings/dialogs.inc). The kit's own texts use
// 63800-63849.
namespace orvia::dialogs {

// Sheet buttons.
inline constexpr int kIdsStorno = 61458;             // "Storno"
inline constexpr int kIdsApply = 61459;              // "Použít"

// The kit's own texts.
inline constexpr int kIdsNoCadProgram = 63800;       // no CAD program answers
inline constexpr int kIdsCommandDisabled = 63801;    // --command: %d is disabled now
inline constexpr int kIdsUnknownCommand = 63802;     // --command: %s is no command

}  // namespace orvia::dialogs
