/*
 * Checks that Windows-1250 text is read as UTF-8 lines and that CR LF and LF count alike as line
 * ends. The fixture writes exact bytes to a temporary file and reads them back through LineReader,
 * so most tests only state bytes and expected lines. The last test applies the same rules to bytes
 * in memory, with an optional limit on line length.
 */
#include "platform/line_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvia {
namespace {

namespace fs = std::filesystem;

// Writes the given bytes to a file of its own and removes it afterwards.
class LineReaderTest : public ::testing::Test {
protected:
    void TearDown() override {
        std::error_code ec;
        // With an error code the call does not throw, and a test that never wrote a file leaves
        // the path empty.
        fs::remove(path_, ec);
    }

    std::string Write(const std::string& bytes) {
        // The test name keeps the files of different tests apart. A second Write in one test
        // replaces the first file.
        path_ = fs::temp_directory_path() /
                ("orvia_line_reader_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".dat");
        // Binary mode keeps CR and LF as given. The temporary stream closes at the end of the
        // statement, so the bytes are in the file before its path is returned.
        std::ofstream(path_, std::ios::binary) << bytes;
        return path_.string();
    }

    std::vector<std::string> ReadAll(const std::string& bytes) {
        LineReader reader;
        EXPECT_TRUE(reader.Open(Write(bytes)));
        std::vector<std::string> lines;
        std::string line;
        while (reader.ReadLine(line)) {
            lines.push_back(line);
            // Line numbers start at 1, so after each read the number equals the count of lines so
            // far.
            EXPECT_EQ(reader.LineNumber(), static_cast<int>(lines.size()));
        }
        EXPECT_TRUE(line.empty()) << "line not cleared at the end";
        return lines;
    }

private:
    fs::path path_;
};

using Lines = std::vector<std::string>;

TEST_F(LineReaderTest, CrLfAndLfReadAlike) {
    const Lines expected = {"@ comment", "1,2.5", "", "last"};
    EXPECT_EQ(ReadAll("@ comment\r\n1,2.5\r\n\r\nlast\r\n"), expected);
    EXPECT_EQ(ReadAll("@ comment\n1,2.5\n\nlast\n"), expected);
}

TEST_F(LineReaderTest, LineEndCases) {
    struct Case { const char* bytes; Lines lines; };
    // A line end closes a line and does not open another: "a\n\n\n" gives "a" and two empty lines,
    // not three.
    const Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"\r\n", {""}},
        {"a\nb", {"a", "b"}},           // last line without a line end
        {"a\r\nb\r", {"a", "b"}},       // ... and with a lone CR
        {"a\n\n\n", {"a", "", ""}},
        {"a\r\r\n", {"a\r"}},            // only one CR belongs to the line end
        {"in\rside\n", {"in\rside"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadAll(c.bytes), c.lines) << '"' << c.bytes << '"';
    }
}

TEST_F(LineReaderTest, ConvertsWindows1250ToUtf8) {
    // The literal is split after \x8A because the letter e is a hex digit and would be taken into
    // the escape.
    EXPECT_EQ(ReadAll("\x8A" "ed\xE1 \xE8\xE1ra\r\n\xB9\n"), (Lines{"Šedá čára", "ą"}));
}

TEST_F(LineReaderTest, VeryLongLineIsWhole) {
    const std::string longLine(100000, '7');
    EXPECT_EQ(ReadAll(longLine + "\r\nx"), (Lines{longLine, "x"}));
}

TEST_F(LineReaderTest, MissingFileDoesNotOpen) {
    LineReader reader;
    EXPECT_FALSE(reader.Open((fs::temp_directory_path() / "orvia_no_such_dir" / "none.dat").string()));
    EXPECT_FALSE(reader.IsOpen());
    std::string line = "old";
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_TRUE(line.empty());
}

TEST_F(LineReaderTest, ReopenRestartsLineNumbers) {
    const std::string path = Write("a\nb\n");
    LineReader reader(path);
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(reader.LineNumber(), 2);
    // Opening again while the file is already open must reset both position and count; otherwise
    // the next line would be number 3.
    ASSERT_TRUE(reader.Open(path));
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "a");
    EXPECT_EQ(reader.LineNumber(), 1);
}

TEST(IsDataCommentLine, AtSignOrEmpty) {
    EXPECT_TRUE(IsDataCommentLine(""));
    EXPECT_TRUE(IsDataCommentLine("@"));
    EXPECT_TRUE(IsDataCommentLine("@ 1,2,3"));
    // Only the very first character counts, so a blank before the sign makes this a data line.
    EXPECT_FALSE(IsDataCommentLine(" @"));
    EXPECT_FALSE(IsDataCommentLine(" "));
    EXPECT_FALSE(IsDataCommentLine("1,2@"));
}

TEST(MemoryLineReader, SameLineRulesWithALengthLimit) {
    const std::string bytes = "abcdef\r\n\nxy\r\nr\xE1" "d";
    MemoryLineReader lines(bytes, 4);
    std::vector<std::string> read;
    std::string line;
    while (lines.ReadLine(line)) read.push_back(line);
    // "abcdef" is longer than 4: its rest is the next line; the empty line
    // counts; the last line needs no line end and is Windows-1250.
    EXPECT_EQ(read, (std::vector<std::string>{"abcd", "ef", "", "xy", "rád"}));
    // The pieces of a cut line are numbered as lines of their own: "abcd" and "ef" are 1 and 2,
    // and "rád" is 5.
    EXPECT_EQ(lines.LineNumber(), 5);
    EXPECT_EQ(lines.LinesLeftAtMost(), 0u);

    MemoryLineReader unlimited(bytes);
    ASSERT_TRUE(unlimited.ReadLine(line));
    EXPECT_EQ(line, "abcdef");
    // Three lines are left here, the empty one, "xy" and "rád". The result is an upper bound, so
    // it may be larger but not smaller.
    EXPECT_GE(unlimited.LinesLeftAtMost(), 3u);
}

}  // namespace
}  // namespace orvia
