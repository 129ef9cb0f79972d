#pragma once
// Small pictures of the sample luminaires, drawn here and compressed with
// libjpeg: a sketch of the luminaire's kind in its maker's colour.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sample_data/sample_photometry.h"

namespace orvia::sample {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// width x height pixels of red, green, blue, rows top-down.
std::vector<std::uint8_t> DrawLuminairePicture(Beam beam, Rgb accent, int width, int height);

// Baseline JPEG of the pixels with the comment in a COM marker; empty when
// the encoder fails.
std::vector<std::uint8_t> EncodeJpeg(const std::vector<std::uint8_t>& rgb, int width, int height,
                                     const std::string& comment, int quality);

}  // namespace orvia::sample
