#include "calc/engine/calc_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "calc/engine/direct_component.h"
#include "calc/engine/engine_strings.h"
#include "calc/engine/obstacle_scene.h"
#include "calc/engine/reflected_component.h"
#include "calc/engine/statistics.h"
#include "calc/engine/surface_grids.h"
#include "calc/engine/worker_pool.h"
#include "calc/engine/zonal_flux.h"
#include "calc/not_computed.h"
#include "luminaires/lamp.h"
#include "luminaires/luminaire.h"
#include "model/project_file.h"
#include "model/project_values.h"
#include "model/quantity_codes.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::calc {

namespace {

namespace quantity = model::quantity;

// Where a grid lives in a room, so that results can go back to the same
// grid of the document's room.
struct GridRef {
    int mode = -1;  // -1: a task area
    int index = 0;
    model::CWorkSystem& In(model::CRoom& r) const {
        return mode < 0 ? r.WorkSystems[static_cast<std::size_t>(index)]
                        : r.Modes[static_cast<std::size_t>(mode)].Surfaces[static_cast<std::size_t>(index)];
    }
};

class Run {
public:
    Run(CalcServices& services, const CalcEvaluations& evaluations, const Host& host, model::CRoom& room,
        const RunOptions& options)
        : services_(services), evaluations_(evaluations), room_(room), options_(options) {
        // The run's own silent services stand in for the missing ones; its
        // stop flag is not shared with any other run.
        const Host complete = silent_.Complete(host);
        log_ = complete.log;
        progress_ = complete.progress;
        busy_ = complete.busy;
        messages_ = complete.messages;
    }

    RunReport Execute();

private:
    // Completed when the run may start, else why it may not.
    CalcOutcome Checks();
    void Begin();
    int CountStepsAndBuildSurfaces();
    bool LoadSystems();
    bool ComputeMode(int m);
    bool ComputeSurfaces(int m);
    bool ComputeTaskAreas(int m);
    bool ComputeEvaluations(int m);
    void NormalEnd();
    void StopEnding();

    // Runs one per-grid step and brings its results into the document's room.
    StepResult DirectStep(const GridRef& ref, int mode);
    StepResult ReflectedStep(const GridRef& ref, int mode);
    StepResult PassStep(const SurfaceTransfer& transfer, const GridRef& ref, int mode);
    using AreaHook = std::function<bool(const model::CRoom&, model::CWorkSystem&)>;
    StepResult HookStep(const AreaHook& hook, int area);
    // A glare step: on failure its ratings become "not computed", so that a
    // rating that could not be had never reads as a pass.
    StepResult RatingStep(const AreaHook& hook, int area, double model::CPointCalc::*rating,
                          std::vector<double> model::CPointCalc::*byDirection);
    // After a step: false (and the stop ending is due) when the stop button
    // was pressed. A failed step (its message shown) is noted, and the run
    // goes on with the next one.
    bool Continues(StepResult result);
    bool SurfaceContinues(StepResult result);
    void Commit(const GridRef& ref);

    void Advance();
    void ShowCalculationProgress();
    bool Poll();
    int ElapsedSeconds() const;

    CalcServices& services_;
    const CalcEvaluations& evaluations_;
    model::CRoom& room_;
    RunOptions options_;
    SilentServices silent_;
    LogHost* log_;
    ProgressHost* progress_;
    BusyHost* busy_;
    MessageHost* messages_;

    model::CRoom work_;
    std::unique_ptr<WorkerPool> pool_;
    ObstacleScene obstacles_;
    std::vector<std::unique_ptr<luminaires::CLuminaire>> ownedLuminaires_;
    PhotometryTable photometry_;
    GridStepContext context_;
    std::chrono::steady_clock::time_point start_;
    int range_ = 0;
    int position_ = 0;
    bool surfaces_ = false;  // inter-reflection computed in this run
    bool failed_ = false;           // some step failed: the results are not current
    bool surfacesFailed_ = false;   // some surface step failed
    bool computing_ = false;        // grids are being written
    double gridBytes_ = 0;          // what the grids take (RunGridBytes)

    // The transfer factors' memory: their own limit, within what the grids
    // leave of the run's.
    std::size_t TransferBudget() const {
        const double left = static_cast<double>(options_.memoryBudgetBytes) - gridBytes_;
        return left <= 0 ? 0 : std::min(options_.transferBudgetBytes, static_cast<std::size_t>(left));
    }
};

int Run::ElapsedSeconds() const {
    const auto d = std::chrono::steady_clock::now() - start_;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(d).count());
}

void Run::ShowCalculationProgress() {
    // The control's range is 16 bits wide.
    const int range = std::min(range_, 65535);
    const int percent = range > 0 ? std::min(100, position_ * 100 / range) : 0;
    progress_->ShowProgress(ElapsedSeconds(), percent);
}

void Run::Advance() {
    ++position_;
    ShowCalculationProgress();
}

bool Run::Poll() {
    busy_->PumpMessages();
    ShowCalculationProgress();
    return busy_->Aborted();
}

CalcOutcome Run::Checks() {
    const model::CRoom& r = room_;
    // A room without a size cannot be calculated: the message names it.
    if (!(r.Length > 0) || !(r.Width > 0) || !(r.Height > 0)) {
        messages_->ShowMessage(Format(LoadString(kIdsCalcRoomWithoutSize).c_str(), r.Name.c_str()), MsgIcon::Error,
                               MsgButtons::Ok);
        return CalcOutcome::Refused;
    }
    // Nor one beyond the lengths a project may hold (a room of 1e305 m
    // would compute capped grids for minutes).
    if (const auto found = model::FindValueOutOfRange(r)) {
        messages_->ShowMessage(Format(LoadString(kIdsCalcValueOutOfRange).c_str(), r.Name.c_str(),
                                      found->field.c_str(), Format("%g m", found->value).c_str(),
                                      found->allowed.c_str()),
                               MsgIcon::Error, MsgButtons::Ok);
        return CalcOutcome::Refused;
    }
    // Grids beyond the memory the run may take are refused before anything
    // is built (an obstacle system of 1023 x 1023 boxes has six million
    // faces to reflect light).
    gridBytes_ = RunGridBytes(r, r.IndirectCalculation == 1 && r.SurfaceResultsValid == 0);
    if (gridBytes_ > static_cast<double>(options_.memoryBudgetBytes)) {
        const auto megabytes = [](double bytes) { return static_cast<long>(std::ceil(bytes / (1 << 20))); };
        messages_->ShowMessage(Format(LoadString(kIdsCalcOutOfMemoryBudget).c_str(), r.Name.c_str(),
                                      megabytes(gridBytes_),
                                      static_cast<long>(options_.memoryBudgetBytes >> 20)),
                               MsgIcon::Error, MsgButtons::Ok);
        return CalcOutcome::Refused;
    }
    if (r.IndirectCalculation == 1 && (r.Length / r.Maxdel < 5 || r.Width / r.Maxdel < 5)) {
        if (messages_->ShowMessageId(kIdsCalcCoarseElements, MsgIcon::Question, MsgButtons::YesNo) ==
            MsgAnswer::Yes) {
            return CalcOutcome::Declined;
        }
    }
    for (const model::CLampSystem& system : r.LampSystems) {
        if (system.Excluded == 1) continue;
        for (std::size_t k = 0; k < system.Luminaires.size(); ++k) {
            if (r.Height + 0.001 < system.Luminaires[k].Position.z) {
                messages_->ShowMessage(
                    Format(LoadString(kIdsCalcLuminaireAbove).c_str(), static_cast<int>(k), system.Name.c_str()),
                    MsgIcon::Error, MsgButtons::Ok);
                return CalcOutcome::Refused;
            }
        }
    }
    return CalcOutcome::Completed;
}

void Run::Begin() {
    services_.SetBusy(true);
    busy_->SetAborted(false);
    services_.UpdateToolbarsState(true);
    services_.Redraw();
}

int Run::CountStepsAndBuildSurfaces() {
    model::CRoom& r = room_;
    int a = 2;
    bool capped = false;
    for (std::size_t m = 0; m < r.Modes.size(); ++m) {
        int areas = 0;
        for (const model::CWorkSystem& t : r.WorkSystems) {
            if (t.Excluded != 0) continue;
            ++areas;
            a += 1;
            if (r.CalcJ == 1 && t.QuantityCode == quantity::kRoadLuminance) ++a;
            if (r.CalcO == 1 && t.QuantityCode == quantity::kUGR) ++a;
            if (r.CalcGR == 1 && t.QuantityCode == quantity::kGR) ++a;
        }
        if (surfaces_) {
            if (!BuildRoomSurfaces(r, static_cast<int>(m), services_.ProjectType())) capped = true;
            a += static_cast<int>(r.Modes[m].Surfaces.size()) * (r.Numiter + 1) + areas;
        }
    }
    if (capped) {
        messages_->ShowMessage(Format(LoadString(kIdsTooManyPoints).c_str(), kMaxElementsPerSide),
                               MsgIcon::Warning, MsgButtons::Ok);
    }
    return a;
}

bool Run::LoadSystems() {
    photometry_.assign(room_.LampSystems.size(), SystemPhotometry{});
    // The document's cache may move its entries when it loads another
    // luminaire, so the run keeps its own copy of each luminaire it uses.
    std::map<std::pair<int, int>, const luminaires::CLuminaire*> copies;
    // Systems left out of the calculation keep the factor they have; the
    // factor of the room's surfaces is rebuilt by the systems that take part.
    room_.RoomSurfaceMaintenanceFactor = 1.0;
    for (std::size_t s = 0; s < room_.LampSystems.size(); ++s) {
        model::CLampSystem& system = room_.LampSystems[s];
        if (system.Excluded == 1) continue;
        // A system with no luminaire chosen stops the run with the room and
        // the system named, in place of the bare "Není vybráno svítidlo !".
        const bool chosen = system.LuminaireDatabase > 0 && system.LuminaireRecord > 0;
        const luminaires::CLuminaire* lum = services_.GetSystemLuminaire(system, chosen ? 1 : 0);
        if (lum == nullptr) {
            if (!chosen)
                messages_->ShowMessage(Format(LoadString(kIdsCalcSystemWithoutLuminaire).c_str(), room_.Name.c_str(),
                                              system.Name.c_str()),
                                       MsgIcon::Error, MsgButtons::Ok);
            return false;
        }
        const std::pair<int, int> key{system.LuminaireDatabase, system.LuminaireRecord};
        auto it = copies.find(key);
        if (it == copies.end()) {
            ownedLuminaires_.push_back(std::make_unique<luminaires::CLuminaire>(*lum));
            it = copies.emplace(key, ownedLuminaires_.back().get()).first;
        }
        const luminaires::CLamp* lamp = services_.GetSystemLamp(system, 1);
        if (lamp == nullptr) return false;
        photometry_[s] = {it->second, TotalLampFlux(system, *it->second, lamp->Flux)};
        if (evaluations_.maintenanceFactor && !evaluations_.maintenanceFactor(room_, system)) return false;
    }
    return true;
}

void Run::Commit(const GridRef& ref) {
    const model::CWorkSystem& from = ref.In(work_);
    model::CWorkSystem& to = ref.In(room_);
    to.Points = from.Points;
    to.ViewDirection = from.ViewDirection;
}

StepResult Run::DirectStep(const GridRef& ref, int mode) {
    model::CWorkSystem& grid = ref.In(work_);
    ClearGridResults(grid);
    const StepResult result = CalcDirectComponent(work_, grid, mode, context_);
    Commit(ref);
    if (result == StepResult::Failed) {
        messages_->ShowMessageId(kIdsBadSubdivision, MsgIcon::Error, MsgButtons::Ok);
    }
    return result;
}

StepResult Run::PassStep(const SurfaceTransfer& transfer, const GridRef& ref, int mode) {
    const StepResult result = transfer.Pass(work_, mode, ref.index, ref.In(work_), context_);
    Commit(ref);
    return result;
}

StepResult Run::ReflectedStep(const GridRef& ref, int mode) {
    const StepResult result = CalcReflectedComponent(work_, ref.In(work_), mode, context_);
    Commit(ref);
    return result;
}

StepResult Run::HookStep(const AreaHook& hook, int area) {
    if (!hook) return StepResult::Done;
    const GridRef ref{-1, area};
    const bool ok = hook(work_, ref.In(work_));
    Commit(ref);
    if (!ok) return busy_->Aborted() ? StepResult::Stopped : StepResult::Failed;
    return StepResult::Done;
}

StepResult Run::RatingStep(const AreaHook& hook, int area, double model::CPointCalc::*rating,
                           std::vector<double> model::CPointCalc::*byDirection) {
    const StepResult result = HookStep(hook, area);
    if (result == StepResult::Failed) {
        const GridRef ref{-1, area};
        for (model::CPointCalc& p : ref.In(work_).Points) {
            p.*rating = kNotComputed;
            (p.*byDirection).clear();
        }
        Commit(ref);
    }
    return result;
}

bool Run::Continues(StepResult result) {
    if (result == StepResult::Stopped || busy_->Aborted()) return false;
    if (result == StepResult::Failed) failed_ = true;
    return true;
}

bool Run::SurfaceContinues(StepResult result) {
    if (result == StepResult::Failed) surfacesFailed_ = true;
    if (Continues(result)) return true;
    room_.SurfaceResultsValid = 0;
    return false;
}

bool Run::ComputeSurfaces(int m) {
    const auto& surfaces = work_.Modes[static_cast<std::size_t>(m)].Surfaces;
    const int count = static_cast<int>(surfaces.size());
    for (int s = 0; s < count; ++s) {
        log_->AddLine(Format(LoadString(kIdsCalcSurface).c_str(), static_cast<long>(s), surfaces[s].Name.c_str()));
        if (surfaces[s].Reflected == 0) continue;
        log_->AddLine(kIdsCalcClearing);
        log_->AddLine(kIdsCalcDirect);
        if (!SurfaceContinues(DirectStep({m, s}, m))) return false;
        Advance();
        services_.Redraw();
    }
    log_->AddLine(kIdsCalcReflected);
    // The passes repeat the same geometry: its transfer factors once per
    // mode, when they fit the memory the settings allow.
    SurfaceTransfer transfer;
    if (work_.Numiter > 0 && !SurfaceContinues(transfer.Build(work_, m, context_, TransferBudget()))) {
        return false;
    }
    for (int pass = 1; pass <= work_.Numiter; ++pass) {
        log_->AddLine(Format(LoadString(kIdsCalcPass).c_str(), pass));
        for (int s = 0; s < count; ++s) {
            log_->AddText(Format(LoadString(kIdsCalcPassSurface).c_str(), s));
            if (surfaces[s].Reflected == 0) continue;
            // Each surface sees the values the surfaces before it got in
            // this same pass: the working room holds them already.
            if (!SurfaceContinues(PassStep(transfer, {m, s}, m))) return false;
            Advance();
        }
        services_.Redraw();
    }
    return true;
}

bool Run::ComputeTaskAreas(int m) {
    for (std::size_t t = 0; t < work_.WorkSystems.size(); ++t) {
        const model::CWorkSystem& area = work_.WorkSystems[t];
        if (area.Excluded == 1 || area.Mode != m) continue;
        const int ti = static_cast<int>(t);
        log_->AddLine(Format(LoadString(kIdsCalcTaskArea).c_str(), static_cast<long>(t), area.Name.c_str()));
        log_->AddLine(kIdsCalcClearing);
        log_->AddLine(kIdsCalcDirect);
        if (!Continues(DirectStep({-1, ti}, m))) return false;
        Advance();
        services_.Redraw();
        if (work_.IndirectCalculation == 1 && area.Reflected == 1) {
            log_->AddLine(kIdsCalcReflected);
            if (!Continues(ReflectedStep({-1, ti}, m))) return false;
            Advance();
        }
        if (work_.CalcJ == 1 && area.QuantityCode == quantity::kRoadLuminance) {
            log_->AddLine(kIdsCalcRoadLuminance);
            if (!Continues(HookStep(evaluations_.roadLuminance, ti))) return false;
            Advance();
        }
    }
    return true;
}

bool Run::ComputeEvaluations(int m) {
    for (std::size_t t = 0; t < work_.WorkSystems.size(); ++t) {
        const model::CWorkSystem& area = work_.WorkSystems[t];
        if (area.Excluded == 1 || area.Mode != m) continue;
        const int ti = static_cast<int>(t);
        log_->AddLine(Format(LoadString(kIdsCalcTaskArea).c_str(), static_cast<long>(t), area.Name.c_str()));
        if (work_.CalcO == 1 && area.QuantityCode == quantity::kUGR) {
            log_->AddLine(kIdsCalcUgr);
            if (!Continues(RatingStep(evaluations_.ugr, ti, &model::CPointCalc::UGR, &model::CPointCalc::UGRByDirection))) {
                return false;
            }
            Advance();
        }
        if (work_.CalcGR == 1 && area.QuantityCode == quantity::kGR) {
            log_->AddLine(kIdsCalcGr);
            if (!Continues(RatingStep(evaluations_.glareRating, ti, &model::CPointCalc::GR, &model::CPointCalc::GRByDirection))) {
                return false;
            }
            Advance();
        }
    }
    return true;
}

bool Run::ComputeMode(int m) {
    log_->AddLine(Format(LoadString(kIdsModeName).c_str(), m + 1) + "... ");
    if (surfaces_ && !ComputeSurfaces(m)) return false;
    if (!ComputeTaskAreas(m)) {
        room_.ResultsValid = 0;
        return false;
    }
    if (!ComputeEvaluations(m)) {
        room_.ResultsValid = 0;
        return false;
    }
    return true;
}

void Run::NormalEnd() {
    if (services_.ProjectType() == model::kProjectOutdoor) {
        log_->AddLine(kIdsCalcUpwardFlux);
        room_.UpwardFluxRatio = UpwardFluxRatio(work_, photometry_);
    }
    log_->AddLine(kIdsCalcStatistics);
    if (!CalcStatistics(work_, services_.ProjectType(), evaluations_.thresholdIncrement)) failed_ = true;
    room_.ResultsValid = failed_ ? 0 : 1;
    room_.SurfaceResultsValid = surfacesFailed_ ? 0 : 1;
    for (std::size_t t = 0; t < work_.WorkSystems.size() && t < room_.WorkSystems.size(); ++t) {
        const model::CWorkSystem& from = work_.WorkSystems[t];
        model::CWorkSystem& to = room_.WorkSystems[t];
        to.Points = from.Points;  // road lanes fold into their carriageway's points
        to.MinValues = from.MinValues;
        to.MaxValues = from.MaxValues;
        to.MeanValues = from.MeanValues;
        to.GRMin = from.GRMin;
        to.GRMean = from.GRMean;
        to.GRMax = from.GRMax;
        to.EffectiveMaintenanceFactor = from.EffectiveMaintenanceFactor;
        to.Uniformity = from.Uniformity;
        to.UniformityLongitudinal = from.UniformityLongitudinal;
        to.TI = from.TI;
        to.ViewDirection = from.ViewDirection;  // TI's line of sight, the last one used
    }
    progress_->ShowProgress(ElapsedSeconds(), -1);
    progress_->SetStatusText(LoadString(kIdsReady));
    services_.SetBusy(false);
    if (options_.restorePanes) services_.UpdateToolbarsState(false);
    services_.SetModified();
    log_->AddLine(failed_ ? kIdsCalcEndedWithErrors : kIdsOk);
    services_.Redraw();
}

void Run::StopEnding() {
    services_.SetBusy(false);
    services_.UpdateToolbarsState(false);
    log_->AddText(kIdsCalcStopped);
    progress_->ShowProgress(ElapsedSeconds(), -1);
    progress_->SetStatusText(LoadString(kIdsReady));
    // The grids now hold a mix of this run and the last: no longer results
    // to show, and the view must stop showing them.
    if (computing_) room_.ResultsValid = 0;
    services_.Redraw();
}

RunReport Run::Execute() {
    RunReport report;
    if (services_.Busy()) return report;
    log_->Clear();
    log_->AddLine(kIdsCalcStart);
    if (services_.SaveBeforeCalc() == 1) services_.SaveProject();
    const CalcOutcome check = Checks();
    if (check != CalcOutcome::Completed) {
        report.outcome = check;
        return report;
    }
    Begin();
    surfaces_ = room_.IndirectCalculation == 1 && room_.SurfaceResultsValid == 0;
    range_ = CountStepsAndBuildSurfaces();
    report.progressRange = range_;
    start_ = std::chrono::steady_clock::now();
    position_ = 0;
    ShowCalculationProgress();

    auto stop = [&] {
        StopEnding();
        report.outcome = CalcOutcome::Stopped;
        report.progressPosition = position_;
        return report;
    };
    if (!LoadSystems()) return stop();
    position_ = 1;
    ShowCalculationProgress();
    if (services_.TestPoints() == 1) {
        log_->AddLine(kIdsCalcTestPoints);
        TestPointsInObstacles(room_);
    }
    position_ = 2;
    ShowCalculationProgress();

    work_ = room_;
    computing_ = true;
    obstacles_ = ObstacleScene(work_);
    pool_ = std::make_unique<WorkerPool>(options_.threads);
    context_ = {&photometry_, &obstacles_, pool_.get(), [this] { return Poll(); }};
    for (int m = 0; m < static_cast<int>(work_.Modes.size()); ++m) {
        if (!ComputeMode(m)) return stop();
    }
    NormalEnd();
    report.outcome = failed_ ? CalcOutcome::CompletedWithErrors : CalcOutcome::Completed;
    report.progressPosition = position_;
    return report;
}

}  // namespace

double RunGridBytes(const model::CRoom& room, bool buildsSurfaces) {
    // A grid's record beside its points: the record (twice, as the list of
    // grids grows) and what its texts and lists (the view's isoline levels)
    // take on the heap, about 2 KB.
    constexpr double kGridBytes = 2 * sizeof(model::CWorkSystem) + 2048;
    constexpr double kPointBytes = sizeof(model::CPointCalc);
    double bytes = 0;
    for (const model::CWorkSystem& area : room.WorkSystems)
        bytes += kGridBytes + static_cast<double>(area.Points.size()) * kPointBytes;
    if (buildsSurfaces) {
        const SurfaceCount count = CountRoomSurfaces(room);
        bytes += 2.0 * static_cast<double>(room.Modes.size()) * (count.grids * kGridBytes + count.elements * kPointBytes);
        // A reflection step's list of the sources (each surface with the
        // emission of its elements) and a pass's emissions of all elements.
        constexpr double kSourceBytes = 192;
        bytes += count.grids * kSourceBytes + count.elements * 48;
    } else {
        for (const model::CLampState& mode : room.Modes)
            for (const model::CWorkSystem& surface : mode.Surfaces)
                bytes += kGridBytes + static_cast<double>(surface.Points.size()) * kPointBytes;
    }
    return bytes;
}

RunReport RunPointCalculation(CalcServices& services, const CalcEvaluations& evaluations, const Host& host,
                              model::CRoom& room, const RunOptions& options) {
    Run run(services, evaluations, host, room, options);
    return run.Execute();
}

std::string CalculationProgressLabel(int elapsedSeconds, int percent) {
    const int s = elapsedSeconds < 0 ? 0 : elapsedSeconds;
    return Format(LoadString(kIdsCalcTime).c_str(), (s / 3600) % 24, (s / 60) % 60, s % 60) +
           Format("  - %d%%", percent);
}

}  // namespace orvia::calc
