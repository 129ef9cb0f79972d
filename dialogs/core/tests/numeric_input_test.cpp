/*
 * Pins down how typed texts become numbers. Two families of readers are covered: lenient ones that
 * take a leading number and fall back to 0, and checked ones that return a Status and write their
 * output just when the text is accepted. Lengths are held in metres and converted to or from
 * millimetres when the document's flag says so. Most tests are tables walked by one loop, so a new
 * rule is usually a new row.
 */
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>

#include "dialogs/core/numeric_input.h"

namespace orvia::dialogs {
namespace {

struct ParseCase {
    const char* text;
    double strToDouble;  // comma accepted
    double atof;         // comma ends the number
    // Stops at the exponent, so "3e2" gives 3 where the other two readers give 300. A number too
    // large is held at 2147483647, whatever the width of long on the platform.
    long atol;
};

TEST(NumericInput, TheThreeReadersTakeTheLeadingNumberAndNeverRefuse) {
    const ParseCase cases[] = {
        {"1,5", 1.5, 1.0, 1},
        {"1.5", 1.5, 1.5, 1},
        {"312,7", 312.7, 312.0, 312},
        {"  -2.25 m", -2.25, -2.25, -2},
        {"abc", 0, 0, 0},
        {"", 0, 0, 0},
        {"12-5", 12, 12, 12},
        {"+7", 7, 7, 7},
        {"3e2", 300, 300, 3},
        {"99999999999", 99999999999.0, 99999999999.0, 2147483647},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(StrToDouble(c.text), c.strToDouble);
        EXPECT_DOUBLE_EQ(AtofPrefix(c.text), c.atof);
        EXPECT_EQ(AtolPrefix(c.text), c.atol);
    }
}

TEST(NumericInput, ReadersIgnoreTheProcessLocale) {
    // A locale with a decimal comma must not change what "1.5" means.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that the pointer refers to.
    const std::string saved = old ? old : "C";
    // The second name is tried when the first is not installed. A failed setlocale leaves the
    // locale as it was, so the skip below has nothing to restore.
    if (std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_DOUBLE_EQ(AtofPrefix("1.5"), 1.5);
    EXPECT_EQ(FormatLength(1.5, false), "1.500");
    // The locale belongs to the whole process; left changed, it would reach the tests that run
    // after this one.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumericInput, LengthsFollowTheDocumentUnit) {
    EXPECT_EQ(FormatLength(1.5, true), "1500");
    EXPECT_EQ(FormatLength(1.5, false), "1.500");
    // 0.4 mm rounds down to 0, because millimetres are shown without decimals.
    EXPECT_EQ(FormatLength(0.0004, true), "0");
    // "1,5" in a spacing edit: 1.5 m, or 0.0015 m when the document shows millimetres.
    EXPECT_DOUBLE_EQ(ReadLength("1,5", false), 1.5);
    EXPECT_DOUBLE_EQ(ReadLength("1,5", true), 0.0015);
    EXPECT_DOUBLE_EQ(ReadLength("2500", true), 2.5);
    EXPECT_DOUBLE_EQ(ReadLength("x", true), 0.0);
    // A length shown and read back is the same double: confirming a page
    // changes nothing that was not typed.
    for (const double metres : {2.8, 0.3, 1.15, 12.0, 8.0 / 3}) {
        // The first pass may round: 8/3 m is shown as "2667" and read back as 2.667 m. From then
        // on the value must no longer move, which the next line checks by a second pass.
        const double back = ReadLength(FormatLength(metres, true), true);
        EXPECT_EQ(back, ReadLength(FormatLength(back, true), true)) << metres;
        // Whole millimetres lose nothing to the rounding, so they must come back bit for bit. 8/3
        // m is 2666.67 mm and is left out here.
        if (metres * 1000 == std::round(metres * 1000)) {
            EXPECT_EQ(back, metres) << metres;
        }
    }
}

struct CheckedCase {
    const char* text;
    Allowed allowed;
    bool taken;
    double metres;  // in a millimetre document
};

// Unlike ReadLength, the checked reader needs the whole text to be a number: "12 m" is refused,
// while blanks around the number are accepted. A decimal comma works too: " 2500,5 " is 2500.5 mm,
// or 2.5005 m.
TEST(NumericInput, CheckedLengthsTakeOnlyAWholeNumberTheQuantityCanBe) {
    const CheckedCase cases[] = {
        {"12000", Allowed::Positive, true, 12.0},
        {" 2500,5 ", Allowed::Positive, true, 2.5005},
        {"+3e3", Allowed::Positive, true, 3.0},
        {"-5000", Allowed::Positive, false, 0},
        {"0", Allowed::Positive, false, 0},
        {"abc", Allowed::Positive, false, 0},
        {"", Allowed::Positive, false, 0},
        {"12 m", Allowed::Positive, false, 0},
        {"1e400", Allowed::Positive, false, 0},
        {"inf", Allowed::Positive, false, 0},
        {"nan", Allowed::Any, false, 0},
        {"0x10", Allowed::Any, false, 0},
        // A spacing: zero keeps its meaning (one row), below zero is refused.
        {"0", Allowed::NonNegative, true, 0.0},
        {"-1", Allowed::NonNegative, false, 0},
        {"-1", Allowed::Any, true, -0.001},
    };
    for (const CheckedCase& c : cases) {
        SCOPED_TRACE(c.text);
        // No accepted row yields -99, so finding it afterwards proves that the output was not
        // touched.
        double metres = -99;
        const Status s = CheckedLength(c.text, true, "Délka", c.allowed, metres);
        EXPECT_EQ(s.ok(), c.taken);
        if (c.taken) {
            EXPECT_DOUBLE_EQ(metres, c.metres);
        } else {
            EXPECT_EQ(s.Message(), "Chybná hodnota: Délka !");
            EXPECT_EQ(metres, -99) << "a refused text writes nothing";
        }
    }
}

TEST(NumericInput, CheckedCountsAreWholeNumbersInTheirRange) {
    // Both ends of the range are taken and their neighbours 0 and 1024 refused. The twenty-digit
    // text is refused as well, not cut down to the largest long as AtolPrefix would do.
    const std::pair<const char*, bool> cases[] = {
        {"1", true}, {"1023", true}, {" 7 ", true}, {"0", false}, {"1024", false},
        {"-3", false}, {"5.5", false}, {"abc", false}, {"99999999999999999999", false},
    };
    for (const auto& [text, taken] : cases) {
        SCOPED_TRACE(text);
        // Lies outside 1 to 1023, so it cannot be mistaken for a count that was read.
        long count = -1;
        const Status s = CheckedCount(text, "Počet", 1, 1023, count);
        EXPECT_EQ(s.ok(), taken);
        if (!taken) {
            EXPECT_EQ(s.Message(), "Chybná hodnota: Počet !");
            EXPECT_EQ(count, -1);
        }
    }
}

// The rule decides both what is accepted and the second sentence of the message. Its bounds are
// written plainly there: 0.99 keeps its decimals, and 1000000 appears neither with an exponent nor
// with trailing zeros.
TEST(NumericInput, ARuledRefusalNamesTheFieldAndWhatItTakes) {
    const struct {
        const char* text;
        NumberRule rule;
        const char* message;  // nullptr: taken
        double value;
    } cases[] = {
        {"-3", NumberRule::WholeBetween(1, 1023), "Chybná hodnota: Pole ! Zadejte celé číslo od 1 do 1023.", 0},
        {"2.5", NumberRule::WholeBetween(1, 1023), "Chybná hodnota: Pole ! Zadejte celé číslo od 1 do 1023.", 0},
        // Counts are typed as digits: an exponent or a decimal point is refused.
        {"1e1", NumberRule::WholeBetween(1, 20), "Chybná hodnota: Pole ! Zadejte celé číslo od 1 do 20.", 0},
        {"10.0", NumberRule::WholeBetween(1, 20), "Chybná hodnota: Pole ! Zadejte celé číslo od 1 do 20.", 0},
        {"+10", NumberRule::WholeBetween(1, 20), nullptr, 10},
        {" 1023 ", NumberRule::WholeBetween(1, 1023), nullptr, 1023},
        {"0", NumberRule::WholeAtLeast(0), nullptr, 0},
        {"-1", NumberRule::WholeAtLeast(0), "Chybná hodnota: Pole ! Zadejte celé číslo, nejméně 0.", 0},
        {"0", NumberRule::Above(0), "Chybná hodnota: Pole ! Zadejte číslo větší než 0.", 0},
        {"0,25", NumberRule::Above(0), nullptr, 0.25},
        {"-0.5", NumberRule::AtLeast(0), "Chybná hodnota: Pole ! Zadejte číslo, nejméně 0.", 0},
        {"1.5", NumberRule::Between(0, 0.99), "Chybná hodnota: Pole ! Zadejte číslo od 0 do 0.99.", 0},
        {"0.99", NumberRule::Between(0, 0.99), nullptr, 0.99},
        {"1000001", NumberRule::AboveUpTo(0, 1000000),
         "Chybná hodnota: Pole ! Zadejte číslo větší než 0 a nejvýše 1000000.", 0},
        {"1o00", NumberRule::AnyNumber(), "Chybná hodnota: Pole ! Zadejte číslo.", 0},
        {"", NumberRule::AnyNumber(), "Chybná hodnota: Pole ! Zadejte číslo.", 0},
        {"-1e3", NumberRule::AnyNumber(), nullptr, -1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -99;
        const Status s = ReadByRule(c.text, "Pole", c.rule, value);
        // A null message marks a row that must be accepted, so one column says both whether the
        // text is refused and how.
        EXPECT_EQ(s.ok(), c.message == nullptr);
        if (c.message != nullptr) {
            EXPECT_EQ(s.Message(), c.message);
            EXPECT_EQ(value, -99) << "a refused text writes nothing";
        } else {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
}

}  // namespace
}  // namespace orvia::dialogs
