/*
 * Formats lengths and supplies the mode index and text height for drawing.
 */
#include "view/core/draw_context.h"

#include "platform/format.h"

namespace orvia::view {

std::string ViewDocumentSettings::FormatLength(double metres) const {
    // 1.5 m gives 1500 here, 1.500 below.
    if (Unitmm == 1) return Format("%1.0lf", metres * 1000);
    return Format("%1.3lf", metres);
}

int DrawContext::CurrentModeOrZero() const {
    // Without modes, 0 is not a valid index.
    return room.CurrentMode >= 0 && room.CurrentMode < ModeCount() ? room.CurrentMode : 0;
}

double DrawContext::TextHeight() { return plot.canvas().TextExtent("Áj").y; }

}  // namespace orvia::view
