#pragma once
// A room's 2D picture as an image, drawn as the screen view draws it: for
// tests and for the frame's screenshot.
#include <QImage>
#include <QSize>

#include "document/document.h"

namespace orvia::view {

// The room's current view settings with the given view code (112 to 117),
// drawn fitted into an image of the given size on white. An index outside
// the rooms gives a white image.
QImage RenderViewToImage(document::COrviaDoc& doc, int roomIndex, int viewCode, QSize size);

// The room's 3D picture off screen: its current view settings, with the
// given view code (0: the settings' own), the camera placed anew for it.
// A null image when the index is outside the rooms or no OpenGL context
// can be made.
QImage RenderRoom3DToImage(document::COrviaDoc& doc, int roomIndex, int viewCode, QSize size);

}  // namespace orvia::view
