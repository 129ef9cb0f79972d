// A system's aiming angles follow its axes after a load: the axes are what
// the calculation used, so the results and the stored axes stay.
#include <gtest/gtest.h>

#include "model/aiming_agreement.h"
#include "model/project_file.h"
#include "model/tests/test_project.h"

namespace orvia::model {
namespace {

TEST(AimingAgreement, AnglesTakenFromTheAxesOnlyWhenTheyDisagree) {
    struct Case {
        const char* name;
        CVector axis, c0;
        double tilt, heading, rotation;
        bool changed;
        double newRotation;
    };
    const Case cases[] = {
        {"new system", {0, 0, -1}, {0, 1, 0}, 0, 0, 90, false, 90},
        {"C0 along x, rotation 90", {0, 0, -1}, {1, 0, 0}, 0, 0, 90, true, 0},
        {"C0 along -y", {0, 0, -1}, {0, -1, 0}, 0, 0, 0, true, 270},
        {"heading of a vertical axis", {0, 0, -1}, {1, 0, 0}, 0, 45, 0, false, 0},
        {"no C0 axis", {0, 0, -1}, {0, 0, 0}, 0, 0, 90, false, 90},
    };
    for (const Case& k : cases) {
        CLampSystem s;
        s.OpticalAxis = k.axis;
        s.C0Axis = k.c0;
        s.Tilt = k.tilt;
        s.Heading = k.heading;
        s.Rotation = k.rotation;
        EXPECT_EQ(AgreeAimingAngles(s), k.changed) << k.name;
        // The angle conversions work with pi as 3.141592.
        EXPECT_NEAR(s.Rotation, k.newRotation, 1e-4) << k.name;
        EXPECT_EQ(s.C0Axis, k.c0) << k.name;  // the axes never move
        EXPECT_TRUE(AimingAgrees(s) || k.c0 == CVector(0, 0, 0)) << k.name;
    }
}

TEST(AimingAgreement, ALoadedSystemAgreesAndKeepsItsResults) {
    ProjectFile project = test::RichProject();
    CRoom& room = project.Rooms[0];
    room.ResultsValid = 1;
    const AimingAxes tilted = AxesFromAngles(30, 60, 15);
    room.LampSystems[0].OpticalAxis = tilted.OpticalAxis;
    room.LampSystems[0].C0Axis = tilted.C0Axis;
    room.LampSystems[0].Tilt = 10;  // stale angles
    ProjectFile loaded;
    ASSERT_TRUE(loaded.LoadBytes(project.Store(project.OpenTime), "x"));
    const CLampSystem& s = loaded.Rooms[0].LampSystems[0];
    EXPECT_NEAR(s.Tilt, 30, 1e-4);
    EXPECT_NEAR(s.Heading, 60, 1e-4);
    EXPECT_NEAR(s.Rotation, 15, 1e-4);
    EXPECT_EQ(s.OpticalAxis, tilted.OpticalAxis);
    EXPECT_EQ(loaded.Rooms[0].ResultsValid, 1);
}

}  // namespace
}  // namespace orvia::model
