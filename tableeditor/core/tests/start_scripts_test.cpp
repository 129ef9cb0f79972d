/*
 * Runs start scripts written into a temporary folder and checks what they start, ask and write
 * back. The fixture's host sits between RunStartScripts and the system: its ask callback records
 * the question and returns a preset answer, its start callback records the arguments and then
 * really spawns the program. A run is judged by these records, by the files that touch creates and
 * by the script's bytes afterwards. The records grow over all runs of a test, so a count covers
 * every run so far.
 */
#include "tableeditor/core/start_scripts.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tableeditor/core/edit_lock.h"
#include "tableeditor/core/tests/tabulo_test_support.h"

namespace tabulo {
namespace {

using namespace tabulo::testing;

// In the file the message holds a backslash and an n, not a line break, and the buttons value is
// 7. Both come out changed: the question shows a real line break, and a rewritten script carries
// <DialogButtonsYesNo>1.
std::string Script(int run, int once, const std::string& app, const std::string& args, int dialog = 0) {
    return "<Run>" + std::to_string(run) + "\r\n<RunOnce>" + std::to_string(once) + "\r\n<WaitForExit>1\r\n<Dialog>" +
           std::to_string(dialog) + "\r\n<DialogMessage>First.\\nSecond.\r\n<DialogButtonsYesNo>7\r\n<AppPath>" + app +
           "\r\n<AppCommandLine>" + args + "\r\n";
}

class StartScriptTest : public ::testing::Test {
protected:
    // The slash at the end is needed because a script joins its file name directly to
    // %TAMSEL_DATA_PATH%.
    std::string Folder() const { return dir_.Path() + "/"; }
    // The callbacks capture the fixture, so a host must not outlive its test. The answer is read
    // when the question comes, so a test may set it any time before the run.
    StartScriptHost Recording() {
        StartScriptHost host;
        host.ask = [this](const std::string& message, bool yesNo) {
            asked.push_back(message);
            askedYesNo = yesNo;
            return answer;
        };
        host.start = [this](const std::vector<std::string>& argv, bool wait) {
            started.push_back(argv);
            return SpawnProgram(argv, wait);
        };
        return host;
    }
    orvia::testing::TempFolder dir_;
    std::vector<std::string> asked;
    bool askedYesNo = false;
    bool answer = true;
    std::vector<std::vector<std::string>> started;
};

TEST_F(StartScriptTest, RunOnceStartsTheProgramDirectlyAndDisablesTheScript) {
    const std::string marker = dir_ / "made by touch";
    WriteFile(dir_ / "Start-cs.ini", Script(1, 1, "/usr/bin/touch", "\"%TAMSEL_DATA_PATH%made by touch\""));
    RunStartScripts(Folder(), "cs", Recording());
    EXPECT_TRUE(std::filesystem::exists(marker));  // one argument with a blank: no shell split it
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"/usr/bin/touch", marker}));
    EXPECT_EQ(FileBytes(dir_ / "Start-cs.ini"),
              "<Run>0\r\n<RunOnce>1\r\n<WaitForExit>1\r\n<Dialog>0\r\n<DialogMessage>First.\\nSecond.\r\n"
              "<DialogButtonsYesNo>1\r\n<AppPath>/usr/bin/touch\r\n<AppCommandLine>\"%TAMSEL_DATA_PATH%made by touch\"\r\n");
    std::filesystem::remove(marker);
    // The first run left <Run>0 on disk, so this one starts nothing. The marker had to go first:
    // left in place, it would look like a second start.
    RunStartScripts(Folder(), "cs", Recording());
    EXPECT_EQ(started.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(StartScriptTest, ShellTextIsNeverInterpreted) {
    const std::string injected = dir_ / "injected";
    // One quoted argument that a shell would run as a second command.
    WriteFile(dir_ / "Start-cs.ini", Script(1, 0, "/usr/bin/touch", "\"" + dir_ / "a;touch " + injected + "\""));
    RunStartScripts(Folder(), "cs", Recording());
    ASSERT_EQ(started.size(), 1u);
    // The program and one argument: the semicolon and the blank stayed inside the quotes.
    EXPECT_EQ(started[0].size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(injected));
}

TEST_F(StartScriptTest, ScriptsThatMustNotRun) {
    const std::string before = Script(0, 1, "/usr/bin/touch", dir_ / "x");
    WriteFile(dir_ / "Start-cs.ini", before);
    RunStartScripts(Folder(), "cs", Recording());
    EXPECT_EQ(FileBytes(dir_ / "Start-cs.ini"), before);  // <Run>0: untouched

    std::string noTag = Script(1, 0, "/usr/bin/touch", dir_ / "x");
    // 20 is the length of the tag alone, so its value 7 stays behind as a line without a tag.
    noTag.replace(noTag.find("<DialogButtonsYesNo>"), 20, "");
    WriteFile(dir_ / "Start-cs.ini", noTag);
    RunStartScripts(Folder(), "cs", Recording());

    WriteFile(dir_ / "Start-cs.ini", Script(1, 0, "/usr/bin/touch", dir_ / "x"));
    SetReadOnlyAttribute(dir_ / "Start-cs.ini", true);  // not openable for writing
    RunStartScripts(Folder(), "cs", Recording());
    RunStartScripts(Folder(), "en", Recording());  // no such file
    // One check covers all four runs above.
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "x"));
}

TEST_F(StartScriptTest, QuestionAndIndexFile) {
    WriteFile(dir_ / "one.ini", Script(1, 0, "/usr/bin/touch", dir_ / "one", 1));
    WriteFile(dir_ / "two.ini", Script(1, 0, "/usr/bin/touch", dir_ / "two"));
    // The listed names are relative to the folder; the blank line and the missing file do not stop
    // the entries after them.
    WriteFile(dir_ / "Start-cs.ini", "<Include>\n\none.ini\nmissing.ini\ntwo.ini\n");
    answer = false;
    RunStartScripts(Folder(), "cs", Recording());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "First.\nSecond.");
    EXPECT_TRUE(askedYesNo);
    ASSERT_EQ(started.size(), 1u);  // "one" was declined, "two" ran
    EXPECT_EQ(started[0][1], dir_ / "two");
}

}  // namespace
}  // namespace tabulo
