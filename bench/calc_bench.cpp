// Speed of the point calculation on a reference office: 20 x 10 x 3 m,
// 24 batwing luminaires, a task grid of 0.25 m with reflections, a UGR grid
// of 12 points in 4 directions, room surfaces of 0.5 m elements, 4 obstacle
// boxes and 3 reflection passes.
//
// The whole run is timed once with one thread and once with every hardware
// thread; the time of each stage comes from the run's own log (the time
// between its lines). Beside each stage runs a reference kernel: plain
// scalar code doing the same rays, sub-elements and obstruction tests on
// the same data (the surfaces as the run left them), on one thread. Printed
// per stage: the engine's times, the parallel efficiency t1 / (n tn), the
// kernel's time, engine/kernel at one thread, and how far the kernel's
// results are from the engine's.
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
#include "calc/data/position_index_table.h"
#include "calc/engine/calc_run.h"
#include "calc/engine/engine_strings.h"
#include "calc/engine/grid_geometry.h"
#include "calc/engine/run_evaluations.h"
#include "calc/evaluations/luminaire_geometry.h"
#include "luminaires/eulumdat_writer.h"
#include "luminaires/lamp.h"
#include "luminaires/luminaire.h"
#include "model/project_file.h"
#include "model/quantity_codes.h"
#include "platform/host.h"
#include "platform/string_table.h"

namespace {

using namespace orvia;
using Clock = std::chrono::steady_clock;

// A made-up luminaire with the same curve in every C plane. The table holds intensities per 1000
// lm, one per degree of gamma: 110 straight down, 194 at 45 degrees, about 196 at the peak near
// 48, 179 at 60, and 0 from 90 up, so no light goes to the ceiling directly.
luminaires::CLuminaire BatwingLuminaire() {
    luminaires::CLuminaire lum;
    lum.Type = "BW";
    lum.Name = "Batwing 1200";
    lum.LampCount = 2;
    lum.LumLength = 1.2;
    lum.LumWidth = 0.3;
    lum.CatalogueLuminous = {1.2, 0.3, 0};  // what an export writes as its luminous sizes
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

// The edges are the steps between neighbouring points, not the sides of the whole area, and the
// origin is the first point. The point at (i, j) is stored at i * count2 + j, the order the
// kernels rely on.
model::CWorkSystem HorizontalGrid(const char* name, model::CVector origin, double step1, double step2, int count1,
                                  int count2) {
    model::CWorkSystem area;
    area.Name = name;
    area.Origin = origin;
    area.Edge1 = {step1, 0, 0};
    area.Edge2 = {0, step2, 0};
    area.Count1 = count1;
    area.Count2 = count2;
    // With this set, FromSurfaces does not use the target's normal to leave out surfaces.
    area.NormalFromEdges = 1;
    area.Points.resize(static_cast<std::size_t>(count1 * count2));
    return area;
}

// The kernels address this room by position: LampSystems[0] is the only luminaire system,
// WorkSystems[0] the task grid and WorkSystems[1] the UGR grid. TimeRun also counts on that order
// when it reads the log, so a new area cannot simply be put in front.
model::CRoom ReferenceOffice() {
    model::CRoom room;
    room.Length = 20;
    room.Width = 10;
    room.Height = 3;
    room.Maxdel = 0.5;
    room.Numiter = 3;
    // Photometric files carry no maintenance category: the entered factor.
    room.MaintenanceMethod = 2;
    // Whatever a new room starts with is removed, so that the systems added below get the
    // positions the kernels expect.
    room.LampSystems.clear();
    room.WorkSystems.clear();
    model::CLampSystem system;
    system.Name = "Kancelář";
    // These numbers reappear in the file names that WriteOffice gives the luminaire and its lamp,
    // 1-1.ldt and lamp-1-1.txt. Within the benchmark BenchServices gives the same luminaire
    // whatever the numbers are.
    system.LuminaireDatabase = 1;
    system.LuminaireRecord = 1;
    system.LampDatabase = 1;
    system.LampRecord = 1;
    system.MaintenanceFactor = 0.8;
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 4; ++j) {
            model::COneLampSystem one;
            // Six by four luminaires, each in the middle of its share of the ceiling: x runs from
            // 1.67 to 18.33 m and y from 1.25 to 8.75 m, 5 cm below the ceiling.
            one.Position = {20.0 / 6 * (i + 0.5), 10.0 / 4 * (j + 0.5), 2.95};
            one.OpticalAxis = {0, 0, -1};
            one.C0Axis = {0, 1, 0};
            system.Luminaires.push_back(one);
        }
    }
    room.LampSystems.push_back(system);
    // Each row is a corner and the sizes along x, y and z. The edges must stay parallel to the
    // room's axes, because Boxes() reads just one coordinate of each vector.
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
    // 80 x 40 = 3200 points. The first lies half a step from the walls at 0.125 m and the last at
    // 0.125 + 79 * 0.25 = 19.875 m, so the grid fills the floor evenly.
    room.WorkSystems.push_back(HorizontalGrid("Pracovní rovina", {0.125, 0.125, 0.85}, 0.25, 0.25, 80, 40));
    // 4 x 3 points at x = 2.5 to 17.5 m and y = 2 to 8 m. Four directions 90 degrees apart go full
    // circle, which makes 48 UGR values.
    model::CWorkSystem ugr = HorizontalGrid("UGR", {2.5, 2.0, 1.2}, 5, 3, 4, 3);
    ugr.QuantityCode = model::quantity::kUGR;
    ugr.ViewCount = 4;
    ugr.ViewStep = 90;
    room.WorkSystems.push_back(ugr);
    room.CalcO = 1;
    return room;
}

// Gives every luminaire system the same luminaire and lamp, with no file access. The pointers
// handed out are to members, so the object has to live as long as the calculation that uses it.
class BenchServices : public calc::CalcServices {
public:
    luminaires::CLuminaire lum = BatwingLuminaire();
    luminaires::CLamp lamp;
    // Flux of one lamp. The luminaire holds two, which gives the 5200 lm that main() passes to the
    // kernels.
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

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The run's log with the time of every line; messages go to stderr.
class TimedLog : public LogHost, public MessageHost {
public:
    using LogHost::AddLine;
    using LogHost::AddText;
    // The start time comes from outside so that the line times and the run's total time count from
    // the same moment.
    explicit TimedLog(Clock::time_point start) : start_(start) {}
    // A line is timed when it arrives. The run writes a stage's line as the stage begins, so the
    // next stage's line marks its end.
    void AddLine(const std::string& text) override { lines.push_back({Seconds(start_), text}); }
    // Text added to a line that already stands marks no new stage, so it is dropped.
    void AddText(const std::string&) override {}
    void Clear() override {}
    // Answers at once with the first button, so no question can hold up a run.
    MsgAnswer ShowMessage(const std::string& text, MsgIcon, MsgButtons buttons) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        return FirstButtonAnswer(buttons);
    }
    struct Line {
        double at;
        std::string text;
    };
    std::vector<Line> lines;

private:
    Clock::time_point start_;
};

// What one run gives: its stage times and the room as it left it.
struct Stages {
    // All in seconds. firstPass is a part of passes and not a further stage, so the fields do not
    // add up to whole.
    double surfacesDirect = 0, passes = 0, firstPass = 0, taskDirect = 0, taskReflected = 0, ugr = 0, whole = 0;
    // Holds the results of the run, which the kernels take as their input and as the values to
    // compare with.
    model::CRoom room;
};

// The text of a log line up to its first formatted value.
std::string Prefix(int id) {
    // The lines in the log have their values filled in, so only the text before the first % can be
    // compared: "Pass %d" would give "Pass ". With no % in it, find() returns npos and the whole
    // text is kept.
    const std::string text = LoadString(id);
    return text.substr(0, text.find('%'));
}

// Index of the first line at or after `from` that starts with the text of
// string `id`; the last line when there is none.
std::size_t Find(const std::vector<TimedLog::Line>& lines, int id, std::size_t from) {
    const std::string prefix = Prefix(id);
    for (std::size_t k = from; k < lines.size(); ++k) {
        if (lines[k].text.starts_with(prefix)) return k;
    }
    return lines.empty() ? 0 : lines.size() - 1;
}

Stages TimeRun(int threads, const std::string& data) {
    BenchServices services;
    Stages st;
    st.room = ReferenceOffice();
    // Taken after the room is built but before the evaluations are made, so the whole time
    // includes their set-up.
    const auto start = Clock::now();
    TimedLog log(start);
    // The silent host supplies the services that the benchmark does not watch; the log and the
    // messages both go to the timed log.
    Host host = SilentHost();
    host.log = &log;
    host.messages = &log;
    const calc::CalcEvaluations evaluations =
        calc::MakeRunEvaluations(services, data, host, static_cast<unsigned>(threads));
    const calc::RunReport report = calc::RunPointCalculation(services, evaluations, host, st.room, {threads, true});
    st.whole = Seconds(start);
    // Only reported: the stage times are still read from whatever lines the run wrote.
    if (report.outcome != calc::CalcOutcome::Completed) std::printf("run did not complete\n");
    const auto& l = log.lines;
    // The same texts occur more than once, so each search starts from a line already found. The
    // first "reflected" line after the surfaces opens the passes, the next one after the task area
    // opens the task grid's reflected part. Changing the order or a starting point would pair the
    // wrong lines.
    const std::size_t surf = Find(l, calc::kIdsCalcSurface, 0);
    const std::size_t passes = Find(l, calc::kIdsCalcReflected, surf);
    const std::size_t pass1 = Find(l, calc::kIdsCalcPass, passes);
    // Starts one line further on, since a search from pass1 itself would find the first pass
    // again.
    const std::size_t pass2 = Find(l, calc::kIdsCalcPass, pass1 + 1);
    const std::size_t task = Find(l, calc::kIdsCalcTaskArea, passes);
    const std::size_t taskReflected = Find(l, calc::kIdsCalcReflected, task);
    // The second task area line belongs to the UGR grid, the second entry of WorkSystems. It
    // closes the task grid's reflected stage.
    const std::size_t ugrArea = Find(l, calc::kIdsCalcTaskArea, taskReflected);
    const std::size_t ugr = Find(l, calc::kIdsCalcUgr, ugrArea);
    // The first statistics line after the UGR line ends that stage.
    const std::size_t stats = Find(l, calc::kIdsCalcStatistics, ugr);
    // A stage lasts from its own line to the line of the next: lines at 0.10 s and 0.35 s make
    // 0.25 s.
    st.surfacesDirect = l[passes].at - l[surf].at;
    st.passes = l[task].at - l[passes].at;
    // Up to the second pass: the set-up of the passes and the first one.
    st.firstPass = l[pass2].at - l[passes].at;
    st.taskDirect = l[taskReflected].at - l[task].at;
    st.taskReflected = l[ugrArea].at - l[taskReflected].at;
    st.ugr = l[stats].at - l[ugr].at;
    return st;
}

// ---------------------------------------------------------------- kernels
// Plain scalar code over the same data: the boxes as axis-aligned bounds,
// a ray blocked when it enters or leaves a box strictly inside its length
// (0.01 % spared at either end, as the run's tolerant test).

struct AxisBox {
    // Opposite corners, with lo below hi on each axis.
    double lo[3], hi[3];
    // Position of the box in XSystems, by which Blocked() can leave one out.
    int system;
};

// Takes x from the length vector, y from the width and z from the height, which is right only for
// boxes along the axes with positive sizes, as ReferenceOffice makes them. The first box runs from
// (3, 2, 0) to (4.6, 2.8, 0.75).
std::vector<AxisBox> Boxes(const model::CRoom& room) {
    std::vector<AxisBox> boxes;
    for (std::size_t i = 0; i < room.XSystems.size(); ++i) {
        const model::CXSystem& x = room.XSystems[i];
        const model::CVector far{x.Origin.x + x.LengthVector.x, x.Origin.y + x.WidthVector.y,
                                 x.Origin.z + x.HeightVector.z};
        boxes.push_back({{x.Origin.x, x.Origin.y, x.Origin.z}, {far.x, far.y, far.z}, static_cast<int>(i)});
    }
    return boxes;
}

// The ray is p + s * r with s = 0 at `to` and 1 at `from`. Each axis gives the interval of s
// between the two faces of a box, and the common part of the three is where the ray is inside.
// From 2.95 m down to a task point at 0.85 m, a box 0.75 m high gives s from -0.405 to -0.048 in
// z: it lies beyond the point and blocks nothing.
bool Blocked(const std::vector<AxisBox>& boxes, const model::CVector& from, const model::CVector& to, int skip) {
    const double p[3] = {to.x, to.y, to.z};
    const double r[3] = {from.x - to.x, from.y - to.y, from.z - to.z};
    for (const AxisBox& b : boxes) {
        // A skip of -1 matches no box. Otherwise it names the box whose own face sends the light,
        // which must not block its own rays.
        if (b.system == skip) continue;
        double s0 = -1e300, s1 = 1e300;
        bool misses = false;
        for (int k = 0; k < 3 && !misses; ++k) {
            // Parallel to these two faces there is no crossing, and the division would fail. The
            // ray misses the box unless it runs strictly between them.
            if (r[k] == 0) {
                misses = p[k] <= b.lo[k] || p[k] >= b.hi[k];
                continue;
            }
            double a = (b.lo[k] - p[k]) / r[k], c = (b.hi[k] - p[k]) / r[k];
            // A ray going towards smaller coordinates meets the upper face first, so the two
            // crossings are put in order.
            if (a > c) std::swap(a, c);
            s0 = std::max(s0, a);
            s1 = std::min(s1, c);
            misses = s0 > s1 + 1e-9;  // a ray touching an edge is stopped, as by the run
        }
        if (misses) continue;
        // One crossing within the segment is enough. The ends are spared so that a box touching
        // the source or the point does not count; a segment wholly inside a box has both crossings
        // outside the range and passes.
        if ((s0 > 0.0001 && s0 < 0.9999) || (s1 > 0.0001 && s1 < 0.9999)) return true;
    }
    return false;
}

double Dot(const model::CVector& a, const model::CVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(const model::CVector& a) { return std::sqrt(Dot(a, a)); }
model::CVector Minus(const model::CVector& a, const model::CVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

struct KernelResult {
    double seconds = 0;
    double difference = 0;  // largest relative difference from the engine
};

// Keeps the largest relative difference seen so far: 505 against 500 gives 0.01. Engine values of
// practically 0 are left out, as there is nothing to relate a difference to.
void Compare(double kernel, double engine, double& difference) {
    if (std::fabs(engine) > 1e-9) difference = std::max(difference, std::fabs(kernel - engine) / std::fabs(engine));
}

// The task grid's direct light: its normal illuminance against EnDirect.
KernelResult DirectKernel(const model::CRoom& room, const luminaires::CLuminaire& lum, double flux) {
    const auto start = Clock::now();
    const std::vector<AxisBox> boxes = Boxes(room);
    const model::CWorkSystem& grid = room.WorkSystems[0];
    const model::CLampSystem& system = room.LampSystems[0];
    // Turns the table's intensity per 1000 lm into maintained candelas. For 5200 lm and a
    // maintenance factor of 0.8 that is 4.16, times the uncertainty factor.
    const double factor = 0.001 * flux * system.MaintenanceFactor * system.UncertaintyFactor;
    KernelResult k;
    for (int i = 0; i < grid.Count1; ++i) {
        for (int j = 0; j < grid.Count2; ++j) {
            const model::CVector p = calc::GridPoint(grid, i, j);
            double en = 0;
            for (const auto& one : system.Luminaires) {
                const calc::PhotometricFrame f = calc::MakePhotometricFrame(one.C0Axis, one.OpticalAxis);
                const double d = Length(Minus(one.Position, p));
                // Written as a negated comparison so that a distance that is not a number is
                // skipped as well.
                if (!(d > 0.04)) continue;
                // The nearer the luminaire, the more parts it is cut into, so that each can be
                // taken as a point. With a DelPom of 5 and a distance of 2.1 m, the 1.2 m length
                // gives 2.86 and so 3 parts, the 0.3 m width 0.71 and so 1.
                const double ql = lum.LumLength / d * room.DelPom, qw = lum.LumWidth / d * room.DelPom;
                // A luminaire so near that it would need more than 100 parts along a side is left
                // out.
                if (!(ql < 100) || !(qw < 100)) continue;
                const long nl = static_cast<long>(ql) + 1, nw = static_cast<long>(qw) + 1;
                const double dl = lum.LumLength / nl, dw = lum.LumWidth / nw;
                for (long m = 0; m < nl; ++m) {
                    for (long n = 0; n < nw; ++n) {
                        // Offsets of the part's centre from the luminaire's centre: three parts of
                        // 0.4 m lie at -0.4, 0 and 0.4. The width runs along u0 and the length
                        // along u90.
                        const double a = (n - 0.5 * (nw - 1)) * dw, b = (m - 0.5 * (nl - 1)) * dl;
                        const model::CVector q{one.Position.x + a * f.u0.x + b * f.u90.x,
                                               one.Position.y + a * f.u0.y + b * f.u90.y,
                                               one.Position.z + a * f.u0.z + b * f.u90.z};
                        const model::CVector ray = Minus(p, q);
                        const double dq = Length(ray);
                        if (!(dq > 0.04) || Blocked(boxes, q, p, -1)) continue;
                        double c = 0, gamma = 0;
                        calc::RayAngles(f, ray, c, gamma);
                        // Inverse square law, with an equal share of the intensity for each part.
                        // |ray.z| / dq is the cosine at the point, which holds only because the
                        // grid is horizontal. Straight below at 2.1 m, an undivided luminaire with
                        // factor 4.16 gives 110 * 4.16 / 4.41, about 104 lx.
                        en += lum.GetIntensity(c, gamma) * factor / (dq * dq) / static_cast<double>(nl * nw) *
                              std::fabs(ray.z) / dq;
                    }
                }
            }
            const auto& pt = grid.Points[static_cast<std::size_t>(i * grid.Count2 + j)];
            // Excluded points are calculated like the others but not compared.
            if (pt.Excluded != 1) Compare(en, pt.EnDirect, k.difference);
        }
    }
    k.seconds = Seconds(start);
    return k;
}

// The light that the surfaces of mode 0 send to one point: maintained and
// initial sums of the normal component, and per viewing direction.
struct Received {
    double maintained = 0, initial = 0;
    // One sum for each direction passed in, in the same order. They gather the initial light, not
    // the maintained one.
    std::vector<double> views;
};

Received FromSurfaces(const model::CRoom& room, const std::vector<model::CWorkSystem>& surfaces,
                      const std::vector<AxisBox>& boxes, const model::CWorkSystem& target, const model::CVector& p,
                      const model::CVector& normal, const std::vector<model::CVector>& views) {
    Received got;
    got.views.assign(views.size(), 0.0);
    for (const model::CWorkSystem& s : surfaces) {
        // A flat surface sends no light to itself. It is recognised by its name, so surfaces with
        // equal names would not light each other.
        if (s.Name == target.Name || s.Reflected == 0) continue;
        // Surfaces facing the same way are taken not to light each other. This applies only to
        // targets with a normal of their own; the benchmark's grids skip the test.
        if (target.NormalFromEdges == 0 && Dot(target.Normal, s.Normal) > 0.001) continue;
        const double len1 = Length(s.Edge1), len2 = Length(s.Edge2);
        const model::CVector u1{s.Edge1.x / len1, s.Edge1.y / len1, s.Edge1.z / len1};
        const model::CVector u2{s.Edge2.x / len2, s.Edge2.y / len2, s.Edge2.z / len2};
        const double ln = Length(s.Normal);
        const model::CVector ns{s.Normal.x / ln, s.Normal.y / ln, s.Normal.z / ln};
        const model::CVector cross{s.Edge1.y * s.Edge2.z - s.Edge1.z * s.Edge2.y,
                                   s.Edge1.z * s.Edge2.x - s.Edge1.x * s.Edge2.z,
                                   s.Edge1.x * s.Edge2.y - s.Edge1.y * s.Edge2.x};
        // The cross product's length is the area of one element. Times reflectance over pi it
        // turns the illuminance on the element into the intensity a diffuse surface sends along
        // its normal: 0.25 square metres at a reflectance of 0.5 give 0.0398 cd per lux.
        const double scale = Length(cross) * s.Reflectance * calc::kInvPi;
        // Surface numbers from 10 up belong to the boxes: number 12 is on box 2, which is then
        // left out when its own rays are tested.
        const int skip = s.SurfaceNumber >= 10 ? s.SurfaceNumber - 10 : -1;
        for (int m = 0; m < s.Count1; ++m) {
            for (int n = 0; n < s.Count2; ++n) {
                const auto& e = s.Points[static_cast<std::size_t>(m * s.Count2 + n)];
                // The maintenance factor of the room surfaces lowers only the maintained light;
                // the initial sum next to it goes without.
                const double emitM = scale * (e.EnReflected + e.EnDirect) * room.RoomSurfaceMaintenanceFactor;
                const double emitI = scale * (e.EnReflectedInitial + e.EnDirectInitial);
                // An element without light adds nothing, so its rays and box tests are saved.
                if (emitM == 0 && emitI == 0) continue;
                const model::CVector q0 = calc::GridPoint(s, m, n);
                const double d = Length(Minus(q0, p));
                if (d <= 0.001) continue;
                // Adding 1.5 before cutting off the fraction rounds to the nearest whole number
                // and adds one, whereas DirectKernel rounds down. A 0.5 m element at 2 m with a
                // DelPom of 5 gives 2.75 and so 2 parts; at 0.5 m it gives 6.5 and so 6.
                const double x1 = len1 / d * room.DelPom + 1.5, x2 = len2 / d * room.DelPom + 1.5;
                // The same limit of 100 parts a side as in DirectKernel, moved by the one added
                // above.
                if (!(x1 < 101) || !(x2 < 101)) continue;
                const long n1 = static_cast<long>(x1), n2 = static_cast<long>(x2);
                const double dl = len1 / n1, dw = len2 / n2;
                const double parts = static_cast<double>(n1 * n2);
                // The first sub-element as the run places it: rays through
                // box edges are common in a regular room, and a different
                // rounding of the positions would block other rays.
                const double h1 = 0.5 * (n1 - 1) * dl, h2 = 0.5 * (n2 - 1) * dw;
                const model::CVector first{q0.x - h1 * u1.x - h2 * u2.x, q0.y - h1 * u1.y - h2 * u2.y,
                                           q0.z - h1 * u1.z - h2 * u2.z};
                for (long a = 0; a < n1; ++a) {
                    for (long b = 0; b < n2; ++b) {
                        const double sa = a * dl, sb = b * dw;
                        const model::CVector r{first.x + sa * u1.x + sb * u2.x, first.y + sa * u1.y + sb * u2.y,
                                               first.z + sa * u1.z + sb * u2.z};
                        const model::CVector ray = Minus(p, r);
                        const double d2 = Length(ray);
                        const double facing = Dot(ns, ray);
                        // Points behind the surface or almost in its plane get nothing. The box
                        // test comes last because it costs the most and the cheap ones often
                        // settle the matter.
                        if (d2 <= 0.00001 || facing < 0.0001 || Blocked(boxes, r, p, skip)) continue;
                        // Cosine at the sending surface, inverse square of the distance, and this
                        // part's share of the element.
                        const double spread = facing / d2 / (d2 * d2) / parts;
                        // The absolute value lets light from either side of the target count, as a
                        // free-standing grid has surfaces above and below it.
                        const double cn = std::fabs(Dot(normal, ray)) / d2;
                        got.maintained += cn * emitM * spread;
                        got.initial += cn * emitI * spread;
                        for (std::size_t v = 0; v < views.size(); ++v) {
                            // The ray runs from the surface to the point, so a negative product
                            // means that the viewer faces the source. Only that light falls on a
                            // plane at the eye at right angles to the view.
                            const double w = Dot(views[v], ray);
                            if (w < 0) got.views[v] += -w / d2 * emitI * spread;
                        }
                    }
                }
            }
        }
    }
    return got;
}

// Numiter passes over the surfaces in their order from their direct values,
// each surface seeing the values the surfaces before it got in the pass.
KernelResult PassesKernel(const model::CRoom& room) {
    const auto start = Clock::now();
    const std::vector<AxisBox> boxes = Boxes(room);
    // A copy, so that the run's own results stay untouched for the comparison. The direct values
    // are kept as the starting point and the reflected ones are cleared below.
    std::vector<model::CWorkSystem> surfaces = room.Modes[0].Surfaces;
    for (auto& s : surfaces) {
        for (auto& e : s.Points) e.EnReflected = e.EnReflectedInitial = 0;
    }
    for (int pass = 0; pass < room.Numiter; ++pass) {
        for (auto& target : surfaces) {
            if (target.Reflected == 0) continue;
            const double ln = Length(target.Normal);
            const model::CVector normal{target.Normal.x / ln, target.Normal.y / ln, target.Normal.z / ln};
            for (int i = 0; i < target.Count1; ++i) {
                for (int j = 0; j < target.Count2; ++j) {
                    // Reads the same surfaces that this loop is writing to. That is harmless
                    // within one surface, because FromSurfaces leaves the target itself out.
                    const Received got =
                        FromSurfaces(room, surfaces, boxes, target, calc::GridPoint(target, i, j), normal, {});
                    auto& e = target.Points[static_cast<std::size_t>(i * target.Count2 + j)];
                    // Replaced and not added: a pass works from direct plus reflected light and so
                    // gives the full sum again. Adding would count the earlier passes twice.
                    if (got.maintained > 0) e.EnReflected = got.maintained;
                    if (got.initial > 0) e.EnReflectedInitial = got.initial;
                }
            }
        }
    }
    KernelResult k;
    // The clock stops before the comparison, which is no part of the engine's work.
    k.seconds = Seconds(start);
    for (std::size_t s = 0; s < surfaces.size(); ++s) {
        for (std::size_t e = 0; e < surfaces[s].Points.size(); ++e) {
            Compare(surfaces[s].Points[e].EnReflected, room.Modes[0].Surfaces[s].Points[e].EnReflected, k.difference);
        }
    }
    return k;
}

// Directions are spread evenly from the first azimuth: four of them 90 degrees apart look at +0,
// +90, +180 and +270. A view count of 0 gives an empty list, and FromSurfaces then does no work
// per direction.
std::vector<model::CVector> Views(const model::CWorkSystem& area) {
    std::vector<model::CVector> views;
    for (int k = 0; k < area.ViewCount; ++k) {
        views.push_back(calc::ViewingDirection(area.ViewAzimuth + k * area.ViewStep, area.ViewElevation));
    }
    return views;
}

// The task grid's reflected light from the surfaces as the run left them.
KernelResult TaskReflectedKernel(const model::CRoom& room) {
    const auto start = Clock::now();
    const std::vector<AxisBox> boxes = Boxes(room);
    const model::CWorkSystem& grid = room.WorkSystems[0];
    const std::vector<model::CVector> views = Views(grid);
    KernelResult k;
    for (int i = 0; i < grid.Count1; ++i) {
        for (int j = 0; j < grid.Count2; ++j) {
            // Uses the surfaces with the reflected values of the last pass, so no inaccuracy of
            // PassesKernel gets into this comparison.
            const Received got = FromSurfaces(room, room.Modes[0].Surfaces, boxes, grid, calc::GridPoint(grid, i, j),
                                              {0, 0, 1}, views);
            const auto& pt = grid.Points[static_cast<std::size_t>(i * grid.Count2 + j)];
            if (pt.Excluded != 1) Compare(got.maintained, pt.EnReflected, k.difference);
        }
    }
    k.seconds = Seconds(start);
    return k;
}

// UGR of the UGR grid from the indirect illuminance the run left at the eye.
KernelResult UgrKernel(const model::CRoom& room, const luminaires::CLuminaire& lum, double flux,
                       const calc::PositionIndexTable& table) {
    const auto start = Clock::now();
    const std::vector<AxisBox> boxes = Boxes(room);
    const model::CWorkSystem& grid = room.WorkSystems[1];
    const std::vector<model::CVector> views = Views(grid);
    const model::CVector up{0, 0, 1};
    // In degrees. Rounding can push the cosine of nearly parallel vectors just past 1, where acos
    // gives no number, hence the limits.
    auto angle = [](const model::CVector& a, const model::CVector& b) {
        const double c = Dot(a, b) / (Length(a) * Length(b));
        return std::acos(std::max(-1.0, std::min(1.0, c))) * model::kRadToDeg;
    };
    auto cross = [](const model::CVector& a, const model::CVector& b) {
        return model::CVector{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    KernelResult k;
    for (int i = 0; i < grid.Count1; ++i) {
        for (int j = 0; j < grid.Count2; ++j) {
            const model::CVector p = calc::GridPoint(grid, i, j);
            const auto& pt = grid.Points[static_cast<std::size_t>(i * grid.Count2 + j)];
            // Stops at the shorter of the two lists, so that no direction without a stored
            // illuminance is read.
            for (std::size_t v = 0; v < views.size() && v < pt.EvByDirection.size(); ++v) {
                double sum = 0;
                for (const auto& one : room.LampSystems[0].Luminaires) {
                    const calc::LuminaireFrame f = calc::MakeLuminaireFrame(one.OpticalAxis, one.C0Axis);
                    // The lower limit keeps a luminaire exactly at the eye from causing a division
                    // by zero; the part count then grows past 100 and it is skipped.
                    const double d = std::max(1e-9, Length(Minus(one.Position, p)));
                    const double x1 = lum.LumLength / d * room.DelPom, x2 = lum.LumWidth / d * room.DelPom;
                    if (x1 >= 100 || x2 >= 100) continue;
                    const long s1 = static_cast<long>(x1) + 1, s2 = static_cast<long>(x2) + 1;
                    const double dl = lum.LumLength / s1, dw = lum.LumWidth / s2;
                    const double parts = static_cast<double>(s1 * s2);
                    for (long r = 0; r < s1; ++r) {
                        for (long c = 0; c < s2; ++c) {
                            const double a = (c - 0.5 * (s2 - 1)) * dw, b = (r - 0.5 * (s1 - 1)) * dl;
                            const model::CVector q{one.Position.x + a * f.u0.x + b * f.u90.x,
                                                   one.Position.y + a * f.u0.y + b * f.u90.y,
                                                   one.Position.z + a * f.u0.z + b * f.u90.z};
                            if (Blocked(boxes, q, p, -1)) continue;
                            const model::CVector ray = Minus(p, q), toLum = Minus(q, p);
                            const double dq = std::max(1e-9, Length(ray));
                            // Luminous area of one part as seen from the eye: each of the three
                            // faces counts by the cosine of its angle to the ray. Straight below,
                            // the bottom alone gives 1.2 * 0.3 = 0.36 square metres, divided by
                            // the number of parts.
                            const double area = (lum.LumLength * lum.LumHeight * std::fabs(Dot(f.u0, ray)) +
                                                 lum.LumWidth * lum.LumHeight * std::fabs(Dot(f.u90, ray)) +
                                                 lum.LumLength * lum.LumWidth * std::fabs(Dot(f.uo, ray))) /
                                                dq / parts;
                            if (area <= 1e-9) continue;
                            const calc::IntensityAngles ang = calc::AnglesOfRay(f, ray);
                            // Luminance of the part. Intensity and area are both shares of the
                            // whole, so the number of parts cancels out. No maintenance factor
                            // enters here.
                            const double ls = lum.GetIntensity(ang.c, ang.gamma) * flux * 0.001 / parts / area;
                            // The cross products with the vertical drop the height and turn both
                            // directions by the same 90 degrees, so phi is the angle between them
                            // seen from above.
                            const double phi = angle(cross(up, toLum), cross(up, views[v]));
                            // Height of the luminaire above the line of sight: with a level view
                            // at 90 degrees from the vertical and a luminaire at 60, delta is 30.
                            const double delta = angle(views[v], up) - angle(toLum, up);
                            // The table is keyed by T/R = tan phi and H/R = tan |delta| / cos phi.
                            const double cosPhi = std::cos(model::DegToRad(phi));
                            // Beside or behind the viewer the cosine is not positive, and -1 marks
                            // a position that does not count. For phi = 0 and delta = 30 the table
                            // is read at T/R = 0 and H/R = 0.577.
                            const double pi = cosPhi > 1e-9 ? calc::InterpolatePositionIndex(
                                                                  table, std::tan(model::DegToRad(phi)),
                                                                  std::tan(model::DegToRad(std::fabs(delta))) / cosPhi)
                                                            : -1;
                            if (pi > 0.00001) {
                                // Luminance squared times the solid angle, which is area over
                                // distance squared, divided by the position index squared. Tiny
                                // terms are dropped by the next line.
                                const double term = ls * ls * area / (dq * dq) / (pi * pi);
                                if (term > 0.000001) sum += term;
                            }
                        }
                    }
                }
                const double eind = pt.EvByDirection[v];
                // Without a glare source or without background light the logarithm has no meaning,
                // so such a direction is not compared.
                if (sum > 0 && eind > 0 && v < pt.UGRByDirection.size()) {
                    // The background luminance is the indirect illuminance over pi, which puts pi
                    // in the numerator. A sum of 4000 against 100 lx gives 8 * log10(31.4), about
                    // 12.0.
                    Compare(8 * std::log10(0.25 * sum * 3.141592 / eind), pt.UGRByDirection[v], k.difference);
                }
            }
        }
    }
    k.seconds = Seconds(start);
    return k;
}

void WriteOffice(const std::string& dir) {
    std::filesystem::create_directories(dir + "/ldt");
    BenchServices services;
    std::string error;
    // The file name is made of the database and record numbers in ReferenceOffice. The two have to
    // change together.
    if (!luminaires::ExportEulumdat(services.lum, "Bench", &services.lamp, dir + "/ldt/1-1.ldt", error)) {
        std::printf("%s\n", error.c_str());
    }
    // The flux of one lamp goes into a file of its own beside the luminaire.
    std::ofstream(dir + "/ldt/lamp-1-1.txt") << services.lamp.Flux << "\n";
    model::ProjectFile project;
    project.Rooms.push_back(ReferenceOffice());
    if (const Status saved = project.Save(dir + "/office.orv", project.OpenTime); !saved) {
        std::printf("%s\n", saved.Message().c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Writing the office does not replace the benchmark, which runs afterwards in any case.
    if (argc == 3 && std::string(argv[1]) == "--write") WriteOffice(argv[2]);
    const std::string data = std::string(ORVIA_SOURCE_DIR) + "/data";
    // hardware_concurrency() may return 0 when the number is not known; one thread is then used.
    const int all = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    BenchServices services;
    const double flux = services.lum.LampCount * services.lamp.Flux;
    const model::CRoom office = ReferenceOffice();
    std::printf("reference office: %d task points, %zu luminaires, %zu boxes, 3 passes, %d hardware threads\n",
                office.WorkSystems[0].Count1 * office.WorkSystems[0].Count2, office.LampSystems[0].Luminaires.size(),
                office.XSystems.size(), all);

    const Stages one = TimeRun(1, data);
    // Of this run only the times are used. Every kernel works on the room of the one-thread run.
    const Stages many = TimeRun(all, data);
    std::size_t elements = 0;
    for (const auto& s : one.room.Modes[0].Surfaces) elements += s.Points.size();
    std::printf("%zu surfaces with %zu elements\n", one.room.Modes[0].Surfaces.size(), elements);

    TimedLog quiet(Clock::now());
    const auto table = calc::LoadPositionIndexTable(data, quiet);
    // The position index table is needed for the UGR kernel, so without it the program ends before
    // the results are printed.
    if (!table) return 1;
    const KernelResult direct = DirectKernel(one.room, services.lum, flux);
    const KernelResult passes = PassesKernel(one.room);
    const KernelResult reflected = TaskReflectedKernel(one.room);
    const KernelResult ugr = UgrKernel(one.room, services.lum, flux, *table);

    std::printf("\n%-24s %10s %10s %11s %10s %14s %12s\n", "stage", "1 thread", "all", "efficiency", "kernel",
                "engine/kernel", "difference");
    auto row = [&](const char* name, double t1, double tn, const KernelResult* k) {
        // Efficiency is t1 over n times tn: 8 s on one thread and 1.25 s on eight give 0.80, and
        // 1.00 would be a perfect speed-up.
        std::printf("%-24s %9.3fs %9.3fs %11.2f", name, t1, tn, t1 / (all * tn));
        if (k != nullptr) {
            // Both times in this ratio are for one thread; above 1 the engine is slower than the
            // plain kernel. Stages without a kernel leave the last three columns empty.
            std::printf(" %9.3fs %14.2f %12.1e", k->seconds, t1 / k->seconds, k->difference);
        }
        std::printf("\n");
    };
    row("direct, room surfaces", one.surfacesDirect, many.surfacesDirect, nullptr);
    row("reflection passes", one.passes, many.passes, &passes);
    // Already contained in the row above, so the rows do not add up to the whole run.
    row("  of which to pass 2", one.firstPass, many.firstPass, nullptr);
    row("direct, task grid", one.taskDirect, many.taskDirect, &direct);
    row("reflected, task grid", one.taskReflected, many.taskReflected, &reflected);
    row("UGR", one.ugr, many.ugr, &ugr);
    row("whole run", one.whole, many.whole, nullptr);
    return 0;
}
