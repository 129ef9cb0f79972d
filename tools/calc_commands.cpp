// orvia-tool calc: the point calculation of a project without a window.
//
// The manufacturer workbooks are not readable yet, so the tool stands in
// for the document's luminaire caches with photometric files in a folder:
// a system's luminaire (workbook w, record r) is the file "w-r.ldt" (or
// "w-r.ies"), its light source (workbook w, record r) the text file
// "lamp-w-r.txt" whose first number is the flux of one lamp in lumens. A
// system with UseOwnFlux needs no light-source file.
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
            if (!in || !std::getline(in, text) || !ParseDouble(text, lamp.Flux)) {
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

void PrintStatistics(const model::CRoom& room) {
    for (std::size_t t = 0; t < room.WorkSystems.size(); ++t) {
        const model::CWorkSystem& a = room.WorkSystems[t];
        std::cout << Format("%ld %s: Emin %1.2lf  Em %1.2lf  Emax %1.2lf  Uo %1.3lf  MF %1.3lf", static_cast<long>(t),
                            a.Name.c_str(), a.MinValues[5], a.MeanValues[5], a.MaxValues[5], a.Uniformity,
                            a.EffectiveMaintenanceFactor);
        if (a.QuantityCode == 141) {
            std::cout << Format("  Lm %1.2lf  Ul %1.3lf  TI %1.1lf", a.MeanValues[13], a.UniformityLongitudinal, a.TI);
        }
        std::cout << "\n";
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
    if (!project.Load(a.file, &error)) {
        std::cerr << error << "\n";
        return 1;
    }
    if (a.room >= static_cast<int>(project.Rooms.size())) {
        std::cerr << "the project has " << project.Rooms.size() << " rooms\n";
        return 2;
    }
    ConsoleHost console;
    FolderCalcServices services(a.ldt, project.Header.ProjectType, project.Header.TestPoints, console);
    // The maintenance factor, road luminance and glare evaluations are not
    // bound here yet: the systems keep their stored maintenance factors.
    const calc::CalcEvaluations evaluations;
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
        PrintStatistics(room);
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
