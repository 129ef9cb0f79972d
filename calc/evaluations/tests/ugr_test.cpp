#include <cmath>

#include "calc/evaluations/tests/eval_fixture.h"
#include "calc/data/position_index_table.h"
#include "calc/evaluations/ugr.h"

namespace orvia::calc::testing {
namespace {

using model::CVector;

class UgrTest : public EvaluationTest {
public:
    void SetUp() override {
        EvaluationTest::SetUp();
        CopyShipped("KVX-PI.dat");
        services_.luminaires[1] = MakeLuminaire([](int, int) { return 1000; }, 0.5, 0.5, 0.0);
        services_.lamps[1] = MakeLamp(1000);
        area_ = MakeArea({0, 0, 1.2}, {1, 0, 0}, {0, 1, 0}, 1, 1, 89);
        area_.ViewCount = 1;
        area_.ViewAzimuth = 0;
        area_.ViewElevation = 0;
        area_.Points[0].EvByDirection = {5.0};
    }
    // One flat 0.5 m x 0.5 m luminaire facing the eye, 10 m ahead at eye
    // height, 1000 cd toward it.
    void OneLuminaireAhead(const CVector& at = {10, 0, 1.2}) {
        room_.LampSystems = {MakeSystem(1, {at}, {-1, 0, 0}, {0, 1, 0})};
    }
    bool Run(unsigned threads = 0) {
        const model::CRoom copy = room_;
        return CalcUGR(copy, area_, Env(threads));
    }

    model::CRoom room_;
    model::CWorkSystem area_;
};

TEST_F(UgrTest, SingleLuminaireOnTheLineOfSight) {
    // A = 0.25 m2, w = 0.0025 sr, L = 4000 cd/m2, p = 1, Eind = 5 lx:
    // 8 log10(0.25 x 40000 x pi / 5) = 30.385.
    OneLuminaireAhead();
    ASSERT_TRUE(Run()) << ::testing::PrintToString(Messages());
    EXPECT_NEAR(area_.Points[0].UGR, 30.385, 0.0005);
    ASSERT_EQ(area_.Points[0].UGRByDirection.size(), 1u);
    EXPECT_EQ(area_.ViewDirection, (CVector{1, 0, 0}));
}

// A luminaire aimed at the eye from the ratios T/R and H/R of the position
// index (R along the line of sight, T across it, H above it): its rating is
// worked from the table's own cell, so the lookup must land on that cell.
TEST_F(UgrTest, PositionIndexFollowsTheRatiosOfTheTable) {
    const auto table = LoadPositionIndexTable(folder_, host_.messages);
    ASSERT_TRUE(table);
    struct Case { double tr, hr; int row, column; };
    for (const Case c : {Case{0.0, 0.5, 0, 5}, Case{1.0, 0.5, 10, 5}, Case{0.5, 1.0, 5, 10}, Case{2.0, 0.3, 20, 3}}) {
        constexpr double kR = 20;
        const CVector at{kR, c.tr * kR, 1.2 + c.hr * kR};
        const CVector toEye = model::UnitVector(model::VectorDifference({0, 0, 1.2}, at));
        const CVector across = model::UnitVector(model::CrossProduct(toEye, {0, 0, 1}));
        room_.LampSystems = {MakeSystem(1, {at}, toEye, across)};
        ASSERT_TRUE(Run()) << ::testing::PrintToString(Messages());
        // Seen face on: A = 0.25 m2, L = 1000 cd / A, w = A / d2, Eind = 5 lx.
        const double d2 = kR * kR * (1 + c.tr * c.tr + c.hr * c.hr);
        const double p = table->values[c.row][c.column];
        const double sum = 4000.0 * 4000.0 * (0.25 / d2) / (p * p);
        EXPECT_NEAR(area_.Points[0].UGR, 8 * std::log10(0.25 * sum * 3.141592 / 5.0), 0.001)
            << "T/R " << c.tr << ", H/R " << c.hr;
    }
}

TEST_F(UgrTest, LuminairesThatAddNothing) {
    struct Case { const char* what; CVector at; };
    for (const Case c : {Case{"behind the observer", {-10, 0, 1.2}},
                         Case{"too near: 125 parts along a side", {0.04, 0, 1.2}},
                         Case{"far off to the side", {1, 10, 1.2}}}) {
        OneLuminaireAhead(c.at);
        ASSERT_TRUE(Run()) << c.what;
        EXPECT_EQ(area_.Points[0].UGR, 0.0) << c.what;
    }
}

TEST_F(UgrTest, WithoutIndirectLightAtTheEyeTheRatingIsNotComputed) {
    OneLuminaireAhead();
    area_.ViewCount = 4;
    area_.ViewStep = 90;
    area_.Points[0].EvByDirection = {5.0, 0.0};  // a second zero, the rest missing
    ASSERT_TRUE(Run());
    const auto& ratings = area_.Points[0].UGRByDirection;
    ASSERT_EQ(ratings.size(), 4u);
    EXPECT_NEAR(ratings[0], 30.385, 0.0005);
    for (std::size_t k = 1; k < 4; ++k) EXPECT_TRUE(IsNotComputed(ratings[k])) << k;
    EXPECT_NEAR(area_.Points[0].UGR, 30.385, 0.0005);

    area_.Points[0].EvByDirection.clear();
    ASSERT_TRUE(Run());
    EXPECT_EQ(area_.Points[0].UGR, kNotComputed);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(UgrTest, ObstaclesDimOrHideTheLuminaire) {
    OneLuminaireAhead();
    room_.XSystems.emplace_back();
    double transmittance = 0.5;
    const auto env = [&] {
        EvaluationEnv e = Env();
        e.obstruction = [&transmittance](const model::CRoom&) {
            return PathTransmittance([&transmittance](const CVector&, const CVector&) { return transmittance; });
        };
        return e;
    };
    model::CRoom copy = room_;
    ASSERT_TRUE(CalcUGR(copy, area_, env()));
    // Half the luminance, a quarter of the sum.
    EXPECT_NEAR(area_.Points[0].UGR, 30.3854 - 8 * std::log10(4.0), 0.0005);
    transmittance = 0;
    ASSERT_TRUE(CalcUGR(copy, area_, env()));
    EXPECT_EQ(area_.Points[0].UGR, 0.0);
}

TEST_F(UgrTest, LuminaireWithoutLuminousAreaIsRefused) {
    // What the loader makes of a catalogue without luminous sizes (0.1 mm
    // stand-ins: a face of 1e-8 m2 rated 70 and more), and plain zeros.
    using luminaires::kStandInDimension;
    struct Case { double length, width, height; };
    for (const Case c : {Case{kStandInDimension, kStandInDimension, kStandInDimension}, Case{0, 0, 0},
                         Case{0, 0.5, 0.5}}) {
        services_.luminaires[1].LumLength = c.length;
        services_.luminaires[1].LumWidth = c.width;
        services_.luminaires[1].LumHeight = c.height;
        OneLuminaireAhead();
        room_.LampSystems[0].Name = "S1";
        host_.messages.shown.clear();
        host_.log.log.clear();
        EXPECT_FALSE(Run()) << c.length;
        EXPECT_EQ(Messages(), std::vector<std::string>{"Svítidla soustavy S1 mají nulovou svítící plochu"});
        EXPECT_NE(host_.log.log.find("Svítidla soustavy S1 mají nulovou svítící plochu"), std::string::npos);
    }
}

TEST_F(UgrTest, MissingTableIsRefused) {
    RemoveData("KVX-PI.dat");
    OneLuminaireAhead();
    EXPECT_FALSE(Run());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Nelze otevřít soubor"), std::string::npos);
}

TEST_F(UgrTest, ResultsDoNotDependOnTheThreadCount) {
    services_.luminaires[1] = MakeLuminaire([](int c, int g) { return g < 90 ? 800 + c + 3 * g : 0; }, 1.2, 0.3, 0.05);
    std::vector<CVector> positions;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) positions.push_back({1.5 + 2.5 * i, 1.0 + 2 * j, 2.8});
    room_.LampSystems = {MakeSystem(1, positions, {0, 0, -1}, {0, 1, 0})};
    area_ = MakeArea({0.5, 0.5, 1.2}, {0.9, 0, 0}, {0, 0.8, 0}, 11, 7, 89);
    area_.ViewCount = 4;
    area_.ViewStep = 90;
    for (auto& p : area_.Points) p.EvByDirection = {40, 50, 60, 70};
    ASSERT_TRUE(Run(1));
    const auto one = area_.Points;
    for (auto& p : area_.Points) p.UGRByDirection.clear();
    ASSERT_TRUE(Run(5));
    EXPECT_EQ(area_.Points, one);
    EXPECT_GT(one[38].UGR, 0.0);
}

TEST_F(UgrTest, StopFlagEndsTheRun) {
    OneLuminaireAhead();
    host_.busy.abortAtPump = 1;
    EXPECT_FALSE(Run());
    EXPECT_GE(host_.busy.pumps, 1);
}

}  // namespace
}  // namespace orvia::calc::testing
