#pragma once
// The picture of a 3D report page: rendered off screen as the room's 3D
// picture is (orvia --render-3d: 1200 x 900 pixels, so lines and shading
// look as they do there, whatever the printer's resolution), then drawn as
// the largest rectangle of its shape inside the page's frame, centred
// across the frame and at its top.
#include <optional>

namespace orvia::view {

inline constexpr int kScenePictureWidth = 1200;
inline constexpr int kScenePictureHeight = 900;

struct OffscreenLayout {
    int bitmapWidth = 0;
    int bitmapHeight = 0;
    int destX = 0;  // device pixels
    int destY = 0;
    int destWidth = 0;
    int destHeight = 0;
};

// frame: the page's frame in device pixels. maxSide: the frame buffer's
// largest side (0: no limit); the picture is halved until it fits. None
// for a frame without area.
std::optional<OffscreenLayout> ComputeOffscreenLayout(int frameX, int frameY, int frameWidth, int frameHeight,
                                                      int maxSide = 0);

}  // namespace orvia::view
