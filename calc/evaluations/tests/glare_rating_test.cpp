/*
 * Checks the glare evaluations against values worked out by hand: the veiling sum by itself, the
 * glare rating GR, the threshold increment TI and the row extension that TI uses. Most cases place
 * one uniform luminaire of 1000 cd at a known angle from the line of sight, so that the result
 * follows from E cos(theta) / theta^2 with theta in degrees. The two fixtures fill a room and an
 * area in SetUp, a test alters them, and Run evaluates a copy of the room and leaves the results
 * in area_.
 */
#include <cmath>

#include "calc/evaluations/glare_rating.h"
#include "calc/evaluations/tests/eval_fixture.h"
#include "calc/evaluations/veiling_sum.h"
#include "model/quantity_codes.h"

namespace orvia::calc::testing {
namespace {

using model::CVector;

// A point 10 m from the eye at `theta` degrees off the +x line of sight.
CVector Off(const CVector& eye, double theta) {
    const double r = model::DegToRad(theta);
    // The point stays at eye height, so the angle to a horizontal +x view is exactly theta: 10
    // degrees gives an offset of (9.848, 1.736, 0).
    return {eye.x + 10 * std::cos(r), eye.y + 10 * std::sin(r), eye.z};
}

TEST(VeilingSumTest, CountsLuminairesBetweenOneAndAHalfAndSixtyDegrees) {
    PreparedSystem sys;
    sys.luminaire = MakeLuminaire([](int, int) { return 1000; });
    sys.flux = 1000;  // 1000 cd at 10 m: 10 lx at the eye
    const CVector eye{0, 0, 1.5};
    struct Case { double theta; bool counts; };
    for (const Case c : {Case{1.0, false}, Case{1.6, true}, Case{10, true}, Case{59.99, true}, Case{60.01, false},
                         Case{170, false}}) {
        // Replaces the luminaire of the previous case, so each sum holds a single term. The
        // frame's aiming does not matter, since the intensity is the same in every direction.
        sys.luminaires = {{Off(eye, c.theta), MakeLuminaireFrame({0, 0, -1}, {1, 0, 0})}};
        const double sum = *VeilingSum({sys}, eye, {1, 0, 0}, VeilingOptions{}, nullptr);
        if (c.counts) {
            // At 1.6 degrees this is 10 x 0.9996 / 2.56 = 3.905, at 59.99 degrees about 0.0014.
            // The tolerance must stay well below the latter, or a luminaire wrongly left out near
            // the upper limit would pass.
            EXPECT_NEAR(sum, 10 * std::cos(model::DegToRad(c.theta)) / (c.theta * c.theta), 1e-4) << c.theta;
        } else {
            // Exact zero, because a luminaire at 60.01 degrees would add just 0.0014 and a loose
            // tolerance could hide it.
            EXPECT_EQ(sum, 0.0) << c.theta;
        }
    }
}

class GlareRatingTest : public EvaluationTest {
public:
    // UnusableEnvironmentIsRefused calls this again within its body, so every input that a test
    // may spoil has to be assigned anew here.
    void SetUp() override {
        EvaluationTest::SetUp();
        services_.luminaires[1] = MakeLuminaire([](int, int) { return 1000; });
        services_.lamps[1] = MakeLamp(1000);
        // Environment: reflectance 0.2 at a mean of 50 lx, rho x E = 10.
        model::CWorkSystem environment = MakeArea({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1, 2, 94);
        environment.Reflectance = 0.2;
        // Direct and reflected parts differ, so leaving out either one would change the mean of 50
        // lx and with it GR.
        environment.Points[0].EnDirectInitial = 30;
        environment.Points[0].EnReflectedInitial = 20;
        environment.Points[1] = environment.Points[0];
        room_.WorkSystems = {environment};
        area_ = MakeArea(eye_, {1, 0, 0}, {0, 1, 0}, 1, 1, 161);
        // One view along +x and level, the direction from which Off measures its angle.
        area_.ViewCount = 1;
        area_.ViewAzimuth = 0;
        area_.ViewElevation = 0;
        room_.LampSystems = {MakeSystem(1, {Off(eye_, 10)})};
    }
    bool Run(unsigned threads = 0) {
        // The run works on a copy, so room_ keeps its inputs for a second run; the results go to
        // area_.
        const model::CRoom copy = room_;
        return CalcGlareRating(copy, area_, Env(threads));
    }

    const CVector eye_{0, 0, 1.5};
    model::CRoom room_;
    model::CWorkSystem area_;
};

TEST_F(GlareRatingTest, OneLuminaireTenDegreesOff) {
    // Lvl = 10 x 10 lx x cos 10 / 100, Lve = 0.035 / pi x 10:
    // 27 + 24 log10(Lvl / Lve^0.9) = 47.427.
    ASSERT_TRUE(Run()) << ::testing::PrintToString(Messages());
    EXPECT_NEAR(area_.Points[0].GR, 47.427, 0.0005);
    EXPECT_EQ(area_.Points[0].GRByDirection.size(), 1u);
}

TEST_F(GlareRatingTest, UnlitEnvironmentLeavesGrNotComputed) {
    // With no light on the environment its veiling luminance is 0 and the ratio in the GR formula
    // has no value. This counts as a successful run without a message, and the marker goes to the
    // point and to each of its three directions.
    for (auto& p : room_.WorkSystems[0].Points) p.EnDirectInitial = p.EnReflectedInitial = 0;
    area_.ViewCount = 3;
    ASSERT_TRUE(Run());
    EXPECT_EQ(area_.Points[0].GR, kNotComputed);
    EXPECT_EQ(area_.Points[0].GRByDirection, std::vector<double>(3, kNotComputed));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(GlareRatingTest, UnusableEnvironmentIsRefused) {
    // Four ways to leave the environment without a usable rho x E: a quantity that is not
    // illuminance, zero reflectance, every point excluded, and no points. All of them must end in
    // the same message.
    const std::vector<std::function<void(model::CWorkSystem&)>> spoils = {
        [](model::CWorkSystem& a) { a.QuantityCode = model::quantity::kRoadLuminance; },
        [](model::CWorkSystem& a) { a.Reflectance = 0; },
        [](model::CWorkSystem& a) {
            for (auto& p : a.Points) p.Excluded = 1;
        },
        [](model::CWorkSystem& a) { a.Points.clear(); },
    };
    for (std::size_t k = 0; k < spoils.size(); ++k) {
        // Undoes the damage of the previous case, which would otherwise add to this one.
        SetUp();
        spoils[k](room_.WorkSystems[0]);
        // A marker value: a refused run must leave earlier results untouched.
        area_.Points[0].GR = 12;
        EXPECT_FALSE(Run()) << k;
        EXPECT_EQ(Messages(), std::vector<std::string>{"Činitel oslnění GR nelze spočítat: m.ú. 1 neobsahuje "
                                                       "osvětlenost nebo odraznost !"})
            << k;
        EXPECT_EQ(area_.Points[0].GR, 12) << k;
        // SetUp does not empty the recorded messages, so without this the next case would see two.
        host_.messages.shown.clear();
    }
}

TEST_F(GlareRatingTest, SwitchedOffSystemAddsNothing) {
    room_.LampSystems[0].Excluded = 1;
    ASSERT_TRUE(Run());
    // No veiling luminance from luminaires gives 0, unlike an unlit environment, which gives
    // kNotComputed.
    EXPECT_EQ(area_.Points[0].GR, 0.0);
}

TEST_F(GlareRatingTest, ResultsDoNotDependOnTheThreadCount) {
    std::vector<CVector> masts;
    for (int i = 0; i < 6; ++i) masts.push_back({5.0 + 12 * i, (i % 2) * 20.0, 10});
    room_.LampSystems = {MakeSystem(1, masts, {0.2, 0.1, -1}, {1, 0, 0})};
    // The intensity varies with both angles, so a point or direction mixed up between threads
    // would show in the results.
    services_.luminaires[1] = MakeLuminaire([](int c, int g) { return g < 80 ? 500 + 2 * c + 10 * g : 0; });
    area_ = MakeArea({0, 0, 1.5}, {4, 0, 0}, {0, 4, 0}, 15, 5, 161);
    area_.ViewCount = 8;
    // Eight views 45 degrees apart make a full turn at each of the 75 points.
    area_.ViewStep = 45;
    area_.ViewElevation = -2;
    ASSERT_TRUE(Run(1));
    const auto one = area_.Points;
    ASSERT_TRUE(Run(6));
    // Exact comparison: the floating-point sums must be formed in the same order whatever the
    // number of threads.
    EXPECT_EQ(area_.Points, one);
    // Guards against two runs that agree because neither computed anything.
    EXPECT_GT(one[20].GR, 0.0);
}

class ThresholdIncrementTest : public EvaluationTest {
public:
    void SetUp() override {
        EvaluationTest::SetUp();
        services_.luminaires[1] = MakeLuminaire([](int, int) { return 1000; });
        services_.lamps[1] = MakeLamp(1000);
        // One row of three points across the road at y = 0, 1 and 2, with a 3 m step along it;
        // hence the eye at x = 10 - 3 / 2 = 8.5 and y = 1.
        area_ = MakeArea({10, 0, 0}, {3, 0, 0}, {0, 1, 0}, 1, 3, 141);
        // The maintained mean divided by the factor below gives 1, so the power 0.8 in the TI
        // formula drops out of the expected values.
        area_.MeanValues[13] = 0.8;
        area_.EffectiveMaintenanceFactor = 0.8;  // initial Lav = 1
    }
    // The observer of the single row: half a step before the area, on the
    // lane centre, 1.5 m high (mounting height 1.5 adds no offset).
    CVector Eye() const { return {10 - 1.5, 1, 1.5}; }
    bool Run() {
        const model::CRoom copy = room_;
        return CalcThresholdIncrement(copy, area_, Env());
    }

    model::CRoom room_;
    model::CWorkSystem area_;
};

TEST_F(ThresholdIncrementTest, OneLuminaireTenDegreesOff) {
    // TI = 65 / 1^0.8 x 10 x (10 lx x cos 10 / 100) = 64.0125.
    const CVector view = model::UnitVector({1, 0, -std::tan(model::DegToRad(1))});
    const double r = model::DegToRad(10);
    const CVector eye = Eye();
    // The y axis is perpendicular to the tilted view, so combining the two by cosine and sine
    // gives exactly 10 degrees from the view and 10 m from the eye.
    const CVector at{eye.x + 10 * (std::cos(r) * view.x), eye.y + 10 * std::sin(r), eye.z + 10 * std::cos(r) * view.z};
    room_.LampSystems = {MakeSystem(1, {at})};
    // MakeSystem took the origin from the luminaire's position; the mounting height is read from
    // here, and 1.5 keeps the observer where Eye() puts him.
    room_.LampSystems[0].Origin.z = 1.5;
    ASSERT_TRUE(Run());
    EXPECT_NEAR(area_.TI, 64.0125, 0.001);
    EXPECT_EQ(area_.ViewDirection, view);
}

// A single luminaire 8.5 m above the eye: the vehicle roof hides it while
// it stands more than 20 degrees up (closer than 8.5 / tan 20 = 23.35 m
// ahead), and nothing beyond 500 m ahead counts. Either way of travel.
TEST_F(ThresholdIncrementTest, OnlyLuminairesBelowTheRoofPlaneAndWithinReachCount) {
    struct Case {
        double ahead, aside, rise;
        bool counted;
    };
    const Case cases[] = {
        {20, 0, 8.5, false},   // 23.0 degrees up: above the roof plane
        {23, 0, 8.5, false},   // 20.3 degrees up
        {23.5, 0, 8.5, true},  // 19.9 degrees up
        {30, 0, 8.5, true},
        {30, 4, 8.5, true},
        {499, 20, 0, true},
        {501, 20, 0, false},   // beyond the reach
    };
    for (const int direction : {1, 0}) {
        const double s = direction == 1 ? 1 : -1;
        area_.RoadDirection = direction;
        // Half a grid step before the row in the direction of travel.
        const CVector eye{10 - s * 1.5, 1, 1.5};
        const CVector view = model::UnitVector({s, 0, -std::tan(model::DegToRad(1))});
        for (const Case& c : cases) {
            const CVector at{eye.x + s * c.ahead, eye.y + c.aside, eye.z + c.rise};
            room_.LampSystems = {MakeSystem(1, {at})};
            // Without this a luminaire 8.5 m above the eye would give a mounting height of 10 m
            // and shift the observer away from `eye`.
            room_.LampSystems[0].Origin.z = 1.5;
            ASSERT_TRUE(Run());
            // 1000 cd/klm x 1000 lm at distance d: E = 1000 / d^2 lx;
            // TI = 65 / 1^0.8 x 10 x E cos(theta) / theta^2 (theta in degrees).
            const CVector toLum = model::VectorDifference(at, eye);
            const double d = model::VectorLength(toLum);
            // Measured from the view tilted 1 degree down: a luminaire 30 m ahead and 8.5 m up
            // stands 15.8 degrees above the horizon but 16.8 degrees off the view, which gives a
            // TI of about 2.26.
            const double theta = model::RadToDeg(std::acos(model::DotProduct(toLum, view) / d));
            const double seen = 650 * (1000 / (d * d)) * std::cos(model::DegToRad(theta)) / (theta * theta);
            // Makes sure that a zero below comes from the roof plane or the reach and not from a
            // contribution too small to notice.
            EXPECT_GT(seen, 0.01) << "every luminaire of the table would count without the screen";
            EXPECT_NEAR(area_.TI, c.counted ? seen : 0, 1e-9 * seen) << "ahead " << c.ahead << " direction " << direction;
        }
    }
}

TEST_F(ThresholdIncrementTest, NotComputedWithoutLuminanceOrLuminaires) {
    room_.LampSystems = {MakeSystem(1, {{30, 1, 8}})};
    // Divided by the factor 0.8 this leaves an initial luminance of about 0.001, which is still
    // treated as none.
    area_.MeanValues[13] = 0.0008;
    ASSERT_TRUE(Run());
    EXPECT_EQ(area_.TI, kNotComputed);
    // Restores a usable luminance, so that the missing systems alone cause the second result.
    area_.MeanValues[13] = 1;
    room_.LampSystems.clear();
    ASSERT_TRUE(Run());
    EXPECT_EQ(area_.TI, kNotComputed);
}

TEST_F(ThresholdIncrementTest, SwitchedOffFirstSystemStillGivesTheHeight) {
    room_.LampSystems = {MakeSystem(1, {{30, 1, 8}})};
    room_.LampSystems[0].Excluded = 1;
    ASSERT_TRUE(Run());
    // The excluded system still supplies the mounting height, so TI is computed and is 0, not
    // kNotComputed.
    EXPECT_EQ(area_.TI, 0.0);
}

TEST(ExtendedRowTest, RowGrowsByWholeSpacingsOnItsOwnGrid) {
    model::CLampSystem s;
    s.Irregular = 0;
    s.Origin = {7, -1, 8};
    s.Spacing1 = {30, 0, 0};
    s.Count1 = 3;
    s.Count2 = 1;
    const model::CLampSystem e = ExtendedForThresholdIncrement(s);
    // The reach of 500 m holds 16 whole spacings of 30 m (500 / 30 = 16.7), added at both ends.
    EXPECT_EQ(e.Count1, 3 + 2 * 16);
    ASSERT_EQ(e.Luminaires.size(), 35u);
    for (const auto& one : e.Luminaires) {
        const double steps = (one.Position.x - 7) / 30;
        EXPECT_NEAR(steps, std::round(steps), 1e-9);
        EXPECT_EQ(one.Position.y, -1);
    }
    EXPECT_EQ(e.Luminaires.front().Position.x, 7 - 16 * 30);
    // The last original luminaire has index 2, and 16 more steps make 18.
    EXPECT_EQ(e.Luminaires.back().Position.x, 7 + 18 * 30);

    // A zero spacing gives no direction to continue in, so the three luminaires stay as they are.
    s.Spacing1 = {0, 0, 0};
    EXPECT_EQ(ExtendedForThresholdIncrement(s).Luminaires.size(), 3u);
}

// The same four poles, two each side of the road, however the array is
// indexed: extended by 14 spacings of 35 m along the road either way, never
// across it; one pole that keeps a spacing is no row.
TEST(ExtendedRowTest, TheRowGrowsAlongTheRoadWhicheverIndexRunsAlongIt) {
    struct Case {
        const char* what;
        model::CVector origin, spacing1, spacing2;
        int count1, count2;
        // Expected total: 500 / 35 = 14.3 gives 14 steps each way, so 2 + 28 = 30 along the road,
        // times 2 across it.
        std::size_t luminaires;
    };
    const Case cases[] = {
        {"first index along", {0, -1, 10}, {35, 0, 0}, {0, 9, 0}, 2, 2, 60},
        {"second index along", {0, -1, 10}, {0, 9, 0}, {35, 0, 0}, 2, 2, 60},
        {"row along -x", {35, 8, 10}, {-35, 0, 0}, {0, -9, 0}, 2, 2, 60},
        {"one pole keeping a spacing", {0, -1, 10}, {35, 0, 0}, {0, 9, 0}, 1, 1, 1},
    };
    for (const Case& c : cases) {
        model::CLampSystem s;
        s.Irregular = 0;
        s.Origin = c.origin;
        s.Spacing1 = c.spacing1;
        s.Spacing2 = c.spacing2;
        s.Count1 = c.count1;
        s.Count2 = c.count2;
        const model::CLampSystem e = ExtendedForThresholdIncrement(s);
        ASSERT_EQ(e.Luminaires.size(), c.luminaires) << c.what;
        double lowest = 1e9, highest = -1e9;
        for (const auto& one : e.Luminaires) {
            EXPECT_TRUE(one.Position.y == -1 || one.Position.y == 8) << c.what << " y " << one.Position.y;
            const double steps = one.Position.x / 35;
            EXPECT_NEAR(steps, std::round(steps), 1e-9) << c.what;
            lowest = std::min(lowest, one.Position.x);
            highest = std::max(highest, one.Position.x);
        }
        // The poles stand at x = 0 and 35, so 14 steps either way reach -490 and 525, also when
        // the array is indexed from x = 35 backwards.
        EXPECT_EQ(lowest, c.luminaires > 1 ? -14 * 35 : 0) << c.what;
        EXPECT_EQ(highest, c.luminaires > 1 ? 15 * 35 : 0) << c.what;
    }
}

}  // namespace
}  // namespace orvia::calc::testing
