/*
 * Checks the way from typed number texts to values and back under different separators.
 * NormalizeNumberText rewrites a text in place to the locale's decimal sign, ParseNumberText gives
 * a value or nothing, IsNumber only judges the form, and FormatNumberLocale writes a value with
 * rounding, grouping and a sign style. Inputs are accepted with either comma or point as the
 * decimal sign, unless that character separates thousands.
 */
#include "tableeditor/core/number_text.h"

#include <optional>

#include <gtest/gtest.h>

namespace tabulo {
namespace {

const NumberLocale kPointBlank{'.', " ", 1};
const NumberLocale kCommaBlank{',', " ", 1};

TEST(NormalizeNumberText, ReplacesTheFirstSeparatorOfTheMantissa) {
    struct Case {
        const char* in;
        const char* out;
        int result;
    };
    // The result is 0 when a separator was replaced and 1 when none was, so 1 is no error: "12"
    // gives it too. In "1 234,5" the blank goes first, then the comma becomes the point.
    const Case cases[] = {
        {"1 234,5", "1234.5", 0},
        {"12", "12", 1},
        {"  -0,25  ", "-0.25", 0},
        {"3.5", "3.5", 1},       // already the locale's point
        {"2,5E-4", "2.5E-4", 0},
        {"e,5", "e,5", 1},       // the exponent starts the text: nothing replaced
        {",5", ".5", 0},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(NormalizeNumberText(text, kPointBlank), c.result) << c.in;
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(ParseNumberText, ReadsTheUsersNumbersWhateverTheSeparator) {
    const NumberLocale czech;  // decimal comma, no-break space between thousands
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // The first literal is split because a hex escape takes all the hex digits that follow:
    // "\xA0234" would be read as one oversized character.
    const Case cases[] = {
        {"1\xC2\xA0"
         "234,5",
         1234.5},
        {" -0,25 ", -0.25},
        {"3.5", 3.5},  // a point where the comma belongs still reads
        {"2,5E-4", 0.00025},
        {"+7", 7.0},
        {"1,2,3", std::nullopt},
        {"12 kg", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
    };
    // Comparing optionals keeps "no number" apart from the value 0.
    for (const Case& c : cases) EXPECT_EQ(ParseNumberText(c.text, czech), c.value) << c.text;
    EXPECT_EQ(ParseNumberText("1,234.5", {'.', ",", 1}), 1234.5);
}

TEST(IsNumber, AcceptsSignsExponentsAndOneSeparator) {
    for (const char* yes : {"-1,5e-3", "2,5E-4", "1e5", "12", "+7", "1 234,5", "0.5"}) {
        EXPECT_TRUE(IsNumber(yes, kPointBlank)) << yes;
        EXPECT_TRUE(IsNumber(yes, kCommaBlank)) << yes;
    }
    // A sign may stand only at the start or right after the exponent's e, which rules out "1-2",
    // and both mantissa and exponent need digits, which rules out "." and "1+".
    for (const char* no : {"1-2", "1.2.3", "1ex", "", "   ", "abc", "-", ".", "e", "1e5e6", "1+"}) {
        EXPECT_FALSE(IsNumber(no, kPointBlank)) << no;
    }
}

TEST(FormatNumberLocale, RoundsTheDecimalTextAndGroups) {
    struct Case {
        double value;
        int decimals;
        char point;
        const char* thousands;
        int order;
        const char* want;
    };
    // The order picks the form of negative numbers: 0 puts them in parentheses, 1 sets the minus
    // in front and 3 behind. Halves round away from zero, so 0.5 becomes 1. Grouping follows
    // rounding: 999.999 first becomes 1000,00 and only then gets its separator. Decimals below 0
    // count as 0.
    const Case cases[] = {
        {1234.5, 2, ',', " ", 1, "1 234,50"},
        {2.675, 2, '.', ",", 1, "2.68"},  // the binary value is 2.67499999..., its text rounds up
        {-1234567.125, 1, ',', ".", 1, "-1.234.567,1"},
        {0.5, 0, ',', " ", 1, "1"},
        {-0.004, 2, ',', " ", 1, "0,00"},  // no sign on a rounded zero
        {999.999, 2, ',', " ", 1, "1 000,00"},
        {-5, 0, ',', " ", 0, "(5)"},
        {-5, 1, ',', " ", 3, "5,0-"},
        {0.12, 12, ',', "", 1, "0,120000000"},  // decimals clamped to 9
        {12, -3, ',', "", 1, "12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatNumberLocale(c.value, c.decimals, c.point, c.thousands, c.order), c.want) << c.value;
    }
}

}  // namespace
}  // namespace tabulo
