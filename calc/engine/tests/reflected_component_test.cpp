#include "calc/engine/reflected_component.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/engine/surface_grids.h"
#include "calc/engine/tests/synthetic_luminaires.h"

namespace orvia::calc {
namespace {

// A 1 x 1 m element lit with 100 lx, facing down.
model::CWorkSystem CeilingElement(const char* name = "Strop", double z = 2) {
    model::CWorkSystem s;
    s.Name = name;
    s.NormalFromEdges = 0;
    s.Normal = {0, 0, -1};
    s.Origin = {0.5, 0.5, z};
    s.Edge1 = {1, 0, 0};
    s.Edge2 = {0, 1, 0};
    s.Count1 = s.Count2 = 1;
    s.Reflectance = 0.5;
    s.SurfaceNumber = 5;
    s.Points.resize(1);
    s.Points[0].EnDirect = 100;
    s.Points[0].EnDirectInitial = 125;
    return s;
}

struct ReflectedFixture {
    model::CRoom room = test::EmptyRoom(10, 10, 4);
    WorkerPool pool{3};
    PhotometryTable table;

    StepResult Compute(model::CWorkSystem& target) {
        const ObstacleScene scene(room);
        GridStepContext context{&table, &scene, &pool, {}};
        return CalcReflectedComponent(room, target, 0, context);
    }
};

TEST(ReflectedComponent, OneReflectingElement) {
    ReflectedFixture f;
    f.room.Modes[0].Surfaces.push_back(CeilingElement());
    model::CWorkSystem area = test::HorizontalArea({0.5, 0.5, 0}, 1, 1, 1);
    // Undivided: 1 m2 x 100 lx x 0.5 / pi / (2 m)^2, with the surface factor 0.9.
    f.room.DelPom = 0;
    f.room.RoomSurfaceMaintenanceFactor = 0.9;
    ASSERT_EQ(f.Compute(area), StepResult::Done);
    const model::CPointCalc& p = area.Points[0];
    EXPECT_NEAR(p.EnReflected, 3.58099, 0.000005);
    EXPECT_NEAR(p.EnReflectedInitial, 125 * 0.5 / 3.141592 / 4, 1e-9);  // no surface factor
    EXPECT_NEAR(p.Eh, p.EnReflected, 1e-12);  // light travelling down onto the area
    EXPECT_NEAR(p.Esph, 0.25 * p.EnReflected, 1e-12);

    // Divided by the distance (6 x 6 parts), the element approaches the
    // exact value of a diffuse square seen from 2 m on its axis:
    // E = M * 4 F(0.25, 0.25), F the corner view factor of a 0.5 m square.
    f.room.DelPom = 10;
    f.room.RoomSurfaceMaintenanceFactor = 1;
    f.Compute(area);
    const double a = 0.25, s = std::sqrt(1 + a * a);
    const double corner = (2 * a / s * std::atan(a / s)) / (2 * 3.141592653589793);
    EXPECT_NEAR(area.Points[0].EnReflected / (50 * 4 * corner), 1.0, 0.005);
}

TEST(ReflectedComponent, SourcesThatCannotLightTheTarget) {
    ReflectedFixture f;
    f.room.Modes[0].Surfaces.push_back(CeilingElement());
    // Named like the source: left out.
    model::CWorkSystem same = test::HorizontalArea({0.5, 0.5, 0}, 1, 1, 1, "Strop");
    f.Compute(same);
    EXPECT_EQ(same.Points[0].EnReflected, 0);
    // A surface grid facing the same way as the source.
    model::CWorkSystem facing = CeilingElement("Jiná", 0);
    facing.Points[0] = {};
    facing.Normal = {0, 0, -1};
    f.Compute(facing);
    EXPECT_EQ(facing.Points[0].EnReflected, 0);
    facing.Normal = {0, 0, 1};
    f.Compute(facing);
    EXPECT_GT(facing.Points[0].EnReflected, 0);
    // Not reflecting, or reflecting nothing.
    f.room.Modes[0].Surfaces[0].Reflected = 0;
    model::CWorkSystem area = test::HorizontalArea({0.5, 0.5, 0}, 1, 1, 1);
    f.Compute(area);
    EXPECT_EQ(area.Points[0].EnReflected, 0);
    f.room.Modes[0].Surfaces[0].Reflected = 1;
    f.room.Modes[0].Surfaces[0].Reflectance = 0;
    f.Compute(area);
    EXPECT_EQ(area.Points[0].EnReflected, 0);
}

TEST(ReflectedComponent, ViewingDirectionsSeeOnlySourcesInFront) {
    ReflectedFixture f;
    model::CWorkSystem wall = CeilingElement("Stěna", 0);
    wall.Normal = {-1, -1, 0};
    wall.Normal = model::UnitVector(wall.Normal);
    wall.Origin = {3, 3, 1};
    wall.Edge1 = {0.5, -0.5, 0};
    wall.Edge2 = {0, 0, 0.5};
    f.room.Modes[0].Surfaces.push_back(wall);
    model::CWorkSystem area = test::HorizontalArea({1, 1, 1}, 1, 1, 1);
    area.Origin = {1, 1, 0.5};
    area.ViewCount = 4;
    area.ViewAzimuth = 0;
    area.ViewStep = 90;
    area.ViewElevation = 0;
    f.Compute(area);
    const auto& by = area.Points[0].EvByDirection;
    ASSERT_EQ(by.size(), 4u);
    // The source lies at larger x and y: observers looking along +x and +y see it.
    EXPECT_GT(by[0], 0);
    EXPECT_GT(by[1], 0);
    EXPECT_EQ(by[2], 0);
    EXPECT_EQ(by[3], 0);
    EXPECT_NEAR(area.Points[0].EvReflectedDirections, by[0] + by[1], 1e-12);
    EXPECT_NEAR(area.ViewDirection.y, -1, 1e-6);  // keeps the last direction
}

// Every element of a closed room and the area it stands for.
double SumOver(const model::CRoom& room, double model::CPointCalc::*field) {
    double sum = 0;
    for (const auto& s : room.Modes[0].Surfaces) {
        const double area = model::VectorLength(model::CrossProduct(s.Edge1, s.Edge2));
        for (const auto& p : s.Points) sum += p.*field * area;
    }
    return sum;
}

TEST(ClosedRoom, BlackRoomReceivesTheWholeFluxAndGreyRoomBalances) {
    model::CRoom room = test::EmptyRoom(4, 4, 3);
    room.Maxdel = 0.25;
    room.CeilingReflectance = room.FloorReflectance = 0;
    room.WallReflectance1 = room.WallReflectance2 = room.WallReflectance3 = room.WallReflectance4 = 0;
    room.LampSystems.push_back(test::DownlightSystem({{2, 2, 1.5}}, 1, 1.0));
    const luminaires::CLuminaire lum = test::Isotropic(80);
    const double flux = 1000;
    PhotometryTable table{{&lum, flux}};
    WorkerPool pool(4);
    BuildRoomSurfaces(room, 0, 0);
    const ObstacleScene scene(room);
    const GridStepContext context{&table, &scene, &pool, {}};
    for (auto& s : room.Modes[0].Surfaces) ASSERT_EQ(CalcDirectComponent(room, s, 0, context), StepResult::Done);
    const double emitted = 4 * 3.141592653589793 * 80 * flux * 0.001;
    EXPECT_NEAR(SumOver(room, &model::CPointCalc::EnDirect) / emitted, 1.0, 0.01);

    // Grey room: the passes converge, and in the end every reflected lumen
    // is one that the surfaces sent out again.
    const double rho = 0.5;
    for (auto& s : room.Modes[0].Surfaces) s.Reflectance = rho;
    double previous = 0;
    double previousStep = 1e300;
    for (int pass = 1; pass <= 8; ++pass) {
        for (std::size_t k = 0; k < room.Modes[0].Surfaces.size(); ++k) {
            const model::CRoom copy = room;
            auto& target = room.Modes[0].Surfaces[k];
            ASSERT_EQ(CalcReflectedComponent(copy, target, 0, context), StepResult::Done);
        }
        const double reflected = SumOver(room, &model::CPointCalc::EnReflected);
        const double step = std::fabs(reflected - previous);
        EXPECT_LT(step, previousStep) << pass;
        previousStep = step;
        previous = reflected;
    }
    const double direct = SumOver(room, &model::CPointCalc::EnDirect);
    const double reflected = SumOver(room, &model::CPointCalc::EnReflected);
    EXPECT_NEAR(reflected / (rho * (direct + reflected)), 1.0, 0.03);
    EXPECT_LT(previousStep / reflected, 0.01);
}

}  // namespace
}  // namespace orvia::calc
