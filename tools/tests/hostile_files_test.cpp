// orvia-tool on hostile files, as a user would run it: a project whose
// repair would need gigabytes is refused under a 1 GB address-space limit
// with the load's message and exit status 1, and a FIFO given as a file is
// refused at once, as a project, a JSON project, a project to calculate or
// a key file.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "model/tests/test_project.h"
#include "platform/tests/temp_folder.h"
#include "testsupport/fifo.h"

namespace orvia {
namespace {

using testing::TempFolder;

struct ToolRun {
    int status = -1;  // exit status; -1 when the tool did not exit normally
    std::string err;
};

// Runs the tool through sh (for ulimit), its standard error kept.
ToolRun RunTool(const std::string& shellPrefix, const std::string& args, const TempFolder& folder) {
    const std::string errPath = folder / "stderr.txt";
    const std::string command = "sh -c '" + shellPrefix + "exec \"$0\" " + args + " >/dev/null 2>\"$1\"' '" +
                                ORVIA_TOOL_PATH + "' '" + errPath + "'";
    const int raw = std::system(command.c_str());
    ToolRun run;
    if (raw != -1 && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    std::ifstream in(errPath);
    std::stringstream text;
    text << in.rdbuf();
    run.err = text.str();
    return run;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

TEST(ToolHostileFiles, RepairBombsAreRefusedUnderAMemoryLimit) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)  // clang's way of saying it
#define ORVIA_TEST_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(ORVIA_TEST_UNDER_ASAN)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    TempFolder folder;
    WriteFile(folder / "260k.orv", model::test::RepairBomb(26000, 1700));
    WriteFile(folder / "1280k.orv", model::test::RepairBomb(128000, 8200));
    for (const char* name : {"260k.orv", "1280k.orv"}) {
        const ToolRun run = RunTool("ulimit -v 1000000; ", "dump \"" + (folder / name) + "\"", folder);
        EXPECT_EQ(run.status, 1) << name << ": " << run.err;
        EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("místnost \"Hala\""), std::string::npos) << run.err;
    }
}

TEST(ToolHostileFiles, AFifoIsRefusedAtOnce) {
    TempFolder folder;
    testing::TestFifo fifo(folder / "pipe");
    ASSERT_TRUE(fifo.Made());
    const std::string pipe = "\"" + fifo.Path() + "\"";
    for (const std::string& args :
         {"dump " + pipe, "load-json " + pipe + " \"" + (folder / "out.orv") + "\"",
          "calc " + pipe + " --data \"" + folder.Path() + "\"", "encrypt TEXT --key-file " + pipe}) {
        ToolRun run;
        EXPECT_TRUE(testing::ReturnsWithoutTheOtherEnd(fifo.Path(), [&] { run = RunTool("", args, folder); })) << args;
        EXPECT_EQ(run.status, 1) << args;
        EXPECT_NE(run.err.find("Not a regular file"), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace orvia
