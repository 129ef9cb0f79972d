// orvia-tool calc: the point calculation of a project without a window.
//
// The manufacturer workbooks are not readable yet, so the tool stands in
// for the document's luminaire caches with photometric files in a folder:
// a system's luminaire (workbook w, record r) is the file "w-r.ldt" (or
// "w-r.ies"), its light source (workbook w, record r) the text file
// "lamp-w-r.txt" whose first line holds the flux of one lamp in lumens and,
// optionally, its life in hours, the share G and the time constant tau in
// hours that the standard maintenance factor needs. A system with UseOwnFlux
// needs no light-source file. Photometric files carry no maintenance
// category, so an interior room computed here uses the entered maintenance
// factors (or the run stops with the calculation's message).
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "calc/calc_services.h"
#include "calc/engine/calc_run.h"
#include "calc/engine/run_evaluations.h"
#include "calc/evaluations/lumen_method.h"
#include "calc/evaluations/luminance_limit.h"
#include "calc/not_computed.h"
#include "luminaires/lamp.h"
#include "luminaires/luminaire.h"
#include "luminaires/photometric_file.h"
#include "model/project_file.h"
#include "platform/format.h"
#include "platform/host.h"
#include "platform/string_table.h"
#include "tools/tool_command.h"

namespace orvia::tool {
namespace {

constexpr int IDS_CANNOT_OPEN_FILE = 61446;  // "Nelze otevřít soubor %s ! (existuje ?)"

std::atomic<bool> g_interrupted{false};

extern "C" void OnInterrupt(int) { g_interrupted.store(true); }

// The log pane as text on standard output; messages on standard error.
class ConsoleHost : public LogHost, public ProgressHost, public BusyHost, public MessageHost {
public:
    using LogHost::AddLine;
    using LogHost::AddText;
    void AddLine(const std::string& text) override { std::cout << "\n" << text << std::flush; }
    void AddText(const std::string& text) override { std::cout << text << std::flush; }
    void Clear() override {}
    void ShowProgress(int, int) override {}
    void SetStatusText(const std::string&) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void PumpMessages() override {}
    // Ctrl+C raises the stop flag: the run ends as by the stop button.
    bool Aborted() const override { return aborted_ || g_interrupted.load(); }
    void SetAborted(bool aborted) override {
        aborted_ = aborted;
        if (!aborted) g_interrupted.store(false);
    }
    // Nobody can answer: questions are answered so that the calculation
    // goes on ("stop the calculation?" - no).
    MsgAnswer ShowMessage(const std::string& text, MsgIcon, MsgButtons buttons) override {
        std::cerr << text << "\n";
        if (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) return MsgAnswer::No;
        return FirstButtonAnswer(buttons);
    }
    Host host() { return Host{this, this, this, this}; }

private:
    bool aborted_ = false;
};

// "flux [life gamma tau]", blank-separated.
bool ReadLampLine(const std::string& text, luminaires::CLamp& lamp) {
    std::istringstream fields(text);
    std::string field;
    double values[4] = {0, 0, 0, 0};
    int n = 0;
    while (n < 4 && fields >> field) {
        if (!ParseDouble(field, values[n])) return false;
        ++n;
    }
    if (n == 0) return false;
    lamp.Flux = values[0];
    if (n == 4) {
        if (!(values[1] >= 0 && values[1] < 1e9)) return false;
        lamp.Life = static_cast<int>(values[1]);
        lamp.Gamma = values[2];
        lamp.Tau = values[3];
    }
    return true;
}

class FolderCalcServices : public calc::CalcServices {
public:
    FolderCalcServices(std::string folder, int projectType, int testPoints, MessageHost& messages)
        : folder_(std::move(folder)), projectType_(projectType), testPoints_(testPoints), messages_(messages) {}

    const luminaires::CLuminaire* GetSystemLuminaire(model::CLampSystem& system, int) override {
        const Key key{system.LuminaireDatabase, system.LuminaireRecord};
        if (auto it = luminaires_.find(key); it != luminaires_.end()) return it->second.get();
        const std::string base = folder_ + "/" + Format("%ld-%ld", static_cast<long>(key.first),
                                                        static_cast<long>(key.second));
        std::string path = base + ".ldt";
        if (!std::filesystem::exists(path) && std::filesystem::exists(base + ".ies")) path = base + ".ies";
        auto lum = std::make_unique<luminaires::CLuminaire>();
        const luminaires::LuminaireFileResult read = luminaires::ReadLuminaireFile(path, *lum, nullptr, key.first);
        if (!read.ok) {
            messages_.ShowMessage(Format(LoadString(IDS_CANNOT_OPEN_FILE).c_str(), path.c_str()), MsgIcon::Error,
                                  MsgButtons::Ok);
            return nullptr;
        }
        return luminaires_.emplace(key, std::move(lum)).first->second.get();
    }

    const luminaires::CLamp* GetSystemLamp(model::CLampSystem& system, int) override {
        const Key key{system.LampDatabase, system.LampRecord};
        if (auto it = lamps_.find(key); it != lamps_.end()) return &it->second;
        luminaires::CLamp lamp;
        lamp.LampWorkbookNo = key.first;
        lamp.LampRecordNo = key.second;
        if (system.UseOwnFlux != 1) {
            const std::string path = folder_ + "/" + Format("lamp-%ld-%ld.txt", static_cast<long>(key.first),
                                                            static_cast<long>(key.second));
            std::ifstream in(path);
            std::string text;
            if (!in || !std::getline(in, text) || !ReadLampLine(text, lamp)) {
                messages_.ShowMessage(Format(LoadString(IDS_CANNOT_OPEN_FILE).c_str(), path.c_str()),
                                      MsgIcon::Error, MsgButtons::Ok);
                return nullptr;
            }
        }
        return &lamps_.emplace(key, lamp).first->second;
    }

    int ProjectType() const override { return projectType_; }
    int TestPoints() const override { return testPoints_; }
    int SaveBeforeCalc() const override { return 0; }
    bool SaveProject() override { return true; }
    void SetModified() override {}
    void Redraw() override {}
    void UpdateToolbarsState(bool) override {}

private:
    using Key = std::pair<int, int>;
    std::string folder_;
    int projectType_;
    int testPoints_;
    MessageHost& messages_;
    std::map<Key, std::unique_ptr<luminaires::CLuminaire>> luminaires_;
    std::map<Key, luminaires::CLamp> lamps_;
};

constexpr int kUgrCode = 89;
constexpr int kRoadLuminanceCode = 141;
constexpr int kGrCode = 161;

// A glare rating, or "not computed" where it is not defined.
std::string Rating(double value) { return calc::IsNotComputed(value) ? "not computed" : Format("%1.1lf", value); }

// The statistics of every task area, with the ratings and road values the
// room asks for.
void PrintStatistics(const model::CRoom& room, int projectType) {
    for (std::size_t t = 0; t < room.WorkSystems.size(); ++t) {
        const model::CWorkSystem& a = room.WorkSystems[t];
        std::cout << Format("%ld %s: Emin %1.2lf  Em %1.2lf  Emax %1.2lf  Uo %1.3lf  MF %1.3lf", static_cast<long>(t),
                            a.Name.c_str(), a.MinValues[5], a.MeanValues[5], a.MaxValues[5], a.Uniformity,
                            a.EffectiveMaintenanceFactor);
        if (room.CalcO == 1 && a.QuantityCode == kUgrCode) std::cout << "  UGR " << Rating(a.MaxValues[12]);
        if (room.CalcGR == 1 && a.QuantityCode == kGrCode) std::cout << "  GR " << Rating(a.GRMax);
        if (a.QuantityCode == kRoadLuminanceCode) {
            std::cout << Format("  Lav %1.2lf  Uo %1.3lf  Ul %1.3lf", a.MeanValues[13], a.Uniformity,
                                a.UniformityLongitudinal);
        }
        if (projectType == model::kProjectRoads && a.CalcTI != 0) std::cout << "  TI " << Rating(a.TI);
        std::cout << "\n";
    }
}

// Per luminaire system: the maintenance factor the run computed and, when
// the project asks for them, the lumen-method and luminance-limit results.
void PrintSystems(const model::CRoom& room, const model::ProjectHeader& header) {
    for (const model::CLampSystem& s : room.LampSystems) {
        if (s.Excluded == 1) continue;
        std::cout << Format("%s: MF %1.3lf", s.Name.c_str(), s.MaintenanceFactor);
        if (header.PrintStream == 1) {
            std::cout << Format("  lumen method: N %ld  Em %1.1lf  Enew %1.1lf", static_cast<long>(s.LuminaireCount),
                                s.RequiredIlluminance, s.IlluminanceNew);
        }
        if (header.LuminanceLimitMethod == 1) {
            std::cout << "  luminance limit: ";
            if (s.LimitMethodApplied != 1) {
                std::cout << "not applied";
            } else {
                std::cout << (s.LimitVerdict == 1 ? "passes" : "fails")
                          << Format(" (cut-off %1.1lf / %1.1lf)", s.CutOffAngle0, s.CutOffAngle1);
            }
        }
        std::cout << "\n";
    }
}

// The lumen method and the luminance-limit check of every switched-on
// system, after the run has set its maintenance factor, as the report's
// recalculation does. A refusal has shown its message; the others go on.
void CalcSystemMethods(model::CRoom& room, const model::ProjectHeader& header, const calc::EvaluationEnv& env) {
    for (model::CLampSystem& system : room.LampSystems) {
        if (system.Excluded == 1) continue;
        if (header.PrintStream == 1) calc::CalcLumenMethod(system, room, 0, env);
        if (header.LuminanceLimitMethod == 1) {
            const model::CRoom copy = room;
            calc::CalcLuminanceLimitGlare(copy, system, true, env);
        }
    }
}

struct CalcArgs {
    std::string file, data, out, ldt;
    int room = -1;
    int threads = 0;
};

bool ParseArgs(const std::vector<std::string>& args, CalcArgs& a) {
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& s = args[k];
        const bool hasValue = k + 1 < args.size();
        if (s == "--data" && hasValue) {
            a.data = args[++k];
        } else if (s == "--out" && hasValue) {
            a.out = args[++k];
        } else if (s == "--ldt" && hasValue) {
            a.ldt = args[++k];
        } else if ((s == "--room" || s == "--threads") && hasValue) {
            double v = 0;
            if (!ParseDouble(args[++k], v) || v < 0 || v > 1e6) return false;
            (s == "--room" ? a.room : a.threads) = static_cast<int>(v);
        } else if (!s.starts_with("--") && a.file.empty()) {
            a.file = s;
        } else {
            return false;
        }
    }
    if (a.ldt.empty() && !a.data.empty()) a.ldt = a.data + "/ldt";
    return !a.file.empty() && !a.data.empty();
}

int RunCalc(const std::vector<std::string>& args) {
    CalcArgs a;
    if (!ParseArgs(args, a)) {
        std::cerr << "usage: orvia-tool calc FILE.orv --data DIR [--room N] [--threads N] [--out OUT.orv] "
                     "[--ldt DIR]\n";
        return 2;
    }
    model::ProjectFile project;
    std::string error;
    // As stored: the file's luminance-limit switch asks for that method.
    if (!project.Load(a.file, &error, model::LoadOptions{true})) {
        std::cerr << error << "\n";
        return 1;
    }
    if (a.room >= static_cast<int>(project.Rooms.size())) {
        std::cerr << "the project has " << project.Rooms.size() << " rooms\n";
        return 2;
    }
    ConsoleHost console;
    FolderCalcServices services(a.ldt, project.Header.ProjectType, project.Header.TestPoints, console);
    const unsigned threads = static_cast<unsigned>(a.threads);
    const calc::EvaluationEnv env = calc::MakeRunEvaluationEnv(services, a.data, console.host(), threads);
    const calc::CalcEvaluations evaluations = calc::MakeRunEvaluations(services, a.data, console.host(), threads);
    std::signal(SIGINT, OnInterrupt);
    bool allCompleted = true;
    for (int r = 0; r < static_cast<int>(project.Rooms.size()); ++r) {
        if (a.room >= 0 && r != a.room) continue;
        model::CRoom& room = project.Rooms[static_cast<std::size_t>(r)];
        std::cout << room.GetLabel();
        const calc::RunReport report =
            calc::RunPointCalculation(services, evaluations, console.host(), room, {a.threads, true});
        std::cout << "\n";
        if (report.outcome != calc::CalcOutcome::Completed) {
            allCompleted = false;
            if (report.outcome == calc::CalcOutcome::Stopped) break;
            continue;
        }
        CalcSystemMethods(room, project.Header, env);
        PrintStatistics(room, project.Header.ProjectType);
        PrintSystems(room, project.Header);
    }
    if (!a.out.empty()) {
        // Saved with the editing time it was loaded with, so that two runs
        // of the same project give the same bytes.
        if (!project.Save(a.out, project.OpenTime, &error)) {
            std::cerr << error << "\n";
            return 1;
        }
    }
    return allCompleted ? 0 : 1;
}

}  // namespace

std::vector<ToolCommand> CalcCommands() {
    return {{"calc", "calc FILE.orv --data DIR [--room N] [--threads N] [--out OUT.orv] [--ldt DIR]",
             "run the point calculation of every room (or room N, from 0) and print the log and statistics",
             RunCalc}};
}

}  // namespace orvia::tool
