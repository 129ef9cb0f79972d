#pragma once
// Before a report is laid out, the values it shows per luminaire system
// that the point calculation does not produce are brought up to date:
// luminaire and light source loaded into the caches, maintenance factor,
// lumen method and luminance-limit glare evaluation. No point calculation
// runs.
#include <string>

#include "document/document.h"

namespace orvia::report {

// One preparation (of a print job or an HTML page): it remembers whether
// its one warning has been shown.
class ReportPreparation {
public:
    ReportPreparation(document::COrviaDoc& doc, std::string dataFolder);
    // Updates the systems of the room. A system whose luminaire or light
    // source cannot be had is skipped (the first such system of the
    // preparation shows the warning, the others are skipped silently) and
    // the remaining systems are still computed; switched-off systems are
    // computed like the others. Returns the number of systems skipped.
    int RecalculateRoom(int roomIndex);

private:
    document::COrviaDoc& doc_;
    std::string dataFolder_;
    bool warned_ = false;
};

// Sets the used flags of the cached luminaires and light sources to
// exactly those the room's systems refer to.
void MarkUsedLuminaires(document::COrviaDoc& doc, int roomIndex);

}  // namespace orvia::report
