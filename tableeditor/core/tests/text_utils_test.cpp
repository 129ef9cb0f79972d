/*
 * Pins the exact results of the string helpers for fields, tokens, joining, paths and bracket
 * groups. Several of them answer through an argument as well as the return value: GetField may
 * empty its separator, SplitToken shortens its text and MarkBracketGroups fills a count, so the
 * checks look at both.
 */
#include "tableeditor/core/text_utils.h"

#include <gtest/gtest.h>

namespace tabulo {
namespace {

TEST(GetField, WalksFieldsAndEmptiesTheSeparatorPastTheLast) {
    std::string tab = "\t";
    EXPECT_EQ(GetField("a\tb\tc", 1, tab), "b");
    EXPECT_EQ(GetField("a\tb\tc", 2, tab), "c");
    EXPECT_EQ(tab, "\t");
    // Fields count from 0, so index 3 is past the last of three. The emptied separator is what
    // tells this from a field that is merely empty.
    EXPECT_EQ(GetField("a\tb\tc", 3, tab), "");
    EXPECT_EQ(tab, "");

    std::string lf = "\n";
    EXPECT_EQ(GetField("alone", 0, lf), "alone");
    EXPECT_EQ(GetField("alone", 1, lf), "");
    EXPECT_EQ(lf, "");
    // The call before emptied the separator, so it has to be set again.
    lf = "\n";
    EXPECT_EQ(GetField("a\n\nb", 1, lf), "");  // an empty field is still a field
    EXPECT_EQ(lf, "\n");
}

TEST(SplitToken, CutsTheFirstTokenOff) {
    std::string text = "12;34;56";
    EXPECT_EQ(SplitToken(text, ";"), "12");
    EXPECT_EQ(text, "34;56");
    // Without a separator the whole text is the token and nothing remains.
    std::string last = "56";
    EXPECT_EQ(SplitToken(last, ";"), "56");
    EXPECT_EQ(last, "");
    std::string ends = "a;";
    EXPECT_EQ(SplitToken(ends, ";"), "a");
    EXPECT_EQ(ends, "");  // a separator at the very end gives no further field
}

TEST(JoinStrings, PutsTheSeparatorOnlyBetween) {
    EXPECT_EQ(JoinStrings(", ", {"a", "b"}), "a, b");
    EXPECT_EQ(JoinStrings(", ", {}), "");
    EXPECT_EQ(JoinStrings("\n", {"", "x", ""}), "\nx\n");
}

TEST(SplitPath, DriveDirectoryNameExtension) {
    struct Case {
        const char* path;
        PathParts want;
    };
    // The extension starts at the last dot of the last part, so the dot in my.dir stays in the
    // directory and c.tar.gz gives c.tar and gz. For a network path, server and share together
    // stand as the drive.
    const Case cases[] = {
        {"C:\\data\\table.xls", {"C:", "data", "table", "xls"}},
        {"C:\\my.dir\\table", {"C:", "my.dir", "table", ""}},
        {"\\\\server\\share\\lists\\x.txt", {"\\\\server\\share", "lists", "x", "txt"}},
        {"\\\\server\\share", {"\\\\server\\share", "", "", ""}},
        {"C:\\a\\b\\c.tar.gz", {"C:", "a\\b", "c.tar", "gz"}},
    };
    for (const Case& c : cases) {
        const PathParts got = SplitPath(c.path);
        EXPECT_EQ(got.drive, c.want.drive) << c.path;
        EXPECT_EQ(got.directory, c.want.directory) << c.path;
        EXPECT_EQ(got.name, c.want.name) << c.path;
        EXPECT_EQ(got.extension, c.want.extension) << c.path;
    }
}

TEST(MarkBracketGroups, MarksNestedGroupsByDepth) {
    BracketCount count;
    // A line feed and the depth go before each opening bracket and after each closing one, where
    // the number is the depth of the group just closed.
    EXPECT_EQ(MarkBracketGroups("x{a{b}c}y", "{}", count), "x\n1{a\n2{b}\n2c}\n1y");
    EXPECT_EQ(count.balanced, 1);
    EXPECT_EQ(count.closed, 2);
    EXPECT_EQ(count.open, 0);

    EXPECT_EQ(MarkBracketGroups("{p} and {q}", "{}", count), "\n1{p}\n1 and \n1{q}\n1");
    EXPECT_EQ(MarkBracketGroups("no brackets", "{}", count), "no brackets");
    EXPECT_EQ(count.balanced, 1);
}

TEST(MarkBracketGroups, UnbalancedGivesEmptyAndCounts) {
    BracketCount count;
    EXPECT_EQ(MarkBracketGroups("a}b", "{}", count), "");
    EXPECT_EQ(count.balanced, 0);
    EXPECT_EQ(count.unmatched, 1);
    // Of the two groups opened here one is closed, which leaves one open.
    EXPECT_EQ(MarkBracketGroups("{{a}", "{}", count), "");
    EXPECT_EQ(count.open, 1);
    EXPECT_EQ(count.closed, 1);
}

}  // namespace
}  // namespace tabulo
