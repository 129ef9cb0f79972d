/*
 * Runs RunPointCalculation on small synthetic rooms with fake services and a recording host, then
 * checks the outcome, the log text, the progress and what was written back to the room. A test
 * changes the room or the services of a RunFixture, runs it and reads the recordings; a second run
 * on the same fixture starts from the results of the first. The cases cover complete runs, a stop
 * by the user, failing steps, refused starts, the memory and length limits and the reuse of
 * surface results.
 */
#include "calc/engine/calc_run.h"

#include <gtest/gtest.h>

#include "calc/engine/tests/synthetic_luminaires.h"
#include "model/project_file.h"
#include "platform/host_fakes.h"

namespace orvia::calc {
namespace {

// Starts as a 10 x 6 x 3 m room with one luminaire 0.1 m below the ceiling; the tests add the task
// areas they need.
struct RunFixture {
    test::FakeServices services;
    CalcEvaluations evaluations;
    RecordingHost host;
    model::CRoom room = test::EmptyRoom(10, 6, 3);

    RunFixture() {
        services.luminaires[1] = test::Isotropic(100);
        services.lamps[1] = test::Lamp(1000);
        room.LampSystems.push_back(test::DownlightSystem({{5, 3, 2.9}}));
        room.LampSystems[0].Name = "S";
    }
    // Results land in `room` itself, so a repeated call sees the validity flags and surfaces of
    // the one before.
    RunReport Run(int threads = 2) {
        return RunPointCalculation(services, evaluations, host.host(), room, {threads, true});
    }
};

// Two lighting modes, each with its own task area, no inter-reflection.
RunFixture TwoModes() {
    RunFixture f;
    f.room.IndirectCalculation = 0;
    f.room.Modes.emplace_back();
    // The only luminaire burns fully in the first mode and at half in the second, so the two
    // areas, alike in their points, must differ by exactly that factor.
    f.room.LampSystems[0].Luminaires[0].ModeFactors = {1.0, 0.5};
    f.room.WorkSystems.push_back(test::HorizontalArea({1, 1, 0.85}, 3, 3, 1, "A"));
    f.room.WorkSystems.push_back(test::HorizontalArea({1, 1, 0.85}, 3, 3, 1, "B"));
    f.room.WorkSystems[1].Mode = 1;
    return f;
}

// The transcript is compared as a whole, so a new, missing or reordered log text fails the test.
TEST(CalcRun, TwoModesTranscriptAndProgress) {
    RunFixture f = TwoModes();
    const RunReport report = f.Run();
    EXPECT_EQ(report.outcome, CalcOutcome::Completed);
    EXPECT_EQ(f.host.log.log,
              "\r\nVýpočet ... "
              "\r\nRežim 1... "
              "\r\nVýpočet místa úkolu 0 - A ...\r\n  Nulování ...\r\n  Výpočet přímé složky ..."
              "\r\nVýpočet místa úkolu 0 - A ..."
              "\r\nRežim 2... "
              "\r\nVýpočet místa úkolu 1 - B ...\r\n  Nulování ...\r\n  Výpočet přímé složky ..."
              "\r\nVýpočet místa úkolu 1 - B ..."
              "\r\nVýpočet minimální, maximální a střední hodnoty ..."
              "\r\nO.K.");
    EXPECT_EQ(report.progressRange, 6);
    EXPECT_EQ(report.progressPosition, 4);
    ASSERT_GE(f.host.progress.percents.size(), 2u);
    EXPECT_EQ(f.host.progress.percents.back(), -1);  // hidden at the end
    // The entry before the hiding one: position 4 of range 6 is 66.7 %, shown as 66.
    EXPECT_EQ(f.host.progress.percents[f.host.progress.percents.size() - 2], 66);
    EXPECT_EQ(f.host.progress.statusTexts.back(), "Orvia připraven");
    EXPECT_EQ(f.room.ResultsValid, 1);
    // Becomes 1 although this run has no inter-reflection and builds no surface.
    EXPECT_EQ(f.room.SurfaceResultsValid, 1);
    EXPECT_EQ(f.services.modified, 1);
    EXPECT_FALSE(f.services.Busy());
    EXPECT_EQ(f.services.toolbarStates, (std::vector<bool>{true, false}));
    // Each area was computed in its own mode, and the results reached the room.
    const double a = f.room.WorkSystems[0].Points[4].Eh;
    EXPECT_GT(a, 0);
    // Point 4 is the middle of the 3 x 3 grid, the same place in both areas.
    EXPECT_NEAR(f.room.WorkSystems[1].Points[4].Eh, a / 2, 1e-9);
    EXPECT_GT(f.room.WorkSystems[0].MeanValues[5], 0);
    EXPECT_EQ(f.room.Modes[0].Surfaces.size(), 0u);
}

// Presses the stop button at a given pump, as the stop command would.
class StopButtonHost : public RecordingBusyHost {
public:
    explicit StopButtonHost(LogHost& log, int atPump) : log_(log), atPump_(atPump) {}
    void PumpMessages() override {
        // Compared for equality, so the text is logged once however often messages are pumped
        // afterwards, while `aborted` stays set.
        if (++pumps == atPump_) {
            log_.AddText(" Výpočet se přerušuje ...");
            aborted = true;
        }
    }

private:
    // Borrowed: the log must outlive this host.
    LogHost& log_;
    int atPump_;
};

// The stop falls at the very first pump, while wall 1 is being computed, so it tests leaving the
// surface stage with the results half done.
TEST(CalcRun, StopDuringTheFirstSurface) {
    RunFixture f;
    f.room.WorkSystems.push_back(test::HorizontalArea({1, 1, 0.85}, 3, 3, 1, "A"));
    f.room.ResultsValid = 1;  // from an earlier run
    StopButtonHost busy(f.host.log, 1);
    Host host = f.host.host();
    // Only the busy part is exchanged; log, messages and progress still go to the fixture's
    // recorders.
    host.busy = &busy;
    const RunReport report = RunPointCalculation(f.services, f.evaluations, host, f.room, {2, true});
    EXPECT_EQ(report.outcome, CalcOutcome::Stopped);
    ASSERT_FALSE(f.host.log.lines.empty());
    // The texts added by the stop appear in `log` but not in the last entry of `lines`, hence the
    // two different checks.
    EXPECT_EQ(f.host.log.lines.back(), "  Výpočet přímé složky ...");
    EXPECT_TRUE(f.host.log.log.ends_with("  Výpočet přímé složky ... Výpočet se přerušuje ... Výpočet přerušen !"));
    EXPECT_NE(f.host.log.log.find("Výpočet plochy 0 - Stěna 1 ..."), std::string::npos);
    EXPECT_FALSE(f.services.Busy());
    // A stopped run does not mark the project as modified, unlike one that ends with errors.
    EXPECT_EQ(f.services.modified, 0);
    EXPECT_EQ(f.room.SurfaceResultsValid, 0);
    EXPECT_EQ(f.host.progress.percents.back(), -1);
    // The old results are no longer current, and the view is told so.
    EXPECT_EQ(f.room.ResultsValid, 0);
    EXPECT_EQ(f.services.redraws, 2) << "at the start and after the stop";
}

TEST(CalcRun, AFailedStepDoesNotEndTheRun) {
    RunFixture f = TwoModes();
    // The length gives the luminaire something to divide; together with the negative DelPom the
    // direct step of either area then fails.
    f.services.luminaires[1].LumLength = 1;
    f.room.DelPom = -30;  // the luminaire cannot be subdivided
    const RunReport report = f.Run();
    EXPECT_EQ(report.outcome, CalcOutcome::CompletedWithErrors);
    // Both areas were tried, each failure told, and the statistics taken.
    ASSERT_EQ(f.host.messages.shown.size(), 2u);
    EXPECT_EQ(f.host.messages.shown[1].text, "Chybné dělení svitidla !");
    EXPECT_NE(f.host.log.log.find("Výpočet místa úkolu 1 - B ..."), std::string::npos);
    EXPECT_NE(f.host.log.log.find("Výpočet minimální, maximální a střední hodnoty ..."), std::string::npos);
    EXPECT_TRUE(f.host.log.log.ends_with("\r\nVýpočet skončil s chybami !")) << f.host.log.log;
    EXPECT_EQ(f.host.log.log.find("O.K."), std::string::npos);
    EXPECT_EQ(f.host.log.log.find("přerušen"), std::string::npos);
    // The two values belong together: the run has changed the room, so it is modified, but results
    // with a failed step do not count as valid.
    EXPECT_EQ(f.room.ResultsValid, 0);
    EXPECT_EQ(f.services.modified, 1);
    EXPECT_FALSE(f.services.Busy());
    EXPECT_EQ(f.host.progress.percents.back(), -1);

    // A luminaire that cannot be loaded still ends the run at once.
    RunFixture g = TwoModes();
    g.services.luminaires.clear();
    EXPECT_EQ(g.Run().outcome, CalcOutcome::Stopped);
    EXPECT_TRUE(g.host.log.log.ends_with(" Výpočet přerušen !"));
    EXPECT_FALSE(g.services.Busy());
    EXPECT_EQ(g.services.modified, 0);
}

// Goes through the outcomes that end a run before it calculates: Busy, Declined and Refused, with
// cases just inside the limits that must still complete.
TEST(CalcRun, RefusedStarts) {
    RunFixture busy = TwoModes();
    // A flag set beforehand stands for a run in progress. The second call must log nothing and
    // must leave the flag set, since it belongs to the other run.
    busy.services.SetBusy(true);
    EXPECT_EQ(busy.Run().outcome, CalcOutcome::Busy);
    EXPECT_TRUE(busy.host.log.log.empty());
    EXPECT_TRUE(busy.services.Busy());

    struct Case {
        double length;
        int indirect;
        bool asks;
    };
    // The question needs both conditions: 4.9 with inter-reflection asks, 5.0 does not, and
    // neither does 4.9 with direct light only.
    for (const Case c : {Case{4.9, 1, true}, Case{5.0, 1, false}, Case{4.9, 0, false}}) {
        RunFixture f;
        f.room.Length = c.length;
        f.room.IndirectCalculation = c.indirect;
        // Yes leads to Declined here, so the question is one where Yes means not to calculate. In
        // the cases that ask nothing the answer stays unused.
        f.host.messages.answers = {MsgAnswer::Yes};
        const CalcOutcome outcome = f.Run().outcome;
        EXPECT_EQ(outcome, c.asks ? CalcOutcome::Declined : CalcOutcome::Completed) << c.length;
        EXPECT_EQ(f.host.messages.shown.size(), c.asks ? 1u : 0u);
    }

    RunFixture above;
    // The room is 3 m high: 0.5 mm above the ceiling is tolerated, 2 mm is refused.
    above.room.LampSystems[0].Luminaires[0].Position.z = 3.0005;
    EXPECT_EQ(above.Run().outcome, CalcOutcome::Completed);
    RunFixture refused;
    refused.room.LampSystems[0].Luminaires[0].Position.z = 3.002;
    refused.room.LampSystems[0].Luminaires[0].Off = 1;  // still tested
    EXPECT_EQ(refused.Run().outcome, CalcOutcome::Refused);
    ASSERT_EQ(refused.host.messages.shown.size(), 1u);
    EXPECT_EQ(refused.host.messages.shown[0].text, "Svítidlo 0 soustavy S je nad místností");
    EXPECT_EQ(refused.host.messages.shown[0].icon, MsgIcon::Error);
    EXPECT_FALSE(refused.services.Busy());
}

// The obstacle grid the editor allows: 1023 x 1023 boxes. With the direct
// light only the run computes it (the boxes are found by halving the
// grid, not kept one by one) and the floor under the boxes is dark; with
// inter-reflection their six million faces would not fit the run's memory,
// and the run is refused before it starts, naming the room and the limit.
// A room beyond 100 km is refused naming the length.
TEST(CalcRun, ObstacleGridsWithinTheMemoryAndLengthsWithinRange) {
    // Boxes 4 mm wide at a pitch of 5 mm leave gaps of 1 mm. The grid ends at 0.5 + 1022 * 0.005 +
    // 0.004 = 5.614 m in both directions, still inside the 6 m width.
    auto withGrid = [](int indirect) {
        RunFixture f;
        f.room.Name = "Sklad";
        f.room.IndirectCalculation = indirect;
        model::CXSystem grid;
        grid.Name = "Regály";
        grid.Origin = {0.5, 0.5, 0};
        grid.LengthVector = {0.004, 0, 0};
        grid.WidthVector = {0, 0.004, 0};
        grid.HeightVector = {0, 0, 1};
        grid.Spacing1 = {0.005, 0, 0};
        grid.Spacing2 = {0, 0.005, 0};
        grid.Count1 = grid.Count2 = 1023;
        // Below the 4 mm box width, so the small top and bottom faces count as well and each box
        // has all six.
        f.room.MinDimArray = 0.001;
        f.room.XSystems = {grid};
        // Points under the grid (between boxes and inside them) and beside it.
        f.room.WorkSystems = {test::HorizontalArea({0.5025, 0.5025, 0.5}, 2, 2, 0.0025, "Pod"),
                              test::HorizontalArea({8, 4, 0.5}, 2, 2, 0.5, "Vedle")};
        return f;
    };
    RunFixture direct = withGrid(0);
    EXPECT_EQ(direct.Run(4).outcome, CalcOutcome::Completed);
    for (const model::CPointCalc& p : direct.room.WorkSystems[0].Points) EXPECT_EQ(p.EnDirect, 0);
    for (const model::CPointCalc& p : direct.room.WorkSystems[1].Points) EXPECT_GT(p.EnDirect, 0);
    RunFixture one = withGrid(0);
    EXPECT_EQ(one.Run(1).outcome, CalcOutcome::Completed);
    // One and four threads must give exactly equal rooms; the result may not depend on how the
    // work is shared out.
    EXPECT_TRUE(one.room == direct.room);

    RunFixture reflected = withGrid(1);
    EXPECT_EQ(reflected.Run().outcome, CalcOutcome::Refused);
    ASSERT_EQ(reflected.host.messages.shown.size(), 1u);
    const std::string& text = reflected.host.messages.shown[0].text;
    // Only the fixed parts of the message are checked, so the size estimate between them may
    // change.
    EXPECT_NE(text.find("Místnost „Sklad“: sítě výpočtu by zabraly asi "), std::string::npos) << text;
    EXPECT_NE(text.find("výpočet smí zabrat nejvýše 1024 MB"), std::string::npos) << text;
    EXPECT_TRUE(reflected.room.Modes[0].Surfaces.empty());
    EXPECT_FALSE(reflected.services.Busy());

    RunFixture far;
    far.room.Name = "Dálnice";
    // Still a finite double, so a test for infinity alone would let it through; the length has to
    // be compared with the limit.
    far.room.Length = 1e305;
    EXPECT_EQ(far.Run().outcome, CalcOutcome::Refused);
    ASSERT_EQ(far.host.messages.shown.size(), 1u);
    EXPECT_EQ(far.host.messages.shown[0].text,
              "Místnost „Dálnice“: délka místnosti \"Dálnice\" je 1e+305 m, program dovoluje víc než 0 a nejvýše "
              "100000 m. Výpočet nelze provést !");
}

// The outdoor project adds the upward flux step ahead of the statistics, and the second run must
// reuse the surface results of the first.
TEST(CalcRun, ExteriorFluxAndSecondRunKeepsSurfaces) {
    RunFixture f;
    f.services.projectType = model::kProjectOutdoor;
    f.room.WorkSystems.push_back(test::HorizontalArea({1, 1, 0.85}, 3, 3, 1, "A"));
    f.room.Numiter = 1;
    EXPECT_EQ(f.Run().outcome, CalcOutcome::Completed);
    EXPECT_NE(f.host.log.log.find("\r\nVýpočet podílu horního toku ...\r\nVýpočet minimální"), std::string::npos);
    // An isotropic luminaire sends half of its light upward.
    EXPECT_NEAR(f.room.UpwardFluxRatio, 0.5, 1e-12);
    EXPECT_NE(f.host.log.log.find("Výpočet plochy"), std::string::npos);
    EXPECT_NE(f.host.log.log.find("\r\n  Odraz 1 ... Plocha 0: Plocha 1: "), std::string::npos);
    const double withReflections = f.room.WorkSystems[0].Points[0].EnReflected;
    EXPECT_GT(withReflections, 0);

    // Emptied so that the missing surface texts below are those of the second run alone.
    f.host.log.Clear();
    EXPECT_EQ(f.Run().outcome, CalcOutcome::Completed);
    EXPECT_EQ(f.host.log.log.find("Výpočet plochy"), std::string::npos);
    EXPECT_NE(f.host.log.log.find("\r\nRežim 1... "), std::string::npos);
    // Compared exactly: the kept surfaces are the same sources, so the reflected light may not
    // change at all.
    EXPECT_EQ(f.room.WorkSystems[0].Points[0].EnReflected, withReflections);
}

TEST(CalcRun, ProgressLabel) {
    // 3725 s = 1 h (3600) + 2 min (120) + 5 s.
    EXPECT_EQ(CalculationProgressLabel(3725, 42), "Čas výpočtu :01:02:05  - 42%");
}

}  // namespace
}  // namespace orvia::calc
