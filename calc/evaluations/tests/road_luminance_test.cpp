#include <cmath>
#include <sstream>

#include "calc/evaluations/road_luminance.h"
#include "calc/evaluations/tests/eval_fixture.h"

namespace orvia::calc::testing {
namespace {

using model::CVector;

// A road-surface file of the standard layout whose value in row k (tan
// gamma key k) and beta column i is value(k, i), with Q0 = 0.07 in its
// caption.
std::string RoadTableFile(const std::function<double(int, int)>& value,
                          const char* caption = "@$ Zkušební povrch (Q0 = 0.07)") {
    static const double beta[20] = {0, 2, 5, 10, 15, 20, 25, 30, 35, 40, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180};
    static const double tanGamma[29] = {0,   0.25, 0.5, 0.75, 1,   1.25, 1.5, 1.75, 2,  2.5, 3,   3.5, 4,   4.5, 5,
                                        5.5, 6,    6.5, 7,    7.5, 8,    8.5, 9,    9.5, 10, 10.5, 11, 11.5, 12};
    std::ostringstream out;
    out << "@ test surface\n" << caption << "\n0";
    for (double b : beta) out << "," << b;
    out << "\n";
    for (int k = 0; k < 29; ++k) {
        out << tanGamma[k];
        for (int i = 0; i < 20; ++i) out << "," << value(k, i);
        out << "\n";
    }
    return out.str();
}

// The same value in every beta column of a row.
std::string RoadFile(const std::function<double(int)>& value, const char* caption = "@$ Zkušební povrch (Q0 = 0.07)") {
    return RoadTableFile([&](int k, int) { return value(k); }, caption);
}

class RoadLuminanceTest : public EvaluationTest {
public:
    void SetUp() override {
        EvaluationTest::SetUp();
        room_.RoadSurfaceClass = 7;
        WriteData("KVX_JV7.dat", RoadFile([](int) { return 1000.0; }));
        services_.luminaires[1] = MakeLuminaire([](int, int) { return 1000; });
        services_.lamps[1] = MakeLamp(1000);
        area_ = MakeArea({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1, 1, 141);
        area_.CameraPoint = {-60, 0, 1.5};
    }
    bool Run(unsigned threads = 0) {
        const model::CRoom copy = room_;
        return CalcRoadLuminance(copy, area_, Env(threads));
    }

    model::CRoom room_;
    model::CWorkSystem area_;
};

TEST_F(RoadLuminanceTest, LuminaireTenMetresAboveThePoint) {
    // 1000 cd / 10^2 x r (1000 / 1000 x Q0 0.07) = 0.7 cd/m2.
    room_.LampSystems = {MakeSystem(1, {{0, 0, 10}})};
    ASSERT_TRUE(Run()) << ::testing::PrintToString(Messages());
    EXPECT_NEAR(area_.Points[0].RoadLuminance, 0.7, 1e-12);
    room_.LampSystems[0].MaintenanceFactor = 0.8;
    room_.LampSystems[0].UncertaintyFactor = 0.9;
    ASSERT_TRUE(Run());
    EXPECT_NEAR(area_.Points[0].RoadLuminance, 0.7 * 0.72, 1e-12);
}

TEST_F(RoadLuminanceTest, IntensityComesFromTheWholeCRange) {
    // 1000 cd toward C 0..179, 200 cd toward C 180..359: a point on either
    // side of the C0-C180 plane sees its own half.
    services_.luminaires[1] = MakeLuminaire([](int c, int) { return c < 180 ? 1000 : 200; });
    area_ = MakeArea({0, -5, 0}, {1, 0, 0}, {0, 10, 0}, 1, 2, 141);
    room_.LampSystems = {MakeSystem(1, {{0, 0, 10}}, {0, 0, -1}, {1, 0, 0})};
    ASSERT_TRUE(Run());
    const double a = area_.Points[0].RoadLuminance;
    const double b = area_.Points[1].RoadLuminance;
    EXPECT_NEAR(std::max(a, b) / std::min(a, b), 5.0, 1e-9);
}

TEST_F(RoadLuminanceTest, TableAngleFromTheVerticalIntensityFromTheLuminairesOwnAxis) {
    // r grows with tan gamma; a narrow beam aimed by the single luminaire
    // (not the system) straight at a point 10 m aside of its mast.
    WriteData("KVX_JV7.dat", RoadFile([](int k) { return 100.0 * (k + 1); }));
    services_.luminaires[1] = MakeLuminaire([](int, int g) { return g <= 10 ? 1000 : 0; });
    room_.LampSystems = {MakeSystem(1, {{0, 0, 10}}, {0, 0, -1}, {1, 0, 0})};
    room_.LampSystems[0].Luminaires[0].OpticalAxis = {1, 0, -1};
    room_.LampSystems[0].Luminaires[0].C0Axis = {1, 0, 1};
    area_.Origin = {10, 0, 0};
    ASSERT_TRUE(Run());
    // tan gamma = 10 / 10 = 1, the fifth key: r = 500; I = 1000 on the beam axis.
    EXPECT_NEAR(area_.Points[0].RoadLuminance, 1000 / 100.0 * 500 * 1000 * 0.07 * 1e-6, 1e-9);
}

// Beta as the tables mean it: 0 for a luminaire straight beyond the point
// as the observer sees it, 180 for one straight behind it, 90 aside.
TEST_F(RoadLuminanceTest, BetaIsZeroBeyondThePointAndHalfATurnBehindIt) {
    // r = 100 + 10 x the beta column (0, 2, 5, ... 90 is column 13, 180 column 19).
    WriteData("KVX_JV7.dat", RoadTableFile([](int, int i) { return 100.0 + 10 * i; }));
    struct Case {
        const char* where;
        CVector luminaire;
        double r;
    } cases[] = {
        {"beyond", {5, 0, 10}, 100},
        {"behind", {-5, 0, 10}, 290},
        {"aside", {0, 5, 10}, 230},
        {"beyond, to one side", {5, 5, 10}, 200},  // 45 degrees: column 10
    };
    for (const Case& c : cases) {
        room_.LampSystems = {MakeSystem(1, {c.luminaire})};
        ASSERT_TRUE(Run());
        // 1000 cd / 10^2 x r x 1000 lm x Q0 0.07 x 1e-6.
        EXPECT_NEAR(area_.Points[0].RoadLuminance, 10 * c.r * 1000 * 0.07 * 1e-6, 1e-6 * c.r * 1e-3) << c.where;
    }
}

TEST_F(RoadLuminanceTest, PointsLeftAlone) {
    area_ = MakeArea({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1, 2, 141);
    area_.Points[0].Excluded = 1;
    area_.Points[0].RoadLuminance = 0;
    area_.Origin.z = 0;
    // A luminaire at the road's own height lights no road surface.
    room_.LampSystems = {MakeSystem(1, {{0, 0, 10}}), MakeSystem(1, {{5, 1, 0}})};
    ASSERT_TRUE(Run());
    EXPECT_EQ(area_.Points[0].RoadLuminance, 0.0);
    EXPECT_NEAR(area_.Points[1].RoadLuminance, 0.7, 1e-9);
}

TEST_F(RoadLuminanceTest, UnusableTablesAreRefused) {
    room_.LampSystems = {MakeSystem(1, {{0, 0, 10}})};
    WriteData("KVX_JV7.dat", RoadFile([](int) { return 1000.0; }, "@$ Bez Q0"));
    EXPECT_FALSE(Run());
    room_.RoadSurfaceClass = 8;
    EXPECT_FALSE(Run());
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_NE(Messages()[0].find("Q0"), std::string::npos);
    EXPECT_NE(Messages()[1].find("Nelze otevřít soubor"), std::string::npos);
    EXPECT_EQ(area_.Points[0].RoadLuminance, 0.0);
}

}  // namespace
}  // namespace orvia::calc::testing
