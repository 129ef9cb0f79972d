#pragma once
// The few document settings the drawing and the mouse read, taken from the
// document at the start of each paint or drag.
#include "document/document.h"
#include "view/core/draw_context.h"

namespace orvia::view {

ViewDocumentSettings FillViewDocumentSettings(const document::COrviaDoc& doc);

// The document's main font as the drawing's font: the stored character
// height in pixels (negative in the record), bold from the weight.
Font DrawingFont(const document::LogFont& font);

}  // namespace orvia::view
