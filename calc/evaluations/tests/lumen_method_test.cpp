/*
 * Checks the lumen method on a small room whose direct illuminance can be worked out by hand.
 * SetUp writes a share table that passes the whole flux to the working plane and makes all
 * surfaces black; tests then add reflectances, the shipped table or a fault. Run mode 0 computes
 * the illuminance from the luminaire count, mode 1 the count from the required illuminance, and
 * both write their results back into system_.
 */
#include <cmath>
#include <string>

#include "calc/evaluations/lumen_method.h"
#include "calc/evaluations/tests/eval_fixture.h"

namespace orvia::calc::testing {
namespace {

// "kvx_str.dat" in which every zone's flux reaches the working plane.
std::string AllDirect() {
    std::string text = "@ every share 1\n";
    // The table has 27 rows of ten shares after its heading line; the refusal test writes the same
    // shape with zeros.
    for (int n = 0; n < 27; ++n) text += "1,1,1,1,1,1,1,1,1,1\n";
    return text;
}

class LumenMethodTest : public EvaluationTest {
public:
    void SetUp() override {
        EvaluationTest::SetUp();
        WriteData("kvx_str.dat", AllDirect());
        services_.luminaires[1] = DownwardLuminaire(1000);
        services_.lamps[1] = MakeLamp(1000);
        // A black 5 m x 3 m room: only the direct flux counts.
        room_ = model::CRoom{};
        room_.Length = 5;
        room_.Width = 3;
        room_.Height = 3;
        room_.CeilingReflectance = room_.FloorReflectance = 0;
        room_.WallReflectance1 = room_.WallReflectance2 = room_.WallReflectance3 = room_.WallReflectance4 = 0;
        // No positions are needed, as the method works from LuminaireCount and the heights set
        // below.
        system_ = MakeSystem(1, {});
        system_.LuminaireCount = 1;
        system_.MountingHeight = 3;
        system_.WorkingPlaneHeight = 0.85;
    }
    bool Run(int mode) { return CalcLumenMethod(system_, room_, mode, Env()); }

    model::CRoom room_;
    model::CLampSystem system_;
};

TEST_F(LumenMethodTest, DirectFluxOfOneLuminaire) {
    // 1000 cd/klm over the lower hemisphere: 2 pi x 1000 lm on 15 m2.
    ASSERT_TRUE(Run(0)) << ::testing::PrintToString(Messages());
    // 6283.2 lm / 15 m2 = 418.88 lx. With both factors at 1 the maintained value, which is
    // returned in RequiredIlluminance, is the same.
    EXPECT_NEAR(system_.IlluminanceNew, 418.88, 0.005);
    EXPECT_NEAR(system_.RequiredIlluminance, 418.88, 0.005);
    EXPECT_NEAR(system_.ReflectedNew, 0.0, 1e-9);
    // Black surfaces: no luminance, and no division by their reflectance.
    EXPECT_EQ(system_.CeilingIlluminanceNew, 0.0);
    EXPECT_EQ(system_.WallIlluminanceMaintained, 0.0);
    EXPECT_EQ(host_.log.log, "\r\nVýpočet osvětlenosti tokovou metodou ... O.K.");
}

TEST_F(LumenMethodTest, CountForTheRequiredIlluminance) {
    system_.RequiredIlluminance = 1000;
    ASSERT_TRUE(Run(1));
    // 15 x 1000 / 6283.2 + 1 = 3.39: three luminaires.
    EXPECT_EQ(system_.LuminaireCount, 3);
    // The requirement of 1000 is overwritten by what three luminaires give, about 1256.6 lx.
    EXPECT_NEAR(system_.RequiredIlluminance, 3 * 418.88, 0.02);
}

TEST_F(LumenMethodTest, ReflectingRoomAddsReflectedLight) {
    room_.CeilingReflectance = 0.7;
    room_.WallReflectance1 = room_.WallReflectance2 = room_.WallReflectance3 = room_.WallReflectance4 = 0.5;
    room_.FloorReflectance = 0.2;
    room_.RoomSurfaceMaintenanceFactor = 0.9;
    system_.MaintenanceFactor = 0.8;
    system_.UncertaintyFactor = 0.9;
    // Replaces the table from SetUp, in which no flux would go astray.
    CopyShipped("kvx_str.dat");
    ASSERT_TRUE(Run(0));
    EXPECT_GT(system_.ReflectedNew, 0.0);
    EXPECT_GT(system_.ReflectedNew, system_.ReflectedMaintained);
    // 0.72 is the product of the factors 0.8 and 0.9. The maintained value lies further below the
    // new one, because the surface factor 0.9 also lowers its reflected part.
    EXPECT_GT(system_.IlluminanceNew, system_.RequiredIlluminance / 0.72);
    EXPECT_GT(system_.CeilingLuminanceNew, 0.0);
    // Luminance of a diffuse surface, E x rho / pi. The shortened pi has to match the one used in
    // the calculation: the full constant differs by 2e-7 of the value, which the tolerance would
    // not let pass.
    EXPECT_NEAR(system_.CeilingIlluminanceNew * 0.7 / 3.141592, system_.CeilingLuminanceNew, 1e-9);
}

// Refusals show one message and leave the system as it was.
TEST_F(LumenMethodTest, Refusals) {
    struct Case {
        const char* what;
        std::function<void(LumenMethodTest&)> spoil;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"room", [](LumenMethodTest& t) { t.room_.Width = 0.0005; }, "Příliš malé rozměry místnosti !"},
        {"cavity", [](LumenMethodTest& t) { t.system_.WorkingPlaneHeight = 3; }, "Nulová výška vnitřní dutiny !"},
        {"mf", [](LumenMethodTest& t) { t.system_.MaintenanceFactor = 0; },
         "Nulovy udrzovaci cinitel zadaneho svitidla a zdroje !"},
        {"uncertainty", [](LumenMethodTest& t) { t.system_.UncertaintyFactor = 0; }, "Nulový činitel nejistoty výpočtu !"},
        {"flux",
         [](LumenMethodTest& t) {
             // The system's own flux takes the place of the lamp's 1000 lm, so a zero here leaves
             // no flux at all.
             t.system_.UseOwnFlux = 1;
             t.system_.OwnFlux = 0;
         },
         "Nulový světelný tok svítidla soustavy Soustava 1 !"},
        {"uplight",
         [](LumenMethodTest& t) { t.services_.luminaires[1] = MakeLuminaire([](int, int g) { return g > 90 ? 500 : 0; }); },
         "Svítidlo soustavy Soustava 1 nemá tok do dolního poloprostoru !"},
        {"no share reaches the plane",
         [](LumenMethodTest& t) {
             // The luminaire does shine downwards, but no share arrives at the plane, so the count
             // would need a division by zero. It is refused with the same message as an uplight.
             std::string text;
             for (int n = 0; n < 27; ++n) text += "0,0,0,0,0,0,0,0,0,0\n";
             t.WriteData("kvx_str.dat", text);
             t.system_.RequiredIlluminance = 500;
         },
         "Svítidlo soustavy Soustava 1 nemá tok do dolního poloprostoru !"},
    };
    for (const auto& c : cases) {
        // Gives every case a sound room, system, luminaire and table again before one of them is
        // spoilt.
        SetUp();
        c.spoil(*this);
        // Taken after the spoiling, so the comparison shows just what the refused run itself
        // changed.
        const model::CLampSystem before = system_;
        EXPECT_FALSE(Run(1)) << c.what;
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.what;
        EXPECT_EQ(system_, before) << c.what;
        // The host outlives the repeated SetUp, so its messages have to be emptied by hand.
        host_.messages.shown.clear();
        TearDown();
    }
}

}  // namespace
}  // namespace orvia::calc::testing
