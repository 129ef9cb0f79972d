// The title block and the legend as a fake CAD program receives them by
// automation or typed into its command window, and the route each kind of
// program takes.
#include <gtest/gtest.h>

#include "cad/automation_tables.h"
#include "cad/tests/fake_cad.h"
#include "cad/cad_session.h"
#include "cad/tests/fake_cad_drawing.h"
#include "cad/tests/lt_simulator.h"

namespace orvia::cad {
namespace {

// Each case draws through one state and inspects two sinks: drawing.commands holds what went by
// automation, typed what was handed to the typing callback. Checking that the unused sink stays
// empty is what proves the route, since both can carry the same command texts.
class AutomationTablesTest : public ::testing::Test {
protected:
    // The program of the kind running on `drawing`.
    void Running(int kind, int secondFamily) {
        RunProgram(drawing, automation, state, kind, secondFamily);
        // An arbitrary handle, looked for later in windows.foreground to show that this very
        // window was brought forward.
        state.mainWindow = 9;
    }

    // Stands in for the real typing into a window. It replaces typed instead of appending, so the
    // list holds the last drawing alone, and it captures the fixture, so the callback must not
    // outlive the test.
    TypedSender Typed() {
        return [this](const std::vector<std::string>& commands) {
            typed = commands;
            return Status::Ok();
        };
    }

    FakeDrawing drawing;
    FakeWindowSystem windows;
    FakeAutomation automation;
    CadConnection state;
    std::vector<std::string> typed;
    // Two of the six values are empty on purpose: a route that sends empty values yields 12 texts
    // with the labels, one that leaves them out yields 10.
    TitleBlockTexts texts{"Orvia", "", "", "Hala", "Firma", "Novák"};
};

// For a kCadAutoCad program secondFamily decides between typing and automation, while kCadLt is
// typed with either value. A change to RouteOf has to keep both flags in play, not the kind alone.
TEST_F(AutomationTablesTest, RouteByKind) {
    const struct {
        int kind, secondFamily;
        TableRoute route;
    } cases[] = {
        {kCadLt, 0, TableRoute::Typed},
        {kCadAutoCad, 0, TableRoute::Typed},
        {kCadAutoCad, 1, TableRoute::AutoCad},
        {kCadSecondFamily, 1, TableRoute::AutoCad},
        {kCadIntelliCad, 1, TableRoute::IntelliCad},
        {kCadLt, 1, TableRoute::Typed},
    };
    for (const auto& c : cases) {
        CadConnection s;
        s.kind = c.kind;
        s.secondFamily = c.secondFamily;
        EXPECT_EQ(RouteOf(s), c.route) << c.kind << " " << c.secondFamily;
    }
}

// The picks {100, 50} and {20, 80} give the anchor (20, 80), the smaller x with the larger y. With
// a size of 50 the frame starts at 20 - 50 = -30 and 80 + 150 = 230, and the text height is 2 * 50
// = 100. The three routes share this geometry and differ in the empty values, so the frame moves
// from index 13 to index 11 when two texts drop out.
TEST_F(AutomationTablesTest, TitleBlockFrameAndEmptyValuesByRoute) {
    Running(kCadIntelliCad, 1);
    ASSERT_TRUE(DrawTitleBlock(state, windows, automation, {100, 50}, {20, 80}, 50, texts, Typed()));
    const std::vector<std::string>& sent = drawing.commands;
    ASSERT_EQ(sent.size(), 1u + 12u + 3u) << "layer, six labels with their values (two empty), three lines";
    EXPECT_EQ(sent[0], "_-layer _n KVX_LUMINAIRES\n_s KVX_LUMINAIRES\n\n");
    EXPECT_EQ(sent[1], "_-mtext 20,-23 _h 100 @1750,200 Zpracováno programem\r\r");
    EXPECT_EQ(sent[4], "_-mtext 1770,-223 _h 100 @4250,200 \r\r") << "the file of a project never saved, empty";
    EXPECT_EQ(sent[13], "_line -30,230 @6000,0 @0,-2100 @-6000,0 @0,2100\r\r");
    EXPECT_EQ(sent[14], "_line -30,30 @6000,0\r\r");
    EXPECT_EQ(sent[15], "_line 1670,230 @0,-2100\r\r");
    EXPECT_TRUE(drawing.visible);
    EXPECT_TRUE(typed.empty());

    // The fake keeps appending, so the list is emptied before each further drawing to let the
    // counts and indexes start from zero.
    drawing.commands.clear();
    Running(kCadSecondFamily, 1);
    ASSERT_TRUE(DrawTitleBlock(state, windows, automation, {100, 50}, {20, 80}, 50, texts, Typed()));
    EXPECT_EQ(drawing.commands.size(), 1u + 10u + 3u) << "empty values left out";
    EXPECT_EQ(windows.foreground.back(), 9u);

    drawing.commands.clear();
    Running(kCadLt, 0);
    ASSERT_TRUE(DrawTitleBlock(state, windows, automation, {100, 50}, {20, 80}, 50, texts, Typed()));
    EXPECT_TRUE(drawing.commands.empty());
    EXPECT_EQ(typed.size(), 14u);
    EXPECT_EQ(typed[11], "_line -30,230 @6000,0 @0,-2100 @-6000,0 @0,2100\r\r");
}

// The anchor is (1000, 5000), and the frame starts at 1000 - 100 = 900 and 5000 + 450 = 5450. Its
// height is 450 for the header and 450 for each row, so one row gives 900. Cells follow the seven
// headers in column order: index 8 is the first cell, 10 the third and 13 the empty sixth.
TEST_F(AutomationTablesTest, LegendHeadersAndFrame) {
    Running(kCadSecondFamily, 1);
    const std::vector<LegendRow> rows{{"A", "T7", "Svítidlo\n7", "Výrobce", "IP20", "", "4"}};
    ASSERT_TRUE(DrawLegend(state, windows, automation, {1000, 5000}, {1200, 4000}, 50, rows, Typed()));
    const std::vector<std::string>& sent = drawing.commands;
    ASSERT_EQ(sent.size(), 1u + 7u + 7u + 1u + 1u + 6u);
    EXPECT_EQ(sent[0], "_-layer _n KVX_LUMINAIRES\n_s KVX_LUMINAIRES\n\n");
    EXPECT_EQ(sent[1], "_-mtext 1000,4897 _h 100 @750,400 Označení\r\r");
    EXPECT_EQ(sent[10], "_-mtext 3700,4547 _h 100 @2000,400 Svítidlo 7\r\r") << "a line break typed as a blank";
    EXPECT_EQ(sent[13], "_-mtext 8000,4547 _h 100 @3000,400  \r\r") << "an empty cell typed as one blank";
    EXPECT_EQ(sent[15], "_line 900,5450 @11350,0 @0,-900 @-11350,0 _c\n");

    drawing.commands.clear();
    // With secondFamily 0 the layer command loses its dash, unlike the IntelliCAD-type case of the
    // title block, which ran with 1. The flag therefore matters even where the kind already fixes
    // the route.
    Running(kCadIntelliCad, 0);
    ASSERT_TRUE(DrawLegend(state, windows, automation, {1000, 5000}, {1200, 4000}, 50, {}, Typed()));
    EXPECT_EQ(drawing.commands[0], "_layer _n KVX_LUMINAIRES\n_s KVX_LUMINAIRES\n\n");
    EXPECT_EQ(drawing.commands[8], "_line 900,5450 @11350,0 @0,-450 @-11350,0 _c\n") << "header band alone, 9H";
}

// The three ids follow how far the connection gets: 61856 for an object not registered, 61857 for
// one registered but not running, 61858 for one running without an open drawing. The steps build
// on one state, so their order matters, and the final check covers all three attempts.
TEST_F(AutomationTablesTest, NothingIsSentWhenTheProgramCannotBeReached) {
    state.kind = kCadSecondFamily;
    state.secondFamily = 1;
    EXPECT_EQ(DrawLegend(state, windows, automation, {0, 0}, {1, 1}, 50, {}, Typed()).MessageId(), 61856);
    automation.registered[state.cadProgId] = true;
    EXPECT_EQ(DrawLegend(state, windows, automation, {0, 0}, {1, 1}, 50, {}, Typed()).MessageId(), 61857);
    Running(kCadSecondFamily, 1);
    drawing.open = false;
    EXPECT_EQ(DrawTitleBlock(state, windows, automation, {0, 0}, {1, 1}, 50, texts, Typed()).MessageId(), 61858);
    EXPECT_TRUE(drawing.commands.empty());
}

// Full AutoCAD of the first family: no automation, the commands typed into
// its main window while its own text window's prompt is watched, in the
// English and the Czech program alike.
TEST(TextWindowTables, FullAutoCadGetsTheTablesTypedIntoItsTextWindow) {
    const TitleBlockTexts texts{"Orvia", "", "", "Hala", "Firma", "Novák"};
    for (bool english : {true, false}) {
        LtSimulator sim(english, false, true);
        FakeAutomation automation;  // nothing registered
        CadConnection state;
        ASSERT_EQ(DetectCadProgram(sim.windows, automation, state), 1);
        ASSERT_EQ(RouteOf(state), TableRoute::Typed);
        // The request refers to the simulator's windows and the callback captures the request by
        // reference, so both have to live until the last draw of this pass.
        const CadSessionRequest request{sim.windows, automation};
        const TypedSender typed = [&](const std::vector<std::string>& c) { return TypeIntoTextWindow(request, c); };

        ASSERT_TRUE(DrawTitleBlock(state, sim.windows, automation, {100, 50}, {20, 80}, 50, texts, typed)) << english;
        ASSERT_EQ(sim.transcript.size(), 1u + 10u + 3u) << "empty values left out";
        EXPECT_EQ(sim.transcript[0], "_-layer _n KVX_LUMINAIRES\n_s KVX_LUMINAIRES\n\n");
        EXPECT_EQ(sim.transcript[1], "_-mtext 20,-23 _h 100 @1750,200 Zpracováno programem\r\r");
        EXPECT_EQ(sim.transcript[11], "_line -30,230 @6000,0 @0,-2100 @-6000,0 @0,2100\r\r");
        EXPECT_EQ(sim.transcript[13], "_line 1670,230 @0,-2100\r\r");
        for (const FakeWindowSystem::CopyData& d : sim.windows.sent) EXPECT_EQ(d.target, sim.mainWindow);
        // The layer command waited for on the text window's prompt: one poll.
        EXPECT_EQ(sim.windows.sleeps, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(800)});

        // Only the transcript is reset. The drawing keeps its objects, which is why the texts
        // counted at the end are the 10 of the title block plus the 7 legend headers.
        sim.transcript.clear();
        ASSERT_TRUE(DrawLegend(state, sim.windows, automation, {1000, 5000}, {1200, 4000}, 50, {}, typed));
        ASSERT_EQ(sim.transcript.size(), 1u + 7u + 1u + 1u + 6u);
        EXPECT_EQ(sim.transcript[0], "_-layer _n KVX_LUMINAIRES\n_s KVX_LUMINAIRES\n\n");
        EXPECT_EQ(sim.transcript[8], "_line 900,5450 @11350,0 @0,-450 @-11350,0 _c\n");
        sim.Settle();
        EXPECT_EQ(sim.Entities("MTEXT").size(), 10u + 7u);
        EXPECT_EQ(sim.currentLayer, "KVX_LUMINAIRES");
    }

    // Without its text window nothing is typed and the failure is told.
    LtSimulator sim(true, false, true);
    // Reducing the Z order to the main window still lets the detection succeed, so the failure
    // comes from the later search for the text window. It ends with 63943 before even the layer
    // command is sent.
    sim.windows.zOrder = {sim.mainWindow};
    FakeAutomation automation;
    CadConnection state;
    ASSERT_EQ(DetectCadProgram(sim.windows, automation, state), 1);
    const CadSessionRequest request{sim.windows, automation};
    const TypedSender typed = [&](const std::vector<std::string>& c) { return TypeIntoTextWindow(request, c); };
    EXPECT_EQ(DrawTitleBlock(state, sim.windows, automation, {0, 0}, {1, 1}, 50, texts, typed).MessageId(), 63943);
    EXPECT_TRUE(sim.transcript.empty());
}

}  // namespace
}  // namespace orvia::cad

