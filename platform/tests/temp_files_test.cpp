// A save killed while it writes leaves its temporary beside the file; the
// next save in that folder removes it, and nothing else.
#include "platform/temp_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>

#include "platform/archive.h"
#include "platform/tests/temp_folder.h"

namespace orvia {
namespace {

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// A child process that starts saving `target` and is killed by the system
// in the middle of writing (its file size limit is below the data's size).
pid_t KilledSave(const std::string& target) {
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit small{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &small);
        (void)WriteFileAtomic(target, std::vector<std::uint8_t>(1 << 20, 7));
        ::_exit(0);  // not reached: SIGXFSZ ends the write
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    return child;
}

TEST(StaleTemporaries, ThoseOfAKilledSaveGoWithTheNextSave) {
    testing::TempFolder folder;
    const std::string target = folder / "projekt.orv";
    const pid_t dead = KilledSave(target);
    const std::string deadPid = std::to_string(dead);
    const std::string ownPid = std::to_string(::getpid());
    std::set<std::string> left = Names(folder.Path());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.begin()->rfind("projekt.orv.tmp-" + deadPid + "-", 0), 0u) << *left.begin();
    // Beside it: a workbook save's debris, and what must stay: the
    // temporaries of running processes (this one, init) and files that only
    // look alike.
    const std::set<std::string> kept = {
        "sešit$tmp-" + ownPid + "-0.xls", "a.orv.tmp-1-0-0",    "výkaz$2023.xls",
        "b.orv.tmp-" + deadPid + "-x-0",  "c.orv.tmp-" + deadPid, "tmp-" + deadPid + "-0-0",
    };
    for (const std::string& name : kept) folder.Write(name, "x");
    folder.Write("sešit$tmp-" + deadPid + "-3.xls", "x");
    std::filesystem::create_directory(folder / ("d.orv.tmp-" + deadPid + "-0-0"));

    ASSERT_TRUE(WriteFileAtomic(target, {1, 2, 3}).ok());
    std::set<std::string> expected = kept;
    expected.insert("projekt.orv");
    expected.insert("d.orv.tmp-" + deadPid + "-0-0");  // a folder is not ours to remove
    EXPECT_EQ(Names(folder.Path()), expected);
}

TEST(StaleTemporaries, NamesCarryTheWritersProcess) {
    const std::string pid = std::to_string(::getpid());
    EXPECT_EQ(TempNameFor("/d/p.orv", 2).rfind("/d/p.orv.tmp-" + pid + "-", 0), 0u);
    EXPECT_TRUE(TempNameFor("/d/p.orv", 2).ends_with("-2"));
    const std::string workbook = WorkbookTempNameFor("/nowhere/sešit.xls");
    EXPECT_EQ(workbook.rfind("/nowhere/sešit$tmp-" + pid + "-", 0), 0u) << workbook;
    EXPECT_TRUE(workbook.ends_with(".xls"));
    EXPECT_EQ(WorkbookTempNameFor("/no.where/wb").rfind("/no.where/wb$tmp-" + pid + "-", 0), 0u);
}

}  // namespace
}  // namespace orvia
