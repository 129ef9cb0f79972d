/*
 * Checks that numbers are written and read the same way whatever locale the process runs under.
 * The fixture switches the whole process to a comma locale and puts the former one back, with
 * plain snprintf as the witness that the comma is really in force. StrToDouble takes the longest
 * numeric start of a text, while ParseDouble accepts the text only as a whole.
 */
#include "platform/format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace orvia {
namespace {

// Runs each test under the Czech locale, whose decimal separator is a comma,
// as the programs do once the GUI toolkit has set the user's locale.
class FormatUnderCzechLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // A null second argument only queries the locale. The name is copied before the switch,
        // because the next setlocale call may overwrite the string returned here; TearDown, which
        // also runs after a skip, needs it.
        if (const char* old = std::setlocale(LC_ALL, nullptr)) saved_ = old;
        if (!std::setlocale(LC_ALL, "cs_CZ.UTF-8")) {
            GTEST_SKIP() << "locale cs_CZ.UTF-8 is not installed (the setup scripts install it)";
        }
    }
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_ = "C";
};

TEST_F(FormatUnderCzechLocale, LocaleReallyUsesDecimalComma) {
    // Guards the other tests: they prove nothing if the locale had a point.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%1.1f", 2.5);
    EXPECT_STREQ(buf, "2,5");
}

TEST_F(FormatUnderCzechLocale, NumbersUseDecimalPoint) {
    EXPECT_EQ(Format("%1.3lf", 2.5), "2.500");
    EXPECT_EQ(Format("%1.0lf", 2.6), "3");
    EXPECT_EQ(Format("%1.1lf %%", 12.34), "12.3 %");
    EXPECT_EQ(Format("%g", 0.25), "0.25");
    EXPECT_EQ(Format("%ld;%02d;%s", 123456L, 7, "žlutý"), "123456;07;žlutý");
}

TEST_F(FormatUnderCzechLocale, ProcessLocaleIsLeftAsItWas) {
    Format("%1.3lf", 2.5);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%1.1f", 2.5);
    EXPECT_STREQ(buf, "2,5");
}

TEST(Format, SameOutputUnderCLocale) {
    EXPECT_EQ(Format("%1.3lf", 2.5), "2.500");
    // 99.95 is stored slightly above the tie, so one decimal rounds up and carries into a third
    // digit before the point.
    EXPECT_EQ(Format("%1.1lf %%", 99.95), "100.0 %");
    EXPECT_EQ(Format("%s", ""), "");
}

// FormatDouble writes what Format writes, the fixed patterns by their own
// route: ties, negatives, negative zero, huge and tiny values, other patterns.
TEST_F(FormatUnderCzechLocale, FormatDoubleWritesWhatFormatWrites) {
    const char* patterns[] = {"%1.0lf", "%1.1lf", "%1.2f", "%.3lf", "%1.9lf", "%1.1lf %%", "%g", "%5.1lf", "%1.10lf"};
    // 2.5 and 0.125 are exact ties for the patterns with no and two decimals, while 0.15 is stored
    // just below its tie. -0.04 rounds to zero but keeps its sign.
    const double values[] = {0,    -0.0,   0.05,  0.15,  0.25,   2.5,      -2.5,      1234.5678, -0.04,
                             1e20, 1e300, -1e-300, 99.95, 182.45, 0.125, 1.0 / 3, INFINITY, -INFINITY, NAN};
    for (const char* p : patterns) {
        // Texts are compared, not numbers, so NAN and the sign of zero can be checked as well.
        for (const double v : values) EXPECT_EQ(FormatDouble(p, v), Format(p, v)) << p << " " << v;
    }
    EXPECT_EQ(FormatDouble("%1.1lf", 182.45), "182.4") << "the binary value lies below the tie";
}

TEST(Format, LongOutputIsComplete) {
    const std::string text(3000, 'x');
    const std::string out = Format("[%s|%1.2lf]", text.c_str(), 1.5);
    EXPECT_EQ(out, "[" + text + "|1.50]");
    // Exactly at the size of the first attempt's buffer, either side.
    for (std::size_t n : {254u, 255u, 256u, 257u}) {
        EXPECT_EQ(Format("%s", std::string(n, 'y').c_str()).size(), n);
    }
}

TEST(StrToDouble, ReadsLikeAtofWithDecimalComma) {
    struct Case { const char* text; double value; };
    // A separator needs no digits before it, and a second one ends the number, so "1,2,3" reads as
    // 1.2. An exponent without digits is dropped. Unlike atof, hexadecimal, inf and nan are not
    // accepted.
    const Case cases[] = {
        {"1,5", 1.5},     {"1.5", 1.5},     {"  2.25 ", 2.25}, {"-3e2", -300.0},
        {"+4", 4.0},      {"\t-,5", -0.5},  {"7.", 7.0},       {"1,5xyz", 1.5},
        {"2,75", 2.75},   {"1e", 1.0},      {"1,2,3", 1.2},    {"0x1A", 0.0},
        {"abc", 0.0},     {"", 0.0},        {"   ", 0.0},      {"-", 0.0},
        {".", 0.0},       {"inf", 0.0},     {"nan", 0.0},      {"+-3", 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(StrToDouble(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(StrToDouble, OutOfRangeClampsLikeAtof) {
    EXPECT_TRUE(std::isinf(StrToDouble("1e999")));
    EXPECT_LT(StrToDouble("-1e999"), 0.0);
    EXPECT_EQ(StrToDouble("1e-999"), 0.0);
}

TEST_F(FormatUnderCzechLocale, StrToDoubleIgnoresLocale) {
    EXPECT_DOUBLE_EQ(StrToDouble("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(StrToDouble("1,5"), 1.5);
}

TEST(ParseDouble, AcceptsOnlyAWholeNumber) {
    double v = -1.0;
    EXPECT_TRUE(ParseDouble(" 1,5 ", v));
    EXPECT_DOUBLE_EQ(v, 1.5);
    EXPECT_TRUE(ParseDouble("-2.5e1", v));
    EXPECT_DOUBLE_EQ(v, -25.0);

    for (const char* bad : {"1,5xyz", "abc", "", "  ", "1 2", "1e", "-", "inf"}) {
        // Reset for each text, so that a value written by one failed call cannot hide behind the
        // next.
        v = 42.0;
        EXPECT_FALSE(ParseDouble(bad, v)) << '"' << bad << '"';
        EXPECT_EQ(v, 42.0) << "value changed on failure for \"" << bad << '"';
    }
}

}  // namespace
}  // namespace orvia
