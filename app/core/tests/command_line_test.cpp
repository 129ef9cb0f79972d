#include "app/core/command_line.h"

#include <gtest/gtest.h>

#include <set>

namespace orvia::shell {
namespace {

struct Case {
    std::vector<std::string> args;
    std::string file;
    bool registerAutomation;
    std::optional<std::string> icadKey;
    std::vector<std::string> ignored;
};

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
        const std::string label = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(line.fileToOpen, c.file) << label;
        EXPECT_EQ(line.registerAutomation, c.registerAutomation) << label;
        EXPECT_EQ(line.icadKey, c.icadKey) << label;
        EXPECT_EQ(line.ignored, c.ignored) << label;
    }
}

TEST(CommandLineTest, ToolOptions) {
    const PathExists none = [](const std::string&) { return false; };
    const CommandLine a = ParseCommandLine({"--screenshot", "/tmp/s.png", "--smoke-test"}, none);
    EXPECT_EQ(a.screenshotFile, "/tmp/s.png");
    EXPECT_TRUE(a.smokeTest);
    EXPECT_TRUE(a.fileToOpen.empty());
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

// Which run the switches start; --select is a command run of its own, so
// that the screenshot shows the item it makes current.
TEST(CommandLineTest, TheSwitchesChooseOneRun) {
    const PathExists none = [](const std::string&) { return false; };
    const struct {
        std::vector<std::string> args;
        StartRun run;
    } cases[] = {
        {{"p.orv"}, StartRun::None},
        {{"p.orv", "--screenshot", "s.png"}, StartRun::Screenshot},
        {{"p.orv", "--select", "0/1/0", "--screenshot", "s.png"}, StartRun::Commands},
        {{"p.orv", "--select", "0/1/0"}, StartRun::Commands},
        {{"p.orv", "--command", "32822", "--screenshot", "s.png"}, StartRun::Commands},
        {{"p.orv", "--calculate", "--screenshot", "s.png"}, StartRun::Calculate},
        {{"p.orv", "--calculate", "--command", "32822"}, StartRun::Commands},
        {{"--render-3d", "p.orv", "out.png", "--select", "0/1/0"}, StartRun::Render3d},
        {{"--print-pdf", "p.orv", "out.pdf", "--command", "32822"}, StartRun::PrintPdf},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        EXPECT_EQ(StartRunOf(ParseCommandLine(c.args, none)), c.run) << joined;
    }
}

TEST(CommandLineTest, RenderThreeD) {
    const PathExists none = [](const std::string&) { return false; };
    const CommandLine a = ParseCommandLine({"--render-3d", "p.orv", "--room", "2", "--view", "115", "out.png"}, none);
    EXPECT_TRUE(a.render3d);
    EXPECT_EQ(a.fileToOpen, "p.orv");
    EXPECT_EQ(a.render3dOutput, "out.png");
    EXPECT_EQ(a.render3dRoom, 2);
    EXPECT_EQ(a.render3dView, 115);
    // A room that is not a number is not swallowed as one.
    const CommandLine b = ParseCommandLine({"--render-3d", "p.orv", "--room", "2x", "out.png"}, none);
    EXPECT_EQ(b.render3dRoom, 1);
    EXPECT_EQ(b.render3dOutput, "2x");
    EXPECT_EQ(b.ignored, (std::vector<std::string>{"--room", "out.png"}));
}

TEST(CommandLineTest, HelpAndVersion) {
    const PathExists none = [](const std::string&) { return false; };
    EXPECT_TRUE(ParseCommandLine({"--help"}, none).showHelp);
    EXPECT_TRUE(ParseCommandLine({"p.orv", "-h"}, none).showHelp);
    EXPECT_TRUE(ParseCommandLine({"--version"}, none).showVersion);
    EXPECT_TRUE(ParseCommandLine({"--help"}, none).ignored.empty());
    // Every switch the parser knows is in the usage, with an example line.
    const std::string usage = CommandLineUsage();
    for (const char* option : {"--help", "--version", "--calculate", "--select", "--command", "--screenshot",
                               "--render-3d", "--room", "--view", "--print-pdf", "--smoke-test", "-o", "-i"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    EXPECT_NE(usage.find("numbered from 1"), std::string::npos);
    EXPECT_EQ(VersionText().rfind("orvia ", 0), 0u);
    EXPECT_EQ(RoomOutOfRangeText(0, 2), "room 0 does not exist: the project has 2 rooms, numbered from 1");
    EXPECT_EQ(RoomOutOfRangeText(3, 1), "room 3 does not exist: the project has 1 room, numbered from 1");
}

}  // namespace
}  // namespace orvia::shell
