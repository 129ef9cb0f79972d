#include "view/qt/render_view_image.h"

#include <QPainter>

#include "view/core/view_drawing.h"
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

}  // namespace orvia::view
