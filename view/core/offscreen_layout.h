#pragma once
// Size of the off-screen picture of a 3D report page and where it lands on
// the page: the picture keeps the window's aspect, fills the page as far
// as that aspect allows, is halved until it has at most 20,000,000 pixels
// (and fits the largest frame buffer the driver offers), and is stretched
// back to the fitted size, centred.
#include <optional>

namespace orvia::view {

inline constexpr long long kMaxOffscreenPixels = 20'000'000;

struct OffscreenLayout {
    int bitmapWidth = 0;
    int bitmapHeight = 0;
    int destX = 0;  // page pixels
    int destY = 0;
    int destWidth = 0;
    int destHeight = 0;
};

// page: the device's printable size in pixels; client: the view window's
// client size; preview: the picture is rendered at the client size.
// maxSide: the frame buffer's largest side (0: no limit). None for a
// window or page without area.
std::optional<OffscreenLayout> ComputeOffscreenLayout(int pageWidth, int pageHeight, int clientWidth,
                                                      int clientHeight, bool preview, int maxSide = 0);

}  // namespace orvia::view
