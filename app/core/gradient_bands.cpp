/*
 * Turns a gradient into flat bands for the uncovered part of a bar, one segment per pair of
 * neighbouring stops, laid out over the full length so that bands keep their place as the filled
 * part grows.
 */
#include "app/core/gradient_bands.h"

#include <algorithm>
#include <cstdlib>

namespace orvia::shell {

std::vector<Band> GradientBands(Rgb a, Rgb b, int segBegin, int segEnd, int clipBegin, int clipEnd,
                                bool fewColours) {
    std::vector<Band> bands;
    const int length = segEnd - segBegin;
    if (length <= 0) return bands;
    const int dr = b.r - a.r, dg = b.g - a.g, db = b.b - a.b;
    int count = std::max({std::abs(dr), std::abs(dg), std::abs(db)});
    // A difference of 200 over 50 pixels is capped at 50 bands; equal colours still give one.
    count = std::max(1, std::min(count, length));
    if (fewColours) count = 1;
    const float width = static_cast<float>(length) / count;
    const float sr = static_cast<float>(dr) / count, sg = static_cast<float>(dg) / count,
                sb = static_cast<float>(db) / count;
    for (int i = 0; i < count; ++i) {
        const int begin = segBegin + static_cast<int>(i * width);
        // The last band takes the exact segment end, so rounding cannot leave a gap.
        const int end = (i == count - 1) ? segEnd : segBegin + static_cast<int>((i + 1) * width);
        if (end <= clipBegin) continue;
        const int cb = std::max(begin, clipBegin), ce = std::min(end, clipEnd);
        if (cb < ce) {
            // Colours start at `a` and stop one step short of `b`, which the next segment starts
            // with.
            auto component = [i](std::uint8_t base, float step) {
                return static_cast<std::uint8_t>(static_cast<int>(base + i * step) & 0xFF);
            };
            bands.push_back({cb, ce, {component(a.r, sr), component(a.g, sg), component(a.b, sb)}});
        }
        if (end >= clipEnd) break;
    }
    return bands;
}

std::vector<Band> GradientStopBands(const std::vector<Rgb>& stops, int length, int filled,
                                    bool fewColours) {
    std::vector<Band> bands;
    const int n = static_cast<int>(stops.size());
    if (n < 2 || length <= 0) return bands;
    const double segment = static_cast<double>(length) / (n - 1);
    for (int k = 0; k < n - 1; ++k) {
        const int begin = static_cast<int>(k * segment);
        // Four stops over 100 pixels give segments 0-33, 33-66 and 66-100, without gaps or
        // overlap.
        const int end = (k == n - 2) ? length : static_cast<int>((k + 1) * segment);
        if (end < 0) continue;
        const auto part = GradientBands(stops[k], stops[k + 1], begin, end, 0, filled, fewColours);
        bands.insert(bands.end(), part.begin(), part.end());
        if (std::min(end, filled) >= filled) break;
    }
    return bands;
}

}  // namespace orvia::shell
