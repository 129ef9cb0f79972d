// Picture fitting, the polar diagram's radius and the two-line split.
#include <gtest/gtest.h>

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
