#pragma once
// One 2D picture of a room as the screen view draws it: the viewport is
// fitted, then results and model are drawn in their fixed order, then the
// mouse's aiming preview and rubber band on top.
#include <optional>
#include <vector>

#include "model/room.h"
#include "view/core/draw_context.h"
#include "view/core/isoline_engine.h"

namespace orvia::view {

// The room of a paint, or none when the index lies outside the room array
// (a paint that arrives while a calculation or an edit changes the rooms).
const model::CRoom* ResolvePaintRoom(const std::vector<model::CRoom>& rooms, int roomIndex);

struct MouseOverlay {
    bool aimingPreview = false;  // an aiming drag is under way
    CVector previewStart;
    CVector previewEnd;
    bool band = false;  // the rubber band is active
    Rect bandRect;      // logical units
};

struct ViewDrawRequest {
    int roomIndex = -1;
    const model::CViewSettings* settings = nullptr;  // null: the room's own
    Selection drawingSelection;
    Selection modelSelection;
    EditedObjects edited;
    ViewportRequest viewport;  // the client or scroll rectangle
    ViewDocumentSettings doc;
    const LuminaireSource* luminaires = nullptr;
    MouseOverlay overlay;
};

// Draws the room's 2D picture and returns the projection it used (the
// mouse maps points back with it), or none when there was no room to draw.
std::optional<Projection> DrawView2D(Canvas& canvas, const std::vector<model::CRoom>& rooms,
                                     const ViewDrawRequest& request, IsolineEngine& engine);

}  // namespace orvia::view
