#include <clocale>
#include <gtest/gtest.h>

#include "dialogs/core/numeric_input.h"

namespace orvia::dialogs {
namespace {

struct ParseCase {
    const char* text;
    double strToDouble;  // comma accepted
    double atof;         // comma ends the number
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
    const std::string saved = old ? old : "C";
    if (std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_DOUBLE_EQ(AtofPrefix("1.5"), 1.5);
    EXPECT_EQ(FormatLength(1.5, false), "1.500");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumericInput, LengthsFollowTheDocumentUnit) {
    EXPECT_EQ(FormatLength(1.5, true), "1500");
    EXPECT_EQ(FormatLength(1.5, false), "1.500");
    EXPECT_EQ(FormatLength(0.0004, true), "0");
    // "1,5" in a spacing edit: 1.5 m, or 0.0015 m when the document shows millimetres.
    EXPECT_DOUBLE_EQ(ReadLength("1,5", false), 1.5);
    EXPECT_DOUBLE_EQ(ReadLength("1,5", true), 0.0015);
    EXPECT_DOUBLE_EQ(ReadLength("2500", true), 2.5);
    EXPECT_DOUBLE_EQ(ReadLength("x", true), 0.0);
}

}  // namespace
}  // namespace orvia::dialogs
