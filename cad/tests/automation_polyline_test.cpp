// Polylines picked through the automation of the fake CAD program: what
// each way sends and calls, in order, the vertices read back, and what
// stays of the drawing when the user draws nothing, cancels, or a call
// or the exported file fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "cad/automation_picks.h"
#include "cad/tests/fake_cad.h"
#include "cad/tests/fake_cad_drawing.h"
#include "platform/tests/temp_folder.h"

namespace orvia::cad {
namespace {

using std::chrono::milliseconds;

class AutomationPolylineTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder / "orvia automation Line.dxf";
        // An object of the user's is the drawing's last before the pick.
        drawing.entities.push_back({});
        drawing.entities.back().point = {1, 2, 0};
        drawing.entities.back().end = {3, 4, 0};
    }
    // The program of the kind running with a drawing open.
    AutomationCadSession Session(int kind, int secondFamily = 0) {
        RunProgram(drawing, automation, state, kind, secondFamily);
        state.mainWindow = 5;
        AutomationCadSession session(state, windows, automation);
        session.lineDxfPath = path;
        return session;
    }
    // The export of the last object in the family's forms.
    std::vector<std::string> Export(bool icadType) const {
        if (icadType) return {"_filedia 0\n", "_dxfout \"" + path + "\"\n_o _l   ", "_filedia 1\n"};
        return {"_filedia\r0\n", "._dxfout \"" + path + "\"\n_o _l   ", "_filedia\r1\n"};
    }
    std::vector<std::string> CallsFrom(const std::string& first) const {
        const auto at = std::find(drawing.calls.begin(), drawing.calls.end(), first);
        return {at, drawing.calls.end()};
    }

    FakeDrawing drawing;
    FakeWindowSystem windows;
    FakeAutomation automation;
    CadConnection state;
    // ctest runs each case as its own process, side by side: a folder each.
    orvia::testing::TempFolder folder;
    std::string path;
};

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(AutomationPolylineTest, IntelliCadTypeDrawsExportsReadsAndErases) {
    AutomationCadSession session = Session(kCadIntelliCad);
    drawing.polylines = {{{0, 0, 0}, {4000, 0, 0}, {4000, 2500.25, 0}}};
    drawing.cmdActive = {0, 1, 1};  // the first export ends at once; the user draws for two polls
    std::vector<Point2> v;
    ASSERT_TRUE(session.PickPolyline(v));
    EXPECT_EQ(v, (std::vector<Point2>{{0, 0}, {4000, 0}, {4000, 2500.25}}));
    EXPECT_EQ(drawing.commands, Concat({Export(true), {"_plinetype 1\n", "_pline\n"}, Export(true),
                                        {"_erase\n_l\n\n"}}));
    ASSERT_EQ(drawing.entities.size(), 1u) << "the polyline erased, the user's line kept";
    EXPECT_EQ(drawing.entities[0].kind, FakeEntity::Kind::Line);
    EXPECT_EQ(windows.sleeps, std::vector<milliseconds>(2, milliseconds(100)));
    EXPECT_EQ(session.DocumentName(), "Hala.dwg");
    EXPECT_EQ(windows.foreground, std::vector<WindowId>{5});
    // The commands through the application, CMDACTIVE from the document.
    EXPECT_EQ(std::count(drawing.calls.begin(), drawing.calls.end(), "App.60020027"), 9);
    EXPECT_EQ(std::count(drawing.calls.begin(), drawing.calls.end(), "Doc.6002003B"), 4 + 2);
}

TEST_F(AutomationPolylineTest, AutoCadTypeExportsThenReadsTheVerticesBySelection) {
    for (int second : {0, 1}) {
        drawing.calls.clear();
        drawing.commands.clear();
        AutomationCadSession session = Session(second ? kCadSecondFamily : kCadAutoCad, second);
        drawing.polylines = {{{1250.004, -300.5, 0}, {0.126, 10, 0}, {-7.499, 3e5, 0}}};
        ASSERT_TRUE(session.PickPolylineAcadCommand()) << second;
        EXPECT_EQ(drawing.commands, Concat({Export(false), {"_plinetype 1\n", "_pline\n"}, Export(false)}));
        EXPECT_EQ(drawing.Count(FakeEntity::Kind::Polyline), 1u) << "kept for the selection way";

        std::vector<std::string> xs{"stale"}, ys;
        ASSERT_TRUE(session.PickPolylineAcadSelection(xs, ys)) << second;
        EXPECT_EQ(xs, (std::vector<std::string>{"1250.00", "0.13", "-7.50"}));
        EXPECT_EQ(ys, (std::vector<std::string>{"-300.50", "10.00", "300000.00"}));
        const std::string add = second ? "SelectionSets.4" : "SelectionSets.2";
        EXPECT_EQ(CallsFrom("Doc.20"),
                  (std::vector<std::string>{"Doc.20", "SelectionSets.0", add, "SelectionSet.A", "SelectionSet.0",
                                            "Entity.E", "Entity.E", "Entity.E", "Entity.E", "SelectionSet.4",
                                            "SelectionSet.E"}))
            << "the stale set looked for, the last object selected, its vertices until one fails, erase, delete";
        EXPECT_EQ(drawing.Count(FakeEntity::Kind::Polyline), 0u);
        EXPECT_EQ(drawing.entities.size(), 1u);
        EXPECT_TRUE(drawing.selectionSets.empty());
    }
    // Both ways through the session's pick: points of the two-decimal texts.
    drawing.polylines = {{{10.333, 20, 0}, {30, 40.667, 0}}};
    AutomationCadSession session = Session(kCadAutoCad);
    std::vector<Point2> v;
    ASSERT_TRUE(session.PickPolyline(v));
    EXPECT_EQ(v, (std::vector<Point2>{{10.33, 20}, {30, 40.67}}));
}

TEST_F(AutomationPolylineTest, NothingDrawnTakesAndErasesNothing) {
    for (int kind : {kCadIntelliCad, kCadAutoCad}) {
        for (bool emptyDrawing : {false, true}) {
            drawing.calls.clear();
            drawing.commands.clear();
            drawing.entities.resize(emptyDrawing ? 0 : 1);
            if (!emptyDrawing) {  // the user's polyline is the last object
                drawing.entities.push_back({});
                drawing.entities.back().kind = FakeEntity::Kind::Polyline;
                drawing.entities.back().vertices = {0, 0, 9, 9};
            }
            const std::size_t before = drawing.entities.size();
            drawing.polylines = {{}};
            AutomationCadSession session = Session(kind);
            std::vector<Point2> v{{1, 1}};
            const Status s = session.PickPolyline(v);
            EXPECT_EQ(s.MessageId(), 63976) << kind << emptyDrawing;
            EXPECT_EQ(s.Message(), "V grafickém editoru nebyla nakreslena lomená čára.");
            EXPECT_EQ(v, (std::vector<Point2>{{1, 1}}));
            EXPECT_EQ(drawing.entities.size(), before);
            EXPECT_EQ(std::count(drawing.commands.begin(), drawing.commands.end(), "_erase\n_l\n\n"), 0);
            EXPECT_EQ(CallsFrom("Doc.20"), std::vector<std::string>{}) << "no selection made";
        }
    }
}

TEST_F(AutomationPolylineTest, WaitsAreBoundedAndACancelSaysNothing) {
    for (int kind : {kCadIntelliCad, kCadAutoCad}) {
        drawing.onCommand = [this](const std::string& c) {
            if (c == "_pline\n") drawing.busy = true;  // the user never ends the polyline
        };
        AutomationCadSession session = Session(kind);
        session.limits.command = milliseconds(3000);
        const milliseconds start = windows.Now();
        std::vector<Point2> v;
        EXPECT_EQ(session.PickPolyline(v).MessageId(), 63943) << kind;
        EXPECT_GE(windows.Now() - start, milliseconds(3000));
        EXPECT_LE(windows.Now() - start, milliseconds(3100));

        int polls = 0;
        session.cancelled = [&polls] { return ++polls > 3; };
        const Status cancelled = session.PickPolyline(v);
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(cancelled.Message(), "") << kind;
        EXPECT_TRUE(v.empty());
        EXPECT_TRUE(drawing.selectionSets.empty());
        EXPECT_EQ(drawing.entities.size(), 1u);
        drawing.busy = false;
    }
}

TEST_F(AutomationPolylineTest, FailedCallsAreToldAndLeaveNoSelectionSet) {
    // A call the program refuses: its own text; one it cannot take: 61859.
    AutomationCadSession icad = Session(kCadIntelliCad);
    drawing.onCommand = [](const std::string& c) {
        if (c == "_pline\n") throw DispatchError("Neznámý příkaz.");
    };
    std::vector<Point2> v;
    EXPECT_EQ(icad.PickPolyline(v).Message(), "Neznámý příkaz.");
    drawing.onCommand = [](const std::string&) { throw ComError("Type mismatch"); };
    EXPECT_EQ(icad.PickPolyline(v).Message(), "NESOULAD_TYPU_R14xR15");
    drawing.onCommand = nullptr;

    // The selection way on a drawing whose last object went meanwhile, and
    // with a set "ss1" an earlier pick left.
    AutomationCadSession acad = Session(kCadAutoCad);
    drawing.entities.clear();
    drawing.selectionSets["ss1"] = {};
    std::vector<std::string> xs, ys;
    EXPECT_EQ(acad.PickPolylineAcadSelection(xs, ys).Message(), "Index mimo rozsah.");
    EXPECT_TRUE(drawing.selectionSets.empty());
    EXPECT_EQ(drawing.calls.back(), "SelectionSet.E");

    // A last object that is no polyline: nothing read, nothing erased.
    drawing.entities.push_back({});
    EXPECT_EQ(acad.PickPolylineAcadSelection(xs, ys).MessageId(), 63976);
    EXPECT_EQ(drawing.entities.size(), 1u);
    EXPECT_TRUE(drawing.selectionSets.empty());

    // Not reached: nothing is sent.
    automation.running.clear();
    EXPECT_EQ(acad.PickPolyline(v).MessageId(), 61857);
    EXPECT_EQ(acad.PickPolylineAcadSelection(xs, ys).MessageId(), 61857);
}

TEST_F(AutomationPolylineTest, AMissingOrEmptyExportFails) {
    AutomationCadSession session = Session(kCadIntelliCad);
    // The program writes no file after the polyline (it kept its file
    // dialogs): the drawing had an object, so the export failed.
    drawing.polylines = {{{0, 0, 0}, {1, 1, 0}}};
    bool drawn = false;
    drawing.onCommand = [this, &drawn](const std::string& c) {
        drawn = drawn || c == "_pline\n";
        if (drawn) drawing.fileDialogs = 1;
    };
    std::vector<Point2> v;
    const Status missing = session.PickPolyline(v);
    EXPECT_EQ(missing.MessageId(), 61446);
    EXPECT_NE(missing.Message().find(path), std::string::npos);
    EXPECT_EQ(drawing.Count(FakeEntity::Kind::Polyline), 1u) << "not erased unread";

    // A file without a polyline in its ENTITIES.
    drawing.entities.resize(1);
    drawing.polylines = {{{0, 0, 0}, {1, 1, 0}}};
    drawing.onCommand = [this](const std::string& c) {
        if (c.rfind("_dxfout", 0) == 0 && drawing.Count(FakeEntity::Kind::Polyline) == 1)
            std::ofstream(path, std::ios::binary) << "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    };
    EXPECT_EQ(session.PickPolyline(v).Message(), "Soubor Line.dxf neobsahuje lomenou čáru.");
    EXPECT_EQ(drawing.Count(FakeEntity::Kind::Polyline), 1u);
    EXPECT_TRUE(v.empty());
}

}  // namespace
}  // namespace orvia::cad
