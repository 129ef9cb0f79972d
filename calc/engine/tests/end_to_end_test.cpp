// The whole run with the real evaluations and the shipped data files: an
// office with a UGR task area and a two-lane road with road luminance and
// threshold increment, each computed with one and with eight threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <filesystem>

#include "calc/engine/calc_run.h"
#include "calc/engine/run_evaluations.h"
#include "calc/engine/tests/synthetic_luminaires.h"
#include "calc/not_computed.h"
#include "model/project_file.h"
#include "model/quantity_codes.h"
#include "platform/host_fakes.h"

namespace orvia::calc {
namespace {

using model::CVector;

std::string ShippedData() { return (std::filesystem::path(ORVIA_SOURCE_DIR) / "data").string(); }

model::CXSystem Box(const CVector& origin, const CVector& size) {
    model::CXSystem x;
    x.Origin = origin;
    x.LengthVector = {size.x, 0, 0};
    x.WidthVector = {0, size.y, 0};
    x.HeightVector = {0, 0, size.z};
    return x;
}

// Ceiling luminaires of 0.6 m x 0.6 m, maintenance category 1.
luminaires::CLuminaire OfficeLuminaire() {
    luminaires::CLuminaire lum = test::Batwing(150);
    lum.LumLength = 0.6;
    lum.LumWidth = 0.6;
    lum.MaintenanceCategory = 1;
    lum.Protection = "IP20";
    return lum;
}

// A cut-off road luminaire: strongest toward the road (C 90), nothing from
// 80 degrees up.
luminaires::CLuminaire RoadLuminaire() {
    luminaires::CLuminaire lum;
    lum.LampCount = 1;
    for (int c = 0; c < luminaires::kCPlaneCount; ++c) {
        for (int g = 0; g < luminaires::kGammaAngleCount; ++g) {
            const double toRoad = 1 + 0.5 * std::sin(c * M_PI / 180);
            lum.Intensity[c][g] = g >= 80 ? 0 : static_cast<int>(300 * toRoad * (1 + g / 40.0) * (1 - g / 80.0) + 50);
        }
    }
    lum.LumLength = 0.5;
    lum.LumWidth = 0.3;
    lum.Protection = "IP66";
    return lum;
}

luminaires::CLamp LampWithLife(double flux) {
    luminaires::CLamp lamp = test::Lamp(flux);
    lamp.Life = 16000;
    lamp.Gamma = 0.85;
    lamp.Tau = 20000;
    return lamp;
}

// 8 m x 6 m x 3 m, six luminaires, a cabinet, a desk-height grid rated for
// UGR in four directions; the maintenance factor by the standard method.
model::CRoom Office() {
    model::CRoom room = test::EmptyRoom(8, 6, 3);
    room.Maxdel = 1.0;
    room.Numiter = 2;
    room.CalcO = 1;
    room.MaintenanceMethod = 1;
    room.LampSystems.push_back(
        test::DownlightSystem({{2, 1.5, 2.9}, {4, 1.5, 2.9}, {6, 1.5, 2.9}, {2, 4.5, 2.9}, {4, 4.5, 2.9}, {6, 4.5, 2.9}}));
    room.LampSystems[0].Name = "Kancelář";
    room.XSystems.push_back(Box({0.2, 2.5, 0}, {0.6, 1.0, 2.0}));
    model::CWorkSystem area = test::HorizontalArea({1, 0.75, 1.2}, 7, 5, 1.0, "UGR");
    area.QuantityCode = model::quantity::kUGR;
    area.ViewCount = 4;
    area.ViewStep = 90;
    area.ViewElevation = 0;
    room.WorkSystems.push_back(area);
    return room;
}

// Two 3.5 m lanes between the second and third of six masts 30 m apart,
// 10 m high, on surface class R1.
model::CRoom Road() {
    model::CRoom room = test::EmptyRoom(180, 7, 12);
    room.IndirectCalculation = 0;
    room.CalcJ = 1;
    room.RoadSurfaceClass = 1;
    room.EnvironmentClass = 2;
    model::CLampSystem row = test::DownlightSystem({}, 2);
    row.Name = "Stožáry";
    row.Irregular = 0;
    row.Origin = {0, -1, 10};
    row.Spacing1 = {30, 0, 0};
    row.Count1 = 6;
    row.Count2 = 1;
    row.OpticalAxis = {0, 0, -1};
    row.C0Axis = {1, 0, 0};
    row.ExpandToLuminaires();
    room.LampSystems.push_back(row);
    for (int lane = 0; lane < 2; ++lane) {
        const double y0 = lane * 3.5;
        model::CWorkSystem area = test::HorizontalArea({31.5, y0 + 3.5 / 6, 0}, 10, 3, 1.0, "Pruh");
        area.Edge1 = {3, 0, 0};
        area.Edge2 = {0, 3.5 / 3, 0};
        area.QuantityCode = model::quantity::kRoadLuminance;
        area.CameraPoint = {-30, y0 + 1.75, 1.5};
        area.RoadDirection = 1;
        area.CalcTI = 1;
        room.WorkSystems.push_back(area);
    }
    return room;
}

class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(ShippedData()) / "KVX_Z.dat")) {
            GTEST_SKIP() << "the shipped data files are missing from " << ShippedData();
        }
        services_.luminaires[1] = OfficeLuminaire();
        services_.lamps[1] = LampWithLife(3000);
        services_.luminaires[2] = RoadLuminaire();
        services_.lamps[2] = LampWithLife(10000);
    }

    // Runs the room with the given thread count; the log must end normally.
    model::CRoom Run(model::CRoom room, int projectType, int threads) {
        services_.projectType = projectType;
        RecordingHost host;
        const CalcEvaluations evaluations =
            MakeRunEvaluations(services_, ShippedData(), host.host(), static_cast<unsigned>(threads));
        const RunReport report = RunPointCalculation(services_, evaluations, host.host(), room, {threads, true});
        EXPECT_EQ(report.outcome, CalcOutcome::Completed);
        EXPECT_TRUE(host.log.log.ends_with("\r\nO.K.")) << host.log.log;
        EXPECT_TRUE(host.messages.shown.empty()) << host.messages.shown.front().text;
        return room;
    }

    test::FakeServices services_;
};

TEST_F(EndToEndTest, OfficeWithUgr) {
    const model::CRoom one = Run(Office(), model::kProjectInterior, 1);
    const model::CWorkSystem& area = one.WorkSystems[0];
    // The standard maintenance factor from the data file, not the entered one.
    const double mf = one.LampSystems[0].MaintenanceFactor;
    EXPECT_GT(mf, 0.5);
    EXPECT_LT(mf, 1.0);
    EXPECT_NE(mf, one.DirectMaintenanceFactor);
    EXPECT_GT(area.MeanValues[5], 100);
    for (const model::CPointCalc& p : area.Points) {
        ASSERT_EQ(p.UGRByDirection.size(), 4u);
        EXPECT_FALSE(IsNotComputed(p.UGR));
    }
    // An office with bright ceiling luminaires: glare of the usual range.
    const double ugr = area.MaxValues[12];
    EXPECT_TRUE(std::isfinite(ugr));
    EXPECT_GT(ugr, 5);
    EXPECT_LT(ugr, 35);
    EXPECT_LE(area.MinValues[12], area.MeanValues[12]);
    EXPECT_LE(area.MeanValues[12], ugr);

    const model::CRoom eight = Run(Office(), model::kProjectInterior, 8);
    EXPECT_EQ(one.WorkSystems, eight.WorkSystems);
    EXPECT_EQ(one.Modes, eight.Modes);
}

// A catalogue row without luminous sizes loads with 0.1 mm stand-ins; the
// office's UGR area then gets no rating at all (shown "–", never a pass),
// the log names the system, and the run does not end "O.K.".
TEST_F(EndToEndTest, OfficeLuminaireWithoutLuminousAreaGivesNoUgr) {
    luminaires::CLuminaire& lum = services_.luminaires[1];
    lum.LumLength = lum.LumWidth = lum.LumHeight = luminaires::kStandInDimension;
    RecordingHost host;
    const CalcEvaluations evaluations = MakeRunEvaluations(services_, ShippedData(), host.host(), 2);
    model::CRoom room = Office();
    const RunReport report = RunPointCalculation(services_, evaluations, host.host(), room, {2, true});
    EXPECT_EQ(report.outcome, CalcOutcome::CompletedWithErrors);
    const std::string text = "Svítidla soustavy Kancelář mají nulovou svítící plochu";
    EXPECT_NE(host.log.log.find(text), std::string::npos) << host.log.log;
    EXPECT_TRUE(host.log.log.ends_with("\r\nVýpočet skončil s chybami !")) << host.log.log;
    ASSERT_EQ(host.messages.shown.size(), 1u);
    EXPECT_EQ(host.messages.shown[0].text, text);
    const model::CWorkSystem& area = room.WorkSystems[0];
    EXPECT_GT(area.MeanValues[5], 100);  // the illuminance is still there
    for (const model::CPointCalc& p : area.Points) EXPECT_TRUE(IsNotComputed(p.UGR));
    EXPECT_TRUE(IsNotComputed(area.MaxValues[12]));
}

TEST_F(EndToEndTest, RoadWithLuminanceAndThresholdIncrement) {
    const model::CRoom one = Run(Road(), model::kProjectRoads, 1);
    EXPECT_GT(one.LampSystems[0].MaintenanceFactor, 0.5);
    EXPECT_LT(one.LampSystems[0].MaintenanceFactor, 1.0);
    for (const model::CWorkSystem& lane : one.WorkSystems) {
        // A lit dry road: about a candela per square metre, fairly even,
        // with moderate glare.
        EXPECT_GT(lane.MeanValues[13], 0.2) << lane.Name;
        EXPECT_LT(lane.MeanValues[13], 5.0);
        EXPECT_GT(lane.Uniformity, 0.1);
        EXPECT_LE(lane.Uniformity, 1.0);
        EXPECT_GT(lane.UniformityLongitudinal, 0.1);
        EXPECT_LE(lane.UniformityLongitudinal, 1.0);
        EXPECT_TRUE(std::isfinite(lane.TI));
        EXPECT_GT(lane.TI, 1.0);
        EXPECT_LT(lane.TI, 60.0);
    }

    const model::CRoom eight = Run(Road(), model::kProjectRoads, 8);
    EXPECT_EQ(one.WorkSystems, eight.WorkSystems);
}

// A carriageway of two 3.5 m lanes laid out as the road generator lays it
// out: the carriageway area and one area per lane, each lane area covering
// the whole carriageway (three points across a lane) with its observer on its
// own lane. Three masts on one side, as single luminaires of even intensity.
constexpr double kVerge = 2, kLane = 3.5, kMastHeight = 8;

model::CRoom TwoLaneRoad() {
    model::CRoom room = test::EmptyRoom(120, 2 * kVerge + 2 * kLane, 10);
    room.IndirectCalculation = 0;
    room.CalcJ = 1;
    room.RoadSurfaceClass = 1;
    room.EnvironmentClass = 2;
    room.LanesB = 2;
    room.LanesA = 0;
    model::CLampSystem masts = test::DownlightSystem({{20, 1, kMastHeight}, {50, 1, kMastHeight}, {80, 1, kMastHeight}}, 3);
    masts.Irregular = 1;
    masts.Origin = {20, 1, kMastHeight};
    room.LampSystems.push_back(masts);
    model::CWorkSystem carriageway = test::HorizontalArea({21.5, kVerge + kLane / 6, 0}, 10, 6, 1.0, "Jízdní pás");
    carriageway.Edge1 = {3, 0, 0};
    carriageway.Edge2 = {0, kLane / 3, 0};
    carriageway.QuantityCode = model::quantity::kRoadLuminance;
    carriageway.CameraPoint = {21.5 - 60, kVerge + kLane / 2, 1.5};
    room.WorkSystems.push_back(carriageway);
    for (int lane = 1; lane <= 2; ++lane) {
        model::CWorkSystem area = carriageway;
        area.Name = "Jízdní pruh " + std::to_string(lane);
        area.CameraPoint.y = kVerge + (lane - 0.5) * kLane;
        area.CalcTI = 1;
        room.WorkSystems.push_back(area);
    }
    return room;
}

// TI of a lane worked by hand: observers 1.5 m high on the lane's centre line,
// 2.75 (H - 1.5) + half a row before each row, looking 1 degree down the
// road; each mast adds E cos(theta) / theta^2 between 1.5 and 60 degrees.
double HandThresholdIncrement(const model::CRoom& room, const model::CWorkSystem& lane, double centreY,
                              double candelas) {
    const double lav = lane.MeanValues[13] / lane.EffectiveMaintenanceFactor;
    const double offset = 2.75 * (kMastHeight - 1.5) + 0.5 * lane.Edge1.x;
    const CVector view = model::UnitVector({1, 0, -std::tan(M_PI / 180)});
    double highest = 0;
    for (int i = 0; i < lane.Count1; ++i) {
        const CVector eye{lane.Origin.x + i * lane.Edge1.x - offset, centreY, 1.5};
        double sum = 0;
        for (const auto& mast : room.LampSystems[0].Luminaires) {
            const CVector toLum = model::VectorDifference(mast.Position, eye);
            const double d = model::VectorLength(toLum);
            const double theta = std::acos(model::DotProduct(toLum, view) / d) * 180 / M_PI;
            if (theta >= 1.5 && theta <= 60) sum += candelas / (d * d) * std::cos(theta * M_PI / 180) / (theta * theta);
        }
        highest = std::max(highest, 65 / std::pow(lav, 0.8) * 10 * sum);
    }
    return highest;
}

TEST_F(EndToEndTest, EachLaneIsGlaredFromItsOwnCentreLine) {
    services_.luminaires[3] = test::Isotropic(200);
    services_.lamps[3] = LampWithLife(10000);
    const double candelas = 200 * 0.001 * services_.luminaires[3].LampCount * 10000;  // cd/klm x klm
    const model::CRoom one = Run(TwoLaneRoad(), model::kProjectRoads, 1);
    const model::CWorkSystem& lane1 = one.WorkSystems[1];
    const model::CWorkSystem& lane2 = one.WorkSystems[2];
    // The lanes differ: each is seen from its own observer.
    EXPECT_GT(std::abs(lane1.MeanValues[13] - lane2.MeanValues[13]), 0.001);
    const CVector lastSight = model::UnitVector({1, 0, -std::tan(M_PI / 180)});
    for (int lane = 1; lane <= 2; ++lane) {
        const model::CWorkSystem& area = one.WorkSystems[static_cast<std::size_t>(lane)];
        const double hand = HandThresholdIncrement(one, area, kVerge + (lane - 0.5) * kLane, candelas);
        EXPECT_GT(hand, 1.0);
        EXPECT_NEAR(area.TI, hand, 1e-6 * hand) << area.Name;
        // The line of sight TI used last stays with the area.
        EXPECT_NEAR(model::VectorLength(model::VectorDifference(area.ViewDirection, lastSight)), 0, 1e-6) << area.Name;
    }
    EXPECT_NE(lane1.TI, lane2.TI);
    EXPECT_EQ(one.WorkSystems[0].TI, std::max(lane1.TI, lane2.TI));

    const model::CRoom eight = Run(TwoLaneRoad(), model::kProjectRoads, 8);
    EXPECT_EQ(one.WorkSystems, eight.WorkSystems);
}

// An outdoor yard whose first area is rated for GR: GR has no lit
// environment to compare with, so that step fails, and the run goes on.
model::CRoom YardWithoutEnvironment() {
    model::CRoom room = test::EmptyRoom(30, 20, 12);
    room.IndirectCalculation = 0;
    room.CalcGR = 1;
    model::CLampSystem masts = test::DownlightSystem({{5, 5, 8}, {25, 15, 8}}, 3);
    masts.Irregular = 1;
    room.LampSystems.push_back(masts);
    model::CWorkSystem gr = test::HorizontalArea({2, 2, 0}, 5, 4, 4.0, "GR");
    gr.QuantityCode = model::quantity::kGR;
    gr.ViewCount = 2;
    room.WorkSystems.push_back(gr);
    room.WorkSystems.push_back(test::HorizontalArea({1, 1, 0}, 8, 6, 3.0, "Plocha"));
    return room;
}

TEST_F(EndToEndTest, AFailedGlareStepLeavesTheOtherAreasComputed) {
    services_.luminaires[3] = test::Isotropic(200);
    services_.lamps[3] = LampWithLife(10000);
    services_.projectType = model::kProjectOutdoor;
    std::vector<model::CRoom> rooms;
    for (const int threads : {1, 6}) {
        model::CRoom room = YardWithoutEnvironment();
        RecordingHost host;
        const CalcEvaluations evaluations =
            MakeRunEvaluations(services_, ShippedData(), host.host(), static_cast<unsigned>(threads));
        const RunReport report = RunPointCalculation(services_, evaluations, host.host(), room, {threads, true});
        EXPECT_EQ(report.outcome, CalcOutcome::CompletedWithErrors);
        EXPECT_TRUE(host.log.log.ends_with("\r\nVýpočet skončil s chybami !")) << host.log.log;
        EXPECT_EQ(host.log.log.find("O.K."), std::string::npos);
        ASSERT_EQ(host.messages.shown.size(), 1u);
        EXPECT_NE(host.messages.shown[0].text.find("GR nelze spočítat"), std::string::npos);
        EXPECT_EQ(room.ResultsValid, 0);
        // The other area has its statistics, the failed one "not computed" ratings.
        EXPECT_GT(room.WorkSystems[1].MeanValues[5], 1.0);
        EXPECT_GT(room.WorkSystems[0].MeanValues[5], 1.0);
        for (const model::CPointCalc& p : room.WorkSystems[0].Points) EXPECT_TRUE(IsNotComputed(p.GR));
        EXPECT_TRUE(IsNotComputed(room.WorkSystems[0].GRMax));
        EXPECT_TRUE(IsNotComputed(room.WorkSystems[0].GRMean));
        rooms.push_back(room);
    }
    EXPECT_EQ(rooms[0].WorkSystems, rooms[1].WorkSystems);
}

TEST(RunEvaluations, ObstructionSeesTheRoomsObstacles) {
    model::CRoom room = test::EmptyRoom(10, 10, 3);
    EXPECT_FALSE(ObstacleSceneObstruction()(room));  // no obstacles: no test at all
    room.XSystems.push_back(Box({4, 4, 0}, {1, 1, 1}));
    room.XSystems[0].Transmittance = 0.25;
    const PathTransmittance t = ObstacleSceneObstruction()(room);
    ASSERT_TRUE(t);
    EXPECT_EQ(t({4.5, 4.5, 2.9}, {4.5, 4.5, 0.5}), 0.25);
    EXPECT_EQ(t({0, 0, 2.9}, {9, 9, 2.9}), 1.0);
}

}  // namespace
}  // namespace orvia::calc
