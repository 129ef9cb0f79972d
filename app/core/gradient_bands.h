#pragma once
// Geometry of the gradient progress bar: which pixel bands get which colour.
// The bar paints a gradient through its colour stops across its whole
// length and uncovers it as the position grows; every band is one flat
// colour, at most one band per pixel.
#include <cstdint>
#include <vector>

namespace orvia::shell {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Band {
    int begin = 0;  // first pixel, from the bar's left edge
    int end = 0;    // one past the last pixel
    Rgb color;
    friend bool operator==(const Band&, const Band&) = default;
};

// The bands of a two-colour gradient from `a` to `b` laid over the segment
// [segBegin, segEnd), clipped to [clipBegin, clipEnd). One band per step of
// the largest component difference, but never more bands than pixels;
// `fewColours` (a display of fewer than 8 bits per pixel) gives one band.
std::vector<Band> GradientBands(Rgb a, Rgb b, int segBegin, int segEnd, int clipBegin, int clipEnd,
                                bool fewColours = false);

// The bands of a bar `length` pixels long whose first `filled` pixels are
// shown, the colour stops spread evenly over the whole length. Fewer than
// two stops paint nothing.
std::vector<Band> GradientStopBands(const std::vector<Rgb>& stops, int length, int filled,
                                    bool fewColours = false);

}  // namespace orvia::shell
