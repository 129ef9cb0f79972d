#include "view/core/offscreen_layout.h"

namespace orvia::view {

namespace {

struct Size {
    int w;
    int h;
};

// The largest size of aspect r (height over width) on the page; the ratio
// is the single-precision value the layout has always used.
Size FitOnPage(int pageWidth, int pageHeight, float r) {
    const double x = static_cast<double>(pageWidth) * r;
    if (pageHeight > x) return {pageWidth, static_cast<int>(x)};
    return {static_cast<int>(pageHeight / static_cast<double>(r)), pageHeight};
}

}  // namespace

std::optional<OffscreenLayout> ComputeOffscreenLayout(int pageWidth, int pageHeight, int clientWidth,
                                                      int clientHeight, bool preview, int maxSide) {
    if (clientWidth <= 0 || clientHeight <= 0 || pageWidth <= 0 || pageHeight <= 0) return std::nullopt;
    const float r = static_cast<float>(clientHeight) / static_cast<float>(clientWidth);
    Size bitmap = preview ? Size{clientWidth, clientHeight} : FitOnPage(pageWidth, pageHeight, r);
    while (static_cast<long long>(bitmap.w) * bitmap.h > kMaxOffscreenPixels ||
           (maxSide > 0 && (bitmap.w > maxSide || bitmap.h > maxSide))) {
        bitmap.w /= 2;
        bitmap.h /= 2;
    }
    if (bitmap.w <= 0 || bitmap.h <= 0) return std::nullopt;

    const float q = static_cast<float>(bitmap.h) / static_cast<float>(bitmap.w);
    const Size dest = FitOnPage(pageWidth, pageHeight, q);
    OffscreenLayout l;
    l.bitmapWidth = bitmap.w;
    l.bitmapHeight = bitmap.h;
    l.destWidth = dest.w;
    l.destHeight = dest.h;
    l.destX = (pageWidth - dest.w) / 2;
    l.destY = (pageHeight - dest.h) / 2;
    return l;
}

}  // namespace orvia::view
