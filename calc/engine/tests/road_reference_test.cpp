// Road luminance against a hand computation from the published files: the
// road luminaire's EULUMDAT table and the CIE R3 table of the shared test
// data, read and interpolated by the test's own code, with the reflection
// angle beta of the CIE convention. A two-lane road, 7 m wide, lit from one
// side by 10 m poles 35 m apart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "calc/engine/statistics.h"
#include "calc/engine/tests/road_reference.h"
#include "calc/engine/tests/synthetic_luminaires.h"
#include "calc/evaluations/road_luminance.h"
#include "luminaires/photometric_file.h"
#include "model/project_file.h"
#include "model/quantity_codes.h"
#include "platform/host_fakes.h"

namespace orvia::calc {
namespace {

namespace fs = std::filesystem;

constexpr double kSpacing = 35;
constexpr double kHeight = 10;
constexpr double kLaneWidth = 3.5;
constexpr double kFieldStart = 71;  // the field lies between the poles at 71 m and 106 m
constexpr int kRows = 12;           // 35 / 12 = 2.92 m <= 3 m

std::string ShippedData() { return (fs::path(ORVIA_SOURCE_DIR) / "data").string(); }

// Poles every 35 m from 140 m before the field to 210 m beyond it, at the
// kerb (y = 0), C0 along the road and C90 across it.
std::vector<double> PoleXs() {
    std::vector<double> xs;
    for (int k = -4; k <= 6; ++k) xs.push_back(kFieldStart + k * kSpacing);
    return xs;
}

model::CRoom Road() {
    model::CRoom room = test::EmptyRoom(400, 7, 12);
    room.RoadSurfaceClass = 3;
    room.CalcJ = 1;
    model::CLampSystem row = test::DownlightSystem({}, 1);
    row.Name = "Stožáry";
    row.Irregular = 0;
    row.Origin = {PoleXs().front(), 0, kHeight};
    row.Spacing1 = {kSpacing, 0, 0};
    row.Count1 = static_cast<int>(PoleXs().size());
    row.Count2 = 1;
    row.OpticalAxis = {0, 0, -1};
    row.C0Axis = {1, 0, 0};
    row.MaintenanceFactor = 1;
    row.UncertaintyFactor = 1;
    row.ExpandToLuminaires();
    room.LampSystems = {row};
    room.WorkSystems.clear();
    for (int lane = 0; lane < 2; ++lane) {
        const double edge = lane * kLaneWidth;
        const double step = kSpacing / kRows;
        model::CWorkSystem area = test::HorizontalArea({kFieldStart + step / 2, edge + kLaneWidth / 6, 0}, kRows, 3,
                                                       1.0, lane == 0 ? "Pruh 1" : "Pruh 2");
        area.Edge1 = {step, 0, 0};
        area.Edge2 = {0, kLaneWidth / 3, 0};
        area.QuantityCode = model::quantity::kRoadLuminance;
        area.CameraPoint = {kFieldStart - 60, edge + kLaneWidth / 2, 1.5};
        area.RoadDirection = 1;
        room.WorkSystems.push_back(area);
    }
    return room;
}

TEST(RoadReference, LanesAgreeWithTheHandComputationOnR3) {
    SKIP_WITHOUT_ROAD_DATA();
    test::ReferenceLuminaire table;
    ASSERT_EQ(test::ReadReferenceLuminaire(test::RoadLuminaireFile().string(), table), "");
    test::ReferenceRTable r3;
    ASSERT_EQ(test::ReadReferenceRTable(test::R3TableFile().string(), r3), "");
    ASSERT_EQ(table.lampFlux, 33200);
    ASSERT_NEAR(r3.R(0, 0), 0.0294, 1e-12);

    test::FakeServices services;
    luminaires::CLuminaire luminaire;
    const auto read = luminaires::ReadLuminaireFile(test::RoadLuminaireFile().string(), luminaire, nullptr);
    ASSERT_TRUE(read.ok) << read.error;
    services.luminaires[1] = luminaire;
    services.lamps[1] = test::Lamp(table.lampFlux);
    services.projectType = model::kProjectRoads;
    RecordingHost host;
    EvaluationEnv env;
    env.services = &services;
    env.dataFolder = ShippedData();
    env.host = host.host();

    model::CRoom room = Road();
    const model::CRoom copy = room;
    for (auto& lane : room.WorkSystems) ASSERT_TRUE(CalcRoadLuminance(copy, lane, env)) << host.log.log;
    CalcStatistics(room, model::kProjectRoads);

    test::ReferenceRow row;
    row.luminaire = &table;
    row.flux = table.lampFlux;
    for (double x : PoleXs()) row.positions.push_back({x, 0, kHeight});
    for (int lane = 0; lane < 2; ++lane) {
        const test::ReferenceLaneResult hand =
            test::ComputeReferenceLane(row, r3, {kFieldStart, kSpacing, lane * kLaneWidth, kLaneWidth});
        const model::CWorkSystem& area = room.WorkSystems[static_cast<std::size_t>(lane)];
        // A dry road lit by a 250 W sodium lamp every 35 m: a few candelas per square metre.
        EXPECT_GT(hand.mean, 0.5);
        EXPECT_LT(hand.mean, 5.0);
        EXPECT_NEAR(area.MeanValues[13], hand.mean, 0.02 * hand.mean) << area.Name;
        EXPECT_NEAR(area.Uniformity, hand.overall, 0.02 * hand.overall) << area.Name;
        EXPECT_NEAR(area.UniformityLongitudinal, hand.longitudinal, 0.02 * hand.longitudinal) << area.Name;
    }
}

// The hand computation's own check: a luminaire straight beyond a point
// (as the observer sees it) reflects by the table's beta = 0 column, one
// straight behind it by the beta = 180 column.
TEST(RoadReference, BetaIsZeroBeyondThePointAndHalfATurnBehindIt) {
    SKIP_WITHOUT_ROAD_DATA();
    test::ReferenceRTable r3;
    ASSERT_EQ(test::ReadReferenceRTable(test::R3TableFile().string(), r3), "");
    test::ReferenceLuminaire flat;  // 1000 cd/klm everywhere below the horizon
    flat.symmetry = 1;
    flat.gamma = {0, 90};
    flat.c = {0};
    flat.planes = {{1000, 1000}};
    test::ReferenceRow row;
    row.luminaire = &flat;
    row.flux = 1000;
    const test::Point3 p{0, 0, 0}, observer{-60, 0, 1.5};
    row.positions = {{10, 0, 10}};  // tan gamma 1, beyond
    EXPECT_NEAR(test::ReferenceLuminance(row, r3, p, observer), 1000 * 0.0362 / 100, 1e-12);
    row.positions = {{-10, 0, 10}};  // behind
    EXPECT_NEAR(test::ReferenceLuminance(row, r3, p, observer), 1000 * 0.0100 / 100, 1e-12);
}

}  // namespace
}  // namespace orvia::calc
