// Speed of the point calculation on a reference office: 20 x 10 x 3 m,
// 24 batwing luminaires, a task grid of 0.25 m, room surfaces of 0.5 m
// elements, 4 obstacle boxes and 3 reflection passes. Prints points and
// luminaire-point evaluations per second with one thread and with all,
// and a minimal kernel (the same rays without obstruction and without the
// per-direction bookkeeping) timed in the same run for comparison.
//
//   calc_bench [--write DIR]   DIR: also write the office as DIR/office.orv
//                              with its luminaire files in DIR/ldt, for
//                              orvia-tool calc DIR/office.orv --data data --ldt DIR/ldt
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "calc/calc_services.h"
#include "calc/engine/calc_run.h"
#include "calc/engine/direct_component.h"
#include "calc/engine/grid_geometry.h"
#include "luminaires/eulumdat_writer.h"
#include "luminaires/lamp.h"
#include "luminaires/luminaire.h"
#include "model/project_file.h"
#include "platform/host.h"

namespace {

using namespace orvia;
using Clock = std::chrono::steady_clock;

luminaires::CLuminaire BatwingLuminaire() {
    luminaires::CLuminaire lum;
    lum.Type = "BW";
    lum.Name = "Batwing 1200";
    lum.LampCount = 2;
    lum.LumLength = 1.2;
    lum.LumWidth = 0.3;
    lum.Symmetry = 1;
    lum.PlaneSpacing = 15;
    lum.GammaStep = 5;
    for (int c = 0; c < luminaires::kCPlaneCount; ++c) {
        for (int g = 0; g < luminaires::kGammaAngleCount; ++g) {
            const double r = g * M_PI / 180;
            lum.Intensity[c][g] = g >= 90 ? 0 : static_cast<int>(std::lround(110 * std::cos(r) * (1 + 3 * std::sin(r) * std::sin(r))));
        }
    }
    return lum;
}

model::CRoom ReferenceOffice() {
    model::CRoom room;
    room.Length = 20;
    room.Width = 10;
    room.Height = 3;
    room.Maxdel = 0.5;
    room.Numiter = 3;
    // Photometric files carry no maintenance category: the entered factor.
    room.MaintenanceMethod = 2;
    room.LampSystems.clear();
    room.WorkSystems.clear();
    model::CLampSystem system;
    system.Name = "Kancelář";
    system.LuminaireDatabase = 1;
    system.LuminaireRecord = 1;
    system.LampDatabase = 1;
    system.LampRecord = 1;
    system.MaintenanceFactor = 0.8;
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 4; ++j) {
            model::COneLampSystem one;
            one.Position = {20.0 / 6 * (i + 0.5), 10.0 / 4 * (j + 0.5), 2.95};
            one.OpticalAxis = {0, 0, -1};
            one.C0Axis = {0, 1, 0};
            system.Luminaires.push_back(one);
        }
    }
    room.LampSystems.push_back(system);
    const model::CVector boxes[4][2] = {{{3, 2, 0}, {1.6, 0.8, 0.75}},
                                        {{8, 6, 0}, {1.6, 0.8, 0.75}},
                                        {{14, 2.5, 0}, {2.0, 1.0, 0.75}},
                                        {{18.5, 0.2, 0}, {1.2, 0.5, 2.0}}};
    for (const auto& b : boxes) {
        model::CXSystem x;
        x.Origin = b[0];
        x.LengthVector = {b[1].x, 0, 0};
        x.WidthVector = {0, b[1].y, 0};
        x.HeightVector = {0, 0, b[1].z};
        room.XSystems.push_back(x);
    }
    model::CWorkSystem area;
    area.Name = "Pracovní rovina";
    area.Origin = {0.125, 0.125, 0.85};
    area.Edge1 = {0.25, 0, 0};
    area.Edge2 = {0, 0.25, 0};
    area.Count1 = 80;
    area.Count2 = 40;
    area.NormalFromEdges = 1;
    area.Points.resize(80 * 40);
    room.WorkSystems.push_back(area);
    return room;
}

class BenchServices : public calc::CalcServices {
public:
    luminaires::CLuminaire lum = BatwingLuminaire();
    luminaires::CLamp lamp;
    BenchServices() { lamp.Flux = 2600; }
    const luminaires::CLuminaire* GetSystemLuminaire(model::CLampSystem&, int) override { return &lum; }
    const luminaires::CLamp* GetSystemLamp(model::CLampSystem&, int) override { return &lamp; }
    int ProjectType() const override { return 0; }
    int TestPoints() const override { return 1; }
    int SaveBeforeCalc() const override { return 0; }
    bool SaveProject() override { return true; }
    void SetModified() override {}
    void Redraw() override {}
    void UpdateToolbarsState(bool) override {}
};

constexpr int kRepeats = 10;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

struct DirectTiming {
    double seconds = 0;
    double checksum = 0;
};

// The direct component of the task grid alone, as the run computes it.
DirectTiming TimeDirect(const model::CRoom& room, const luminaires::CLuminaire& lum, double flux, int threads) {
    calc::PhotometryTable table{{&lum, flux}};
    const calc::ObstacleScene scene(room);
    calc::WorkerPool pool(threads);
    calc::GridStepContext context{&table, &scene, &pool, {}};
    model::CWorkSystem grid = room.WorkSystems[0];
    // The best of a few repetitions: one pass takes only milliseconds.
    DirectTiming t{1e300, 0};
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        const auto start = Clock::now();
        calc::ClearGridResults(grid);
        calc::CalcDirectComponent(room, grid, 0, context);
        t.seconds = std::min(t.seconds, Seconds(start));
    }
    for (const auto& p : grid.Points) t.checksum += p.Eh;
    return t;
}

// The same rays summed with nothing else: no obstacles, no directions, one thread.
double ReferenceKernelPass(const model::CRoom& room, const luminaires::CLuminaire& lum, double flux, long& rays) {
    const model::CWorkSystem& grid = room.WorkSystems[0];
    double checksum = 0;
    rays = 0;
    for (int i = 0; i < grid.Count1; ++i) {
        for (int j = 0; j < grid.Count2; ++j) {
            const model::CVector p = calc::GridPoint(grid, i, j);
            double eh = 0;
            for (const auto& one : room.LampSystems[0].Luminaires) {
                const calc::PhotometricFrame f = calc::MakePhotometricFrame(one.C0Axis, one.OpticalAxis);
                const double d = model::PointDistance(one.Position, p);
                const long nl = static_cast<long>(lum.LumLength / d * room.DelPom) + 1;
                const long nw = static_cast<long>(lum.LumWidth / d * room.DelPom) + 1;
                for (long m = 0; m < nl; ++m) {
                    for (long n = 0; n < nw; ++n) {
                        const double a = (n - 0.5 * (nw - 1)) * lum.LumWidth / nw;
                        const double b = (m - 0.5 * (nl - 1)) * lum.LumLength / nl;
                        const model::CVector q{one.Position.x + a * f.u0.x + b * f.u90.x,
                                               one.Position.y + a * f.u0.y + b * f.u90.y,
                                               one.Position.z + a * f.u0.z + b * f.u90.z};
                        const model::CVector ray = model::VectorDifference(p, q);
                        const double dq2 = ray.x * ray.x + ray.y * ray.y + ray.z * ray.z;
                        double c = 0, gamma = 0;
                        calc::RayAngles(f, ray, c, gamma);
                        eh += lum.GetIntensity(c, gamma) * 0.001 * flux / dq2 / (nl * nw) * std::fabs(ray.z) /
                              std::sqrt(dq2);
                        ++rays;
                    }
                }
            }
            checksum += eh;
        }
    }
    return checksum;
}

DirectTiming TimeReferenceKernel(const model::CRoom& room, const luminaires::CLuminaire& lum, double flux,
                                 long& rays) {
    DirectTiming t{1e300, 0};
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        const auto start = Clock::now();
        t.checksum = ReferenceKernelPass(room, lum, flux, rays);
        t.seconds = std::min(t.seconds, Seconds(start));
    }
    return t;
}

double TimeRun(int threads) {
    BenchServices services;
    model::CRoom room = ReferenceOffice();
    const auto start = Clock::now();
    const calc::RunReport report = calc::RunPointCalculation(services, {}, SilentHost(), room, {threads, true});
    const double s = Seconds(start);
    if (report.outcome != calc::CalcOutcome::Completed) std::printf("run did not complete\n");
    return s;
}

void WriteOffice(const std::string& dir) {
    std::filesystem::create_directories(dir + "/ldt");
    BenchServices services;
    std::string error;
    if (!luminaires::ExportEulumdat(services.lum, "Bench", &services.lamp, dir + "/ldt/1-1.ldt", error)) {
        std::printf("%s\n", error.c_str());
    }
    std::ofstream(dir + "/ldt/lamp-1-1.txt") << services.lamp.Flux << "\n";
    model::ProjectFile project;
    project.Rooms.push_back(ReferenceOffice());
    if (!project.Save(dir + "/office.orv", project.OpenTime, &error)) std::printf("%s\n", error.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write") WriteOffice(argv[2]);
    const int all = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    BenchServices services;
    const model::CRoom room = ReferenceOffice();
    const double flux = services.lum.LampCount * services.lamp.Flux;
    const double points = room.WorkSystems[0].Count1 * room.WorkSystems[0].Count2;
    const double luminaires = static_cast<double>(room.LampSystems[0].Luminaires.size());

    std::printf("reference office: %g task points, %g luminaires, %d hardware threads\n", points, luminaires, all);
    long rays = 0;
    const DirectTiming kernel = TimeReferenceKernel(room, services.lum, flux, rays);
    const DirectTiming one = TimeDirect(room, services.lum, flux, 1);
    const DirectTiming many = TimeDirect(room, services.lum, flux, all);
    std::printf("direct component of the task grid (obstacles, all directional values):\n");
    for (const auto& [label, t] : {std::pair{"1 thread  ", one}, std::pair{"all threads", many}}) {
        std::printf("  %s %8.3f s  %10.0f points/s  %12.0f luminaire-points/s  %12.0f rays/s\n", label, t.seconds,
                    points / t.seconds, points * luminaires / t.seconds, rays / t.seconds);
    }
    std::printf("  speed-up %.2f x\n", one.seconds / many.seconds);
    std::printf("minimal reference kernel (same rays, no obstruction, Eh only, 1 thread):\n");
    std::printf("  %8.3f s  %12.0f luminaire-points/s  %12.0f rays/s   engine/kernel time at 1 thread %.2f\n",
                kernel.seconds, points * luminaires / kernel.seconds, rays / kernel.seconds,
                one.seconds / kernel.seconds);
    std::printf("  mean Eh: engine %.2f lx, kernel (no maintenance factor, no obstacles) %.2f lx\n",
                one.checksum / points, kernel.checksum / points);
    const double run1 = TimeRun(1);
    const double runAll = TimeRun(all);
    std::printf("whole run (surfaces, 3 passes, task grid with reflections, statistics):\n");
    std::printf("  1 thread %.3f s, all threads %.3f s, speed-up %.2f x\n", run1, runAll, run1 / runAll);
    return 0;
}
