/*
 * Checks the arithmetic on sampled intensity lists: measuring the angle steps, resampling to an
 * even grid, reading between samples and integrating to flux. Intensities are stored plane by
 * plane with gamma running fastest, so their count must be the number of C angles times the number
 * of gamma angles. FinishLists rewrites the lists in place, while the interpolation and flux
 * checks work directly on lists that were not resampled.
 */
#include "luminaires/photometry_lists.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvia::luminaires {
namespace {

TEST(StepTracking, FindsSmallestStepAndUnevenLists) {
    EXPECT_TRUE(TrackSteps({0, 5, 10, 15}).even);
    EXPECT_DOUBLE_EQ(TrackSteps({0, 5, 10, 15}).smallest, 5);
    // A single angle has no step, so the starting value of 10000 remains.
    EXPECT_DOUBLE_EQ(TrackSteps({7}).smallest, 10000);
    EXPECT_FALSE(TrackSteps({0, 5, 10, 20}).even);
    // Smaller steps after a large one make the list uneven too.
    EXPECT_FALSE(TrackSteps({0, 90, 92, 94}).even);
    EXPECT_DOUBLE_EQ(TrackSteps({0, 90, 92, 94}).smallest, 2);
}

TEST(Regularisation, ResamplesLinearlyOnTheSmallestStep) {
    PhotometryLists lists;
    lists.CAngles = {0};
    lists.GammaAngles = {0, 2.5, 5, 10, 20};
    lists.Intensities = {100, 90, 80, 60, 20};
    ASSERT_TRUE(FinishLists(lists, 1).ok);
    EXPECT_DOUBLE_EQ(lists.DeltaGamma, 2.5);
    // The smallest gap is 2.5, so 0 to 20 takes 20 / 2.5 + 1 = 9 angles.
    ASSERT_EQ(lists.GammaAngles.size(), 9u);
    EXPECT_DOUBLE_EQ(lists.GammaAngles.back(), 20);
    EXPECT_DOUBLE_EQ(lists.Intensities[3], 70);   // 7.5 between 5 (80) and 10 (60)
    EXPECT_DOUBLE_EQ(lists.Intensities[6], 40);   // 15
    EXPECT_EQ(lists.AngleCount, 9);
    EXPECT_EQ(lists.PlaneCount, 1);
}

TEST(Regularisation, StartsAtTheFirstAngleAndStopsAtTheLast) {
    PhotometryLists lists;
    lists.CAngles = {0};
    lists.GammaAngles = {90, 92, 96, 99};  // 99 is no whole number of steps from 90
    lists.Intensities = {0, 20, 60, 90};
    ASSERT_TRUE(FinishLists(lists, 1).ok);
    // The step is 2, and the grid ends at 98 because 100 would pass the last angle, 99. The value
    // at 98 is read between 96 and 99: 60 + 30 * 2 / 3 = 80.
    const std::vector<double> expected = {90, 92, 94, 96, 98};
    EXPECT_EQ(lists.GammaAngles, expected);
    EXPECT_DOUBLE_EQ(lists.Intensities[2], 40);
    EXPECT_DOUBLE_EQ(lists.Intensities[4], 80);
}

TEST(Regularisation, RefusesStepsThatCannotEnd) {
    PhotometryLists lists;
    // The repeated angle gives a step of 0, which would never advance. The next list steps
    // backwards, and the last would need 9001 planes at 0.01 degrees.
    lists.CAngles = {0, 0, 90};
    lists.GammaAngles = {0, 90};
    lists.Intensities = {1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(FinishLists(lists, 0).ok);
    lists.CAngles = {0, 90, 45};
    EXPECT_FALSE(FinishLists(lists, 0).ok);
    lists.CAngles = {0, 0.01, 90};
    EXPECT_FALSE(FinishLists(lists, 0).ok);
}

TEST(Interpolation, ExtendsBeforeTheFirstAndHoldsAfterTheLastAngle) {
    PhotometryLists lists;
    lists.CAngles = {0, 90};
    lists.GammaAngles = {10, 20};
    lists.Intensities = {100, 200, 300, 400};
    // Gamma 15 gives 150 in plane 0 and 350 in plane 90; halfway between them is 250.
    EXPECT_DOUBLE_EQ(InterpolateIntensity(lists, 45, 15), 250);
    EXPECT_DOUBLE_EQ(InterpolateIntensity(lists, 0, 0), 0);     // extended below 10
    EXPECT_DOUBLE_EQ(InterpolateIntensity(lists, 0, 30), 200);  // last angle alone
    EXPECT_DOUBLE_EQ(InterpolateIntensity(lists, 120, 20), 400);
}

TEST(Interpolation, ThePlaneSamplerReadsAsInterpolateIntensity) {
    // Rising lists are searched by halving, others from the start: both
    // must give every value InterpolateIntensity gives, ends and NaN included.
    struct Case {
        std::vector<double> c, gamma;
    };
    const Case cases[] = {
        {{0, 15, 30, 90}, {0, 2.5, 5, 10, 90}},
        {{7}, {0, 1}},
        {{0, 90, 45}, {10, 0, 20}},
        {{0, 30}, {5}},
    };
    const std::vector<double> probes = {-5, 0, 0.000005, 2.5, 3.3, 7, 10, 44.99999, 45, 89.999995, 90, 200, std::nan("")};
    for (const Case& k : cases) {
        PhotometryLists lists;
        lists.CAngles = k.c;
        lists.GammaAngles = k.gamma;
        // The squares make each gap between neighbouring values different, so reading from the
        // wrong pair of samples shows in the result.
        for (std::size_t i = 0; i < k.c.size() * k.gamma.size(); ++i) lists.Intensities.push_back(100.0 + 7 * i * i);
        const PlaneSampler sampler(lists, probes);
        std::vector<double> plane;
        for (double c : probes) {
            sampler.Sample(c, plane);
            for (std::size_t j = 0; j < probes.size(); ++j) {
                const double expected = InterpolateIntensity(lists, c, probes[j]);
                // NaN is unequal even to itself, so EXPECT_EQ would fail where both agree.
                if (std::isnan(expected)) {
                    EXPECT_TRUE(std::isnan(plane[j]));
                } else {
                    EXPECT_EQ(plane[j], expected) << "C " << c << " gamma " << probes[j];
                }
            }
        }
    }
}

TEST(ListFlux, UniformSphereAndHemisphere) {
    PhotometryLists lists;
    lists.CAngles = {0};
    lists.GammaAngles = {0, 180};
    lists.Intensities = {1000, 1000};
    // 4 pi sr and 2 pi sr at 1000 cd.
    EXPECT_NEAR(IntegrateListFlux(lists, 1), 4000 * M_PI, 0.01);
    lists.GammaAngles = {0, 90};
    // Integration stops at the last listed gamma; holding the last value up to 180, as
    // interpolation does, would double the result.
    EXPECT_NEAR(IntegrateListFlux(lists, 1), 2000 * M_PI, 0.01);
    // A 10-degree cone falling off straight to nothing: 2 pi (1 - sin(10 deg) / (10 deg)).
    lists.GammaAngles = {0, 10, 180};
    // With h in radians, the integral of (1 - t / h) sin t from 0 to h is 1 - sin(h) / h, about
    // 31.85 lm here. Adding up intensity times sine at the listed angles alone would give 0, so
    // the fall between samples has to be integrated.
    lists.Intensities = {1000, 0, 0};
    const double h = 10 * M_PI / 180;
    EXPECT_NEAR(IntegrateListFlux(lists, 1), 2000 * M_PI * (1 - std::sin(h) / h), 0.001);
}

}  // namespace
}  // namespace orvia::luminaires
