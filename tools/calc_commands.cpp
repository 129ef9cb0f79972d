// orvia-tool calc: the point calculation of a project without a window,
// computed as the program computes it. The manufacturer workbooks of the
// data folder are verified as at start-up and serve the document's
// luminaire and light-source caches; every room is made current in turn and
// calculated by the program's own command; --out saves the document as the
// program's Save does. With --ldt DIR the luminaires come from photometric
// files in DIR instead (see ldt_folder_loader.h).
//
// Exit status: 0 when every room calculated ended with "O.K.", 1 when a
// room did not (or a file could not be read or written), 2 for bad
// arguments.
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/core/orvia_document_port.h"
#include "calc/engine/calc_run.h"
#include "calc/engine/run_evaluations.h"
#include "calc/engine/statistics.h"
#include "calc/evaluations/lumen_method.h"
#include "calc/evaluations/luminance_limit.h"
#include "calc/not_computed.h"
#include "document/calc_adapter.h"
#include "document/document.h"
#include "model/project_file.h"
#include "model/quantity_codes.h"
#include "platform/format.h"
#include "platform/host.h"
#include "platform/settings_store.h"
#include "tools/console_host.h"
#include "tools/tool_command.h"

namespace orvia::tool {
namespace {

namespace quantity = model::quantity;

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
        if (room.CalcO == 1 && a.QuantityCode == quantity::kUGR) std::cout << "  UGR " << Rating(a.MaxValues[12]);
        if (room.CalcGR == 1 && a.QuantityCode == quantity::kGR) std::cout << "  GR " << Rating(a.GRMax);
        if (a.QuantityCode == quantity::kRoadLuminance) {
            std::cout << Format("  Lav %1.2lf  Uo %1.3lf  Ul %1.3lf", a.MeanValues[13], a.Uniformity,
                                a.UniformityLongitudinal);
        }
        if (calc::HoldsRoad(room, projectType) && a.CalcTI != 0) std::cout << "  TI " << Rating(a.TI);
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
// recalculation does. They work on the printed copy only: the saved project
// is what the program saves after its calculation. A refusal has shown its
// message; the others go on.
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

struct CalcArgs : ProjectRunArgs {
    std::string out;
    // The memory the run may take (its grids, then the transfer factors).
    std::size_t transferBudgetBytes = calc::kDefaultTransferBudgetBytes;
};

bool ParseArgs(const std::vector<std::string>& args, CalcArgs& a) {
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (args[k] == "--out" && k + 1 < args.size()) {
            a.out = args[++k];
        } else if (args[k] == "--memory" && k + 1 < args.size()) {
            double mb = 0;
            if (!ParseDouble(args[++k], mb) || mb < 0 || mb > 1e7) return false;
            a.transferBudgetBytes = static_cast<std::size_t>(mb * 1024 * 1024);
        } else if (!TakeProjectRunArg(args, k, a)) {
            return false;
        }
    }
    return !a.file.empty() && !a.data.empty();
}

int RunCalc(const std::vector<std::string>& args) {
    CalcArgs a;
    if (!ParseArgs(args, a)) {
        std::cerr << "usage: orvia-tool calc FILE.orv --data DIR [--room N] [--threads N] [--memory MB] "
                     "[--out OUT.orv] [--ldt DIR]\n";
        return 2;
    }
    // The switches as stored: opening a project resets the luminance-limit
    // switch, which here asks for that method's printout.
    model::ProjectFile stored;
    if (const Status loaded = stored.Load(a.file, model::LoadOptions{true}); !loaded) {
        std::cerr << loaded.Message() << "\n";
        return 1;
    }
    if (a.room >= static_cast<int>(stored.Rooms.size())) return RoomOutOfRange(a.room, stored.Rooms.size());
    ToolProject project;
    if (!project.Open(a)) return 1;
    document::COrviaDoc& doc = project.Doc();
    ConsoleHost& console = project.console;
    ToolWindow& window = project.window;
    // The run must not write the project it was started on.
    doc.Settings.SaveBeforeCalc = 0;

    shell::DocumentPortServices portServices;
    portServices.doc = &doc;
    portServices.host = console.host();
    portServices.dataFolder = a.data;
    portServices.threads = static_cast<unsigned>(a.threads);
    portServices.transferBudgetBytes = a.transferBudgetBytes;
    shell::OrviaDocumentPort port(std::move(portServices));
    document::DocumentCalcServices calcServices(doc);
    const calc::EvaluationEnv env =
        calc::MakeRunEvaluationEnv(calcServices, a.data, console.host(), static_cast<unsigned>(a.threads));

    InstallInterruptHandler();
    bool allCompleted = true;
    for (int r = 0; r < static_cast<int>(doc.Rooms().size()); ++r) {
        if (a.room >= 0 && r != a.room) continue;
        window.current = r;
        std::cout << doc.Rooms()[static_cast<std::size_t>(r)].GetLabel();
        port.RunCalculation(true);
        std::cout << "\n";
        const calc::CalcOutcome outcome = port.LastRun().outcome;
        if (outcome != calc::CalcOutcome::Completed) {
            allCompleted = false;
            if (outcome == calc::CalcOutcome::Stopped && console.Aborted()) break;
            // A run with failed steps still has the other areas' results.
            if (outcome != calc::CalcOutcome::CompletedWithErrors) continue;
        }
        model::CRoom printed = doc.Rooms()[static_cast<std::size_t>(r)];
        CalcSystemMethods(printed, stored.Header, env);
        // The methods log their steps, each on a line of its own.
        if (stored.Header.PrintStream == 1 || stored.Header.LuminanceLimitMethod == 1) std::cout << "\n";
        PrintStatistics(printed, doc.Header().ProjectType);
        PrintSystems(printed, stored.Header);
    }
    if (!a.out.empty() && !doc.OnSaveDocument(a.out)) return 1;
    return allCompleted ? 0 : 1;
}

}  // namespace

std::vector<ToolCommand> CalcCommands() {
    return {{"calc", "calc FILE.orv --data DIR [--room N] [--threads N] [--memory MB] [--out OUT.orv] [--ldt DIR]",
             "run the point calculation of every room (or room N, from 0) and print the log and statistics",
             RunCalc}};
}

}  // namespace orvia::tool
