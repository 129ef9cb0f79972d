/*
 * Runs the picker's point, distance and polyline requests against a simulated CAD program whose
 * user answers are queued beforehand. A case fills sim.picks or sim.polylines, calls the picker,
 * then compares the result, the received command texts and what is left in the drawing. Channel,
 * picker and simulator share one fake window system: a wait sleeps on its virtual clock, and that
 * sleep is when the simulator runs the queued commands. The text window has to be found before the
 * first command is sent.
 */
#include "cad/lt_picks.h"

#include <gtest/gtest.h>

#include <string>

#include "cad/tests/lt_simulator.h"
#include "platform/tests/temp_folder.h"

namespace orvia::cad {
namespace {

using std::chrono::milliseconds;

class LtPicksTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder / "orvia-lt-picks-Line.dxf";
        channel.limits.prompt = milliseconds(8000);
        ASSERT_TRUE(channel.FindTextWindow(true));
    }
    LtSimulator sim;
    // Built from sim's windows, so sim must be declared first: members are initialised in the
    // order of their declaration.
    LtChannel channel{sim.windows, sim.mainWindow, false};
    // ctest runs each case as its own process, side by side: a folder each.
    orvia::testing::TempFolder folder;
    std::string path;
};

TEST_F(LtPicksTest, PointIsTheStartOfAHelperLineExportedAfterTheIdlePrompt) {
    LtPicker pick(channel, sim.windows, sim.mainWindow, path);
    sim.picks.push_back(model::CVector{1250.5, -300, 2800});
    Point2 p{7, 7};
    ASSERT_TRUE(pick.PickPoint(p));
    EXPECT_EQ(p, (Point2{1250.5, -300})) << "the plane point; the elevation goes";
    // _ID makes the pick the last point, and @0,0 starts the helper line there: here it runs from
    // 1250.5,-300 to 1260.5,-300, and its exported start is the answer.
    const std::vector<std::string> expected = {
        "_ID\n", "_line @0,0 @10,0 \n", "_filedia 0\n", "_dxfout \"" + path + "\"\n_o _l   ", "_filedia 1\n",
        "_ERASE _l\n\n"};
    EXPECT_EQ(sim.transcript, expected);
    // The erase was sent after the last wait, so it is still queued; without this call the line
    // would still be in the drawing.
    sim.Settle();
    EXPECT_TRUE(sim.drawing.empty()) << "the helper line is erased";
    EXPECT_EQ(sim.windows.foreground, std::vector<WindowId>{sim.mainWindow});
    // One 800 ms poll for each of the three waits: the pick, the line, the export.
    EXPECT_EQ(sim.windows.sleeps, std::vector<milliseconds>(3, milliseconds(800)));
}

TEST_F(LtPicksTest, DistanceIsMeasuredInThePlane) {
    LtPicker pick(channel, sim.windows, sim.mainWindow, path);
    sim.picks = {model::CVector{0, 0, 0}, model::CVector{3000, 4000, 500}};
    double d = -1;
    ASSERT_TRUE(pick.PickDistance(d));
    // 3000 by 4000 gives 5000; with the 500 of height it would be about 5025.
    EXPECT_DOUBLE_EQ(d, 5000);
    EXPECT_EQ(sim.transcript.size(), 12u);
}

TEST_F(LtPicksTest, FailedPicksKeepNothingOfAnEarlierOne) {
    LtPicker pick(channel, sim.windows, sim.mainWindow, path);
    sim.picks.push_back(model::CVector{5, 6, 0});
    Point2 p;
    ASSERT_TRUE(pick.PickPoint(p));

    // The program refuses the helper line: the export holds the user's
    // polyline, which is neither taken nor erased.
    sim.polylines.push_back({{0, 0, 0}, {100, 0, 0}});
    sim.picks.push_back(model::CVector{9, 9, 0});
    sim.transcript.clear();
    ASSERT_TRUE(channel.SendCommand("_pline\n"));
    ASSERT_TRUE(channel.WaitForPrompt(channel.IdlePrompt()));
    sim.refused = {"_line"};
    Point2 q{-1, -1};
    EXPECT_EQ(pick.PickPoint(q).MessageId(), 63941);
    EXPECT_EQ(q, (Point2{-1, -1}));
    EXPECT_EQ(sim.Entities("LWPOLYLINE").size(), 1u);
    EXPECT_EQ(sim.transcript.back(), "_filedia 1\n") << "no erase";

    // File dialogs stay on: no file is written, and the one of the first pick is gone.
    sim.refused = {"_filedia 0"};
    sim.picks.push_back(model::CVector{9, 9, 0});
    EXPECT_EQ(pick.PickPoint(q).MessageId(), 61446);
    EXPECT_EQ(q, (Point2{-1, -1}));
}

TEST_F(LtPicksTest, WaitsEndAtTheirLimitOrOnCancel) {
    LtPicker pick(channel, sim.windows, sim.mainWindow, path);
    Point2 p{1, 2};
    EXPECT_EQ(pick.PickPoint(p).MessageId(), 63943) << "the user never picks";
    // Ten polls of 800 ms use up the fixture's limit of 8000 ms.
    EXPECT_EQ(sim.windows.Now(), milliseconds(8000));
    EXPECT_EQ(sim.transcript, std::vector<std::string>{"_ID\n"});

    int polls = 0;
    channel.cancelled = [&] { return ++polls == 3; };
    // With an hour as the limit, the cancel is what ends the wait; the third question says yes and
    // must be the last one asked.
    channel.limits.prompt = std::chrono::hours(1);
    const Status cancelled = pick.PickPoint(p);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(cancelled.Message(), "") << "a cancel says nothing";
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(p, (Point2{1, 2}));
}

TEST_F(LtPicksTest, PolylineIsReadAndErasedOnlyWhenDrawn) {
    LtPicker pick(channel, sim.windows, sim.mainWindow, path);
    sim.polylines.push_back({{0, 0, 0}, {4000, 0, 0}, {4000, 3000, 0}});
    std::vector<Point2> v;
    ASSERT_TRUE(pick.PickPolyline(v));
    EXPECT_EQ(v, (std::vector<Point2>{{0, 0}, {4000, 0}, {4000, 3000}}));
    sim.Settle();
    EXPECT_TRUE(sim.drawing.empty());

    // The user ends the polyline at once: the user's own line stays.
    ASSERT_TRUE(channel.SendCommand("_line 0,0 5,5\n\n"));
    ASSERT_TRUE(channel.WaitForPrompt(channel.IdlePrompt()));
    sim.polylines.push_back({});
    EXPECT_EQ(pick.PickPolyline(v).MessageId(), 63976);
    EXPECT_EQ(sim.drawing.size(), 1u);
    EXPECT_EQ(v.size(), 3u);
}

TEST(LtSimulator, UnicodeCommandsArriveAsTyped) {
    LtSimulator sim(false, true);
    LtChannel channel(sim.windows, sim.mainWindow, true);
    ASSERT_TRUE(channel.FindTextWindow(true));
    EXPECT_EQ(channel.IdlePrompt(), "Příkaz: ");
    ASSERT_TRUE(channel.SendCommand("_ID\n"));
    // Four characters and the closing zero, two bytes each.
    EXPECT_EQ(sim.windows.sent.back().bytes.size(), 10u);
    // The text waits in the queue behind _ID; after the pick, one sleep runs both.
    ASSERT_TRUE(channel.SendCommand("_-mtext 0,0 _h 100 @10,10 Označení\r\r"));
    EXPECT_EQ(sim.Prompt(), "Příkaz: _ID") << "busy until the program acts";
    sim.picks.push_back(model::CVector{1, 1, 0});
    ASSERT_TRUE(channel.WaitForPrompt(channel.IdlePrompt()));
    EXPECT_EQ(sim.windows.sleeps.size(), 1u) << "a prompt change costs one poll";
    ASSERT_EQ(sim.Entities("MTEXT").size(), 1u);
    EXPECT_EQ(sim.Entities("MTEXT")[0]->text, "Označení");
}

}  // namespace
}  // namespace orvia::cad
