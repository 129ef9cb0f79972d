/*
 * Checks the path to a CAD program from bottom to top: window titles and automation objects settle
 * the kind of program, a channel finds its text window, sends commands and waits for the prompt,
 * and the table builders turn picked points into those commands. Fake windows replace the desktop,
 * and their recorded sleeps stand for elapsed time, so the timing checks count polls instead of
 * waiting. Detection writes its findings into a CadConnection, while the table builders are plain
 * functions of their arguments and need neither windows nor a connection.
 */
#include <gtest/gtest.h>

#include "cad/cad_detection.h"
#include "cad/cad_tables.h"
#include "cad/lt_channel.h"
#include "cad/tests/fake_cad.h"

namespace orvia::cad {
namespace {

// One desktop and the connection expected from it. The two flags concern the IntelliCAD-type
// object alone and are separate because an object can be registered without running.
struct DetectCase {
    const char* what;
    std::vector<std::string> titles;  // top of the Z order first
    bool icadRegistered;
    bool icadRunning;
    // What the call returns, 1 for found and 0 for none. It is kept apart from the icon and the
    // program id, which a failed detection can still set.
    int result;
    int kind;
    int icon;
    const char* progId;
    int secondFamily;
};

TEST(CadDetection, TitlesDecideTheKind) {
    // An idle ZwCAD yields no kind yet keeps icon 214, so the icon must not be read as a sign of
    // success. DWGeditor without a running object still counts as found, through the AutoCAD-type
    // path. BricsCad keeps secondFamily 1 even when a running object turns its kind into
    // kCadIntelliCad.
    const DetectCase cases[] = {
        {"nothing", {"Orvia", "Terminál"}, false, false, 0, kCadNone, 0, "BricscadApp.AcadApplication", 0},
        {"LT wins over a higher full window", {"AutoCAD 2010 - [a.dwg]", "AutoCAD LT 2010"}, false, false, 1, kCadLt,
         206, "BricscadApp.AcadApplication", 0},
        {"lower case", {"autocad 2012"}, false, false, 1, kCadAutoCad, 201, "AutoCAD.Application", 0},
        {"maker's name", {"Autodesk AutoCAD 2020 - Drawing1.dwg"}, false, false, 1, kCadAutoCad, 201,
         "AutoCAD.Application", 0},
        {"BricsCad", {"BricsCad V8 - [a.dwg]"}, false, false, 1, kCadSecondFamily, 214,
         "BricscadApp.AcadApplication", 1},
        {"BricsCad with an IntelliCAD-type object", {"BricsCad V8"}, true, true, 1, kCadIntelliCad, 214,
         "BricscadApp.AcadApplication", 1},
        {"DWGeditor falls back to the AutoCAD-type path", {"DWGeditor 2.1"}, false, false, 1, kCadAutoCad, 214,
         "BricscadApp.AcadApplication", 0},
        {"DWGeditor with a running object", {"DWGeditor 2.1"}, true, true, 1, kCadIntelliCad, 214,
         "BricscadApp.AcadApplication", 0},
        {"ZwCAD registered but idle", {"ZwCAD 2009"}, true, false, 0, kCadNone, 214, "BricscadApp.AcadApplication", 0},
        {"ZwCAD not registered", {"ZwCAD 2009"}, false, false, 0, kCadNone, 214, "BricscadApp.AcadApplication", 0},
        {"ZwCAD with a running object", {"ZwCAD 2009"}, true, true, 1, kCadIntelliCad, 214,
         "BricscadApp.AcadApplication", 0},
        {"GStarCAD", {"GStarCAD 8"}, false, false, 1, kCadSecondFamily, 214, "Icad.Application", 1},
        {"a title without the blank", {"BricsCadX"}, false, false, 0, kCadNone, 0, "BricscadApp.AcadApplication", 0},
    };
    for (const DetectCase& c : cases) {
        FakeWindowSystem windows;
        for (const std::string& t : c.titles) windows.AddTopLevel(t);
        FakeAutomation automation;
        if (c.icadRegistered) automation.registered["Icad.Application"] = true;
        if (c.icadRunning) automation.running["Icad.Application"] = std::make_shared<IdleDispatch>();
        CadConnection state;
        // A value no case expects, so a detection that finds nothing has to reset the kind itself
        // to pass.
        state.kind = 99;  // whatever an earlier detection left
        EXPECT_EQ(DetectCadProgram(windows, automation, state), c.result) << c.what;
        EXPECT_EQ(state.kind, c.kind) << c.what;
        EXPECT_EQ(state.iconId, c.icon) << c.what;
        EXPECT_EQ(state.cadProgId, c.progId) << c.what;
        EXPECT_EQ(state.secondFamily, c.secondFamily) << c.what;
    }
}

// The project's "IntelliCAD klíč" names the object the detection probes
// for and the drawing reaches, also when it changed after the state was made.
TEST(CadDetection, TheIntelliCadKeySettingNamesTheObject) {
    // Made before the setting changes, so the final check on icadProgId shows that detection reads
    // the setting anew and does not rely on what the state took over when constructed.
    CadConnection state;
    const std::string saved = document::g_bstrIcadKey;
    document::g_bstrIcadKey = "Zw.Application";
    FakeWindowSystem windows;
    windows.AddTopLevel("ZwCAD 2009");
    FakeAutomation automation;
    automation.registered["Zw.Application"] = true;
    automation.running["Zw.Application"] = std::make_shared<IdleDispatch>();
    const int found = DetectCadProgram(windows, automation, state);
    // The setting is global to the process, so it is put back before the results are checked and
    // later tests see the old key.
    document::g_bstrIcadKey = saved;
    EXPECT_EQ(found, 1);
    EXPECT_EQ(state.kind, kCadIntelliCad);
    EXPECT_EQ(state.icadProgId, "Zw.Application");
}

TEST(CadDetection, ThisSystemFindsNone) {
    CadConnection state;
    EXPECT_EQ(DetectCadProgram(NoWindowSystem(), *std::make_unique<NoAutomation>(), state), 0);
    EXPECT_EQ(DetectCadProgram(CurrentWindowSystem(), CurrentAutomation(), state), 0);
    EXPECT_EQ(state.mainWindow, 0u);
}

// The terminating zero is part of the bytes: four characters make 5 bytes in the narrow form and
// 10 in UTF-16. The letter ř is 0xF8 in the Central European code page and U+0159 in UTF-16,
// stored low byte first as 59 01.
TEST(LtChannel, CommandBytesInBothEncodings) {
    EXPECT_EQ(CommandBytes("_ID\n", false), (std::vector<std::uint8_t>{'_', 'I', 'D', '\n', 0}));
    const auto wide = CommandBytes("_ID\n", true);
    EXPECT_EQ(wide.size(), 10u);
    EXPECT_EQ(wide, (std::vector<std::uint8_t>{'_', 0, 'I', 0, 'D', 0, '\n', 0, 0, 0}));
    EXPECT_EQ(CommandBytes("ř", false), (std::vector<std::uint8_t>{0xF8, 0}));
    EXPECT_EQ(CommandBytes("ř", true), (std::vector<std::uint8_t>{0x59, 0x01, 0, 0}));
}

// The prompt sits three levels below the text window, so the channel has to descend through two
// untitled children to reach it. Tests then change that window's text to play the program's side
// of the dialogue.
class LtChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        main = windows.AddTopLevel("AutoCAD LT 2010 - [a.dwg]");
        text = windows.AddTopLevel("AutoCAD LT Text Window - a.dwg");
        const WindowId a = windows.AddChild(text, "");
        const WindowId b = windows.AddChild(a, "");
        prompt = windows.AddChild(b, "Headlands");
        windows.windows[prompt].text = "Headlands";
    }
    FakeWindowSystem windows;
    WindowId main = 0, text = 0, prompt = 0;
};

// The text window's title selects the language of the idle prompt that later waits compare
// against. The Czech window has no children here, and the search with true still succeeds.
TEST_F(LtChannelTest, FindsTheTextAndPromptWindows) {
    LtChannel channel(windows, main, false);
    ASSERT_TRUE(channel.FindTextWindow(true));
    EXPECT_EQ(channel.IdlePrompt(), "Command: ") << "an English title";
    EXPECT_EQ(channel.PromptWindow(), prompt);

    FakeWindowSystem czech;
    const WindowId m = czech.AddTopLevel("AutoCAD LT 2010");
    czech.AddTopLevel("AutoCAD LT Textové okno");
    LtChannel other(czech, m, false);
    ASSERT_TRUE(other.FindTextWindow(true));
    EXPECT_EQ(other.IdlePrompt(), "Příkaz: ");
}

TEST_F(LtChannelTest, SearchForAMissingTextWindowEnds) {
    FakeWindowSystem none;
    LtChannel channel(none, 1, false);
    channel.limits.findWindow = std::chrono::milliseconds(1000);
    EXPECT_EQ(channel.FindTextWindow(true).MessageId(), 63943);
    EXPECT_EQ(none.sleeps.size(), 10u) << "every 100 ms up to the limit";
}

// The starting text already begins with the idle prompt, but the rest of the line shows a command
// in progress, so a prefix match would end the wait too early. The sleep hook then supplies the
// prompt in lower case, which has to match as well.
TEST_F(LtChannelTest, WaitEndsAtTheIdlePromptAfterOnePoll) {
    LtChannel channel(windows, main, true);
    ASSERT_TRUE(channel.FindTextWindow(true));
    windows.windows[prompt].text = "Command: _line Specify first point:";
    windows.onSleep = [&] { windows.windows[prompt].text = "command: "; };
    ASSERT_TRUE(channel.SendCommand("_line\n"));
    ASSERT_TRUE(channel.WaitForPrompt(channel.IdlePrompt()));
    EXPECT_EQ(windows.sleeps, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(800)});
    ASSERT_EQ(windows.sent.size(), 1u);
    EXPECT_EQ(windows.sent[0].target, main);
    EXPECT_EQ(windows.sent[0].dwData, 1u);
    EXPECT_EQ(windows.sent[0].bytes.size(), 14u) << "6 characters and the zero, UTF-16";
    EXPECT_EQ(windows.focused, std::vector<WindowId>{main});
}

// Polls come every 800 ms, so a limit of 4000 ms gives 5 sleeps. The second wait gets an hour so
// that only the callback can end it: it answers true on its third call, and no further poll
// follows.
TEST_F(LtChannelTest, WaitIsBoundedAndCancellable) {
    LtChannel channel(windows, main, false);
    ASSERT_TRUE(channel.FindTextWindow(true));
    windows.windows[prompt].text = "Command: _pline";
    channel.limits.prompt = std::chrono::milliseconds(4000);
    EXPECT_FALSE(channel.WaitForPrompt("Command: "));
    EXPECT_EQ(windows.sleeps.size(), 5u);
    int polls = 0;
    channel.cancelled = [&] { return ++polls > 2; };
    channel.limits.prompt = std::chrono::hours(1);
    EXPECT_FALSE(channel.WaitForPrompt("Command: "));
    EXPECT_EQ(polls, 3);
}

// With its terminating zero, the longest accepted command takes 512 characters. A longer one is
// not cut, because a truncated command would still be run by the program; the count of one message
// shows that nothing of it was sent.
TEST_F(LtChannelTest, LongCommandIsRefusedWhole) {
    LtChannel channel(windows, main, false);
    EXPECT_TRUE(channel.SendCommand(std::string(511, 'x')));
    EXPECT_EQ(channel.SendCommand(std::string(512, 'x')).MessageId(), 63944);
    EXPECT_EQ(windows.sent.size(), 1u);
}

// In a command a line break acts as Enter, so one inside a value would end the text and start
// whatever follows. Both breaks in the building name become blanks, leaving a trailing one. The
// last two flags choose the dashed layer command and whether empty values are sent: true, false
// gives 3 values, false, true gives 6.
TEST(CadTables, TitleBlockFromTwoPickedPoints) {
    const Point2 anchor = TableAnchor({100, 50}, {20, 80});
    EXPECT_EQ(anchor, (Point2{20, 80}));
    TitleBlockTexts texts;
    texts.program = "Orvia";
    texts.building = "Hala\r_erase _all\n";  // typed into a command: must not run one
    texts.project = "Sklad";
    const auto typed = TitleBlockCommands(anchor, 50, texts, true, false);
    ASSERT_EQ(typed.size(), 1u + 6 + 3 + 3);  // layer, six labels, three values, the frame
    EXPECT_EQ(typed[0], "_-layer _n KVX_LUMINAIRES\n_s KVX_LUMINAIRES\n\n");
    EXPECT_EQ(typed[1], "_-mtext 20,-23 _h 100 @1750,200 Zpracováno programem\r\r");
    EXPECT_EQ(typed[2], "_-mtext 1770,-23 _h 100 @4250,200 Orvia\r\r");
    EXPECT_EQ(typed[3], "_-mtext 20,-223 _h 100 @1750,200 Soubor\r\r") << "a project never saved: no value";
    EXPECT_EQ(typed[5], "_-mtext 1770,-623 _h 100 @4250,200 Hala _erase _all \r\r");
    EXPECT_EQ(typed[10], "_line -30,230 @6000,0 @0,-2100 @-6000,0 @0,2100\r\r");
    EXPECT_EQ(typed[11], "_line -30,30 @6000,0\r\r");
    EXPECT_EQ(typed[12], "_line 1670,230 @0,-2100\r\r");
    const auto automation = TitleBlockCommands(anchor, 50, texts, false, true);
    EXPECT_EQ(automation.size(), 1u + 12 + 3) << "empty values sent as empty texts";
    EXPECT_EQ(automation[0], "_layer _n KVX_LUMINAIRES\n_s KVX_LUMINAIRES\n\n");
}

// The frame grows by 450 for each row: 450 with none, 900 with one, 1350 with two. The number of
// lines does not grow, since rows get no separators: the frame, the line under the headers and six
// column lines serve any of these sizes.
TEST(CadTables, LegendOfUsedTypes) {
    const std::vector<LegendRow> none;
    const auto empty = LegendCommands({1000, 5000}, 50, none, true);
    ASSERT_EQ(empty.size(), 1u + 7 + 2 + 6);
    EXPECT_EQ(empty[1], "_-mtext 1000,4897 _h 100 @750,400 Označení\r\r");
    EXPECT_EQ(empty[8], "_line 900,5450 @11350,0 @0,-450 @-11350,0 _c\n") << "the header band in a frame 9H high";
    EXPECT_EQ(empty[9], "_line 900,5100 @11350,0\n\n");
    EXPECT_EQ(empty[10], "_line 1750,5450 @0,-450\n\n");

    const std::vector<LegendRow> rows = {{"A", "T1", "Svítidlo", "Výrobce", "IP20", "", "12"},
                                         {"B\n", "T2", "", "", "", "", "3"}};
    // Two rows add 14 cells after the headers, so the frame moves from index 8 to 8 + 14 = 22. The
    // second row lies 450 lower, from 4547 to 4097, and the break in "B\n" turns into a blank as
    // in the title block.
    const auto two = LegendCommands({1000, 5000}, 50, rows, true);
    ASSERT_EQ(two.size(), 1u + 7 + 14 + 2 + 6);
    EXPECT_EQ(two[8], "_-mtext 1000,4547 _h 100 @750,400 A\r\r");
    EXPECT_EQ(two[13], "_-mtext 8000,4547 _h 100 @3000,400  \r\r") << "an empty cell is one blank";
    EXPECT_EQ(two[15], "_-mtext 1000,4097 _h 100 @750,400 B \r\r");
    EXPECT_EQ(two[22], "_line 900,5450 @11350,0 @0,-1350 @-11350,0 _c\n");
}

}  // namespace
}  // namespace orvia::cad
