/*
 * Decodes a JPEG file into packed 24-bit RGB and prepares such buffers for display. The loader
 * owns the file, the libjpeg state and the buffers, while an inner function makes the libjpeg
 * calls and is the place to which a fatal error jumps back; cleanup then runs on one path for
 * success and failure. The pixel helpers keep no state and check sizes against the buffer before
 * touching it. For bitmap rows, swapping and flipping work on the packed buffer, so padding comes
 * last.
 */
#include "luminaires/rect_to_jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <algorithm>
#include <memory>
#include <new>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/cp1250.h"
#include "platform/input_file.h"
#include "platform/text.h"

namespace orvia::luminaires {
namespace {

// Pictures larger than this are refused as out of memory rather than
// allocated: no luminaire picture comes near it, a hostile header might.
constexpr std::uint64_t kMaxPixels = 100'000'000;

// The base must stay the first member: libjpeg hands back only a pointer to it, and ErrorExit
// casts that pointer to the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg's default error exit ends the process; this one returns to the
// decoder, which gives up on the picture.
[[noreturn]] void ErrorExit(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    // The message is formatted before the jump, because Decode copies it from the manager once
    // setjmp returns 1.
    std::longjmp(manager->jump, 1);
}

// Warnings are not printed. A file that ends before its picture does is
// damaged: libjpeg would fill the rest with grey and call it a warning; it
// fails the load like any other error.
void EmitMessage(j_common_ptr info, int level) {
    // Negative levels are warnings, the others trace output. Other warnings are dropped and
    // decoding goes on.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) ErrorExit(info);
}

// Brings both conventions to 255 = no ink, then scales each colour by black. With c = 200 and k =
// 128 the red byte is 200 * 128 / 255 = 100; the largest product gives 255, so the result fits a
// byte.
void CmykToRgb(const JSAMPLE* in, std::uint8_t* out, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, in += 4, out += 3) {
        // Adobe writes CMYK inverted (255 = no ink).
        const unsigned c = inverted ? in[0] : 255u - in[0];
        const unsigned m = inverted ? in[1] : 255u - in[1];
        const unsigned y = inverted ? in[2] : 255u - in[2];
        const unsigned k = inverted ? in[3] : 255u - in[3];
        out[0] = static_cast<std::uint8_t>(c * k / 255);
        out[1] = static_cast<std::uint8_t>(m * k / 255);
        out[2] = static_cast<std::uint8_t>(y * k / 255);
    }
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The libjpeg work proper. Every object with a destructor, and everything
// changed after setjmp that is read after the jump, lives in the caller's
// frame, so the jump back skips no destructor and reads no stale local.
bool Decode(std::FILE* file, jpeg_decompress_struct& cinfo, ErrorManager& errors, PixelBuffer& out,
            PixelBuffer& cmykLine, int& width, int& height, std::string& comment, std::string& error) {
    // The handlers and the jump target must be in place before the first libjpeg call that can
    // fail, creation included.
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = ErrorExit;
    errors.base.emit_message = EmitMessage;
    if (setjmp(errors.jump)) {
        error = errors.message;
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    // Markers are kept only if asked for before the header is read. The limit 0xFFFF exceeds the
    // longest possible marker, so none is cut short.
    jpeg_save_markers(&cinfo, JPEG_COM, 0xFFFF);
    jpeg_save_markers(&cinfo, JPEG_APP0 + 13, 0xFFFF);
    jpeg_read_header(&cinfo, TRUE);
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next) {
        if (m->marker == JPEG_COM || m->marker == JPEG_APP0 + 13) {
            comment = Cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(m->data), m->data_length));
        }
    }
    // Greyscale would otherwise come out with one component and be refused below. This has to be
    // set between reading the header and starting decompression.
    if (cinfo.jpeg_color_space == JCS_GRAYSCALE) cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);

    // The output size and component count are valid only after the start call. Widening before
    // multiplying keeps the product from wrapping in 32 bits.
    const std::uint64_t pixels = static_cast<std::uint64_t>(cinfo.output_width) * cinfo.output_height;
    const int components = cinfo.output_components;
    if (pixels > kMaxPixels || (components != 3 && components != 4)) {
        error = components == 3 || components == 4 ? "Out of memory" : "Unsupported colour format";
        return false;
    }
    // Caught here so that running out of memory becomes an ordinary failure and the caller still
    // destroys the decoder.
    try {
        out.resize(static_cast<std::size_t>(pixels) * 3);
        if (components == 4) cmykLine.resize(static_cast<std::size_t>(cinfo.output_width) * 4);
    } catch (const std::bad_alloc&) {
        error = "Out of memory";
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(cinfo.output_width) * 3;
    while (cinfo.output_scanline < cinfo.output_height) {
        // Computed before the read, which advances output_scanline. Three-component rows are
        // decoded straight into the result; four-component rows go through the one-line buffer and
        // are converted.
        std::uint8_t* row = out.data() + static_cast<std::size_t>(cinfo.output_scanline) * rowBytes;
        JSAMPROW target = components == 4 ? cmykLine.data() : row;
        jpeg_read_scanlines(&cinfo, &target, 1);
        if (components == 4) CmykToRgb(cmykLine.data(), row, cinfo.output_width, cinfo.saw_Adobe_marker != 0);
    }
    width = static_cast<int>(cinfo.output_width);
    height = static_cast<int>(cinfo.output_height);
    jpeg_finish_decompress(&cinfo);
    return true;
}

}  // namespace

PixelBuffer CRectToJpeg::LoadJpegFile(const std::string& path, int& width, int& height, std::string& error) {
    // Cleared first, so a failed load leaves a size of 0 x 0 and no comment from the previous
    // file.
    width = 0;
    height = 0;
    Comment.clear();
    // Opened without waiting: a FIFO in place of a picture must not hang.
    orvia::FileDescriptor fd;
    std::unique_ptr<std::FILE, FileCloser> file(orvia::OpenInputFile(path, fd) ? ::fdopen(fd.Get(), "rb")
                                                                               : nullptr);
    if (!file) {
        error = "Cannot open " + path;
        return {};
    }
    // The FILE now owns the descriptor and closes it; without the release it would be closed
    // twice.
    fd.Release();
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    PixelBuffer out;
    PixelBuffer cmykLine;
    int w = 0;
    int h = 0;
    const bool ok = Decode(file.get(), cinfo, errors, out, cmykLine, w, h, Comment, error);
    // Needed after failure as well as success. The file is still open here and closes when the
    // function returns.
    jpeg_destroy_decompress(&cinfo);
    if (!ok) return {};
    width = w;
    height = h;
    return out;
}

bool CRectToJpeg::SwapRedBlue(PixelBuffer& buffer, int width, int height) {
    if (buffer.empty()) return false;
    // Limited by both the buffer and the stated size; a negative side counts as 0. True is
    // returned even if that leaves no pixel to swap.
    const std::size_t pixels = std::min(buffer.size() / 3, static_cast<std::size_t>(std::max(width, 0)) *
                                                               static_cast<std::size_t>(std::max(height, 0)));
    for (std::size_t i = 0; i < pixels; ++i) std::swap(buffer[i * 3], buffer[i * 3 + 2]);
    return true;
}

bool CRectToJpeg::FlipRowsVertically(PixelBuffer& buffer, int bytesPerRow, int rows) {
    if (buffer.empty() || bytesPerRow <= 0 || rows <= 0 ||
        static_cast<std::size_t>(bytesPerRow) * static_cast<std::size_t>(rows) > buffer.size()) {
        return false;
    }
    const auto stride = static_cast<std::size_t>(bytesPerRow);
    // Swaps rows from the outside in: of 5 rows, 0 and 4 then 1 and 3 change places, and the
    // middle one stays.
    for (int i = 0; i < rows / 2; ++i) {
        std::swap_ranges(buffer.begin() + static_cast<std::ptrdiff_t>(i * stride),
                         buffer.begin() + static_cast<std::ptrdiff_t>((i + 1) * stride),
                         buffer.begin() + static_cast<std::ptrdiff_t>((rows - 1 - i) * stride));
    }
    return true;
}

PixelBuffer CRectToJpeg::MakeDwordAlignedRows(const PixelBuffer& buffer, int width, int height, int& stride) {
    // Rounds the row's bits up to whole 32-bit words: width 5 gives (120 + 31) / 32 * 4 = 16
    // bytes, 15 of pixels and 1 of zero padding. It is set even when the result is empty.
    stride = (width * 24 + 31) / 32 * 4;
    if (buffer.empty() || width <= 0 || height <= 0 ||
        static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(height) > buffer.size()) {
        return {};
    }
    PixelBuffer out(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        std::copy_n(buffer.begin() + static_cast<std::ptrdiff_t>(y * rowBytes), rowBytes,
                    out.begin() + static_cast<std::ptrdiff_t>(y) * stride);
    }
    return out;
}

// Only the ending is compared, without a dot, so a name ending in "jpeg" matches neither test.
bool IsJpegPicturePath(const std::string& path) { return EndsWithNoCase(path, "JPG"); }
bool IsBitmapPicturePath(const std::string& path) { return EndsWithNoCase(path, "BMP"); }

// An 800 x 200 picture in a 400 x 300 window gets width 400, height 400 * 200 / 800 = 100 and top
// 100. A square picture takes the full height. A picture without size yields the zero rectangle,
// which also avoids dividing by zero.
PictureRect FitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
    PictureRect r;
    if (pictureWidth <= 0 || pictureHeight <= 0) return r;
    if (pictureHeight < pictureWidth) {
        r.width = windowWidth;
        r.height = static_cast<int>(static_cast<long long>(windowWidth) * pictureHeight / pictureWidth);
        r.top = (windowHeight - r.height) / 2;
    } else {
        r.height = windowHeight;
        r.width = static_cast<int>(static_cast<long long>(windowHeight) * pictureWidth / pictureHeight);
        r.left = (windowWidth - r.width) / 2;
    }
    return r;
}

}  // namespace orvia::luminaires
