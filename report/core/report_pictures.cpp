/*
 * Turns picture files and luminaire intensity data into drawings on a canvas. DrawPictureFile
 * loads a file through LoadReportPicture, which decodes bitmaps here and leaves JPEG to the
 * decoder class, then scales it with FitPictureRect. Failures along that path travel as an empty
 * image, which ends in nothing being drawn. The polar diagram works without files, from the
 * luminaire's intensity table, in a radius that callers get from PolarRadius. Vertical coordinates
 * grow upwards, so boxes hanging down have a negative height.
 */
#include "report/core/report_pictures.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "luminaires/picture_file.h"
#include "luminaires/rect_to_jpeg.h"
#include "platform/input_file.h"

namespace orvia::report {

view::Rect FitPictureRect(int x, int y, int pictureWidth, int pictureHeight, int boxWidth, int boxHeight) {
    // Without a size there is no ratio to compute; the empty rectangle at (x, y) avoids a division
    // by zero.
    if (pictureWidth <= 0 || pictureHeight <= 0) return {static_cast<double>(x), static_cast<double>(y),
                                                          static_cast<double>(x), static_cast<double>(y)};
    int bw = boxWidth, bh = boxHeight;
    // Both signs are turned for portrait and square pictures, since there the negative box height
    // sets the scale and must give a positive width. In a box of 300 by -300 at (0, 0), a 300 x
    // 400 picture gets dw 225 and dh 300, ending at (225, -300). A 400 x 300 one keeps the signs
    // and ends at (300, -225).
    if (pictureWidth <= pictureHeight) {
        bw = -boxWidth;
        bh = -boxHeight;
    }
    const double ratio = static_cast<double>(pictureHeight) / pictureWidth;
    int dw = 0, dh = 0;
    if (ratio < 1) {
        dw = bw;
        dh = static_cast<int>(bw * ratio);
    } else {
        dw = static_cast<int>(bh / ratio);
        dh = bh;
    }
    // Drawn from (x, y) dw wide and -dh high.
    return {static_cast<double>(x), static_cast<double>(y), static_cast<double>(x + dw), static_cast<double>(y - dh)};
}

namespace {

// Reads a little-endian number of up to four bytes, starting with the highest one. It does no
// bounds check, so the caller must know that at + bytes lies within the string.
std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

}  // namespace

view::Image DecodeBitmap(const std::string& b) {
    // "BM", a 40-byte (or larger) info header, 24 or 32 bits a pixel, no
    // compression; anything else gives no picture.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || Le(b, 14, 4) < 40) return {};
    const auto width = static_cast<std::int32_t>(Le(b, 18, 4));
    const auto rawHeight = static_cast<std::int32_t>(Le(b, 22, 4));
    const std::uint32_t bits = Le(b, 28, 2), compression = Le(b, 30, 4), offset = Le(b, 10, 4);
    // Compression code 3 (bit fields) still stores plain pixels, so it is admitted for 32 bits and
    // read in the same blue, green, red order.
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN || (bits != 24 && bits != 32) ||
        (compression != 0 && !(compression == 3 && bits == 32)))
        return {};
    const std::int64_t height = rawHeight < 0 ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
    // Rows are padded to a multiple of four bytes. A 24-bit row of 5 pixels has 15 bytes and
    // occupies (15 + 3) / 4 * 4 = 16; 32-bit rows need no padding.
    const std::int64_t stride = (static_cast<std::int64_t>(width) * (bits / 8) + 3) / 4 * 4;
    // The side limits are tested before the product, which keeps stride * height far from
    // overflow. The last test proves that the rows read below end within the file, so the loops
    // need no checks of their own.
    if (width > 20000 || height > 20000 || offset + stride * height > static_cast<std::int64_t>(b.size())) return {};
    view::Image img{width, static_cast<int>(height),
                    std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)};
    for (std::int64_t row = 0; row < height; ++row) {
        // Rows are stored bottom-up unless the height is negative.
        const std::int64_t source = rawHeight > 0 ? height - 1 - row : row;
        const std::size_t in = static_cast<std::size_t>(offset + source * stride);
        for (std::int32_t x = 0; x < width; ++x) {
            const std::size_t px = in + static_cast<std::size_t>(x) * (bits / 8);
            const std::size_t out = static_cast<std::size_t>((row * width + x) * 3);
            // The file holds blue, green, red and the image red, green, blue. The fourth byte of a
            // 32-bit pixel is dropped.
            img.rgb[out] = static_cast<std::uint8_t>(b[px + 2]);
            img.rgb[out + 1] = static_cast<std::uint8_t>(b[px + 1]);
            img.rgb[out + 2] = static_cast<std::uint8_t>(b[px]);
        }
    }
    return img;
}

view::Image LoadReportPicture(const std::string& path) {
    view::Image image;
    if (luminaires::IsBitmapPicturePath(path)) {
        // Luminaire pictures are small; a larger file is not a picture we draw.
        // A FIFO or a device is refused, not waited on.
        std::string bytes;
        if (!ReadFileHead(path, 64u << 20, bytes)) return image;
        return DecodeBitmap(bytes);
    }
    if (!luminaires::IsJpegPicturePath(path)) return image;
    luminaires::CRectToJpeg decoder;
    std::string error;
    image.rgb = decoder.LoadJpegFile(path, image.width, image.height, error);
    // The decoder may have filled in a size before failing. Clearing the whole image lets
    // DrawPictureFile recognise the failure by the width alone.
    if (image.rgb.empty()) image = {};
    return image;
}

void DrawPictureFile(view::Canvas& canvas, const std::string& path, int x, int y, int boxWidth, int boxHeight) {
    if (path.empty()) return;
    const view::Image image = LoadReportPicture(path);
    if (image.width <= 0) return;
    canvas.DrawImage(FitPictureRect(x, y, image.width, image.height, boxWidth, boxHeight), image);
}

std::string LuminairePicture(const std::string& picturesFolder, const luminaires::CLuminaire& luminaire) {
    return luminaires::LuminairePicturePath(picturesFolder, luminaire.WorkbookNo, luminaire.Picture);
}

int PolarRadius(int left, int top, int right, int bottom) {
    // The radius is 45 % of the smaller side, so the circle's diameter takes 90 % of it: 300 by
    // 200 gives 90. The height may come out negative because y falls down the page; right must not
    // be less than left.
    return std::min(right - left, std::abs(top - bottom)) * 90 / 200;
}

namespace {

constexpr double kDegree = 0.01745328888888889;  // 3.141592 / 180

view::Point At(int cx, int cy, double dx, double dy) {
    // Every offset is truncated toward zero to a whole number.
    return {static_cast<double>(cx + static_cast<int>(dx)), static_cast<double>(cy + static_cast<int>(dy))};
}

}  // namespace

void DrawPolarDiagram(view::Canvas& canvas, const luminaires::CLuminaire& lum, int cx, int cy, int R,
                      const view::Pen& outline, const view::Pen& curveA, const view::Pen& curveB) {
    canvas.SetPen(outline);
    for (double r : {static_cast<double>(R), R * 0.5}) {
        // Both polylines start at the outer radius. For the half-size circle this adds a segment
        // that coincides with the radial line at 0 degrees drawn below.
        std::vector<view::Point> circle{At(cx, cy, 0, R)};
        for (int a = 0; a <= 360; a += 5) circle.push_back(At(cx, cy, r * std::sin(a * kDegree), r * std::cos(a * kDegree)));
        canvas.DrawPolyline(circle);
    }
    for (int a = 0; a <= 360; a += 30)
        canvas.DrawLine(At(cx, cy, 0, 0), At(cx, cy, R * std::sin(a * kDegree), R * std::cos(a * kDegree)));
    // The curve points are not defined without a maximum.
    if (lum.MaxIntensity > 0) {
        struct Plane {
            int c;
            double side;
            const view::Pen* pen;
        };
        // C180 and C270 lie opposite C0 and C90, so a side of -1 mirrors them to the left, and
        // each pair shares a pen to read as one closed shape.
        const Plane planes[] = {{0, 1, &curveA}, {90, 1, &curveB}, {180, -1, &curveA}, {270, -1, &curveB}};
        for (const Plane& p : planes) {
            std::vector<view::Point> curve;
            for (int gamma = 0; gamma <= 180; gamma += 5) {
                const double v = lum.Intensity[p.c][gamma] / static_cast<double>(lum.MaxIntensity);
                // The intensity becomes a fraction of R. With R = 90 and half the maximum at gamma
                // 0, the point lies 45 below the centre; gamma 90 points sideways and 180 up.
                curve.push_back(At(cx, cy, p.side * R * std::sin(gamma * kDegree) * v, -R * std::cos(gamma * kDegree) * v));
            }
            canvas.SetPen(*p.pen);
            canvas.DrawPolyline(curve);
        }
    }
    canvas.SetPen(outline);
}

bool SplitAtSecondComma(const std::string& text, std::string& first, std::string& rest) {
    const std::size_t a = text.find(',');
    if (a == std::string::npos) return false;
    const std::size_t b = text.find(',', a + 1);
    if (b == std::string::npos) return false;
    // The outputs are written after both commas are known, which keeps them untouched on failure.
    // "a, b, c" gives "a, b" and " c", with the space kept. text is read again after first is
    // assigned, so the two must not be the same string.
    first = text.substr(0, b);
    rest = text.substr(b + 1);
    return true;
}

}  // namespace orvia::report
