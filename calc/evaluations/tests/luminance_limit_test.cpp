/*
 * Checks the glare verdict by luminance limits, first the limit curve alone and then the
 * calculation over a room and one lighting system. SetUp puts a luminaire and a lamp into
 * services_ and fills room_ and system_ with a case that passes. The fixture tests alter that case
 * where they need to and call Run, which leaves its results in system_ and its text in the log.
 * SetUp overwrites these inputs, so changes must come after it.
 */
#include <cmath>

#include "calc/evaluations/luminance_limit.h"
#include "calc/evaluations/tests/eval_fixture.h"

namespace orvia::calc::testing {
namespace {

// The limits fall by a factor of about 3.983 a step (596290 / 149701, 149701 / 37583, 37583 /
// 9435.4) and stay level over the last two entries.
TEST(LimitCurveTest, ClassThreeAtFourHundredLux) {
    const auto limits = LimitCurve(0, 3, 400);
    const double expected[5] = {596290, 149701, 37583, 9435.4, 9435.4};
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(limits[static_cast<std::size_t>(k)], expected[k], 0.5) << k;
}

TEST(LimitCurveTest, IlluminanceSteps) {
    EXPECT_EQ(LimitCurve(1, 2, 300), LimitCurve(1, 2, 100));
    EXPECT_NE(LimitCurve(1, 2, 300.1), LimitCurve(1, 2, 300));
    EXPECT_EQ(LimitCurve(1, 2, 1000), LimitCurve(1, 2, 600));
    EXPECT_NE(LimitCurve(1, 2, 1000.1), LimitCurve(1, 2, 1000));
    EXPECT_EQ(LimitCurve(0, 7, 400), LimitCurve(0, 4, 400));
}

class LuminanceLimitTest : public EvaluationTest {
public:
    void SetUp() override {
        EvaluationTest::SetUp();
        auto lum = DownwardLuminaire(100);
        lum.ShieldingAngle1 = lum.ShieldingAngle2 = 30;
        // The lamp of 2000 doubles these to 4000, below even the lowest limit of 9435.4, so the
        // untouched case passes at each angle.
        for (int k = 0; k < 5; ++k) lum.Luminance[0][k] = lum.Luminance[1][k] = 2000;
        services_.luminaires[1] = lum;
        services_.lamps[1] = MakeLamp(2000);
        room_ = model::CRoom{};
        room_.GlareLimitClass = 3;
        system_ = MakeSystem(1, {});
        system_.RequiredIlluminance = 400;
        system_.MountingHeight = 3;
        system_.Rotation = 0;
    }
    bool Run() { return CalcLuminanceLimitGlare(room_, system_, true, Env()); }

    model::CRoom room_;
    model::CLampSystem system_;
};

TEST_F(LuminanceLimitTest, PassesBelowTheLimits) {
    ASSERT_TRUE(Run());
    EXPECT_EQ(system_.LimitMethodApplied, 1);
    EXPECT_EQ(system_.LimitVerdict, 1);
    EXPECT_DOUBLE_EQ(system_.LimitLuminaireLuminances[0], 4000);
    EXPECT_NEAR(system_.LimitLuminances[0], 596290, 0.5);
    EXPECT_NEAR(system_.CutOffAngle0, 90 - std::atan(1.5 / 5) * 57.29579143313326, 1e-9);
    EXPECT_EQ(host_.log.log, "\r\nVýpočet oslnění dle mezních jasů ... O.K.");
}

TEST_F(LuminanceLimitTest, FailsOnlyBelowTheCutOffAngle) {
    // Rotation 0: direction 0 reads the C90 set. 65 degrees lies below the
    // cut-off (73.3); 85 degrees lies beyond it and never fails.
    services_.luminaires[1].Luminance[1][2] = 30000;  // 60 000 cd/m2 > 37 583
    // This becomes 1 800 000 against a limit of 9435.4, so only the cut-off can keep flag 4 at 1.
    services_.luminaires[1].Luminance[1][4] = 900000;
    ASSERT_TRUE(Run());
    EXPECT_EQ(system_.LimitVerdict, 0);
    const std::array<std::int32_t, 10> flags{1, 1, 0, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(system_.LimitPassFlags, flags);
    EXPECT_EQ(host_.log.log, "\r\nVýpočet oslnění dle mezních jasů ... Nevyhovuje");
}

TEST_F(LuminanceLimitTest, Refusals) {
    struct Case {
        const char* what;
        std::function<void(LuminanceLimitTest&)> spoil;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"ceiling", [](LuminanceLimitTest& t) { t.room_.CeilingReflectance = 0.49; },
         "   ! Metodu mezních jasů nelze použít - malá odraznost stropu ! "},
        {"walls", [](LuminanceLimitTest& t) { t.room_.WallReflectance1 = t.room_.WallReflectance3 = 0.05; },
         "   ! Metodu mezních jasů nelze použít - malá odraznost stěn ! "},
        {"width", [](LuminanceLimitTest& t) { t.room_.Width = 1.0; },
         "   ! Příliš malé rozměry místnosti pro vyhodnocení oslnění !"},
        {"luminances", [](LuminanceLimitTest& t) { t.services_.luminaires[1].Luminance[1][0] = -1; },
         "   ! Metodu mezních jasů nelze použít - nezadané jasy svítidla ! "},
    };
    for (const auto& c : cases) {
        SetUp();
        host_.log.Clear();
        // Starting from 1 shows that a refusal resets both fields, although Run still returns
        // true.
        system_.LimitMethodApplied = system_.LimitVerdict = 1;
        c.spoil(*this);
        EXPECT_TRUE(Run()) << c.what;
        EXPECT_EQ(system_.LimitMethodApplied, 0) << c.what;
        EXPECT_EQ(system_.LimitVerdict, 0) << c.what;
        EXPECT_EQ(host_.log.lines.back(), c.line) << c.what;
    }
}

TEST_F(LuminanceLimitTest, EdgesThatAreEvaluated) {
    // The nearest values on the accepted side: 0.49 and a width of 1.0 are refused above. With
    // Symmetry 1, negative entries in the second luminance set no longer cause a refusal.
    room_.CeilingReflectance = 0.5;
    room_.Width = 1.01;
    services_.luminaires[1].Symmetry = 1;
    for (int k = 0; k < 5; ++k) services_.luminaires[1].Luminance[1][k] = -1;
    ASSERT_TRUE(Run());
    EXPECT_EQ(system_.LimitMethodApplied, 1);
    EXPECT_EQ(system_.LimitVerdict, 1);
}

TEST_F(LuminanceLimitTest, MissingLuminaireLeavesTheOutputs) {
    services_.luminaires.clear();
    // An arbitrary mark: unlike the refusals above, this failure returns false before it resets
    // the field.
    system_.LimitMethodApplied = 7;
    EXPECT_FALSE(Run());
    EXPECT_EQ(system_.LimitMethodApplied, 7);
}

}  // namespace
}  // namespace orvia::calc::testing
