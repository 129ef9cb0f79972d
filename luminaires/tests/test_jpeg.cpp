/*
 * Writes a test picture by running libjpeg's compression steps in their required order: error
 * handler, target, image format, defaults, start, markers, lines, finish. PictureRow supplies the
 * one line that is repeated over the whole height.
 */
#include "luminaires/tests/test_jpeg.h"

#include <cstdio>

#include <jpeglib.h>

namespace orvia::luminaires::test {

namespace {

// One row of the picture; the same for every line.
std::vector<JSAMPLE> PictureRow(int width, bool grey) {
    // The samples start at 0, so green is never set. A grey row needs a width of at least 2, since
    // the ramp divides by width - 1; width 5 gives 0, 63, 127, 191, 255.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * (grey ? 1 : 3));
    for (int x = 0; x < width; ++x) {
        if (grey) {
            row[static_cast<std::size_t>(x)] = static_cast<JSAMPLE>(x * 255 / (width - 1));
        } else {
            const bool left = x < width / 2;
            row[static_cast<std::size_t>(x) * 3] = left ? 255 : 0;
            row[static_cast<std::size_t>(x) * 3 + 2] = left ? 0 : 255;
        }
    }
    return row;
}

}  // namespace

bool WriteTestJpeg(const std::string& path, int width, int height, bool grey,
                   const std::vector<JpegMarker>& markers) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    // The standard handler ends the process on a libjpeg error, so such an error never returns
    // false.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space and reset the quality, so this stands between
    // the two.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg takes markers only after the start and before the first line.
    for (const JpegMarker& m : markers) {
        jpeg_write_marker(&cinfo, m.code, reinterpret_cast<const JOCTET*>(m.data.data()),
                          static_cast<unsigned>(m.data.size()));
    }
    std::vector<JSAMPLE> row = PictureRow(width, grey);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Closing flushes the last buffered bytes, so a failed write can still show up here.
    return std::fclose(file) == 0;
}

}  // namespace orvia::luminaires::test
