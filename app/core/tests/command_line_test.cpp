/*
 * Checks how program arguments become a CommandLine and what is then derived from it: the run to
 * start, whether the switches fit together, the room to draw and the texts shown to the user.
 * Parsing gets its "does this path exist" question as a function, so the tests decide which files
 * exist without touching the disk. Most tests are tables of argument lists with the expected
 * outcome. Parsing itself never refuses; what it cannot use goes into `ignored`, and conflicts are
 * left to CheckStartSwitches.
 */
#include "app/core/command_line.h"

#include <gtest/gtest.h>

#include <set>

#include "app/core/shell_string_ids.h"

namespace orvia::shell {
namespace {

struct Case {
    std::vector<std::string> args;
    std::string file;
    bool registerAutomation;
    // Optional, because a missing switch (nullopt) and a switch given without a ProgID (the "/i"
    // row) are different results.
    std::optional<std::string> icadKey;
    std::vector<std::string> ignored;
};

// Covers arguments that can be read either as a file or as a switch. An existing path wins: "/o"
// and "-iFoo" are files here, while "-o" is a switch. A missing "/home/a/new.orv" still counts as
// a file, yet "/x" is put among the ignored. The first file is opened and a second one ignored,
// but with repeated ProgIDs the last one counts.
TEST(CommandLineTest, FilesAndSwitches) {
    // These paths exist; nothing else does.
    const std::set<std::string> existing = {"/opt/x.orv", "/o", "-iFoo", "projekt.orv"};
    const PathExists exists = [&](const std::string& p) { return existing.count(p) > 0; };
    const Case cases[] = {
        {{}, "", false, std::nullopt, {}},
        {{"projekt.orv"}, "projekt.orv", false, std::nullopt, {}},
        {{"/opt/x.orv"}, "/opt/x.orv", false, std::nullopt, {}},          // existing absolute path
        {{"/home/a/new.orv"}, "/home/a/new.orv", false, std::nullopt, {}},  // missing, still a path
        {{"/o"}, "/o", false, std::nullopt, {}},                            // a file that happens to be named so
        {{"-o"}, "", true, std::nullopt, {}},
        {{"/otherwise"}, "", true, std::nullopt, {}},                       // first two characters decide
        {{"/iIcad.Application", "projekt.orv"}, "projekt.orv", false, "Icad.Application", {}},
        {{"-iBricscad.Application"}, "", false, "Bricscad.Application", {}},
        {{"/i"}, "", false, "", {}},                                        // empty ProgID
        {{"-iFoo"}, "-iFoo", false, std::nullopt, {}},                      // existing file wins
        {{"a.orv", "b.orv"}, "a.orv", false, std::nullopt, {"b.orv"}},
        {{"/x", "--verbose"}, "", false, std::nullopt, {"/x", "--verbose"}},
        {{"-o", "/iA", "/iB"}, "", true, "B", {}},                          // the last ProgID counts
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.args, exists);
        // The label is only the first argument, so rows that start alike, such as the two with
        // "-o", look the same in a failure message.
        const std::string label = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(line.fileToOpen, c.file) << label;
        EXPECT_EQ(line.registerAutomation, c.registerAutomation) << label;
        EXPECT_EQ(line.icadKey, c.icadKey) << label;
        EXPECT_EQ(line.ignored, c.ignored) << label;
    }
}

// Options that take a value and options that stand alone, in several orders. The predicate says no
// path exists, so "p.orv" is taken as the file by its form alone.
TEST(CommandLineTest, ToolOptions) {
    const PathExists none = [](const std::string&) { return false; };
    const CommandLine a = ParseCommandLine({"--screenshot", "/tmp/s.png", "--smoke-test"}, none);
    EXPECT_EQ(a.screenshotFile, "/tmp/s.png");
    EXPECT_TRUE(a.smokeTest);
    EXPECT_TRUE(a.fileToOpen.empty());
    // An option at the end with its value missing is reported in `ignored` and leaves its field
    // empty; it does not stop the parsing.
    const CommandLine b = ParseCommandLine({"--screenshot"}, none);
    EXPECT_TRUE(b.screenshotFile.empty());
    EXPECT_EQ(b.ignored, std::vector<std::string>{"--screenshot"});
    EXPECT_FALSE(b.calculateFirst);
    const CommandLine c = ParseCommandLine({"p.orv", "--calculate", "--screenshot", "s.png"}, none);
    EXPECT_TRUE(c.calculateFirst);
    EXPECT_EQ(c.fileToOpen, "p.orv");
    EXPECT_EQ(c.screenshotFile, "s.png");
    // Commands keep their order; a trailing option without its value is ignored.
    const CommandLine d = ParseCommandLine(
        {"p.orv", "--select", "0/0/1", "--command", "32822", "--command", "32900", "--screenshot", "o.png", "--command"},
        none);
    EXPECT_EQ(d.commands, (std::vector<std::string>{"32822", "32900"}));
    EXPECT_EQ(d.selectPath, "0/0/1");
    EXPECT_EQ(d.fileToOpen, "p.orv");
    EXPECT_EQ(d.ignored, std::vector<std::string>{"--command"});
}

// Which run the switches start: one run in the window takes --select,
// --calculate, --command and --screenshot together (its steps go select,
// calculate, commands, picture), so none of them is dropped for another.
TEST(CommandLineTest, TheSwitchesChooseOneRun) {
    const PathExists none = [](const std::string&) { return false; };
    const struct {
        std::vector<std::string> args;
        StartRun run;
    } cases[] = {
        {{"p.orv"}, StartRun::None},
        {{"p.orv", "--smoke-test"}, StartRun::None},
        {{"p.orv", "--screenshot", "s.png"}, StartRun::Window},
        {{"p.orv", "--select", "0/1/0", "--screenshot", "s.png"}, StartRun::Window},
        {{"p.orv", "--select", "0/1/0"}, StartRun::Window},
        {{"p.orv", "--command", "32822", "--screenshot", "s.png"}, StartRun::Window},
        {{"p.orv", "--calculate", "--screenshot", "s.png"}, StartRun::Window},
        {{"p.orv", "--select", "1", "--calculate", "--screenshot", "s.png"}, StartRun::Window},
        {{"p.orv", "--calculate", "--command", "32822"}, StartRun::Window},
        {{"p.orv", "--select", "1", "--calculate", "--command", "57603"}, StartRun::Window},
        {{"--render-3d", "p.orv", "out.png", "--select", "0/1/0"}, StartRun::Render3d},
        {{"--render-3d", "p.orv", "out.png", "--calculate", "--screenshot", "s.png"}, StartRun::Render3d},
        {{"--print-pdf", "p.orv", "out.pdf", "--command", "32822"}, StartRun::PrintPdf},
        {{"--print-pdf", "p.orv", "out.pdf", "--render-3d"}, StartRun::PrintPdf},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        EXPECT_EQ(StartRunOf(ParseCommandLine(c.args, none)), c.run) << joined;
    }
}

// --select with every run that takes it, or refused before any project is
// read with the switch named; with --render-3d it names the room drawn.
TEST(CommandLineTest, SelectGoesWithTheRunOrIsRefused) {
    const PathExists none = [](const std::string&) { return false; };
    const struct {
        std::vector<std::string> args;
        int refusal;       // the message's id, 0: taken
        int renderedRoom;  // from 1
    } cases[] = {
        {{"p.orv", "--select", "1", "--calculate", "--screenshot", "s.png"}, 0, 2},
        {{"p.orv", "--select", "1/2/0", "--calculate", "--command", "57603"}, 0, 2},
        {{"p.orv", "--select", "0/0/1", "--command", "32822", "--screenshot", "d.png"}, 0, 1},
        {{"p.orv", "--calculate", "--screenshot", "s.png"}, 0, 1},
        {{"--render-3d", "p.orv", "--select", "2/0", "--calculate", "r.png"}, 0, 3},
        {{"--render-3d", "p.orv", "--select", "2/0", "--room", "3", "r.png"}, 0, 3},
        {{"--render-3d", "p.orv", "--room", "2", "r.png"}, 0, 2},
        {{"--render-3d", "p.orv", "r.png"}, 0, 1},
        {{"--render-3d", "p.orv", "--select", "1", "--room", "1", "r.png"}, kIdsSelectOtherRoom, 1},
        {{"--print-pdf", "p.orv", "--select", "1", "--calculate", "o.pdf"}, kIdsSelectWithPrintPdf, 2},
        {{"p.orv", "--select", "a/1", "--calculate"}, kIdsSelectNotAPath, 1},
        {{"p.orv", "--select", "-1"}, kIdsSelectNotAPath, 1},
        {{"p.orv", "--select", "0//1"}, kIdsSelectNotAPath, 1},
        {{"p.orv", "--select", "0/"}, kIdsSelectNotAPath, 1},
        {{"p.orv", "--select", "99999999999"}, kIdsSelectNotAPath, 1},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        const CommandLine line = ParseCommandLine(c.args, none);
        const Status usable = CheckStartSwitches(line);
        // An accepted line must carry message id 0, so the same table column serves for ok() and
        // for the id.
        EXPECT_EQ(usable.ok(), c.refusal == 0) << joined;
        EXPECT_EQ(usable.MessageId(), c.refusal) << joined;
        if (!usable) {
            EXPECT_NE(usable.Message().find("--select"), std::string::npos) << joined;
        }
        // Asked for refused lines too, so RenderedRoom has to give a usable room for any input:
        // --room wins over a clashing --select, and an unreadable path falls back to room 1.
        EXPECT_EQ(RenderedRoom(line), c.renderedRoom) << joined;
    }
    // The texts a user reads, with the rooms counted as the tree shows them.
    EXPECT_EQ(CheckStartSwitches(ParseCommandLine({"--render-3d", "p.orv", "--select", "1", "--room", "1", "r.png"},
                                                  none))
                  .Message(),
              "--select 1 vybírá místnost 2, --room ale místnost 1: místnost zadejte jen jednou.");
    // The message repeats the path exactly as typed and shows a valid example, so the user can
    // correct it.
    EXPECT_EQ(CheckStartSwitches(ParseCommandLine({"p.orv", "--select", "a/1"}, none)).Message(),
              "--select a/1: cestu k položce stromu projektu tvoří čísla řádků od 0 oddělená lomítky, např. 0/0/1.");
}

// The two plain arguments after --render-3d are the project and the picture file, in that order,
// and the options may stand between them.
TEST(CommandLineTest, RenderThreeD) {
    const PathExists none = [](const std::string&) { return false; };
    const CommandLine a = ParseCommandLine({"--render-3d", "p.orv", "--room", "2", "--view", "115", "out.png"}, none);
    EXPECT_TRUE(a.render3d);
    EXPECT_EQ(a.fileToOpen, "p.orv");
    EXPECT_EQ(a.render3dOutput, "out.png");
    EXPECT_EQ(RenderedRoom(a), 2);
    EXPECT_EQ(a.render3dView, 115);
    // A room that is not a number is not swallowed as one.
    const CommandLine b = ParseCommandLine({"--render-3d", "p.orv", "--room", "2x", "out.png"}, none);
    // Since "2x" is refused as a room number, it is read as the next plain argument and becomes
    // the output file. That leaves "out.png" without a place, so it lands in `ignored` after
    // "--room", and the room stays at its default of 1.
    EXPECT_EQ(RenderedRoom(b), 1);
    EXPECT_EQ(b.render3dOutput, "2x");
    EXPECT_EQ(b.ignored, (std::vector<std::string>{"--room", "out.png"}));
}

TEST(CommandLineTest, HelpAndVersion) {
    const PathExists none = [](const std::string&) { return false; };
    EXPECT_TRUE(ParseCommandLine({"--help"}, none).showHelp);
    EXPECT_TRUE(ParseCommandLine({"p.orv", "-h"}, none).showHelp);
    EXPECT_TRUE(ParseCommandLine({"--version"}, none).showVersion);
    // Recognised switches must not be listed as ignored as well.
    EXPECT_TRUE(ParseCommandLine({"--help"}, none).ignored.empty());
    // Every switch the parser knows is in the usage, with an example line.
    const std::string usage = CommandLineUsage();
    // A hand-kept list: a switch added to the parser has to be added here too, or its absence from
    // the usage text goes unnoticed.
    for (const char* option : {"--help", "--version", "--calculate", "--select", "--command", "--screenshot",
                               "--render-3d", "--room", "--view", "--print-pdf", "--smoke-test", "-o", "-i"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    EXPECT_NE(usage.find("numbered from 1"), std::string::npos);
    EXPECT_EQ(VersionText().rfind("orvia ", 0), 0u);
    // The arguments are the room asked for and the number of rooms. The two calls cover both ends:
    // 0 lies below the first room, and 3 lies above the last one in a project with a single room.
    EXPECT_EQ(RoomOutOfRangeText(0, 2), "--room 0: taková místnost v projektu není (místností: 2, číslují se od 1).");
    EXPECT_EQ(RoomOutOfRangeText(3, 1), "--room 3: taková místnost v projektu není (místností: 1, číslují se od 1).");
}

}  // namespace
}  // namespace orvia::shell
