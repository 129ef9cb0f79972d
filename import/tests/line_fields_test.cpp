// Number fields read as the old formatted input read them.
#include "import/line_fields.h"

#include <gtest/gtest.h>

#include <clocale>

namespace orvia::import {
namespace {

TEST(LineFields, ReadsInOrderUntilTheFirstFieldThatIsNoNumber) {
    // Fields of "%d %lf %d"; -1 marks a destination left as it was.
    struct Case {
        const char* line;
        int count;
        int first;
        double second;
        int third;
    };
    const Case cases[] = {
        {"12 3.5 7", 3, 12, 3.5, 7},
        {"  -4\t+2.5e1   9 extra", 3, -4, 25, 9},
        {"12.7 3", 3, 12, 0.7, 3},  // "%d" stops at the point; the real is ".7"
        {"1,5 2", 1, 1, -1, -1},    // a decimal comma ends the numbers
        {"x 1 2", 0, -1, -1, -1},
        {"", 0, -1, -1, -1},
        {"99999999999 nan 1", 1, 2147483647, -1, -1},  // clamped; NaN is no number
        {"5 1e999 1", 1, 5, -1, -1},                     // beyond the range of a real
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LineFields f(c.line);
        std::int32_t a = -1, b = -1;
        double x = -1;
        f.Int(a), f.Double(x), f.Int(b);
        EXPECT_EQ(f.Count(), c.count);
        EXPECT_EQ(a, c.first);
        EXPECT_DOUBLE_EQ(x, c.second);
        EXPECT_EQ(b, c.third);
    }
}

TEST(LineFields, IgnoresTheProcessLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8")) GTEST_SKIP() << "no Czech locale installed";
    double v[2] = {0, 0};
    EXPECT_EQ(ReadDoubles("0.25 1.5", v, 2), 2);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_DOUBLE_EQ(v[0], 0.25);
    EXPECT_DOUBLE_EQ(v[1], 1.5);
}

}  // namespace
}  // namespace orvia::import
