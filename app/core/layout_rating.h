#pragma once
// The rater of the layout tools: the direct illuminance of one lighting
// mode (the first) on a task area, from the program's own calculation,
// with the area's statistics. The luminaires are loaded once, before the
// first layout; the stop flag of the host's busy service ends the rating.
#include <memory>

#include "app/core/layout_tools.h"
#include "document/document.h"

namespace orvia::shell {

struct DirectRater {
    LayoutRater rate;
    double luminaireLength = 0;  // of the worked system's luminaire, metres
    double luminaireWidth = 0;
};

// Loads the luminaires of the room's systems (the worked one must load:
// "Svítidlo soustavy %s nelze načíst." otherwise) and makes the rater.
Status MakeDirectRater(document::COrviaDoc& doc, const LayoutTarget& target, unsigned threads, DirectRater& out);

}  // namespace orvia::shell
