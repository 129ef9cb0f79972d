// A two-lane road lit from one side, generated here: road luminance of each
// lane on the shipped R1 surface, then its mean, overall and longitudinal
// uniformity and threshold increment.
#include <algorithm>
#include <cmath>

#include "calc/evaluations/glare_rating.h"
#include "calc/evaluations/prepared_systems.h"
#include "calc/evaluations/road_luminance.h"
#include "calc/evaluations/tests/eval_fixture.h"

namespace orvia::calc::testing {
namespace {

using model::CVector;

constexpr double kSpacing = 30;
constexpr double kLaneWidth = 3.5;

// A cut-off road luminaire: strongest toward the road (C 90), falling to
// nothing at 80 degrees.
luminaires::CLuminaire RoadLuminaire() {
    return MakeLuminaire([](int c, int g) {
        if (g >= 80) return 0;
        const double toRoad = 1 + 0.5 * std::sin(c * 3.141592 / 180);
        return static_cast<int>(300 * toRoad * (1 + g / 40.0) * (1 - g / 80.0) + 50);
    });
}

model::CRoom RoadRoom() {
    model::CRoom room;
    room.RoadSurfaceClass = 1;
    model::CLampSystem row;
    row.Name = "Stožáry";
    row.LuminaireRecord = row.LampRecord = 1;
    row.Irregular = 0;
    row.Origin = {0, -1, 10};
    row.Spacing1 = {kSpacing, 0, 0};
    row.Count1 = 6;
    row.Count2 = 1;
    row.OpticalAxis = {0, 0, -1};
    row.C0Axis = {1, 0, 0};
    row.MaintenanceFactor = 0.8;
    row.UncertaintyFactor = 1;
    ExpandToLuminaires(row);
    room.LampSystems = {row};
    // Lanes between the second and third mast: 10 points along, 3 across.
    room.WorkSystems.clear();
    for (int lane = 0; lane < 2; ++lane) {
        const double y0 = lane * kLaneWidth;
        model::CWorkSystem area = MakeArea({kSpacing + 1.5, y0 + kLaneWidth / 6, 0}, {kSpacing / 10, 0, 0},
                                           {0, kLaneWidth / 3, 0}, 10, 3, 141);
        area.CameraPoint = {kSpacing - 60, y0 + kLaneWidth / 2, 1.5};
        area.RoadDirection = 1;
        area.CalcTI = 1;
        room.WorkSystems.push_back(area);
    }
    return room;
}

struct LaneResult {
    double mean = 0, overall = 0, longitudinal = 0;
};

LaneResult Statistics(const model::CWorkSystem& lane) {
    LaneResult r;
    double lo = 1e10, sum = 0, lineLo = 1e10, lineSum = 0;
    for (int i = 0; i < lane.Count1; ++i) {
        for (int j = 0; j < lane.Count2; ++j) {
            const double l = lane.Points[static_cast<std::size_t>(i * lane.Count2 + j)].RoadLuminance;
            lo = std::min(lo, l);
            sum += l;
            if (j == 1) lineLo = std::min(lineLo, l), lineSum += l;
        }
    }
    r.mean = sum / (lane.Count1 * lane.Count2);
    r.overall = lo / r.mean;
    r.longitudinal = lineLo / (lineSum / lane.Count1);
    return r;
}

class RoadProjectTest : public EvaluationTest {
public:
    void SetUp() override {
        EvaluationTest::SetUp();
        CopyShipped("KVX_JV1.dat");
        services_.luminaires[1] = RoadLuminaire();
        services_.lamps[1] = MakeLamp(10000);
        services_.projectType = 2;
    }
};

TEST_F(RoadProjectTest, EachLaneGetsItsLuminanceUniformitiesAndThresholdIncrement) {
    model::CRoom room = RoadRoom();
    const model::CRoom copy = room;
    std::vector<double> ti;
    for (auto& lane : room.WorkSystems) {
        ASSERT_TRUE(CalcRoadLuminance(copy, lane, Env())) << ::testing::PrintToString(Messages());
        const LaneResult r = Statistics(lane);
        lane.MeanValues[13] = r.mean;
        lane.EffectiveMaintenanceFactor = 0.8;
        ASSERT_TRUE(CalcThresholdIncrement(copy, lane, Env()));
        // A lit dry road of this kind: about a candela per square metre,
        // fairly even, with moderate glare.
        EXPECT_GT(r.mean, 0.2);
        EXPECT_LT(r.mean, 5.0);
        EXPECT_GT(r.overall, 0.1);
        EXPECT_LE(r.overall, 1.0);
        EXPECT_GT(r.longitudinal, 0.1);
        EXPECT_LE(r.longitudinal, 1.0);
        EXPECT_GT(lane.TI, 1.0);
        EXPECT_LT(lane.TI, 60.0);
        ti.push_back(lane.TI);
    }
    // Each lane has its own observer and so its own glare.
    EXPECT_NE(ti[0], ti[1]);
}

TEST_F(RoadProjectTest, ResultsDoNotDependOnTheThreadCount) {
    model::CRoom room = RoadRoom();
    const model::CRoom copy = room;
    model::CWorkSystem one = room.WorkSystems[0];
    model::CWorkSystem many = room.WorkSystems[0];
    ASSERT_TRUE(CalcRoadLuminance(copy, one, Env(1)));
    ASSERT_TRUE(CalcRoadLuminance(copy, many, Env(7)));
    EXPECT_EQ(one.Points, many.Points);
    // The observers of the threshold increment, one a row, likewise.
    one.MeanValues[13] = many.MeanValues[13] = Statistics(one).mean;
    ASSERT_TRUE(CalcThresholdIncrement(copy, one, Env(1)));
    ASSERT_TRUE(CalcThresholdIncrement(copy, many, Env(7)));
    EXPECT_GT(one.TI, 1.0);
    EXPECT_EQ(one.TI, many.TI);
}

}  // namespace
}  // namespace orvia::calc::testing
