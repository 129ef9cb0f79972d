/*
 * Exercises the dialogs' link to a CAD program: picking points, distances and polylines, sending
 * commands, and what the user is told when that fails. The link finds its program through a
 * platform set globally with SetCadPlatform, so a test installs its simulated windows first and
 * removes them at the end. One simulator plays a program driven through its command window, while
 * other fakes play programs driven by automation. Failures are judged by the messages recorded in
 * the host: a real failure shows one, a cancelled request none.
 */
#include "dialogs/core/program_cad_link.h"

#include <gtest/gtest.h>

#include "cad/automation_tables.h"
#include "cad/tests/fake_cad_drawing.h"
#include "cad/tests/lt_simulator.h"
#include "document/doc_globals.h"
#include "platform/host_fakes.h"

namespace orvia::dialogs {
namespace {

using model::CVector;

// The simulated program stands behind the platform's windows for one test.
class ProgramCadLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pointer is built on an empty owner, so it refers to the fixture's windows without
        // ever deleting them. They must therefore outlive their use by the platform.
        cad::SetCadPlatform(std::shared_ptr<cad::WindowSystem>(std::shared_ptr<void>(), &sim.windows), nullptr);
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the platform does not keep a pointer
        // to windows that are gone.
        cad::SetCadPlatform(nullptr, nullptr);
        document::g_bAcadUnicode = 0;
    }
    cad::LtSimulator sim;
    RecordingMessageHost messages;
};

TEST_F(ProgramCadLinkTest, PicksReachTheCommandWindowProgram) {
    ProgramCadLink link(&messages);
    EXPECT_TRUE(link.Available());
    sim.picks = {CVector{12, 34, 56}, CVector{0, 0, 0}, CVector{30, 40, 0}};
    // Picked points are flattened to the plan: the height 56 comes back as 0.
    EXPECT_EQ(link.PickPoint("Určete první bod:"), (CVector{12, 34, 0}));
    // Uses up the next two picks, (0, 0) and (30, 40), whose distance is 50.
    EXPECT_EQ(link.PickDistance(""), 50.0);
    sim.polylines = {{CVector{0, 0, 0}, CVector{5, 0, 0}}};
    EXPECT_EQ(link.PickPolyline(""), (std::vector<CVector>{{0, 0, 0}, {5, 0, 0}}));
    EXPECT_EQ(link.DrawingName(), "") << "the command window does not tell the drawing";
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_TRUE(link.SendCommand("_redraw\n"));
    EXPECT_EQ(sim.transcript.back(), "_redraw\n");
    EXPECT_TRUE(link.WaitUntilIdle());
}

TEST_F(ProgramCadLinkTest, FailedPicksSayWhyCancelledOnesDoNot) {
    ProgramCadLink link(&messages);
    sim.hung = true;
    EXPECT_EQ(link.PickPoint(""), std::nullopt);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Grafický editor neodpovídá.");
    // The program still hangs, yet with the request cancelled the count of messages stays at one.
    link.cancelled = [] { return true; };
    EXPECT_EQ(link.PickDistance(""), std::nullopt);
    EXPECT_EQ(messages.shown.size(), 1u);
}

// The window's wait with Storno stands around every request; Storno ends a
// wait on a program that does not come back, silently.
TEST_F(ProgramCadLinkTest, StornoOfTheWaitEndsAPickSilently) {
    struct Wait : CadWaitHost {
        void Begin() override { ++begun; }
        // Counts before it compares, so a stornoAt of 3 cancels at the third question.
        bool Cancelled() override { return ++asked >= stornoAt; }
        void End() override { ++ended; }
        // The high default keeps the first request below from being cancelled.
        int begun = 0, asked = 0, ended = 0, stornoAt = 1000000;
    };
    auto wait = std::make_shared<Wait>();
    ProgramCadLink link(&messages, wait);
    sim.picks = {CVector{1, 2, 0}, CVector{3, 4, 0}};
    const auto corners = link.PickTwoPoints();
    ASSERT_TRUE(corners);
    EXPECT_EQ(corners->second, (CVector{3, 4, 0}));
    // Both corners are picked within one wait, so the window opens and closes once and not once
    // for each point.
    EXPECT_EQ(wait->begun, 1);
    EXPECT_EQ(wait->ended, 1);

    sim.hung = true;
    // Starts the count afresh, so that the third question is the third of this request.
    wait->asked = 0;
    wait->stornoAt = 3;
    EXPECT_EQ(link.PickTwoPoints(), std::nullopt);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(wait->asked, 3) << "the wait ends at the first Storno";
    EXPECT_EQ(wait->begun, 2);
    // End follows a cancelled wait too; without it the wait window would stay open.
    EXPECT_EQ(wait->ended, 2);
}

// The wall-row dialog's polyline from a program driven by automation.
TEST(ProgramCadLink, PolylinesOfAutomationPrograms) {
    auto windows = std::make_shared<cad::FakeWindowSystem>();
    auto automation = std::make_shared<cad::FakeAutomation>();
    cad::FakeDrawing drawing;
    cad::SetCadPlatform(windows, automation);
    // A destructor does the clean-up because a failed ASSERT returns from the test early, and the
    // global platform would otherwise stay set for the next test.
    struct Restore {
        ~Restore() { cad::SetCadPlatform(nullptr, nullptr); }
    } restore;
    RecordingMessageHost messages;
    ProgramCadLink link(&messages);
    const struct {
        const char* title;
        const char* progId;
        cad::CadFamily family;
    } programs[] = {{"AutoCAD 2010 - [Hala.dwg]", "AutoCAD.Application", cad::CadFamily::AutoCad},
                    {"BricsCad V8 - [Hala.dwg]", "Icad.Application", cad::CadFamily::IntelliCad}};
    for (const auto& p : programs) {
        // Removes the previous program's window, so the link has to find the one added for this
        // row.
        windows->zOrder.clear();
        windows->AddTopLevel(p.title);
        automation->registered = {{p.progId, true}};
        automation->running = {{p.progId, drawing.Application(p.family)}};
        drawing.polylines = {{{1000, 2000, 0}, {5000, 2000, 0}, {5000, 5000.5, 0}}};
        EXPECT_EQ(link.PickPolyline(""), (std::vector<CVector>{{1000, 2000, 0}, {5000, 2000, 0}, {5000, 5000.5, 0}}))
            << p.title;
        EXPECT_TRUE(drawing.entities.empty()) << "the picked polyline erased";
        EXPECT_EQ(link.DrawingName(), "Hala.dwg") << p.title;
    }
    EXPECT_TRUE(messages.shown.empty());
    // A polyline without points counts as a failed pick. It also clears the drawing name that the
    // last good pick had set.
    drawing.polylines = {{}};
    EXPECT_EQ(link.PickPolyline(""), std::nullopt);
    EXPECT_EQ(link.DrawingName(), "") << "a failed pick names no drawing";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "V grafickém editoru nebyla nakreslena lomená čára.");
}

// The tables' typed sender of the dialogs and the view: full AutoCAD of
// the first family beside the program gets the title block typed into its
// text window, as UTF-16 with the setting on.
TEST(ProgramCadLink, TablesAreTypedIntoFullAutoCadsTextWindow) {
    cad::LtSimulator sim(true, true, true);
    cad::SetCadPlatform(std::shared_ptr<cad::WindowSystem>(std::shared_ptr<void>(), &sim.windows), nullptr);
    document::g_bAcadUnicode = 1;
    // Declared after the simulator and so destroyed before it: the platform lets go of the
    // simulator's windows while they still exist.
    struct Restore {
        ~Restore() {
            cad::SetCadPlatform(nullptr, nullptr);
            document::g_bAcadUnicode = 0;
        }
    } restore;
    cad::CadConnection state;
    // Has to come before the drawing call, which takes the program to draw in from the state
    // filled here.
    ASSERT_EQ(cad::DetectCadProgram(cad::CurrentWindowSystem(), cad::CurrentAutomation(), state), 1);
    EXPECT_EQ(state.kind, cad::kCadAutoCad);
    const cad::TitleBlockTexts texts{"Orvia", "C:\\Projekty\\Hala.orv", "Sklad", "Hala", "Firma", "Novák"};
    ASSERT_TRUE(cad::DrawTitleBlock(state, cad::CurrentWindowSystem(), cad::CurrentAutomation(), {100, 50}, {20, 80},
                                    50, texts, TypedIntoTextWindow()));
    ASSERT_EQ(sim.transcript.size(), 1u + 12u + 3u);
    // Entry 12 closes the first thirteen, and entry 13 opens the last three.
    EXPECT_EQ(sim.transcript[12], "_-mtext 1770,-1823 _h 100 @4250,200 Novák\r\r");
    EXPECT_EQ(sim.transcript[13], "_line -30,230 @6000,0 @0,-2100 @-6000,0 @0,2100\r\r");
    // Two bytes for each character and two for the closing zero. The sum holds for ASCII, where a
    // character is one byte in the transcript.
    EXPECT_EQ(sim.windows.sent[0].bytes.size(), 2 * (sim.transcript[0].size() + 1)) << "UTF-16, ASCII text";
}

TEST(ProgramCadLink, ThisSystemHasNoCadProgram) {
    RecordingMessageHost messages;
    ProgramCadLink link(&messages);
    // No platform is installed in this test, so the link works with what the system itself offers.
    EXPECT_FALSE(link.Available());
    EXPECT_EQ(link.PickPoint(""), std::nullopt);
    EXPECT_FALSE(link.SendCommand("_line\n"));
    EXPECT_TRUE(messages.shown.empty()) << "nothing to tell: the buttons are hidden then";
}

}  // namespace
}  // namespace orvia::dialogs
