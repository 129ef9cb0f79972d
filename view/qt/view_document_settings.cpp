#include "view/qt/view_document_settings.h"

#include <cstdlib>

namespace orvia::view {

Font DrawingFont(const document::LogFont& font) {
    Font f;
    const std::string face = font.FaceName();
    if (!face.empty()) f.name = face;
    // A record of 0 leaves the height to the font; the drawing needs a size.
    if (font.Height() != 0) f.height = std::abs(font.Height());
    f.bold = font.Weight() >= 700;
    return f;
}

ViewDocumentSettings FillViewDocumentSettings(const document::COrviaDoc& doc) {
    ViewDocumentSettings s;
    s.Unitmm = doc.Settings.Unitmm;
    s.CylIncrement = doc.Settings.CylIncrement;
    s.DimIncrement = doc.Settings.DimIncrement;
    s.ProjectType = doc.Header().ProjectType;
    s.font = DrawingFont(doc.MainLogFont);
    return s;
}

}  // namespace orvia::view
