// Golden primitive lists of the example office in each of the six views.
//
// The lists live in view/core/tests/golden/office_<view code>.txt. After an
// intended change of the drawing, regenerate them with
//     ORVIA_UPDATE_GOLDEN=1 <build>/tests/view_core_tests --gtest_filter='GoldenView*'
// and review the difference before keeping it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "view/core/recording_canvas.h"
#include "view/core/tests/office_room.h"
#include "view/core/view_drawing.h"

namespace orvia::view {
namespace {

std::string GoldenPath(int viewCode) {
    return std::string(ORVIA_VIEW_GOLDEN_DIR) + "/office_" + std::to_string(viewCode) + ".txt";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool UpdateRequested() {
    const char* v = std::getenv("ORVIA_UPDATE_GOLDEN");
    return v != nullptr && std::string(v) == "1";
}

class GoldenView : public ::testing::TestWithParam<int> {};

TEST_P(GoldenView, OfficeDrawsAsRecorded) {
    const int code = GetParam();
    std::vector<model::CRoom> rooms{testing::MakeOfficeRoom()};
    rooms[0].ViewSettings.ViewCode = code;
    testing::FakeLuminaires luminaires;
    ViewDrawRequest request;
    request.roomIndex = 0;
    request.viewport.right = 800;
    request.viewport.bottom = 600;
    request.luminaires = &luminaires;
    RecordingCanvas canvas;
    IsolineEngine engine;
    ASSERT_TRUE(DrawView2D(canvas, rooms, request, engine));
    const std::string actual = canvas.Text();
    const std::string path = GoldenPath(code);
    if (UpdateRequested()) {
        std::ofstream(path, std::ios::binary) << actual;
        GTEST_SKIP() << "golden list written: " << path;
    }
    const std::string expected = ReadFile(path);
    ASSERT_FALSE(expected.empty()) << "no golden list at " << path << "; run with ORVIA_UPDATE_GOLDEN=1";
    EXPECT_EQ(actual, expected) << "the drawing differs from " << path;
}

INSTANTIATE_TEST_SUITE_P(SixViews, GoldenView, ::testing::Values(112, 113, 114, 115, 116, 117));

}  // namespace
}  // namespace orvia::view
