/*
 * Checks the maintenance factor from its parts up to the stored result. The lamp and luminaire
 * factors are first computed alone, then CalcMaintenanceFactor combines them from room_, system_
 * and the records in services_. It writes the system's factor and its uncertainty factor into
 * system_ and the surface factor into room_. The fixture presets both maintenance factors with
 * marks, so a test can tell a written result from one left alone. The numbers of the lamp tests
 * return in the project tests, so a change to the lamp formulas shows in both.
 */
#include "calc/evaluations/maintenance_factor.h"
#include "calc/evaluations/tests/eval_fixture.h"

namespace orvia::calc::testing {
namespace {

TEST(LampMaintenanceTest, GroupReplacementAtTheLife) {
    // life 12 000 h, tau 10 000 h, G 0.8, replaced every 12 000 h: the lumen
    // factor at the replacement is 0.8 + 0.2 e^(-1.2) = 0.8 + 0.2 * 0.301194.
    const LampMaintenance m = ComputeLampMaintenance(2, 12000, 1.0, 12000, 0.8, 10000);
    EXPECT_NEAR(m.lsf, 0.5, 1e-12);
    EXPECT_NEAR(m.llmf, 0.860239, 1e-6);
}

// With a life of 12 000 h survival is 1 up to 8000 h, 0 from 16 000 h, and a straight line
// between: at 15 000 h (16000 - 15000) / 8000 = 0.125.
TEST(LampMaintenanceTest, SurvivalFallsFromTwoThirdsToFourThirdsOfTheLife) {
    struct Case { int hours; double lsf; };
    for (const Case c : {Case{7000, 1.0}, Case{8000, 1.0}, Case{12000, 0.5}, Case{15000, 0.125}, Case{16000, 0.0},
                         Case{30000, 0.0}}) {
        EXPECT_NEAR(ComputeLampMaintenance(2, c.hours, 1.0, 12000, 0.8, 10000).lsf, c.lsf, 1e-9) << c.hours;
    }
}

// In mode 1 the survival factor is the third argument as given, and the second, the interval, has
// no effect: 100 h and 50 000 h give the same lumen factor.
TEST(LampMaintenanceTest, IndividualReplacementIgnoresTheInterval) {
    const LampMaintenance a = ComputeLampMaintenance(1, 100, 0.95, 12000, 0.8, 10000);
    const LampMaintenance b = ComputeLampMaintenance(1, 50000, 0.95, 12000, 0.8, 10000);
    EXPECT_DOUBLE_EQ(a.llmf, b.llmf);
    EXPECT_DOUBLE_EQ(a.lsf, 0.95);
    // The mean of 0.8 + 0.2 e^(-t/10000) over twice the life, 0..24 000 h:
    // 0.8 + 0.2 * 10000 / 24000 * (1 - e^-2.4) = 0.8 + 0.0833333 * 0.909282
    // = 0.875774 (a midpoint sum over 240 000 steps gives the same).
    EXPECT_NEAR(a.llmf, 0.8757735, 1e-7);
    // With G at 1.0 the decaying part has weight 1 - G = 0, so the mean is exactly 1 whatever tau
    // is.
    EXPECT_DOUBLE_EQ(ComputeLampMaintenance(1, 100, 1.0, 12000, 1.0, 10000).llmf, 1.0);
}

// The letters of the protection code may be of either case, and an X may stand for the second
// digit. Beyond 36 months the factor stays at its last value: 48 months gives 0.87 as well.
TEST(LuminaireMaintenanceTest, ExteriorTableByDustDigitClassAndInterval) {
    struct Case { const char* protection; int environment; int months; double lmf; };
    for (const Case c : {Case{"IP65", 3, 15, 0.915}, Case{"ip65", 3, 15, 0.915}, Case{"IP65", 3, 6, 0.92},
                         Case{"IP65", 3, 36, 0.87}, Case{"IP65", 3, 48, 0.87}, Case{"IP54", 1, 12, 0.92},
                         Case{"IP5X", 4, 12, 0.89}, Case{"IP2X", 2, 12, 0.82}, Case{"IP66", 5, 24, 0.88},
                         Case{"", 3, 12, 0.62}}) {
        model::CRoom room;
        room.EnvironmentClass = c.environment;
        room.CleaningInterval = c.months;
        luminaires::CLuminaire lum;
        lum.Protection = c.protection;
        const auto lmf = GetLuminaireMaintenanceFactor(room, lum);
        // The result can be empty, so it is checked before it is dereferenced; a failure here ends
        // the test and skips the remaining cases.
        ASSERT_TRUE(lmf) << c.protection;
        EXPECT_NEAR(*lmf, c.lmf, 1e-9) << c.protection << " class " << c.environment << " " << c.months;
    }
}

class MaintenanceFactorTest : public EvaluationTest {
public:
    void SetUp() override {
        EvaluationTest::SetUp();
        CopyShipped("KVX_Z.dat");
        services_.projectType = 0;
        room_ = model::CRoom{};
        services_.luminaires[1] = DownwardLuminaire(100);
        services_.lamps[1] = MakeLamp(1000);
        system_ = MakeSystem(1, {{1, 1, 2}});
        // This mark and the 0.66 below differ from the results the tests expect, so a factor that
        // was not written stands out. An uncertainty of 10 percent gives the factor 1 - 10 / 100 =
        // 0.9.
        system_.MaintenanceFactor = 0.77;
        room_.RoomSurfaceMaintenanceFactor = 0.66;
        room_.Uncertainty = 10;
    }
    bool Run() { return CalcMaintenanceFactor(room_, system_, Env()); }

    model::CRoom room_;
    model::CLampSystem system_;
};

// The surface factor is stored in the room and is not part of the product: 0.400639 holds only the
// luminaire, survival and lumen factors.
TEST_F(MaintenanceFactorTest, InteriorProjectMultipliesTheThreeFactors) {
    room_.EnvironmentClass = 2;
    room_.CleaningInterval = 12;
    room_.SurfaceRenewalInterval = 36;
    room_.LampReplacementMode = 2;
    room_.LampReplacementInterval = 12000;
    ASSERT_TRUE(Run()) << ::testing::PrintToString(Messages());
    // Category I in a clean room, cleaned every 12 months: A = 0.012783,
    // B = 0.69, LMF = e^(-A 12^B) = e^(-0.012783 * 5.554373) = 0.931460;
    // with LSF 0.5 and LLMF 0.860239 of the group replacement (the first
    // test): 0.931460 * 0.5 * 0.860239 = 0.400639.
    EXPECT_NEAR(system_.MaintenanceFactor, 0.400639, 1e-6);
    // Surfaces renewed every 36 months: 0.4503 + 0.5497 e^(-36 / 51.39)
    // = 0.4503 + 0.5497 * 0.496324 = 0.723130.
    EXPECT_NEAR(room_.RoomSurfaceMaintenanceFactor, 0.723130, 1e-6);
    EXPECT_DOUBLE_EQ(system_.UncertaintyFactor, 0.9);
}

TEST_F(MaintenanceFactorTest, ExteriorProjectUsesTheDustTable) {
    services_.projectType = 1;
    room_.EnvironmentClass = 3;
    room_.CleaningInterval = 15;
    // Individual replacement with survival 1.0 and Gamma 1.0 makes both lamp factors 1, so the
    // result is the table value alone, the same 0.915 as for IP65, class 3 and 15 months above.
    room_.LampReplacementMode = 1;
    room_.LampSurvivalFactor = 1.0;
    services_.lamps[1].Gamma = 1.0;
    ASSERT_TRUE(Run());
    EXPECT_NEAR(system_.MaintenanceFactor, 0.915, 1e-9);
}

TEST_F(MaintenanceFactorTest, EnteredFactorsNeedNoFile) {
    // Removing the file shows that method 2 takes both factors from the room as entered and never
    // needs the table.
    RemoveData("KVX_Z.dat");
    room_.MaintenanceMethod = 2;
    room_.DirectMaintenanceFactor = 0.67;
    room_.ReflectanceReduction = 0.55;
    ASSERT_TRUE(Run());
    EXPECT_DOUBLE_EQ(system_.MaintenanceFactor, 0.67);
    EXPECT_DOUBLE_EQ(room_.RoomSurfaceMaintenanceFactor, 0.55);
    EXPECT_TRUE(Messages().empty());
}

// Every refusal shows one message, sets the uncertainty factor and leaves
// both maintenance factors as they were.
TEST_F(MaintenanceFactorTest, RefusalsLeaveTheFactorsAlone) {
    struct Case {
        const char* what;
        std::function<void(MaintenanceFactorTest&)> spoil;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"class 0", [](MaintenanceFactorTest& t) { t.room_.EnvironmentClass = 0; },
         "Chybná třída prostředí 0, platné jsou třídy 1 až 5 !"},
        {"class 6 outdoors",
         [](MaintenanceFactorTest& t) {
             // The class range of 1 to 5 is checked for this project type too, not just for the
             // type 0 of SetUp.
             t.services_.projectType = 2;
             t.room_.EnvironmentClass = 6;
         },
         "Chybná třída prostředí 6, platné jsou třídy 1 až 5 !"},
        {"life 0", [](MaintenanceFactorTest& t) { t.services_.lamps[1].Life = 0; },
         "Neuplné údaje v datovem souboru světelných zdrojú o zdroji !"},
        {"tau 0", [](MaintenanceFactorTest& t) { t.services_.lamps[1].Tau = 0; },
         "Neuplné údaje v datovem souboru světelných zdrojú o zdroji !"},
        {"category 0", [](MaintenanceFactorTest& t) { t.services_.luminaires[1].MaintenanceCategory = 0; },
         "Chybná kategorie údržby svítidla 0 v databázi svítidel !"},
        {"no survivors",
         [](MaintenanceFactorTest& t) {
             t.room_.LampReplacementMode = 2;
             // 16 000 h is four thirds of the lamp's 12 000 h life, where survival reaches 0 and
             // takes the whole product with it.
             t.room_.LampReplacementInterval = 16000;
         },
         "Nulový udržovací činitel soustavy Soustava 1 !"},
        {"entered 0",
         [](MaintenanceFactorTest& t) {
             t.room_.MaintenanceMethod = 2;
             t.room_.DirectMaintenanceFactor = 0;
         },
         "Nulový udržovací činitel soustavy Soustava 1 !"},
    };
    for (const auto& c : cases) {
        // Undoes the previous case's change and restores the marks 0.77 and 0.66 before the next
        // one is applied.
        SetUp();
        c.spoil(*this);
        EXPECT_FALSE(Run()) << c.what;
        // Compares the entire list, so a second message fails the case as much as a wrong one.
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.what;
        EXPECT_DOUBLE_EQ(system_.MaintenanceFactor, 0.77) << c.what;
        EXPECT_DOUBLE_EQ(room_.RoomSurfaceMaintenanceFactor, 0.66) << c.what;
        EXPECT_DOUBLE_EQ(system_.UncertaintyFactor, 0.9) << c.what;
        host_.messages.shown.clear();
        // Pairs with the SetUp at the top of the loop; the framework's own SetUp and TearDown
        // still enclose the whole test.
        TearDown();
    }
}

}  // namespace
}  // namespace orvia::calc::testing
