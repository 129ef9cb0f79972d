#pragma once
// Which task areas a drawing shows: by the drawing mode and the
// displayed-values switches, and by the lighting mode being drawn.
#include "model/room.h"
#include "view/core/draw_context.h"

namespace orvia::view {

// Whether the area is drawn in the drawing mode: on screen by the current
// settings' switch of its kind, on a report page by its kind alone.
bool IsObjectVisible(int drawingMode, const model::CViewSettings& current, const model::CWorkSystem& area);
inline bool IsObjectVisible(const DrawContext& ctx, const model::CWorkSystem& area) {
    return IsObjectVisible(ctx.drawingMode, ctx.settings, area);
}

// With one lighting mode an area counts unless it is switched off; with
// several, only the areas of mode m count, switched off or not.
bool AreaInMode(const model::CRoom& room, const model::CWorkSystem& area, int m);

}  // namespace orvia::view
