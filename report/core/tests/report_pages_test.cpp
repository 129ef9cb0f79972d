// What each page of the printed report carries: the pen it starts with,
// rows that stay above the footer and below the header's logo, the
// standard's room type, the count of the luminaires switched on, the camera
// of the 3D pages, a report without pages, and rooms without valid results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include "report/core/print_report.h"
#include "report/core/report_sections.h"
#include "report/core/tests/report_fixture.h"
#include "view/core/camera3d.h"
#include "view/core/projection.h"

namespace orvia::report::testing {
namespace {

class ReportPages : public ReportFixture {
protected:
    // Every page of the report, each printed on its own after a pass that
    // counted them; `before` runs before each page, as a printer job's
    // previous page would leave the canvas.
    std::map<int, std::vector<std::string>> Pages(ReportContext& c, const std::function<void()>& before = {}) {
        const int pages = CountReportPages(c);
        std::map<int, std::vector<std::string>> out;
        for (int p = 1; p <= pages; ++p) {
            canvas.Clear();
            if (before) before();
            PrintReport(c, p, false);
            out[p] = canvas.Lines();
        }
        return out;
    }
};

// The rectangles that frame the report's tables: from xL - 20 to xR.
bool IsTableFrame(const std::string& line, const PageGeometry& g) {
    double l = 0, t = 0, r = 0, b = 0;
    if (std::sscanf(line.c_str(), "rect %lf,%lf %lf,%lf", &l, &t, &r, &b) != 4) return false;
    return l == g.xL - ReportContext::kFrameGap && r == g.xR;
}

TEST_F(ReportPages, EveryPageFramesItsTablesInTheBlackOutlinePenWhateverPenTheLastPageLeft) {
    // The shipped example, printed in colour.
    ASSERT_TRUE(doc->OnOpenDocument(ORVIA_SOURCE_DIR "/examples/office-and-outdoor.orv"));
    doc->Header().PrintColor = 1;
    auto c = Context();
    const view::Pen red{view::PenStyle::Solid, 2, view::Rgb(255, 0, 0)};
    int frames = 0;
    for (const auto& [page, lines] : Pages(*c, [&] { canvas.SetPen(red); })) {
        std::string pen = "red";
        for (const std::string& line : lines) {
            if (line.rfind("pen ", 0) == 0) pen = line;
            if (!IsTableFrame(line, c->g)) continue;
            ++frames;
            EXPECT_EQ(pen, "pen solid 0 #000000") << "page " << page << ": " << line;
        }
    }
    EXPECT_GT(frames, 5);
}

TEST_F(ReportPages, LongTableBreaksBeforeARowThatWouldReachTheFooterAndContinuesBelowTheLogo) {
    services.programFolder = ORVIA_SOURCE_DIR "/report/core/tests/data";  // a 400 x 300 logo
    doc->Header().PrintHeadpage = 1;
    model::CLampSystem& row = doc->Rooms()[0].LampSystems[0];
    row.Luminaires.resize(150);
    auto c = Context();
    const int bottom = c->g.bottom;
    int continued = 0;
    for (const auto& [page, lines] : Pages(*c)) {
        double logoBottom = 0;
        bool firstRow = true;
        for (const std::string& line : lines) {
            double l = 0, t = 0, r = 0, b = 0, x = 0, y = 0;
            if (std::sscanf(line.c_str(), "image 400x300 %lf,%lf %lf,%lf", &l, &t, &r, &b) == 4) logoBottom = b;
            if (std::sscanf(line.c_str(), "rect %lf,%lf %lf,%lf", &l, &t, &r, &b) == 4) {
                EXPECT_GT(b, bottom) << "page " << page << ": " << line;
            }
            if (std::sscanf(line.c_str(), "text %lf,%lf", &x, &y) != 2 || line.find(". svítidlo soustavy") == std::string::npos)
                continue;
            EXPECT_GT(y - 28, bottom) << "page " << page << ": the row reaches into the footer";
            if (firstRow && page > 1 && line.find("\"1. svítidlo") == std::string::npos) {
                ++continued;
                ASSERT_LT(logoBottom, 0) << "page " << page << " has no logo";
                EXPECT_LT(y, logoBottom) << "page " << page << ": the continued table starts beside the logo";
            }
            firstRow = false;
        }
    }
    EXPECT_GE(continued, 2);
}

TEST_F(ReportPages, RoomDataNamesTheStandardsRoomTypeAndCountsTheLuminairesSwitchedOn) {
    doc->Rooms()[0].RoomNumberSuffix = "Kancelář – psaní, čtení";
    doc->Rooms()[0].AuxText = "pomocný text";
    auto c = Context();
    c->BeginPass(1, false);
    c->output = true;
    PrintRoomData(*c, doc->Rooms()[0]);
    PrintLampSystems(*c, doc->Rooms()[0]);
    const std::vector<std::string> texts = Texts(canvas);
    const auto at = [&](const std::string& label) {
        const auto it = std::find(texts.begin(), texts.end(), label);
        return it == texts.end() || texts.end() - it < 3 ? std::string("(none)") : *(it + 2);
    };
    // Label, unit "-", value.
    EXPECT_EQ(at("Norma"), "Kancelář – psaní, čtení");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "pomocný text"), 0);
    // Three luminaires, the second switched off: two in the count as in the table.
    EXPECT_EQ(at("Počet svítidel"), "2");
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& s) { return s.find(". svítidlo soustavy") != std::string::npos; }),
              2);
}

// The 3D pages' camera as the report hands it to the window half.
class CameraRecorder : public ScenePagePrinter {
public:
    void PrintScene(int, const model::CViewSettings& settings, int, const SceneFrame& frame) override {
        cameras.push_back(settings);
        frames.push_back(frame);
    }
    std::vector<model::CViewSettings> cameras;
    std::vector<SceneFrame> frames;
};

TEST_F(ReportPages, ThreeDPagesUseTheStoredCameraAndResetOnlyOneThatLooksNowhere) {
    CameraRecorder recorder;
    services.scenes = &recorder;
    model::CViewSettings& desk = doc->Rooms()[0].WorkSystems[0].ViewSettings;  // the 3D view
    desk.ViewCode = 113;
    struct Case {
        model::CVector eye, target;
        bool reset;
    };
    const Case cases[] = {
        {{-4, -3, 6}, {5, 3, 0}, false},
        {{20, 1, 2}, {5, 3, 0}, false},
        {{5, 3, 1}, {5, 3, 1}, true},
    };
    for (const Case& k : cases) {
        desk.Eye = k.eye;
        desk.Target = k.target;
        recorder.cameras.clear();
        auto c = Context();
        Pages(*c);
        ASSERT_EQ(recorder.cameras.size(), 1u);
        const model::CViewSettings& printed = recorder.cameras.front();
        model::CViewSettings expected = desk;
        if (k.reset) view::ResetCamera(expected, view::UpdateSceneBounds(&doc->Rooms()[0]), doc->Rooms()[0].Origin);
        EXPECT_EQ(printed.Eye, expected.Eye) << k.eye.x;
        EXPECT_EQ(printed.Target, expected.Target) << k.eye.x;
        EXPECT_NE(printed.Eye, printed.Target);
        // The project keeps its own camera.
        EXPECT_EQ(desk.Eye, k.eye);
    }
    // The picture's frame on the 200 x 287 mm printable area: the margins
    // (left 20 mm, right 10 mm), below the caption, down to the footer's
    // line 15 mm above the bottom.
    const SceneFrame frame = recorder.frames.back();
    EXPECT_EQ(frame.left, 200);
    EXPECT_EQ(frame.right, 1900);
    EXPECT_EQ(frame.bottom, -2720);
    EXPECT_LT(frame.top, -100 - 100);  // below the top margin, the head lines and the caption
    EXPECT_GT(frame.top, -600);
}

TEST_F(ReportPages, AReportWithoutRoomsHasItsOnePageAndOneWithEveryRoomUncheckedHasNone) {
    auto& h = doc->Header();
    h.PrintHeadprogram = 0;
    h.PrintContent = 0;
    h.PrintLuminaires = 0;
    for (auto& room : doc->Rooms()) room.Excluded = 1;
    EXPECT_EQ(CountReportPages(*Context()), 0);
    h.PrintHeadprogram = 1;
    EXPECT_EQ(CountReportPages(*Context()), 1);  // the title page alone
    h.PrintHeadprogram = 0;
    doc->Rooms().clear();
    EXPECT_EQ(CountReportPages(*Context()), 1);
}

TEST_F(ReportPages, RoomWhoseResultsAreNotValidSaysSoInsteadOfShowingThem) {
    const std::string notice = "Výsledky výpočtu nejsou platné: místnost je třeba znovu spočítat.";
    for (const int valid : {1, 0}) {
        doc->Rooms()[0].ResultsValid = valid;
        auto c = Context();
        int notices = 0, tables = 0;
        const int pages = CountReportPages(*c);
        for (int p = 1; p <= pages; ++p) {
            canvas.Clear();
            PrintReport(*c, p, false);
            for (const std::string& text : Texts(canvas)) {
                notices += text == notice ? 1 : 0;
                tables += text == "Y\\X" ? 1 : 0;
            }
        }
        if (valid == 1) {
            EXPECT_EQ(notices, 0);
            EXPECT_GT(tables, 0);
        } else {
            // The results section and the room's two 2D pages; the room
            // without calculation points ("2 Sklad") has nothing to say.
            EXPECT_EQ(notices, 3);
            EXPECT_EQ(tables, 0);
        }
    }
}

}  // namespace
}  // namespace orvia::report::testing
