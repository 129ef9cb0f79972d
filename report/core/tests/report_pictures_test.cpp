// Picture fitting, the polar diagram's radius and the two-line split.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "report/core/report_pictures.h"
#include "view/core/recording_canvas.h"

namespace orvia::report {
namespace {

TEST(ReportPictures, FitIntoTheReportsDownwardBoxes) {
    struct Case {
        int w, h;
        view::Rect expected;
    };
    const Case cases[] = {
        {400, 300, {300, -200, 600, -425}},  // landscape: the box width, 300 x 225
        {300, 400, {300, -200, 450, -400}},  // portrait: the box height, 150 x 200
        {200, 200, {300, -200, 500, -400}},  // square: the box height
        {400, 100, {300, -200, 600, -275}},  // the other side of the box is not looked at
    };
    for (const Case& k : cases) EXPECT_EQ(FitPictureRect(300, -200, k.w, k.h, 300, -200), k.expected) << k.w << "x" << k.h;
}

TEST(ReportPictures, DrawsDecodedJpegsOnlyAndNothingForOtherFiles) {
    view::RecordingCanvas canvas;
    const std::string dir = ORVIA_SOURCE_DIR "/report/core/tests/data/";
    DrawPictureFile(canvas, dir + "landscape.jpg", 300, -200, 300, -200);
    DrawPictureFile(canvas, dir + "portrait.jpg", 300, -200, 300, -200);
    DrawPictureFile(canvas, dir + "missing.jpg", 0, 0, 100, -100);
    DrawPictureFile(canvas, dir + "landscape.jpeg", 0, 0, 100, -100);
    EXPECT_EQ(canvas.Lines(), (std::vector<std::string>{"image 400x300 300,-200 600,-425",
                                                        "image 300x400 300,-200 450,-400"}));
}

// A Windows bitmap of width x |height| pixels, 24 bits, each pixel given
// as blue, green, red in file order.
std::string Bitmap(int width, int height, const std::vector<std::uint8_t>& bgrRows, int bits = 24, int compression = 0) {
    const int stride = (width * 3 + 3) / 4 * 4;
    std::string b(54, '\0');
    auto put = [&](std::size_t at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, static_cast<std::uint32_t>(bits), 2);
    put(30, static_cast<std::uint32_t>(compression), 4);
    std::size_t k = 0;
    for (int row = 0; row < std::abs(height); ++row) {
        std::string line(static_cast<std::size_t>(stride), '\0');
        for (int i = 0; i < width * 3; ++i) line[static_cast<std::size_t>(i)] = static_cast<char>(bgrRows[k++]);
        b += line;
    }
    return b;
}

TEST(ReportPictures, BitmapsDecodeTopDownRgbAndDamagedOnesGiveNothing) {
    // Two rows, stored bottom-up: the file's first row is the picture's last.
    const std::vector<std::uint8_t> rows = {1, 2, 3, 4, 5, 6, 10, 20, 30, 40, 50, 60};
    const view::Image up = DecodeBitmap(Bitmap(2, 2, rows));
    ASSERT_EQ(up.width, 2);
    ASSERT_EQ(up.height, 2);
    EXPECT_EQ(up.rgb, (std::vector<std::uint8_t>{30, 20, 10, 60, 50, 40, 3, 2, 1, 6, 5, 4}));
    const view::Image down = DecodeBitmap(Bitmap(2, -2, rows));
    EXPECT_EQ(down.rgb, (std::vector<std::uint8_t>{3, 2, 1, 6, 5, 4, 30, 20, 10, 60, 50, 40}));
    const std::string good = Bitmap(2, 2, rows);
    const std::string damaged[] = {
        good.substr(0, good.size() - 1),    // a row cut short
        Bitmap(2, 2, rows, 8),              // palette pictures are not drawn
        Bitmap(2, 2, rows, 24, 1),          // nor compressed ones
        Bitmap(0, 2, {}),                   // no width
        "BM",                               // no header
        "XX" + good.substr(2),              // not a bitmap
    };
    for (const std::string& b : damaged) EXPECT_EQ(DecodeBitmap(b).width, 0) << b.size();
}

TEST(ReportPictures, PolarRadiusTruncates) {
    EXPECT_EQ(PolarRadius(0, 0, 300, -400), 135);
    EXPECT_EQ(PolarRadius(0, 0, 301, -400), 135);  // 27090 / 200
    EXPECT_EQ(PolarRadius(0, -100, 400, -400), 135);
}

TEST(ReportPictures, PolarDiagramWithoutMaximumDrawsNoCurves) {
    luminaires::CLuminaire lum;
    view::RecordingCanvas canvas;
    DrawPolarDiagram(canvas, lum, 0, 0, 100, {}, {}, {});
    auto polylines = [&] {
        int n = 0;
        for (const std::string& line : canvas.Lines()) n += line.rfind("polyline", 0) == 0 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(polylines(), 2);  // the two circles
    lum.MaxIntensity = 200;
    lum.Intensity[0][0] = 200;
    canvas.Clear();
    DrawPolarDiagram(canvas, lum, 0, 0, 100, {}, {}, {});
    EXPECT_EQ(polylines(), 6);
    // C0 at gamma 0 with the maximum points straight down by R.
    bool down = false;
    for (const std::string& line : canvas.Lines()) down = down || line.rfind("polyline 0,-100 ", 0) == 0;
    EXPECT_TRUE(down);
}

TEST(ReportPictures, SplitAtSecondComma) {
    struct Case {
        const char* text;
        bool split;
        const char* first;
        const char* rest;
    };
    const Case cases[] = {
        {"a,b,c", true, "a,b", "c"},
        {"a,b", false, "keep", "keep"},
        {",,x", true, ",", "x"},
        {"T8, 36 W, 3350 lm, 4000 K", true, "T8, 36 W", " 3350 lm, 4000 K"},
    };
    for (const Case& k : cases) {
        std::string first = "keep", rest = "keep";
        EXPECT_EQ(SplitAtSecondComma(k.text, first, rest), k.split) << k.text;
        EXPECT_EQ(first, k.first) << k.text;
        EXPECT_EQ(rest, k.rest) << k.text;
    }
}

}  // namespace
}  // namespace orvia::report
