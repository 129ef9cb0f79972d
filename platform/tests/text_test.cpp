/*
 * Pins trimming and ASCII-only case folding on edge cases: empty text, nothing but blanks,
 * embedded NULs, the neighbours of the letter ranges and UTF-8 letters. Every trimming row runs
 * through all three trim functions, so one input shows both ends separately and together.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(TextTest, TrimRemovesOnlyTheListedBlanksAtBothEnds) {
    using namespace std::string_view_literals;
    // The first two columns are the input; left is the text with only its start trimmed, right
    // with only its end trimmed.
    struct Case {
        std::string_view text, blanks, trimmed, left, right;
    };
    const Case cases[] = {
        {"", kBlanks, "", "", ""},
        {" \t\r\n", kBlanks, "", "", ""},
        {"  a b \r\n", kBlanks, "a b", "a b \r\n", "  a b"},
        {"\tklíč = hodnota\t", kBlanks, "klíč = hodnota", "klíč = hodnota\t", "\tklíč = hodnota"},
        {"x", kBlanks, "x", "x", "x"},
        {"\v x \f", kBlanks, "x", "x \f", "\v x"},
        {"\x01x\x7f", kBlanks, "\x01x\x7f", "\x01x\x7f", "\x01x\x7f"},    // other controls stay
        {" a\r", " \t", "a\r", "a\r", " a\r"},                            // a narrower set keeps the line end
        {"\0 NAME \0\0"sv, " \0"sv, "NAME", "NAME \0\0"sv, "\0 NAME"sv},  // dBASE fields pad with NULs
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Trim(c.text, c.blanks), c.trimmed) << '"' << c.text << '"';
        EXPECT_EQ(TrimLeft(c.text, c.blanks), c.left) << '"' << c.text << '"';
        EXPECT_EQ(TrimRight(c.text, c.blanks), c.right) << '"' << c.text << '"';
    }
}

TEST(TextTest, CaseFoldsAsciiLettersOnly) {
    struct Case {
        std::string_view a, b;
        bool equal;
    };
    const Case cases[] = {
        {"INCLUDE", "include", true},
        {"Tilt", "TILT", true},
        {"", "", true},
        {"abc", "abd", false},
        {"abc", "ab", false},
        {"@[`{", "@[`{", true},
        {"@", "`", false},
        {"[", "{", false},  // neighbours of the letters do not fold
        {"světlo", "SVĚTLO", false},
        {"světlo", "SVětlo", true},  // UTF-8 bytes stay as they are
    };
    for (const Case& c : cases) EXPECT_EQ(EqualsNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;

    // The bytes of Ž and Á lie outside the ASCII range, so they keep their case while the letters
    // around them fold.
    EXPECT_EQ(AsciiLower("ŽLUTÁ Lampa.DBF"), "ŽlutÁ lampa.dbf");
    EXPECT_EQ(AsciiUpper("svítidlo.ldt"), "SVíTIDLO.LDT");

    EXPECT_TRUE(StartsWithNoCase("AutoCAD 2000 - [plan.dwg]", "autocad"));
    EXPECT_TRUE(StartsWithNoCase("abc", ""));
    EXPECT_FALSE(StartsWithNoCase("Auto", "AutoCAD"));
    EXPECT_TRUE(EndsWithNoCase("LAMPS.Xls", ".xls"));
    // The text is shorter than the ending here: the length must be compared first, as 3 - 4 would
    // wrap to a huge offset and substr would throw.
    EXPECT_FALSE(EndsWithNoCase("xls", ".xls"));
    EXPECT_FALSE(EndsWithNoCase("lamps.xlsx", ".xls"));
}

}  // namespace
}  // namespace orvia
