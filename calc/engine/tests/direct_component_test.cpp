/*
 * Checks CalcDirectComponent against values worked out by hand, with one luminaire over small
 * horizontal areas. DirectFixture builds the photometry table, the obstacle scene and the context
 * anew from the current room for each computation, so a test can alter dimming, position, size or
 * obstacles and simply compute again. The cases go from a single point through the distance and
 * cosine laws to the limits where light is ignored, and to rays crossing an obstacle.
 */
#include "calc/engine/direct_component.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/engine/grid_geometry.h"
#include "calc/engine/tests/synthetic_luminaires.h"

namespace orvia::calc {
namespace {

// One room, its luminaires and what a direct step needs.
struct DirectFixture {
    model::CRoom room = test::EmptyRoom(10, 10, 4);
    luminaires::CLuminaire luminaire = test::Isotropic(100);
    double flux = 10000;
    WorkerPool pool{2};

    // Every lamp system gets the same luminaire and flux. The context points to locals, so it is
    // valid for this call only. The grid is cleared first because the tests pass the same one
    // several times.
    StepResult Compute(model::CWorkSystem& grid, int mode = 0) {
        PhotometryTable table(room.LampSystems.size(), SystemPhotometry{&luminaire, flux});
        const ObstacleScene scene(room);
        GridStepContext context{&table, &scene, &pool, {}};
        ClearGridResults(grid);
        return CalcDirectComponent(room, grid, mode, context);
    }
};

TEST(DirectComponent, IsotropicLuminaireTwoMetresAbovePoint) {
    DirectFixture f;
    f.room.LampSystems.push_back(test::DownlightSystem({{5, 5, 2.75}}, 1, 0.8));
    model::CWorkSystem area = test::HorizontalArea({5, 5, 0.75}, 1, 1, 1);
    ASSERT_EQ(f.Compute(area), StepResult::Done);
    const model::CPointCalc& p = area.Points[0];
    // 100 cd/klm x 10 klm = 1000 cd; at 2 m that is 250 lx, and the maintenance factor 0.8 leaves
    // 200.
    EXPECT_NEAR(p.Eh, 200, 1e-9);
    EXPECT_NEAR(p.EnDirect, 200, 1e-9);
    EXPECT_NEAR(p.EnDirectInitial, 250, 1e-9);
    EXPECT_NEAR(p.EnMinus, 200, 1e-9);  // light travelling against the upward normal
    EXPECT_EQ(p.EnPlus, 0);
    EXPECT_EQ(p.EhZPlus, 0);
    // A sphere has four times the area of its cross-section, so 200 / 4 = 50. Light falling
    // straight down misses the side of a vertical cylinder.
    EXPECT_NEAR(p.Esph, 50, 1e-9);
    EXPECT_NEAR(p.Ecyl, 0, 1e-12);

    // Without maintenance factor the initial value is still there.
    f.room.LampSystems[0].MaintenanceFactor = 0;
    f.Compute(area);
    EXPECT_EQ(area.Points[0].EnDirect, 0);
    EXPECT_NEAR(area.Points[0].EnDirectInitial, 250, 1e-9);
    EXPECT_FALSE(std::isnan(area.Points[0].EnDirectInitial));
}

TEST(DirectComponent, InverseSquareAndCosineLawOverAGrid) {
    DirectFixture f;
    const double h = 2.5;
    f.room.LampSystems.push_back(test::DownlightSystem({{5, 5, h}}, 1, 1.0));
    model::CWorkSystem area = test::HorizontalArea({1, 1, 0}, 9, 9, 1);
    ASSERT_EQ(f.Compute(area), StepResult::Done);
    for (int i = 0; i < 9; ++i) {
        for (int j = 0; j < 9; ++j) {
            const double dx = 1 + i - 5.0, dy = 1 + j - 5.0;
            const double d2 = dx * dx + dy * dy + h * h;
            // 1000 cd over the squared distance; right under the luminaire (i = j = 4) this is
            // 1000 / 6.25 = 160 lx.
            const double en = 100 * 10000 * 0.001 / d2;  // on a plane normal to the ray
            const model::CPointCalc& p = area.Points[static_cast<std::size_t>(i * 9 + j)];
            EXPECT_NEAR(p.Eh, en * h / std::sqrt(d2), 1e-9) << i << "," << j;
            const double sinEps = std::sqrt(dx * dx + dy * dy) / std::sqrt(d2);
            // The tolerance is tighter than the effect of the shortened pi, so this constant has
            // to agree with the one used in the calculation.
            EXPECT_NEAR(p.Ecyl, en * sinEps / 3.141592, 1e-9);  // mean vertical illuminance
            EXPECT_NEAR(p.EvXPlus + p.EvXMinus, en * std::fabs(dx) / std::sqrt(d2), 1e-9);
        }
    }

    // A cosine distribution adds the cosine at the luminaire: E = I0 cos^3 / h^2.
    f.luminaire = test::Cosine(1000);
    ASSERT_EQ(f.Compute(area), StepResult::Done);
    for (int i = 0; i < 9; ++i) {
        const double dx = 1 + i - 5.0;
        const double d = std::sqrt(dx * dx + 16 + h * h);
        const double cosG = h / d;
        // One cosine comes from the distribution, the other from the horizontal plane. The
        // tolerance is half a percent of the 1000 cd/klm on the axis.
        EXPECT_NEAR(area.Points[static_cast<std::size_t>(i * 9)].Eh, 1000 * cosG * 10 * cosG / (d * d),
                    0.005 * 1000 * 10 / (d * d));
    }
}

TEST(DirectComponent, DimmingDistanceAndSubdivisionLimits) {
    DirectFixture f;
    f.room.LampSystems.push_back(test::DownlightSystem({{5, 5, 2}}, 1));
    model::CWorkSystem area = test::HorizontalArea({5, 5, 1}, 1, 1, 1);
    // A factor of 0.001 still counts as off, while 0.0011 gives light.
    f.room.LampSystems[0].Luminaires[0].ModeFactors = {0.001};
    f.Compute(area);
    EXPECT_EQ(area.Points[0].Eh, 0);
    f.room.LampSystems[0].Luminaires[0].ModeFactors = {0.0011};
    f.Compute(area);
    EXPECT_GT(area.Points[0].Eh, 0);
    f.room.LampSystems[0].Luminaires[0].ModeFactors = {1};

    // So near, the inverse square law would give a huge value; the luminaire is left out instead.
    f.room.LampSystems[0].Luminaires[0].Position.z = 0.04;
    model::CWorkSystem close = test::HorizontalArea({5, 5, 0}, 1, 1, 1);
    f.Compute(close);
    EXPECT_EQ(close.Points[0].Eh, 0);  // 0.04 m away
    f.room.LampSystems[0].Luminaires[0].Position.z = 2;

    // A 1.25 m long luminaire: 101 parts at 0.125 m is too close; 51 at 0.25 m is fine.
    f.luminaire.LumLength = 1.25;
    model::CWorkSystem at125 = test::HorizontalArea({5, 5, 1.875}, 1, 1, 1);
    f.Compute(at125);
    EXPECT_EQ(at125.Points[0].Eh, 0);
    model::CWorkSystem at250 = test::HorizontalArea({5, 5, 1.75}, 1, 1, 1);
    f.Compute(at250);
    EXPECT_GT(at250.Points[0].Eh, 0);

    // The length of 1.25 m is still set, so the luminaire must be divided; the impossible division
    // is reported as Failed.
    f.room.DelPom = -30;
    EXPECT_EQ(f.Compute(at250), StepResult::Failed);
}

TEST(DirectComponent, ObstaclesBlockOrDimTheRays) {
    DirectFixture f;
    f.room.LampSystems.push_back(test::DownlightSystem({{5, 5, 3}}, 1));
    // A 2 x 2 m plate, 0.1 m thick and centred under the luminaire, so the ray to the only point
    // crosses its top and bottom.
    model::CXSystem plate;
    plate.Origin = {4, 4, 1.5};
    plate.LengthVector = {2, 0, 0};
    plate.WidthVector = {0, 2, 0};
    plate.HeightVector = {0, 0, 0.1};
    f.room.XSystems.push_back(plate);
    model::CWorkSystem area = test::HorizontalArea({5, 5, 0}, 1, 1, 1);
    f.Compute(area);
    EXPECT_EQ(area.Points[0].Eh, 0);
    f.room.XSystems[0].Transmittance = 0.5;  // two faces crossed, still one factor
    f.Compute(area);
    // 1000 cd at 3 m give 111.1 lx, halved once to 55.6; a factor for each face would leave 27.8.
    EXPECT_NEAR(area.Points[0].Eh, 0.5 * 100 * 10 / 9.0, 1e-9);
}

}  // namespace
}  // namespace orvia::calc
