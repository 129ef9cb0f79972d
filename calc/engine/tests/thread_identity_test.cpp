// The points of a grid are shared out among the threads, but each point is
// summed by one thread in a fixed order: any number of threads must give
// the same bits, whether the reflection passes keep their transfer factors
// or compute their rays as they go.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/engine/calc_run.h"
#include "calc/engine/grid_geometry.h"
#include "calc/engine/obstacle_scene.h"
#include "calc/engine/tests/synthetic_luminaires.h"
#include "model/quantity_codes.h"
#include "platform/host_fakes.h"

namespace orvia::calc {
namespace {

model::CRoom SmallOffice() {
    model::CRoom room = test::EmptyRoom(6, 4, 3);
    room.Maxdel = 0.6;
    room.Numiter = 2;
    std::vector<model::CVector> positions;
    for (double x : {1.5, 4.5}) {
        for (double y : {1.0, 3.0}) positions.push_back({x, y, 2.9});
    }
    room.LampSystems.push_back(test::DownlightSystem(positions, 1, 0.8));
    model::CXSystem desk;
    desk.Origin = {2, 1.5, 0};
    desk.LengthVector = {1.6, 0, 0};
    desk.WidthVector = {0, 0.8, 0};
    desk.HeightVector = {0, 0, 0.75};
    desk.Transmittance = 0.3;
    room.XSystems.push_back(desk);
    model::CWorkSystem area = test::HorizontalArea({0.25, 0.25, 0.85}, 12, 8, 0.5);
    area.QuantityCode = model::quantity::kHorizontal;
    room.WorkSystems.push_back(area);
    return room;
}

model::CRoom RunWith(int threads, std::size_t transferBudget = kDefaultTransferBudgetBytes) {
    test::FakeServices services;
    services.luminaires[1] = test::Batwing(200);
    services.luminaires[1].LumLength = 1.2;
    services.luminaires[1].LumWidth = 0.3;
    services.lamps[1] = test::Lamp(3000);
    services.testPoints = 1;
    RecordingHost host;
    model::CRoom room = SmallOffice();
    EXPECT_EQ(RunPointCalculation(services, {}, host.host(), room, {threads, true, transferBudget}).outcome, CalcOutcome::Completed);
    return room;
}

TEST(ThreadIdentity, OneAndEightThreadsGiveTheSameBits) {
    const model::CRoom one = RunWith(1);
    const model::CRoom eight = RunWith(8);
    EXPECT_GT(one.WorkSystems[0].MeanValues[5], 0);
    EXPECT_GT(one.WorkSystems[0].Points[0].EnReflected, 0);
    EXPECT_TRUE(one == eight);

    // Without memory for the transfer factors: the same bits again for any
    // thread count, and the same values to rounding.
    const model::CRoom slow = RunWith(1, 0);
    EXPECT_TRUE(slow == RunWith(8, 0));
    const auto& fast = one.Modes[0].Surfaces;
    ASSERT_EQ(fast.size(), slow.Modes[0].Surfaces.size());
    for (std::size_t s = 0; s < fast.size(); ++s) {
        for (std::size_t k = 0; k < fast[s].Points.size(); ++k) {
            const double a = fast[s].Points[k].EnReflected;
            EXPECT_NEAR(slow.Modes[0].Surfaces[s].Points[k].EnReflected, a, 1e-12 * a) << fast[s].Name << " " << k;
        }
    }
}

// A budget that holds a part of the transfer factors: the rows it holds are
// summed, the others traced; the same bits for any thread count, and the
// same values to rounding as with the whole table or none.
TEST(ThreadIdentity, APartOfTheTransferTableGivesTheSameResults) {
    const model::CRoom whole = RunWith(1);
    std::size_t elements = 0;
    for (const model::CWorkSystem& s : whole.Modes[0].Surfaces) elements += s.Points.size();
    ASSERT_GT(elements, 10u);
    // About a third of the 12 bytes per point and element of the whole table.
    const std::size_t third = elements * elements * 12 / 3;
    const model::CRoom part = RunWith(1, third);
    EXPECT_TRUE(part == RunWith(8, third));
    EXPECT_FALSE(part == whole) << "some rows were traced, not summed";
    const auto& a = whole.Modes[0].Surfaces;
    const auto& b = part.Modes[0].Surfaces;
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t s = 0; s < a.size(); ++s) {
        for (std::size_t k = 0; k < a[s].Points.size(); ++k) {
            const double e = a[s].Points[k].EnReflected;
            EXPECT_NEAR(b[s].Points[k].EnReflected, e, 1e-12 * e) << a[s].Name << " " << k;
        }
    }
    const auto& area = whole.WorkSystems[0];
    EXPECT_NEAR(part.WorkSystems[0].MeanValues[5], area.MeanValues[5], 1e-9 * area.MeanValues[5]);
}

// The reflected normal illuminance at p, ray by ray as the component was
// first written: angles from the geometry module, cos(theta) through
// degrees, every box tested for every ray.
double RayByRay(const model::CRoom& room, const std::vector<model::CWorkSystem>& surfaces,
                const model::CWorkSystem& target, const model::CVector& p, const model::CVector& normal) {
    const ObstacleScene scene(room);
    double sum = 0;
    for (const model::CWorkSystem& s : surfaces) {
        if (s.Name == target.Name || s.Reflected == 0) continue;
        if (target.NormalFromEdges == 0 && model::DotProduct(target.Normal, s.Normal) > 0.001) continue;
        const double len1 = model::VectorLength(s.Edge1), len2 = model::VectorLength(s.Edge2);
        const model::CVector u1 = model::UnitVector(s.Edge1), u2 = model::UnitVector(s.Edge2);
        const model::CVector ns = model::UnitVector(s.Normal);
        const double area = model::VectorLength(model::CrossProduct(s.Edge1, s.Edge2));
        for (int m = 0; m < s.Count1; ++m) {
            for (int n = 0; n < s.Count2; ++n) {
                const model::CPointCalc& e = s.Points[static_cast<std::size_t>(m * s.Count2 + n)];
                const model::CVector q0 = GridPoint(s, m, n);
                const double d = model::PointDistance(q0, p);
                if (d <= 0.001) continue;
                const long n1 = static_cast<long>(len1 / d * room.DelPom + 1.5);
                const long n2 = static_cast<long>(len2 / d * room.DelPom + 1.5);
                if (n1 > 100 || n2 > 100) continue;
                const double dl = len1 / n1, dw = len2 / n2;
                for (long a = 0; a < n1; ++a) {
                    for (long b = 0; b < n2; ++b) {
                        const model::CVector r = model::VectorSum(
                            q0, model::VectorSum(model::VectorScale((a - 0.5 * (n1 - 1)) * dl, u1),
                                                 model::VectorScale((b - 0.5 * (n2 - 1)) * dw, u2)));
                        double t = 1;
                        if (scene.IsPathObstructed(r, p, t, 1, s.SurfaceNumber) != 0 && t <= 0.00001) continue;
                        const double d2 = model::PointDistance(r, p);
                        const model::CVector ray = model::VectorDifference(p, r);
                        if (d2 <= 0.00001 || model::DotProduct(ns, ray) < 0.0001) continue;
                        const double theta = model::VectorAngle(ray, ns);
                        const double c1 = area * std::cos(model::DegToRad(theta)) * (e.EnReflected + e.EnDirect) *
                                          s.Reflectance * kInvPi / (d2 * d2) / static_cast<double>(n1 * n2) *
                                          room.RoomSurfaceMaintenanceFactor * t;
                        sum += model::AbsCosAngle(normal, ray) * c1;
                    }
                }
            }
        }
    }
    return sum;
}

// The run keeps the transfer factors, culls boxes per element and takes
// cos(theta) from one distance: the same values to 1e-6 as ray by ray.
TEST(ThreadIdentity, TheRunMatchesTheRayByRayComponent) {
    const model::CRoom run = RunWith(4);
    // The passes again from the surfaces' direct light, ray by ray.
    std::vector<model::CWorkSystem> surfaces = run.Modes[0].Surfaces;
    for (auto& s : surfaces) {
        for (auto& e : s.Points) e.EnReflected = 0;
    }
    for (int pass = 0; pass < run.Numiter; ++pass) {
        for (auto& target : surfaces) {
            std::vector<double> values;
            for (int k = 0; k < static_cast<int>(target.Points.size()); ++k) {
                values.push_back(RayByRay(run, surfaces, target, GridPoint(target, k / target.Count2, k % target.Count2),
                                          model::UnitVector(target.Normal)));
            }
            for (std::size_t k = 0; k < values.size(); ++k) {
                if (values[k] > 0) target.Points[k].EnReflected = values[k];
            }
        }
    }
    int compared = 0;
    for (std::size_t s = 0; s < surfaces.size(); ++s) {
        for (std::size_t k = 0; k < surfaces[s].Points.size(); ++k) {
            const double expected = surfaces[s].Points[k].EnReflected;
            EXPECT_NEAR(run.Modes[0].Surfaces[s].Points[k].EnReflected, expected, 1e-6 * expected)
                << surfaces[s].Name << " " << k;
            compared += expected > 0;
        }
    }
    EXPECT_GT(compared, 100);
    const model::CWorkSystem& area = run.WorkSystems[0];
    for (int k = 0; k < static_cast<int>(area.Points.size()); ++k) {
        if (area.Points[static_cast<std::size_t>(k)].Excluded == 1) continue;
        const double expected =
            RayByRay(run, run.Modes[0].Surfaces, area, GridPoint(area, k / area.Count2, k % area.Count2), {0, 0, 1});
        EXPECT_NEAR(area.Points[static_cast<std::size_t>(k)].EnReflected, expected, 1e-6 * expected) << k;
    }
}

}  // namespace
}  // namespace orvia::calc
