#pragma once
// Decoding of luminaire pictures (JPEG, with libjpeg) into plain RGB
// buffers, the pixel operations that turn them into bitmap rows, and the
// fitting of a picture into a window.
#include <cstdint>
#include <string>
#include <vector>

namespace orvia::luminaires {

using PixelBuffer = std::vector<std::uint8_t>;

class CRectToJpeg {
public:
    // Text of the last COM or APP13 marker of the last decoded file.
    std::string Comment;

    // Width x height pixels of red, green, blue, rows top-down; empty on
    // failure with `error` set ("Cannot open <path>", "Out of memory" or the
    // decoder's complaint). A damaged file fails; it never ends the process.
    // Greyscale and CMYK pictures come out as RGB.
    PixelBuffer LoadJpegFile(const std::string& path, int& width, int& height, std::string& error);

    // Swaps the first and third byte of every pixel; false without a buffer.
    static bool SwapRedBlue(PixelBuffer& buffer, int width, int height);
    // Reverses the order of the rows; false without a buffer.
    static bool FlipRowsVertically(PixelBuffer& buffer, int bytesPerRow, int rows);
    // A copy whose rows are padded to a multiple of four bytes; empty
    // without a buffer.
    static PixelBuffer MakeDwordAlignedRows(const PixelBuffer& buffer, int width, int height, int& stride);
};

// Whether a picture path is decoded as JPEG ("JPG" at the end, any case)
// or loaded as a Windows bitmap ("BMP").
bool IsJpegPicturePath(const std::string& path);
bool IsBitmapPicturePath(const std::string& path);

struct PictureRect {
    int left = 0, top = 0, width = 0, height = 0;
};

// Where a w x h picture is drawn in a W x H window: as wide as the window
// when it is wider than high, else as high, centred the other way; whole
// pixels, truncated.
PictureRect FitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

}  // namespace orvia::luminaires
