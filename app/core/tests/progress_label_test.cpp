/*
 * Checks the text and the filled part of a progress bar. Elapsed seconds become a format with the
 * time already in it, and a second pass puts the percentage or the position into what is left, so
 * the first pass must leave a working percent conversion behind. The filled width is worked out
 * from the same kind of range.
 */
#include "app/core/progress_label.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvia::shell {
namespace {

TEST(ProgressLabelTest, FormatIntsTable) {
    struct Case { const char* format; std::vector<long> values; const char* want; };
    const Case cases[] = {
        {"%02d:%02d:%02d", {0, 1, 5}, "00:01:05"},
        {"%d%%", {50}, "50%"},
        {"%ld", {-7}, "-7"},
        {"%4d|%-4d|%04d", {7, 7, -7}, "   7|7   |-007"},
        {"%s %d", {3}, "%s 3"},       // not an integer conversion: copied
        {"%d %d", {1}, "1 %d"},       // no value left: copied
        {"100%", {}, "100%"},         // a lone percent at the end
    };
    for (const Case& c : cases) EXPECT_EQ(FormatInts(c.format, c.values), c.want) << c.format;
}

TEST(ProgressLabelTest, CalculationLabel) {
    EXPECT_EQ(CalcProgressLabelFormat(65), "Čas výpočtu :00:01:05  - %d%%");
    // 10921 seconds are 3 hours, 2 minutes and 1 second.
    EXPECT_EQ(CalcProgressLabelFormat(3 * 3600 + 2 * 60 + 1), "Čas výpočtu :03:02:01  - %d%%");
    EXPECT_EQ(ProgressLabelText(CalcProgressLabelFormat(65), LabelStyle::Percent, 0, 200, 100),
              "Čas výpočtu :00:01:05  - 50%");
}

TEST(ProgressLabelTest, LabelTextTable) {
    struct Case { const char* format; LabelStyle style; int lower, upper, pos; const char* want; };
    // An empty format falls back to the bare number or percentage. Position 2 of 0 to 3 is 66.67,
    // cut to 66.
    const Case cases[] = {
        {"", LabelStyle::Percent, 0, 100, 0, "0%"},
        {"", LabelStyle::Percent, 0, 3, 2, "66%"},      // truncated
        {"", LabelStyle::Percent, 10, 20, 20, "100%"},
        {"", LabelStyle::Position, 0, 30, 17, "17"},
        {"krok %d", LabelStyle::Position, 0, 30, 17, "krok 17"},
        {"%d%%", LabelStyle::None, 0, 100, 50, ""},
        {"", LabelStyle::Percent, 0, 100, 101, ""},     // outside the range
        {"", LabelStyle::Percent, 5, 5, 5, ""},         // empty range
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressLabelText(c.format, c.style, c.lower, c.upper, c.pos), c.want) << c.pos;
}

TEST(ProgressLabelTest, FilledExtent) {
    EXPECT_EQ(FilledExtent(200, 0, 100, 0), 0);
    EXPECT_EQ(FilledExtent(200, 0, 100, 100), 200);
    // 199 * 1 / 2 is 99.5, cut to 99; an empty range gives 0 instead of a division by zero.
    EXPECT_EQ(FilledExtent(199, 0, 2, 1), 99);  // truncated
    EXPECT_EQ(FilledExtent(200, 0, 0, 0), 0);
    EXPECT_EQ(FilledExtent(200, 0, 100, -1), 0);
}

}  // namespace
}  // namespace orvia::shell
