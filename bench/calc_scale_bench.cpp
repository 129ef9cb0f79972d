// The calculation at a designer's scale, beside the reference office of
// calc_bench:
//   - a long road: two lanes lit from one side by poles 35 m apart, the
//     lanes' luminance fields (1000 x 3 points each) and threshold
//     increments along the whole road, for 251, 501 and 1001 poles, on one
//     thread and on all;
//   - rooms across the memory budget of the inter-reflections: the office
//     with finer surface elements, from well within a 64 MB budget for the
//     transfer factors to well beyond it, on all threads; the time per
//     element squared should stay level across the budget;
//   - obstacle grids the editor allows: one obstacle system of 20 x 20,
//     200 x 200 and 1023 x 1023 boxes in a hall, with the direct light
//     only and with inter-reflection, each run in a process of its own with
//     its time and peak memory: the peak stays within the run's memory
//     budget, and a run whose grids would not fit is refused with the
//     limit named, never aborted.
// The road needs the road luminaire and the R3 table of the shared test
// data (../shared/testdata/road).
//
//   calc_scale_bench [--road-only|--rooms-only|--obstacles-only]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "calc/engine/calc_run.h"
#include "calc/engine/run_evaluations.h"
#include "calc/engine/tests/road_reference.h"
#include "calc/engine/tests/synthetic_luminaires.h"
#include "luminaires/photometric_file.h"
#include "model/project_file.h"
#include "model/quantity_codes.h"
#include "platform/host.h"

namespace {

using namespace orvia;
using Clock = std::chrono::steady_clock;

constexpr double kSpacing = 35;
constexpr double kHeight = 10;
constexpr double kLaneWidth = 3.5;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

const std::string& Data() {
    static const std::string data = std::string(ORVIA_SOURCE_DIR) + "/data";
    return data;
}

class Quiet : public LogHost, public MessageHost {
public:
    using LogHost::AddLine;
    using LogHost::AddText;
    void AddLine(const std::string&) override {}
    void AddText(const std::string&) override {}
    void Clear() override {}
    MsgAnswer ShowMessage(const std::string& text, MsgIcon, MsgButtons buttons) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        return FirstButtonAnswer(buttons);
    }
};

// Runs the whole calculation of `room`; its time in seconds, or -1.
double Run(calc::test::FakeServices& services, model::CRoom& room, int threads, std::size_t budget) {
    Quiet quiet;
    Host host = SilentHost();
    host.log = &quiet;
    host.messages = &quiet;
    const auto start = Clock::now();
    const calc::CalcEvaluations evaluations =
        calc::MakeRunEvaluations(services, Data(), host, static_cast<unsigned>(threads));
    const calc::RunReport report = calc::RunPointCalculation(services, evaluations, host, room, {threads, true, budget});
    const double seconds = Seconds(start);
    return report.outcome == calc::CalcOutcome::Completed ? seconds : -1;
}

// ---------------------------------------------------------------- the road

model::CRoom Road(int poles) {
    const double length = (poles - 1) * kSpacing;
    model::CRoom room = calc::test::EmptyRoom(length, 2 * kLaneWidth, 12);
    room.RoadSurfaceClass = 3;
    room.CalcJ = 1;
    room.MaintenanceMethod = 2;
    // A road has no room surfaces to reflect light.
    room.IndirectCalculation = 0;
    model::CLampSystem row = calc::test::DownlightSystem({}, 1);
    row.Name = "Stožáry";
    row.Irregular = 0;
    row.Origin = {0, 0, kHeight};
    row.Spacing1 = {kSpacing, 0, 0};
    row.Count1 = poles;
    row.Count2 = 1;
    row.OpticalAxis = {0, 0, -1};
    row.C0Axis = {1, 0, 0};
    row.ExpandToLuminaires();
    room.LampSystems = {row};
    room.WorkSystems.clear();
    // Each lane's field runs the whole road, 3 points across and as many
    // along as a row may hold.
    const int along = 1000;
    for (int lane = 0; lane < 2; ++lane) {
        const double edge = lane * kLaneWidth;
        const double step = length / along;
        model::CWorkSystem area = calc::test::HorizontalArea({step / 2, edge + kLaneWidth / 6, 0}, along, 3, 1.0,
                                                             lane == 0 ? "Pruh 1" : "Pruh 2");
        area.Edge1 = {step, 0, 0};
        area.Edge2 = {0, kLaneWidth / 3, 0};
        area.QuantityCode = model::quantity::kRoadLuminance;
        area.CameraPoint = {-60, edge + kLaneWidth / 2, 1.5};
        area.RoadDirection = 1;
        area.CalcTI = 1;
        room.WorkSystems.push_back(area);
    }
    return room;
}

void RoadCases(int all) {
    calc::test::FakeServices services;
    luminaires::CLuminaire luminaire;
    const auto read = luminaires::ReadLuminaireFile(calc::test::RoadLuminaireFile().string(), luminaire, nullptr);
    if (!read.ok) {
        std::printf("long road: no road luminaire (%s)\n", read.error.c_str());
        return;
    }
    services.luminaires[1] = luminaire;
    services.lamps[1] = calc::test::Lamp(33200);
    services.projectType = model::kProjectRoads;
    std::printf("\nlong road, two lanes, poles every %.0f m, luminance and TI along the whole road\n", kSpacing);
    std::printf("%-8s %9s %10s %10s %11s\n", "poles", "points", "1 thread", "all", "efficiency");
    for (const int poles : {251, 501, 1001}) {
        model::CRoom one = Road(poles), many = Road(poles);
        const double t1 = Run(services, one, 1, calc::kDefaultTransferBudgetBytes);
        const double tn = Run(services, many, all, calc::kDefaultTransferBudgetBytes);
        const int points = 2 * one.WorkSystems[0].Count1 * one.WorkSystems[0].Count2;
        std::printf("%-8d %9d %9.2fs %9.2fs %11.2f%s\n", poles, points, t1, tn, t1 / (all * tn),
                    one == many ? "" : "  (results differ between thread counts!)");
    }
}

// ---------------------------------------------------------------- rooms

model::CRoom Office(double elementSize) {
    model::CRoom room = calc::test::EmptyRoom(20, 10, 3);
    room.Maxdel = elementSize;
    room.Numiter = 3;
    // The synthetic lamp carries no maintenance category: the entered factor.
    room.MaintenanceMethod = 2;
    std::vector<model::CVector> positions;
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 4; ++j) positions.push_back({20.0 / 6 * (i + 0.5), 10.0 / 4 * (j + 0.5), 2.95});
    }
    room.LampSystems = {calc::test::DownlightSystem(positions, 1, 0.8)};
    room.WorkSystems = {calc::test::HorizontalArea({0.25, 0.25, 0.85}, 40, 20, 0.5, "Pracovní rovina")};
    room.WorkSystems[0].QuantityCode = model::quantity::kHorizontal;
    return room;
}

void RoomCases(int all) {
    calc::test::FakeServices services;
    services.luminaires[1] = calc::test::Batwing(200);
    services.lamps[1] = calc::test::Lamp(2600);
    constexpr std::size_t kBudget = std::size_t{64} << 20;
    std::printf("\nrooms across a %zu MB budget for the transfer factors (about %.0f elements fit), all threads\n",
                kBudget >> 20, std::sqrt(static_cast<double>(kBudget) / 12));
    std::printf("%-9s %10s %9s %16s %8s %14s\n", "elements", "in budget", "time", "us per element^2", "step",
                "no table kept");
    double previous = 0;
    for (const double size : {0.62, 0.56, 0.52, 0.49, 0.46, 0.44, 0.42}) {
        model::CRoom room = Office(size);
        const double t = Run(services, room, all, kBudget);
        // What a room past the budget cost when the whole table was dropped.
        model::CRoom traced = Office(size);
        const double none = Run(services, traced, all, 0);
        std::size_t elements = 0;
        for (const auto& s : room.Modes[0].Surfaces) elements += s.Points.size();
        const double e2 = static_cast<double>(elements) * static_cast<double>(elements);
        const double perElement2 = t / e2 * 1e6;
        const bool fits = e2 * 12 <= static_cast<double>(kBudget);
        std::printf("%-9zu %10s %8.2fs %16.4f %8.2f %13.2fs\n", elements, fits ? "whole" : "part", t, perElement2,
                    previous > 0 ? perElement2 / previous : 1.0, none);
        previous = perElement2;
    }
}

// ---------------------------------------------------------------- obstacle grids

// A hall holding one obstacle system of n x n boxes (0.3 x 0.3 x 1 m, 0.5 m
// apart), lit by 6 x 6 downlights 8 m high, with a task area of 40 x 40
// points at 0.85 m over the whole floor.
model::CRoom ObstacleHall(int n, bool indirect) {
    const double side = std::max(20.0, n * 0.5 + 2);
    model::CRoom room = calc::test::EmptyRoom(side, side, 10);
    room.Name = "Hala";
    room.MaintenanceMethod = 2;
    room.IndirectCalculation = indirect ? 1 : 0;
    room.Maxdel = side / 20;
    room.Numiter = 1;
    std::vector<model::CVector> positions;
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) positions.push_back({side / 6 * (i + 0.5), side / 6 * (j + 0.5), 8});
    }
    room.LampSystems = {calc::test::DownlightSystem(positions, 1, 0.8)};
    model::CXSystem grid;
    grid.Name = "Regály";
    grid.Origin = {1, 1, 0};
    grid.LengthVector = {0.3, 0, 0};
    grid.WidthVector = {0, 0.3, 0};
    grid.HeightVector = {0, 0, 1};
    grid.Spacing1 = {0.5, 0, 0};
    grid.Spacing2 = {0, 0.5, 0};
    grid.Count1 = grid.Count2 = n;
    room.XSystems = {grid};
    const double step = side / 40;
    room.WorkSystems = {calc::test::HorizontalArea({step / 2, step / 2, 0.85}, 40, 40, step, "Podlaha haly")};
    room.WorkSystems[0].QuantityCode = model::quantity::kHorizontal;
    return room;
}

// The stop button, pressed when a run has taken the bench's time: a run
// that fits its memory but would reflect light between hundreds of
// thousands of faces for hours shows its memory and stops as a user would
// stop it.
class TimedStop : public BusyHost {
public:
    explicit TimedStop(double seconds) : seconds_(seconds) {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void PumpMessages() override {}
    bool Aborted() const override { return aborted_ || Seconds(start_) > seconds_; }
    void SetAborted(bool aborted) override { aborted_ = aborted; }

private:
    double seconds_;
    Clock::time_point start_ = Clock::now();
    bool aborted_ = false;
};

constexpr double kObstacleCaseSeconds = 120;

// Runs one hall in a child process: its outcome line, then the child's
// time and peak resident memory (a run that aborted shows its signal).
void ObstacleCase(int n, bool indirect, int all) {
    std::fflush(stdout);
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        calc::test::FakeServices services;
        services.luminaires[1] = calc::test::Batwing(200);
        services.lamps[1] = calc::test::Lamp(2600);
        model::CRoom room = ObstacleHall(n, indirect);
        Quiet quiet;
        TimedStop stop(kObstacleCaseSeconds);
        Host host = SilentHost();
        host.log = &quiet;
        host.messages = &quiet;
        host.busy = &stop;
        const calc::CalcEvaluations evaluations =
            calc::MakeRunEvaluations(services, Data(), host, static_cast<unsigned>(all));
        const calc::RunReport report = calc::RunPointCalculation(services, evaluations, host, room, {all, true});
        const char* outcome = report.outcome == calc::CalcOutcome::Completed ? "computed"
                              : report.outcome == calc::CalcOutcome::Refused ? "refused"
                              : report.outcome == calc::CalcOutcome::Stopped ? "stopped"
                                                                              : "failed";
        std::printf("%-11s %-10s %-9s Emean %8.1f lx", (std::to_string(n) + " x " + std::to_string(n)).c_str(),
                    indirect ? "reflected" : "direct", outcome, room.WorkSystems[0].MeanValues[model::quantity::kHorizontalSlot]);
        std::fflush(stdout);
        _exit(report.outcome == calc::CalcOutcome::Busy ? 1 : 0);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double seconds = Seconds(start);
    const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024;
    if (WIFSIGNALED(status)) std::printf("%-11d aborted by signal %d", n, WTERMSIG(status));
    std::printf(" %9.2fs %9.0f MB%s\n", seconds, peakMb,
                peakMb <= static_cast<double>(calc::kDefaultMemoryBudgetBytes >> 20) ? "" : "  (beyond the budget!)");
}

void ObstacleCases(int all) {
    std::printf("\nobstacle grids in a hall, all threads, a memory budget of %zu MB (a refusal names it above),\n"
                "a run stopped after %.0f s\n",
                calc::kDefaultMemoryBudgetBytes >> 20, kObstacleCaseSeconds);
    std::printf("%-11s %-10s %-9s %14s %10s %12s\n", "boxes", "light", "outcome", "", "time", "peak memory");
    for (const int n : {20, 200, 1023}) {
        for (const bool indirect : {false, true}) ObstacleCase(n, indirect, all);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    const int all = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::printf("%d hardware threads\n", all);
    if (only.empty() || only == "--road-only") RoadCases(all);
    if (only.empty() || only == "--rooms-only") RoomCases(all);
    if (only.empty() || only == "--obstacles-only") ObstacleCases(all);
    return 0;
}
