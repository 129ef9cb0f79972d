#include "dialogs/core/program_cad_link.h"

#include <gtest/gtest.h>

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
        cad::SetCadPlatform(std::shared_ptr<cad::WindowSystem>(std::shared_ptr<void>(), &sim.windows), nullptr);
    }
    void TearDown() override {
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
    EXPECT_EQ(link.PickPoint("Určete první bod:"), (CVector{12, 34, 0}));
    EXPECT_EQ(link.PickDistance(""), 50.0);
    sim.polylines = {{CVector{0, 0, 0}, CVector{5, 0, 0}}};
    EXPECT_EQ(link.PickPolyline(""), (std::vector<CVector>{{0, 0, 0}, {5, 0, 0}}));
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
    link.cancelled = [] { return true; };
    EXPECT_EQ(link.PickDistance(""), std::nullopt);
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(ProgramCadLink, ThisSystemHasNoCadProgram) {
    RecordingMessageHost messages;
    ProgramCadLink link(&messages);
    EXPECT_FALSE(link.Available());
    EXPECT_EQ(link.PickPoint(""), std::nullopt);
    EXPECT_FALSE(link.SendCommand("_line\n"));
    EXPECT_TRUE(messages.shown.empty()) << "nothing to tell: the buttons are hidden then";
}

}  // namespace
}  // namespace orvia::dialogs
