#include "dialogs/luminaire_picture.h"

#include <filesystem>
#include <system_error>

#include "luminaires/rect_to_jpeg.h"

namespace lum = orvia::luminaires;

namespace {

QImage DecodeJpeg(const std::string& path) {
    lum::CRectToJpeg decoder;
    int width = 0, height = 0;
    std::string error;
    lum::PixelBuffer pixels = decoder.LoadJpegFile(path, width, height, error);
    if (pixels.empty() || width <= 0 || height <= 0) return QImage();
    // The decoder gives top-down RGB rows without padding, which Qt takes
    // as they are; the copy makes the image own its bytes.
    return QImage(pixels.data(), width, height, width * 3, QImage::Format_RGB888).copy();
}

}  // namespace

QImage LoadLuminairePicture(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return QImage();
    if (lum::IsJpegPicturePath(path)) return DecodeJpeg(path);
    if (lum::IsBitmapPicturePath(path)) return QImage(QString::fromStdString(path), "BMP");
    return QImage();
}
