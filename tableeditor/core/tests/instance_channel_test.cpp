/*
 * Checks how a second program start passes its file to the first one, and how edit locks left by a
 * killed instance are lifted. Instances meet in a folder below a common base: BecomeFirst decides
 * who is first, the winner calls Listen and AcceptOne, and the others call Send with a text of
 * path, table and extra separated by tabs. WritingFiles keeps the files being edited in a list on
 * disk, which outlives the process and lets the next first instance call Repair. The tests use
 * real processes, permissions and sockets or pipes of the system, so they need POSIX.
 */
#include "tableeditor/core/instance_channel.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

#include "tableeditor/core/table_document.h"
#include "tableeditor/core/tests/tabulo_test_support.h"

namespace tabulo {
namespace {

using namespace tabulo::testing;

TEST(HandOverText, OnlyTwoTabsAfterAPathOpenSomething) {
    HandOver h;
    ASSERT_TRUE(ParseHandOver("/d/f.xls\tLamps$\t", h));
    EXPECT_EQ(h.path, "/d/f.xls");
    EXPECT_EQ(h.table, "Lamps$");
    // The same h is used again, so the empty table here also shows that "Lamps$" from the previous
    // text is overwritten.
    ASSERT_TRUE(ParseHandOver("/d/f.xls\t\tx", h));
    EXPECT_EQ(h.table, "");
    EXPECT_EQ(h.extra, "x");
    EXPECT_FALSE(ParseHandOver("\t/d/f.xls\tT", h));
    EXPECT_FALSE(ParseHandOver("/d/f.xls\tT", h));
    EXPECT_FALSE(ParseHandOver("", h));
    EXPECT_EQ(FormatHandOver({"p", "t", ""}), "p\tt\t");
}

TEST(InstanceChannel, TheSecondStartHandsOverToTheFirst) {
    orvia::testing::TempFolder base;
    InstanceChannel first(base.Path());
    ASSERT_TRUE(first.BecomeFirst());
    struct stat st {};
    ASSERT_EQ(::stat(first.Folder().c_str(), &st), 0);
    // Only the owner may enter the folder; the refusal test further down covers the opposite case.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    const int fd = first.Listen();
    ASSERT_GE(fd, 0);

    InstanceChannel second(base.Path());
    EXPECT_FALSE(second.BecomeFirst());
    // Send runs on its own thread because this thread has to accept the text in the meantime.
    auto sent = std::async(std::launch::async, [&] { return second.Send("/d/f.xls\tLamps$\t"); });
    std::string received;
    // At most 50 waits of 100 ms, about five seconds, so a text that does not arrive fails the
    // test instead of blocking this loop.
    for (int i = 0; i < 50 && received.empty(); ++i) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) first.AcceptOne([&](const std::string& text) { received = text; });
    }
    EXPECT_TRUE(sent.get());
    EXPECT_EQ(received, "/d/f.xls\tLamps$\t");

    // The order matters: the first release still sees the second channel, although that one never
    // became first. Once both are released nobody is left, so the second call gives false.
    EXPECT_TRUE(first.ReleaseAndCheckOthers());  // the second one still lives
    EXPECT_FALSE(second.ReleaseAndCheckOthers());
}

TEST(InstanceChannel, NobodyAnsweringEndsAfterTheRetryTime) {
    orvia::testing::TempFolder base;
    InstanceChannel lonely(base.Path());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(lonely.Send("x\t\t", 0.5));
    // Slightly less than the 0.5 s asked for, to leave room for timer inaccuracy. There is no
    // upper bound, so a slow machine does not fail the test.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(450));
}

TEST(InstanceChannel, AFolderOpenToOthersIsRefused) {
    orvia::testing::TempFolder base;
    InstanceChannel channel(base.Path());
    // mkdir applies the umask, which usually removes write access for others; the chmod after it
    // makes the mode really 0777.
    ASSERT_EQ(::mkdir(channel.Folder().c_str(), 0777), 0);
    ::chmod(channel.Folder().c_str(), 0777);
    EXPECT_FALSE(channel.BecomeFirst());
    // BecomeFirst also gives false when another instance is first, so the problem text is checked
    // as well.
    EXPECT_FALSE(channel.Problem().empty());
}

// A first instance edits two files and dies by kill -9; the next first
// instance lifts both locks.
TEST(InstanceChannel, TheNextFirstInstanceRepairsLocksOfAKilledOne) {
    UseCzechPack();
    orvia::testing::TempFolder dir;
    const std::string a = dir / "a.xls";
    const std::string b = dir / "b.xls";
    MakeWorkbook(a, {{"A", {"N"}, {10}, {}, {{"x"}}}});
    MakeWorkbook(b, {{"B", {"N"}, {10}, {}, {{"y"}}}});
    const std::string list = dir / "writing.ini";
    // The child reports through this pipe once it has tried to open both files, so the parent does
    // not look at them too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // A separate process is needed because SIGKILL runs no destructors: the files stay locked and
    // listed, as after a real crash. The child must not return into the test, hence _exit on a
    // failed write and the endless pause.
    if (child == 0) {
        InstanceChannel channel(dir.Path());
        WritingFiles writing(list);
        COptions options;
        DocumentServices services;
        services.options = &options;
        services.writingFiles = &writing;
        TableDocument one(services);
        TableDocument two(services);
        std::string none;
        const bool ok = channel.BecomeFirst() && one.Open(a, none).ok() && two.Open(b, none).ok();
        const char c = ok ? '1' : '0';
        if (::write(ready[1], &c, 1) != 1) ::_exit(2);
        for (;;) ::pause();
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, '1');
    EXPECT_FALSE(OwnerWritable(a));
    EXPECT_FALSE(OwnerWritable(b));
    InstanceChannel meanwhile(dir.Path());
    EXPECT_FALSE(meanwhile.BecomeFirst());  // the child holds the lock

    ::kill(child, SIGKILL);
    // kill only sends the signal. Waiting for the child makes sure it has ended and its lock is
    // gone before the next BecomeFirst.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    InstanceChannel next(dir.Path());
    ASSERT_TRUE(next.BecomeFirst());
    WritingFiles writing(list);
    EXPECT_EQ(writing.List().size(), 2u);
    // Repair comes after BecomeFirst has succeeded, so no living first instance can lose its locks
    // to it. It makes the files writable again and empties the list.
    writing.Repair();
    EXPECT_TRUE(OwnerWritable(a));
    EXPECT_TRUE(OwnerWritable(b));
    EXPECT_TRUE(writing.List().empty());
}

// A file opened by a relative path is listed absolute, so that a start from
// another folder repairs it.
TEST(WritingFilesTest, ARelativePathIsListedAbsolute) {
    orvia::testing::TempFolder dir;
    const std::string book = dir / "w.xls";
    MakeWorkbook(book, {{"A", {"N"}, {10}, {}, {{"x"}}}});
    // The current folder belongs to the whole process, so it is remembered here and put back for
    // the tests that follow.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    WritingFiles writing(dir / "writing.ini");
    writing.Add("w.xls");
    SetReadOnlyAttribute("w.xls", true);
    // From here "w.xls" no longer leads to the file, so Repair can reach it only through the
    // absolute path stored by Add.
    std::filesystem::current_path("/");
    EXPECT_EQ(writing.List(), std::vector<std::string>{book});
    writing.Repair();
    std::filesystem::current_path(before);
    EXPECT_TRUE(OwnerWritable(book));
    writing.Add(book);
    writing.Remove(book);
    EXPECT_TRUE(writing.List().empty());
}

}  // namespace
}  // namespace tabulo
