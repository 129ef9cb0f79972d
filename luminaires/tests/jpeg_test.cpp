/*
 * Writes small JPEG pictures with the test library, decodes them through CRectToJpeg and checks
 * the pixels, the comment text and what comes back for damaged or missing files. The decoding
 * tests make their own file, load it and remove it at the end. Expected colours are bounds, not
 * exact values, because JPEG is lossy. The last test needs no files: it runs the pixel and fitting
 * helpers on hand-made numbers.
 */
#include "luminaires/rect_to_jpeg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <jpeglib.h>
#include <unistd.h>

#include "luminaires/tests/test_jpeg.h"

namespace orvia::luminaires {
namespace {

// A picture of the test library under the system's temporary folder.
std::string WriteJpeg(const std::string& name, int width, int height, bool grey,
                      const std::vector<test::JpegMarker>& markers) {
    // The process id keeps test processes running side by side from overwriting each other's
    // pictures.
    const std::string path =
        (std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()) + ".jpg")).string();
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. The caller
    // removes the file.
    EXPECT_TRUE(test::WriteTestJpeg(path, width, height, grey, markers)) << path;
    return path;
}

TEST(JpegDecoding, DecodesPixelsAndKeepsTheLastComment) {
    // 0xED and 0xE8 are í and č in the Central European single-byte code pages, so the comment
    // must come out converted.
    const std::string path = WriteJpeg("orvia_rgb", 16, 8, false, {{JPEG_COM, "Sv\xedtidlo \xe8.1"}});
    CRectToJpeg jpeg;
    int w = 0;
    int h = 0;
    std::string error;
    const PixelBuffer rgb = jpeg.LoadJpegFile(path, w, h, error);
    ASSERT_EQ(rgb.size(), 16u * 8 * 3) << error;
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 8);
    EXPECT_EQ(jpeg.Comment, "Svítidlo č.1");
    EXPECT_GT(rgb[0], 200);                   // red at the left
    EXPECT_LT(rgb[2], 60);
    // Rows are packed without padding, so pixel 15 of the first row starts at byte 45 and its blue
    // is byte 47.
    EXPECT_GT(rgb[(15) * 3 + 2], 200);        // blue at the right
    std::filesystem::remove(path);

    // The application marker 13 follows the comment marker, and its text replaces the earlier one.
    const std::string both = WriteJpeg("orvia_app13", 8, 8, false, {{JPEG_COM, "first"}, {JPEG_APP0 + 13, "photoshop"}});
    jpeg.LoadJpegFile(both, w, h, error);
    EXPECT_EQ(jpeg.Comment, "photoshop");
    std::filesystem::remove(both);
}

TEST(JpegDecoding, GreyscaleComesOutAsRgb) {
    const std::string path = WriteJpeg("orvia_grey", 16, 4, true, {});
    CRectToJpeg jpeg;
    int w = 0;
    int h = 0;
    std::string error;
    const PixelBuffer rgb = jpeg.LoadJpegFile(path, w, h, error);
    ASSERT_EQ(rgb.size(), 16u * 4 * 3) << error;
    // The last pixel is number 63, so its red is at byte 189 of 192.
    const std::size_t last = (16 * 4 - 1) * 3;
    EXPECT_EQ(rgb[last], rgb[last + 1]);
    EXPECT_EQ(rgb[last], rgb[last + 2]);
    EXPECT_GT(rgb[last], 240);
    EXPECT_TRUE(jpeg.Comment.empty());
    std::filesystem::remove(path);
}

TEST(JpegDecoding, DamagedOrMissingFilesGiveNoImage) {
    const std::string path = WriteJpeg("orvia_cut", 64, 64, false, {{JPEG_COM, "x"}});
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    CRectToJpeg jpeg;
    int w = 0;
    int h = 0;
    std::string error;
    // Each cut is taken from the bytes held in memory, so one round does not shorten the next. Two
    // bytes are just the start-of-image marker.
    for (std::size_t keep : {std::size_t{0}, std::size_t{2}, std::size_t{40}, bytes.size() / 3}) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(keep));
        }
        error.clear();
        const PixelBuffer rgb = jpeg.LoadJpegFile(path, w, h, error);
        // Cut in the headers or in the scan data: no image, and the
        // process goes on.
        EXPECT_TRUE(rgb.empty()) << keep;
        EXPECT_FALSE(error.empty()) << keep;
        EXPECT_EQ(w, 0);
    }
    std::string garbage = bytes;
    // 0xFF opens a marker in JPEG, so this scatters false markers behind an unchanged start.
    // Whether a picture results is left open.
    for (std::size_t i = 20; i < garbage.size(); i += 5) garbage[i] = static_cast<char>(0xFF);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << garbage;
    }
    jpeg.LoadJpegFile(path, w, h, error);  // must simply return
    std::filesystem::remove(path);

    EXPECT_TRUE(jpeg.LoadJpegFile("/no/such/picture.jpg", w, h, error).empty());
    EXPECT_EQ(error, "Cannot open /no/such/picture.jpg");
}

TEST(PixelOperations, SwapFlipPadAndFit) {
    PixelBuffer px = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // 2 x 2
    ASSERT_TRUE(CRectToJpeg::SwapRedBlue(px, 2, 2));
    EXPECT_EQ(px[0], 3);
    EXPECT_EQ(px[2], 1);
    // After the swap the second row reads 9, 8, 7, 12, 11, 10; the flip brings it to the front.
    ASSERT_TRUE(CRectToJpeg::FlipRowsVertically(px, 6, 2));
    EXPECT_EQ(px[0], 9);
    int stride = 0;
    // 5 pixels take 15 bytes and are padded to 16, so byte 15 is padding and byte 16 starts the
    // second row.
    const PixelBuffer wide(5 * 3 * 2, 7);
    const PixelBuffer padded = CRectToJpeg::MakeDwordAlignedRows(wide, 5, 2, stride);
    EXPECT_EQ(stride, 16);
    ASSERT_EQ(padded.size(), 32u);
    EXPECT_EQ(padded[15], 0);
    EXPECT_EQ(padded[16], 7);
    PixelBuffer empty;
    EXPECT_FALSE(CRectToJpeg::SwapRedBlue(empty, 1, 1));
    EXPECT_FALSE(CRectToJpeg::FlipRowsVertically(empty, 3, 1));
    EXPECT_TRUE(CRectToJpeg::MakeDwordAlignedRows(empty, 1, 1, stride).empty());

    // The scale is 300 / 400 = 0.75, giving 300 x 150; the 150 left over is halved, so top is 75.
    const PictureRect landscape = FitPicture(300, 300, 400, 200);
    EXPECT_EQ(landscape.width, 300);
    EXPECT_EQ(landscape.height, 150);
    EXPECT_EQ(landscape.top, 75);
    const PictureRect portrait = FitPicture(300, 300, 200, 400);
    EXPECT_EQ(portrait.width, 150);
    EXPECT_EQ(portrait.left, 75);

    EXPECT_TRUE(IsJpegPicturePath("a/Lamp.JpG"));
    EXPECT_FALSE(IsJpegPicturePath("lamp.jpeg"));
    EXPECT_TRUE(IsBitmapPicturePath("lamp.bmp"));
}

}  // namespace
}  // namespace orvia::luminaires
