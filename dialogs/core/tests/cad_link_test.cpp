/*
 * Checks the shared link to a CAD program, first with none installed and then with a recording
 * fake. SetCurrentCadLink decides what CurrentCadLink returns, and null selects a link that
 * answers no pick and fails the command. That choice outlives a test, so the second test puts null
 * back at its end.
 */
#include <gtest/gtest.h>

#include "dialogs/core/cad_link.h"
#include "dialogs/core/cad_link_fakes.h"
#include "dialogs/core/dialog_string_ids.h"

namespace orvia::dialogs {
namespace {

TEST(CadLink, WithoutACadProgramNothingAnswersAndCommandsFail) {
    SetCurrentCadLink(nullptr);
    CadLink& link = CurrentCadLink();
    EXPECT_FALSE(link.Available());
    EXPECT_FALSE(link.PickPoint("Bod").has_value());
    EXPECT_FALSE(link.PickDistance("Vzdálenost").has_value());
    EXPECT_FALSE(link.PickPolyline("Obrys").has_value());
    const Status sent = link.SendCommand("LINE\n");
    EXPECT_FALSE(sent.ok());
    EXPECT_EQ(sent.MessageId(), kIdsNoCadProgram);
    EXPECT_FALSE(sent.Message().empty());
}

TEST(CadLink, RecordingFakeAnswersInScriptOrderAndRecordsPrompts) {
    auto fake = std::make_shared<RecordingCadLink>();
    // Picks use up the answers from the front. The monostate is a cancelled pick, and it takes its
    // place in the script like the others.
    fake->answers = {model::CVector{1, 2, 0}, std::monostate{}, 2.5, std::vector<model::CVector>{{0, 0, 0}, {4, 0, 0}}};
    SetCurrentCadLink(fake);
    CadLink& link = CurrentCadLink();
    ASSERT_TRUE(link.Available());
    EXPECT_EQ(link.PickPoint("P1"), (model::CVector{1, 2, 0}));
    EXPECT_FALSE(link.PickPoint("P2").has_value());  // the user cancelled
    EXPECT_EQ(link.PickDistance("D"), 2.5);
    EXPECT_EQ(link.PickPolyline("L")->size(), 2u);
    EXPECT_FALSE(link.PickPoint("P3").has_value());  // script exhausted
    // The script is already used up here, so commands need no answer from it.
    EXPECT_TRUE(link.SendCommand("ZOOM\nE\n").ok());
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"point:P1", "point:P2", "distance:D", "polyline:L", "point:P3",
                                                     "command:ZOOM\nE\n"}));
    SetCurrentCadLink(nullptr);
}

}  // namespace
}  // namespace orvia::dialogs
