/*
 * Draws a small sketch of a luminaire into an RGB pixel buffer and packs such buffers into JPEG
 * bytes in memory. The beam kind picks a drawing routine, which paints over a shared gradient
 * background, back to front, so later shapes cover earlier ones. Positions come mostly from the
 * canvas size in integer arithmetic, with fixed pixel offsets for details. The finished pixels
 * leave the canvas as a plain vector, which the encoder takes together with the same width and
 * height.
 */
#include "tools/sample_data/sample_pictures.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

namespace orvia::sample {
namespace {

class Canvas {
public:
    Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<std::size_t>(width * height * 3)) {}

    // Pixels outside the canvas are dropped, so shapes may run over the edges without clipping
    // themselves. At width 96, pixel (2, 1) starts at byte (1 * 96 + 2) * 3 = 294.
    void Set(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        const auto i = static_cast<std::size_t>((y * w_ + x) * 3);
        px_[i] = c.r;
        px_[i + 1] = c.g;
        px_[i + 2] = c.b;
    }
    // Top-to-bottom blend from `top` to `bottom`.
    void Gradient(Rgb top, Rgb bottom) {
        for (int y = 0; y < h_; ++y) {
            // Dividing by h_ - 1 gives the last row exactly the bottom colour; a single row takes
            // the top one.
            const double t = h_ > 1 ? static_cast<double>(y) / (h_ - 1) : 0;
            const Rgb c{Mix(top.r, bottom.r, t), Mix(top.g, bottom.g, t), Mix(top.b, bottom.b, t)};
            for (int x = 0; x < w_; ++x) Set(x, y, c);
        }
    }
    // Both corners are inclusive: equal x values give a line one pixel wide, and reversed corners
    // draw nothing.
    void Rect(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) Set(x, y, c);
    }
    void Ellipse(int cx, int cy, int rx, int ry, Rgb c) {
        for (int y = cy - ry; y <= cy + ry; ++y)
            for (int x = cx - rx; x <= cx + rx; ++x) {
                // A radius of zero makes this 0/0, whose NaN fails the test below, so nothing is
                // drawn.
                const double dx = static_cast<double>(x - cx) / rx, dy = static_cast<double>(y - cy) / ry;
                if (dx * dx + dy * dy <= 1.0) Set(x, y, c);
            }
    }
    // A fan of light from (x, y) between two widths at a distance, fading.
    void Beam(int x, int y, int length, double halfWidthStart, double halfWidthEnd, int direction, Rgb light) {
        for (int d = 0; d < length; ++d) {
            // Stays below 1, as d ends at length - 1. The last row therefore keeps a trace of
            // light and falls just short of the end width.
            const double t = static_cast<double>(d) / length;
            const int half = static_cast<int>(halfWidthStart + (halfWidthEnd - halfWidthStart) * t);
            // Direction 1 runs down the picture, -1 up, since rows count from the top.
            const int row = y + direction * d;
            for (int dx = -half; dx <= half; ++dx) Blend(x + dx, row, light, 0.55 * (1 - t));
        }
    }
    std::vector<std::uint8_t>& Pixels() { return px_; }
    int W() const { return w_; }
    int H() const { return h_; }

private:
    static std::uint8_t Mix(std::uint8_t a, std::uint8_t b, double t) {
        // The difference is taken in int and may be negative: from 70 to 28 at 0.5 gives 49. A t
        // from 0 to 1 keeps the result within a byte.
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
    }
    void Blend(int x, int y, Rgb c, double share) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        const auto i = static_cast<std::size_t>((y * w_ + x) * 3);
        px_[i] = Mix(px_[i], c.r, share);
        px_[i + 1] = Mix(px_[i + 1], c.g, share);
        px_[i + 2] = Mix(px_[i + 2], c.b, share);
    }

    int w_, h_;
    std::vector<std::uint8_t> px_;
};

constexpr Rgb kLight{255, 244, 200};
constexpr Rgb kMetal{190, 194, 200};
constexpr Rgb kDark{60, 64, 70};

void DrawDownlight(Canvas& c, Rgb accent) {
    const int cx = c.W() / 2, cy = c.H() / 2;
    // Both radii come from the width, to keep the discs round. At 96 x 72 they are 35, 32 and 19,
    // drawn largest first so that each leaves a ring of the one before.
    c.Ellipse(cx, cy, c.W() / 3 + 3, c.W() / 3 + 3, accent);
    c.Ellipse(cx, cy, c.W() / 3, c.W() / 3, kMetal);
    c.Ellipse(cx, cy, c.W() / 5, c.W() / 5, kLight);
}

void DrawLouvre(Canvas& c, Rgb accent, bool suspended) {
    const int x0 = c.W() / 8, x1 = c.W() - c.W() / 8, y0 = c.H() / 4, y1 = c.H() / 2;
    // The wires come first, so the frame covers their lower ends.
    if (suspended) {
        c.Rect(x0 + 6, 0, x0 + 6, y0, kDark);
        c.Rect(x1 - 6, 0, x1 - 6, y0, kDark);
    }
    c.Rect(x0 - 2, y0 - 2, x1 + 2, y1 + 2, accent);
    c.Rect(x0, y0, x1, y1, kLight);
    // Slats every 6 pixels: at width 96 they run from x = 12 to 84, 13 in all.
    for (int x = x0; x <= x1; x += 6) c.Rect(x, y0, x, y1, kMetal);
    c.Rect(x0, (y0 + y1) / 2, x1, (y0 + y1) / 2, kMetal);
    c.Beam(c.W() / 2, y1 + 3, c.H() - y1 - 3, (x1 - x0) / 2.0, (x1 - x0) / 2.0 + 12, 1, kLight);
}

void DrawSpot(Canvas& c, Rgb accent) {
    const int cx = c.W() / 2;
    c.Rect(cx - 2, 0, cx + 2, c.H() / 8, kDark);
    c.Rect(cx - 9, c.H() / 8, cx + 9, c.H() / 3, accent);
    c.Rect(cx - 7, c.H() / 3, cx + 7, c.H() / 3 + 2, kLight);
    c.Beam(cx, c.H() / 3 + 3, c.H() - c.H() / 3 - 3, 7, 12, 1, kLight);
}

void DrawRoad(Canvas& c, Rgb accent) {
    const int pole = c.W() / 5;
    c.Rect(pole - 2, c.H() / 6, pole + 2, c.H() - 1, kDark);
    c.Rect(pole, c.H() / 6, c.W() / 2, c.H() / 6 + 2, kDark);
    c.Ellipse(c.W() / 2 + 10, c.H() / 6 + 3, 14, 5, accent);
    c.Rect(c.W() / 2, c.H() / 6 + 6, c.W() / 2 + 20, c.H() / 6 + 7, kLight);
    c.Beam(c.W() / 2 + 10, c.H() / 6 + 8, c.H() - c.H() / 6 - 8, 10, 34, 1, kLight);
}

void DrawFlood(Canvas& c, Rgb accent) {
    const int x0 = c.W() / 4, y0 = c.H() / 2;
    c.Rect(x0 - 4, y0 + 10, x0 + 24, y0 + 12, kDark);
    c.Rect(x0, y0 - 14, x0 + 20, y0 + 8, accent);
    c.Rect(x0 + 3, y0 - 11, x0 + 17, y0 + 5, kLight);
    // Throws upwards from just above the housing; at height 72 it starts in row 21 and ends in row
    // 1.
    c.Beam(x0 + 10, y0 - 15, y0 - 15, 9, 30, -1, kLight);
}

void DrawWallWasher(Canvas& c, Rgb accent) {
    c.Rect(c.W() - 10, 0, c.W() - 1, c.H() - 1, Rgb{225, 215, 200});
    c.Rect(c.W() / 2 - 10, c.H() - 10, c.W() / 2 + 10, c.H() - 4, accent);
    c.Rect(c.W() / 2 - 7, c.H() - 11, c.W() / 2 + 7, c.H() - 10, kLight);
    // A slanted beam made of one-row fans, each shifted towards the wall and wider than the last.
    // A length of 1 keeps t at 0, so the light does not fade. At 96 x 72 the centre moves from x =
    // 48 to 85 and the half width grows from 3 to 17, spilling over the wall drawn before. Heights
    // up to 12 skip the loop, and with it the division by zero.
    for (int d = 0; d < c.H() - 12; ++d) {
        const int x = c.W() / 2 + d * (c.W() / 2 - 10) / (c.H() - 12);
        c.Beam(x, c.H() - 12 - d, 1, 3 + d / 4.0, 3 + d / 4.0, 1, kLight);
    }
}

// libjpeg reports fatal errors through this hook; jumping back keeps a bad
// encode from ending the generator.
struct JpegErrors {
    // Must stay the first member: the error hook casts libjpeg's pointer to it back to the whole
    // struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

}  // namespace

std::vector<std::uint8_t> DrawLuminairePicture(Beam beam, Rgb accent, int width, int height) {
    Canvas canvas(width, height);
    canvas.Gradient(Rgb{70, 84, 104}, Rgb{28, 32, 40});
    switch (beam) {
    case Beam::Lambertian: DrawDownlight(canvas, accent); break;
    case Beam::Batwing: DrawLouvre(canvas, accent, false); break;
    case Beam::BatwingUplight: DrawLouvre(canvas, accent, true); break;
    case Beam::Spot: DrawSpot(canvas, accent); break;
    case Beam::Road: DrawRoad(canvas, accent); break;
    case Beam::Flood:
    case Beam::FloodSkewed: DrawFlood(canvas, accent); break;
    case Beam::WallWasher: DrawWallWasher(canvas, accent); break;
    }
    // Moves the pixel storage out instead of copying it; the canvas is not used again.
    return std::move(canvas.Pixels());
}

std::vector<std::uint8_t> EncodeJpeg(const std::vector<std::uint8_t>& rgb, int width, int height,
                                     const std::string& comment, int quality) {
    if (width <= 0 || height <= 0 || rgb.size() < static_cast<std::size_t>(width * height * 3)) return {};
    jpeg_compress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.base);
    // Set after jpeg_std_error, which fills in the default handler that would exit the process.
    errors.base.error_exit = OnJpegError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Has to come before the first libjpeg call that can fail, as the hook jumps back here. The
    // zeroed info lets the destroy call work even when creation failed.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    // With a null buffer libjpeg allocates and grows the output itself; freeing it is left to this
    // function.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Reads the input colour space, so that must be set before; the quality follows because the
    // defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // Markers are accepted only between the start of compression and the first scanline.
    jpeg_write_marker(&info, JPEG_COM, reinterpret_cast<const JOCTET*>(comment.data()),
                      static_cast<unsigned int>(comment.size()));
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&rgb[static_cast<std::size_t>(info.next_scanline) * width * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Buffer and size are final only after jpeg_finish_compress, and the copy must be made before
    // the free.
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

}  // namespace orvia::sample
