/*
 * Draws a room into an image without any widget, working on a copy of the room's view settings so
 * that the requested view code never reaches the document. The 2D path fills a request and hands
 * it to DrawView2D over a QPainter; the 3D path places a camera in the copied settings and leaves
 * the drawing to RenderScene.
 */
#include "view/qt/render_view_image.h"

#include <QPainter>

#include "view/core/camera3d.h"
#include "view/core/scene3d.h"
#include "view/core/view_drawing.h"
#include "view/qt/gl_renderer.h"
#include "view/qt/document_luminaire_source.h"
#include "view/qt/qpainter_canvas.h"
#include "view/qt/view_document_settings.h"

namespace orvia::view {

QImage RenderViewToImage(document::COrviaDoc& doc, int roomIndex, int viewCode, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const model::CRoom* room = ResolvePaintRoom(doc.Rooms(), roomIndex);
    if (room == nullptr) return image;
    model::CViewSettings settings = room->CurrentViewSettings();
    settings.ViewCode = viewCode;

    DocumentLuminaireSource luminaires(doc);
    IsolineEngine isolines;
    ViewDrawRequest req;
    req.roomIndex = roomIndex;
    req.settings = &settings;
    req.viewport.right = size.width();
    req.viewport.bottom = size.height();
    req.doc = FillViewDocumentSettings(doc);
    req.luminaires = &luminaires;

    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    DrawView2D(canvas, doc.Rooms(), req, isolines);
    return image;
}


QImage RenderRoom3DToImage(document::COrviaDoc& doc, int roomIndex, int viewCode, QSize size) {
    std::vector<model::CRoom>& rooms = doc.Rooms();
    // The sign is tested before the cast, so the cast to size_t is made for non-negative indexes
    // alone.
    if (roomIndex < 0 || static_cast<std::size_t>(roomIndex) >= rooms.size()) return {};
    const model::CRoom& room = rooms[static_cast<std::size_t>(roomIndex)];
    // A copy: the picture must not move the camera stored in the project.
    model::CViewSettings settings = room.CurrentViewSettings();
    if (viewCode != 0) settings.ViewCode = viewCode;
    // The view code has to be in the settings before this call, because the camera is placed from
    // them.
    ResetCamera(settings, UpdateSceneBounds(&room), room.Origin);
    DocumentLuminaireSource luminaires(doc);
    SceneInput in;
    in.room = &room;
    in.settings = &settings;
    in.cylIncrement = doc.Settings.CylIncrement;
    in.luminaires = &luminaires;
    return RenderScene(in, size.width(), size.height(), AspectRatio(size.width(), size.height()));
}
}  // namespace orvia::view
