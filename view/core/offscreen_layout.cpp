/*
 * Works out the bitmap size and the target rectangle for a picture of fixed shape, first fitting
 * the bitmap to maxSide, then the rectangle to the frame. It only calculates and draws nothing.
 */
#include "view/core/offscreen_layout.h"

namespace orvia::view {

std::optional<OffscreenLayout> ComputeOffscreenLayout(int frameX, int frameY, int frameWidth, int frameHeight,
                                                      int maxSide) {
    if (frameWidth <= 0 || frameHeight <= 0) return std::nullopt;
    OffscreenLayout l;
    l.bitmapWidth = kScenePictureWidth;
    l.bitmapHeight = kScenePictureHeight;
    while (maxSide > 0 && (l.bitmapWidth > maxSide || l.bitmapHeight > maxSide)) {
        l.bitmapWidth /= 2;
        l.bitmapHeight /= 2;
    }
    // Halving in whole numbers can reach 0: a maxSide of 1 ends at 1 x 0.
    if (l.bitmapWidth <= 0 || l.bitmapHeight <= 0) return std::nullopt;
    // The largest rectangle of the picture's shape in the frame (whole
    // pixels, in 64 bits: a frame may be large).
    const long long w = l.bitmapWidth;
    const long long h = l.bitmapHeight;
    // Compares the shapes by cross-multiplying, without division: a 1000 x 600 frame is too wide,
    // so height 600 gives width 800 and destX moves 100 right.
    if (static_cast<long long>(frameWidth) * h <= static_cast<long long>(frameHeight) * w) {
        l.destWidth = frameWidth;
        l.destHeight = static_cast<int>(frameWidth * h / w);
    } else {
        l.destHeight = frameHeight;
        l.destWidth = static_cast<int>(frameHeight * w / h);
    }
    if (l.destWidth <= 0 || l.destHeight <= 0) return std::nullopt;
    l.destX = frameX + (frameWidth - l.destWidth) / 2;
    l.destY = frameY;
    return l;
}

}  // namespace orvia::view
