#include "luminaires/luminaire.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "luminaires/record_texts.h"

namespace orvia::luminaires {
namespace {

void FillTable(CLuminaire& lum, int value) {
    for (int c = 0; c < kCPlaneCount; ++c) {
        for (int g = 0; g < kGammaAngleCount; ++g) lum.Intensity[c][g] = value;
    }
}

TEST(LuminaireIntensity, BilinearLookupFollowsTheTable) {
    CLuminaire lum;
    for (int c = 0; c < kCPlaneCount; ++c) {
        for (int g = 0; g < kGammaAngleCount; ++g) lum.Intensity[c][g] = c * 1000 + g;
    }
    lum.Intensity[0][0] = 50;
    lum.Intensity[359][0] = 10;
    lum.Intensity[360][0] = 50;
    // C 360 is read a hair before the end, at 359.9999: 10 cd at C 359 and
    // 50 cd at C 360, so 10 + 0.9999 * 40 = 49.996 cd.
    EXPECT_NEAR(lum.GetIntensity(360, 0), 49.996, 1e-9);
    // Fractions below 0.001 count as none.
    EXPECT_DOUBLE_EQ(lum.GetIntensity(12.0005, 30), 12030);
    EXPECT_DOUBLE_EQ(lum.GetIntensity(12, 30.0004), 12030);
    // Halfway between C 12 and C 13 (12 030 and 13 030 cd at gamma 30,
    // each 1 cd more per degree of gamma): 12 530 + 0.25 = 12 530.25 cd.
    EXPECT_NEAR(lum.GetIntensity(12.5, 30.25), 12530.25, 1e-9);
    EXPECT_DOUBLE_EQ(lum.GetIntensity(100, 180), 100180);
}

TEST(LuminaireIntensity, StrayAnglesStayInsideTheTable) {
    CLuminaire lum;
    FillTable(lum, 7);
    for (double c : {-5.0, 400.0, std::nan("")}) {
        for (double g : {-1.0, 181.5, std::nan("")}) EXPECT_DOUBLE_EQ(lum.GetIntensity(c, g), 7);
    }
}

TEST(LuminaireFlux, UniformTableGivesTheFluxOfTheSphere) {
    CLuminaire lum;
    FillTable(lum, 1000);
    // 1000 cd per 1000 lm in every direction: 4 pi klm, 1256.6 % of the lamps.
    EXPECT_NEAR(lum.ComputeFlux(), 400 * 3.141592, 0.05);
    // Only the lower half: a light output ratio of half of it.
    for (int c = 0; c < kCPlaneCount; ++c) {
        for (int g = 91; g < kGammaAngleCount; ++g) lum.Intensity[c][g] = 0;
        lum.Intensity[c][90] = 500;
    }
    EXPECT_NEAR(lum.ComputeFlux(), 200 * 3.141592, 0.5);
}

// A file may give intensities at the ends of the int range; sums and
// differences of neighbours must not wrap round (the fuzzer found a sum
// that did).
TEST(LuminaireFlux, ExtremeIntensitiesDoNotWrapRound) {
    constexpr int kMax = std::numeric_limits<int>::max();
    CLuminaire lum;
    FillTable(lum, kMax);
    EXPECT_NEAR(lum.ComputeFlux() / (0.4 * 3.141592 * kMax), 1.0, 1e-6);
    EXPECT_DOUBLE_EQ(lum.GetIntensity(10.5, 20.5), kMax);
    // Neighbouring gammas of opposite extremes: halfway is zero.
    lum.Intensity[10][20] = -kMax;
    lum.Intensity[10][21] = kMax;
    EXPECT_NEAR(lum.GetIntensity(10, 20.5), 0, 1);
}

TEST(LuminaireDescription, JoinsCatalogueFields) {
    CLuminaire lum;
    lum.Type = "ZX-236";
    lum.Name = "Mřížkové svítidlo";
    lum.LampCount = 2;
    lum.Power = 36;
    lum.Efficiency = 75;
    lum.Protection = "54";
    EXPECT_EQ(lum.GetDescription(), "ZX-236,Mřížkové svítidlo,IP54,2x36W,75%");
    lum.Protection = "IP65/IK08";
    EXPECT_EQ(lum.GetDescription(), "ZX-236,Mřížkové svítidlo,IP65/IK08,2x36W,75%");
    lum.Protection.clear();
    EXPECT_EQ(lum.GetDescription(), "ZX-236,Mřížkové svítidlo,IP0,2x36W,75%");
}

// Rows marked by their own number, then expanded.
struct SymmetryCase {
    int symmetry;
    int row;
    int expectedSource;  // -1: untouched (still its own mark)
};

class LuminaireSymmetry : public ::testing::TestWithParam<SymmetryCase> {};

TEST_P(LuminaireSymmetry, CopiesTheMirroredRows) {
    const SymmetryCase& tc = GetParam();
    CLuminaire lum;
    for (int c = 0; c < kCPlaneCount; ++c) lum.Intensity[c][45] = c;
    lum.Symmetry = tc.symmetry;
    lum.ExpandSymmetry();
    EXPECT_EQ(lum.Intensity[tc.row][45], tc.expectedSource < 0 ? tc.row : tc.expectedSource)
        << "symmetry " << tc.symmetry << " row " << tc.row;
    EXPECT_EQ(lum.Intensity[360][45], lum.Intensity[0][45]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LuminaireSymmetry,
    ::testing::Values(SymmetryCase{0, 200, -1}, SymmetryCase{0, 360, 0}, SymmetryCase{1, 1, 0},
                      SymmetryCase{1, 359, 0}, SymmetryCase{2, 200, 160}, SymmetryCase{2, 181, 179},
                      SymmetryCase{2, 359, 1}, SymmetryCase{2, 100, -1}, SymmetryCase{3, 91, 89},
                      SymmetryCase{3, 180, 0}, SymmetryCase{3, 269, 271}, SymmetryCase{3, 200, 340},
                      SymmetryCase{3, 300, -1}, SymmetryCase{4, 91, 89}, SymmetryCase{4, 180, 0},
                      SymmetryCase{4, 200, 20}, SymmetryCase{4, 300, 60}, SymmetryCase{4, 359, 1},
                      SymmetryCase{7, 200, -1}));

TEST(LuminaireLuminance, ReadsGivenValuesAndComputesMissingOnes) {
    CLuminaire lum;
    FillTable(lum, 200);
    lum.LumLength = 0.5;
    lum.LumWidth = 0.2;
    lum.LumHeight = 0.0001;
    lum.ComputeLuminances("1;2;;4;5", "10;20;30;40;");
    EXPECT_EQ(lum.Luminance[0][0], 1);
    EXPECT_EQ(lum.Luminance[0][3], 4);
    EXPECT_EQ(lum.Luminance[1][3], 40);
    EXPECT_EQ(lum.Luminance[0][1], 2);
    // The third C0 value is missing: gamma 65, seen area in C0
    // L (W cos 65 + H sin 65) = 0.5 (0.2 * 0.422618 + 0.0001 * 0.906308)
    // = 0.0423071 m2; 200 cd / 0.0423071 m2 = 4727.33 cd/m2, kept whole.
    EXPECT_EQ(lum.Luminance[0][2], 4727);
    // The fifth C90 value is missing: gamma 85 in C90 sees W (L cos 85 + H sin 85)
    // = 0.2 (0.5 * 0.0871557 + 0.0001 * 0.996195) = 0.00873550 m2;
    // 200 / 0.00873550 = 22895.0 cd/m2.
    EXPECT_EQ(lum.Luminance[1][4], 22895);
    EXPECT_EQ(lum.LuminanceComputed, 1);
}

// Without a luminous length there is no luminous area in any direction:
// the 0.1 mm stand-ins of width and height must not make a C90 area of
// 1e-8 m2 and a luminance of 2147483647 cd/m2.
TEST(LuminaireLuminance, NoLuminousAreaGivesZeroInEveryDirection) {
    CLuminaire lum;
    FillTable(lum, 200);
    lum.LumLength = 0;
    lum.LumWidth = kStandInDimension;
    lum.LumHeight = kStandInDimension;
    lum.ComputeLuminances("", "");
    for (int plane = 0; plane < 2; ++plane) {
        for (int k = 0; k < 5; ++k) EXPECT_EQ(lum.Luminance[plane][k], 0) << plane << " " << k;
    }
    EXPECT_EQ(lum.LuminanceComputed, 1);
}

TEST(LuminaireCopy, IsDeep) {
    CLuminaire a;
    FillTable(a, 3);
    CLuminaire b = a;
    b.Intensity[10][10] = 99;
    EXPECT_EQ(a.Intensity[10][10], 3);
    EXPECT_EQ(b.Used, 1);
}

TEST(LuminaireCopy, UnwrittenAndClearedTablesReadZero) {
    const CLuminaire empty;
    EXPECT_EQ(empty.GetIntensity(123.4, 56.7), 0);
    EXPECT_EQ(empty.ComputeFlux(), 0);
    CLuminaire filled;
    FillTable(filled, 3);
    EXPECT_FALSE(filled.Intensity == empty.Intensity);
    // Copying an unwritten table over a filled one empties it, in both directions.
    CLuminaire copy = filled;
    copy.Intensity = empty.Intensity;
    EXPECT_TRUE(copy.Intensity == empty.Intensity);
    copy.Intensity = filled.Intensity;
    EXPECT_EQ(copy.GetIntensity(10, 10), 3);
    filled.Intensity.Clear();
    EXPECT_TRUE(filled.Intensity == empty.Intensity);
    EXPECT_EQ(filled.GetIntensity(10, 10), 0);
    // A cleared table is written anew from zeros.
    filled.Intensity[5][5] = 7;
    EXPECT_EQ(filled.Intensity[5][6], 0);
}

}  // namespace
}  // namespace orvia::luminaires
