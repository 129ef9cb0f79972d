// Picks through the automation of the fake CAD program: points and
// distances in both families, the user's cancel, a program not reached.
#include "cad/automation_picks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "cad/tests/fake_cad.h"
#include "cad/tests/fake_cad_drawing.h"

namespace orvia::cad {
namespace {

class AutomationPicksTest : public ::testing::Test {
protected:
    // The program of the kind running with a drawing open.
    AutomationCadSession Session(int kind) {
        RunProgram(drawing, automation, state, kind);
        state.mainWindow = 5;
        return AutomationCadSession(state, windows, automation);
    }
    bool Called(const std::string& call) const {
        return std::find(drawing.calls.begin(), drawing.calls.end(), call) != drawing.calls.end();
    }

    FakeDrawing drawing;
    FakeWindowSystem windows;
    FakeAutomation automation;
    CadConnection state;
};

TEST_F(AutomationPicksTest, PointsAndDistancesInBothFamilies) {
    for (int kind : {kCadAutoCad, kCadIntelliCad}) {
        drawing.points = {Point3{12, 34, 5}, Point3{0, 0, 0}};
        drawing.distances = {5000.0};
        drawing.name = "Hala.dwg";
        AutomationCadSession session = Session(kind);
        Point2 p;
        ASSERT_TRUE(session.PickPoint(p)) << kind;
        EXPECT_EQ(p, (Point2{12, 34})) << kind;
        EXPECT_EQ(session.DrawingName(), "Hala.dwg") << kind;
        drawing.name = "Patro 2.dwg";  // the user switched drawings between the picks
        double d = 0;
        ASSERT_TRUE(session.PickDistance(d)) << kind;
        EXPECT_EQ(d, 5000) << kind;
        EXPECT_EQ(session.DrawingName(), "Patro 2.dwg") << kind;
        EXPECT_TRUE(drawing.visible);
        EXPECT_EQ(windows.foreground.back(), 5u);
    }
}

TEST_F(AutomationPicksTest, ACancelSaysNothingAndChangesNothing) {
    AutomationCadSession icad = Session(kCadIntelliCad);
    drawing.points = {std::nullopt};
    drawing.distances = {5000.0};
    double d = 7;
    const Status cancelled = icad.PickDistance(d);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(cancelled.Message(), "");
    EXPECT_EQ(d, 7);
    EXPECT_FALSE(Called("Utility.6002000E")) << "no distance without a first point";

    AutomationCadSession acad = Session(kCadAutoCad);
    drawing.points = {std::nullopt};
    Point2 p{1, 2};
    EXPECT_EQ(acad.PickPoint(p).Message(), "");
    EXPECT_EQ(p, (Point2{1, 2}));
}

// Two corners are one pick: the second is asked from the first with its
// own prompt, and both keep their heights; a cancel of the second leaves
// both corners as they were.
TEST_F(AutomationPicksTest, TwoCornersInOnePickWithTheSecondPromptAndHeights) {
    for (int kind : {kCadAutoCad, kCadIntelliCad}) {
        SCOPED_TRACE(kind);
        drawing.pointRequests.clear();
        drawing.points = {Point3{1000, 2000, 850}, Point3{4000, 6000, 900}};
        AutomationCadSession session = Session(kind);
        model::CVector a, b;
        ASSERT_TRUE(session.PickTwoPoints(a, b));
        EXPECT_EQ(a, (model::CVector{1000, 2000, 850}));
        EXPECT_EQ(b, (model::CVector{4000, 6000, 900}));
        EXPECT_EQ(drawing.pointRequests,
                  (std::vector<std::string>{"Určete první bod:",
                                            "Určete pravý bod: from 1000.000000,2000.000000,850.000000"}));

        drawing.points = {Point3{1, 1, 1}, std::nullopt};
        const Status cancelled = session.PickTwoPoints(a, b);
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(cancelled.Message(), "");
        EXPECT_EQ(a, (model::CVector{1000, 2000, 850}));
        EXPECT_EQ(b, (model::CVector{4000, 6000, 900}));
    }
}

TEST_F(AutomationPicksTest, AProgramNotReachedIsTold) {
    AutomationCadSession acad = Session(kCadAutoCad);
    automation.running.clear();
    Point2 p;
    EXPECT_EQ(acad.PickPoint(p).MessageId(), 61857) << "no new instance for AutoCAD-type points";
    drawing.open = false;
    automation.running[state.cadProgId] = drawing.Application(CadFamily::AutoCad);
    EXPECT_EQ(acad.PickPoint(p).MessageId(), 61858);
    automation.registered.clear();
    EXPECT_EQ(acad.PickPoint(p).MessageId(), 61856);
}

}  // namespace
}  // namespace orvia::cad
