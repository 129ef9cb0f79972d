#pragma once
// "Rozložit do řad" (32868) and "Rozložit do sloupců" (32869): a regular
// luminaire system becomes one system per row or per column, appended to
// the room; then the program offers to delete the system that was split.
#include <vector>

#include "model/lamp_system.h"
#include "platform/status.h"

namespace orvia::shell {

struct ProjectContext;
enum class CommandResult;

inline constexpr int kIdsSplitIrregular = 63900;  // "Nepravidelnou soustavu nelze rozložit"
inline constexpr int kIdsSplitLinked = 63901;
inline constexpr int kIdsSplitIncomplete = 63902;

enum class SplitInto { Rows, Columns };

// The parts of `system` (named "%s-%d"): part k stands at Origin + k times
// the spacing vector, and its luminaires keep the Off flags and mode
// factors of the source's luminaires at the same grid places. Refused for
// an irregular system and for one that lacks luminaires of its grid.
Status SplitParts(const model::CLampSystem& system, SplitInto into, std::vector<model::CLampSystem>& parts);

// The command on the current luminaire system; a derived system or the
// source of one is refused as Delete refuses it.
CommandResult SplitSystem(ProjectContext& ctx, SplitInto into);

}  // namespace orvia::shell
