#include "tableeditor/core/progress_bar.h"

#include <gtest/gtest.h>

namespace tabulo {
namespace {

TEST(ProgressBar, BarTextAndColourSplit) {
    ProgressBar bar;
    bar.SetRange(0, 200);
    bar.SetPosition(50);
    bar.SetText(PercentFormat("Načítám 100% tabulky"), ProgressBar::kPercent);
    int s = -1;
    int e = -1;
    ASSERT_TRUE(bar.BarSpan(200, s, e));
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 50);  // the first quarter
    EXPECT_EQ(bar.Percent(), 25);
    EXPECT_EQ(bar.ShownText(), "Načítám 100% tabulky : 25%");  // the text's own "%" stays
    bar.SetText("Ukládám", ProgressBar::kTextOnly);
    EXPECT_EQ(bar.ShownText(), "Ukládám");
    bar.SetText("", ProgressBar::kPercent);
    EXPECT_EQ(bar.ShownText(), "");

    // Mirrored from the right.
    bar.SetStyle(bar.Style() | ProgressBar::kFromRight);
    int l = 0;
    int r = 0;
    ASSERT_TRUE(bar.BarRect(200, l, r));
    EXPECT_EQ(l, 150);
    EXPECT_EQ(r, 200);
}

TEST(ProgressBar, LargeAndEmptyRanges) {
    ProgressBar bar;
    bar.SetRange(0, 65536);  // a 16-bit range would be 0 here
    bar.SetPosition(32768);
    EXPECT_EQ(bar.Percent(), 50);
    bar.SetRange(0, 3'000'000);
    bar.SetPosition(2'999'999);
    EXPECT_EQ(bar.Percent(), 99);
    bar.SetRange(5, 5);  // empty: kept as it was, nothing divides by zero
    EXPECT_EQ(bar.Upper(), 3'000'000);
    ProgressBar fresh;
    fresh.SetRange(0, 0);
    int s = 0;
    int e = 0;
    EXPECT_TRUE(fresh.BarSpan(100, s, e));
}

TEST(ProgressBar, SnakeRunsOutAndComesBackTheOtherWay) {
    ProgressBar bar;
    bar.SetStyle(ProgressBar::kSnake);
    bar.SetRange(0, 100);
    bar.SetSnakeSize(20);
    bar.SetStep(10);
    bar.SetPosition(0);
    std::vector<std::pair<std::int64_t, std::int64_t>> seen;  // tail, head
    bool toggled = false;
    for (int i = 0; i < 16; ++i) {
        bar.Step();
        EXPECT_GE(bar.Tail(), 0);
        EXPECT_LE(bar.Position(), 100);
        seen.emplace_back(bar.Tail(), bar.Position());
        toggled = toggled || (bar.Style() & ProgressBar::kFromRight);
    }
    EXPECT_EQ(seen[0], std::make_pair(std::int64_t{0}, std::int64_t{10}));   // grows from the start
    EXPECT_EQ(seen[2], std::make_pair(std::int64_t{10}, std::int64_t{30}));  // then runs
    EXPECT_TRUE(toggled);                                                    // and turns round past the end
}

TEST(ProgressBar, GradientPassesThroughEveryColour) {
    ProgressBar bar;
    bar.SetRange(0, 100);
    bar.SetPosition(100);
    bar.SetColours({0x000000, 0x0000FF, 0xFF0000});
    const auto bands = bar.Gradient(200);
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands.front().from, 0);
    EXPECT_EQ(bands.back().to, 200);
    EXPECT_EQ(bands.front().colour, 0x000000u);
    bool middle = false;
    for (const auto& b : bands) {
        if (b.from == 100) middle = b.colour == 0x0000FF;
    }
    EXPECT_TRUE(middle);  // the second colour starts half way
    bar.SetPosition(50);
    const auto half = bar.Gradient(200);
    EXPECT_EQ(half.back().to, 100);  // only the bar is filled
    ProgressBar outside;
    outside.SetRange(0, 100);
    EXPECT_TRUE(outside.Gradient(100).empty());  // position 0: only the background
}

}  // namespace
}  // namespace tabulo
