/*
 * Checks how GradientStopBands cuts a colour gradient into flat pixel bands. Each call gives the
 * stops, the length of the whole bar and the length filled from its start. The results are
 * half-open ranges with a colour, and ExpectTiles checks their coverage where a case yields many
 * of them.
 */
#include "app/core/gradient_bands.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvia::shell {
namespace {

// Bands must tile [0, filled) without gaps or overlaps.
void ExpectTiles(const std::vector<Band>& bands, int filled) {
    int at = 0;
    for (const Band& b : bands) {
        EXPECT_EQ(b.begin, at);
        // An empty band would leave the running position unchanged and slip past the gap check, so
        // it is refused here.
        EXPECT_LT(b.begin, b.end);
        at = b.end;
    }
    EXPECT_EQ(at, filled);
}

TEST(GradientBandsTest, EqualStopsGiveOneFlatBand) {
    const Rgb c{10, 36, 106};
    // The component difference is 0 here, yet the filled part must still get one band.
    const auto bands = GradientStopBands({c, c}, 200, 120);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0], (Band{0, 120, c}));
}

TEST(GradientBandsTest, NothingShownAtTheLowerEnd) {
    EXPECT_TRUE(GradientStopBands({{0, 0, 0}, {255, 0, 0}}, 200, 0).empty());
}

TEST(GradientBandsTest, FullBarRunsFromFirstToLastStop) {
    const Rgb a{174, 197, 255}, b{128, 13, 255};
    const auto bands = GradientStopBands({a, b}, 400, 400);
    ExpectTiles(bands, 400);
    // Green sets the count: 197 - 13 = 184, against 46 for red and 0 for blue.
    ASSERT_EQ(bands.size(), 184u);  // the largest component difference
    EXPECT_EQ(bands.front().color, a);
    // The last band is one step short of the end colour, as bands start at a.
    EXPECT_NEAR(bands.back().color.g, b.g, 1);
    EXPECT_NEAR(bands.back().color.r, b.r, 1);
}

TEST(GradientBandsTest, NeverMoreBandsThanPixels) {
    const auto bands = GradientStopBands({{0, 0, 0}, {255, 255, 255}}, 10, 10);
    // The colours differ by 255 steps, but ten pixels cap the count at ten.
    ASSERT_EQ(bands.size(), 10u);
    ExpectTiles(bands, 10);
    for (const Band& b : bands) EXPECT_EQ(b.end - b.begin, 1);
}

TEST(GradientBandsTest, HalfFilledShowsTheLeftHalfOfTheWholeGradient) {
    const auto full = GradientStopBands({{0, 0, 0}, {100, 0, 0}}, 100, 100);
    const auto half = GradientStopBands({{0, 0, 0}, {100, 0, 0}}, 100, 50);
    ExpectTiles(half, 50);
    ASSERT_EQ(half.size(), 50u);
    // Colours follow the whole bar's length, so a shorter fill cuts bands off without rescaling
    // the rest.
    for (std::size_t i = 0; i < half.size(); ++i) EXPECT_EQ(half[i], full[i]);
}

TEST(GradientBandsTest, ThreeStopsSplitTheBar) {
    const Rgb r{255, 0, 0}, g{0, 255, 0}, b{0, 0, 255};
    const auto bands = GradientStopBands({r, g, b}, 101, 101);
    ExpectTiles(bands, 101);
    // The second segment starts at 101 / 2 = 50 with the middle stop.
    const auto second = std::find_if(bands.begin(), bands.end(), [](const Band& x) { return x.begin == 50; });
    // Stops the test before an end iterator is dereferenced.
    ASSERT_NE(second, bands.end());
    EXPECT_EQ(second->color, g);
}

TEST(GradientBandsTest, FewColoursPaintOneBandPerSegment) {
    const auto bands = GradientStopBands({{0, 0, 0}, {255, 0, 0}}, 100, 60, true);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0], (Band{0, 60, {0, 0, 0}}));
}

TEST(GradientBandsTest, FewerThanTwoStopsPaintNothing) {
    EXPECT_TRUE(GradientStopBands({{1, 2, 3}}, 100, 100).empty());
    EXPECT_TRUE(GradientStopBands({}, 100, 100).empty());
}

}  // namespace
}  // namespace orvia::shell
