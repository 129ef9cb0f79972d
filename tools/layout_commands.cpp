// orvia-tool layout: the layout tools of the main window without one. The
// room's first luminaire system is laid out anew and rated by the
// uniformity of the direct illuminance on its first task area, as the
// program's commands do; the project file is not changed.
//   --optimize      searches the spacings of the centred grid and prints
//                   the best (R, sx, sy)
//   --alternatives  prints the table of column and row splits
//
// Exit status: 0 done, 1 when the project, a luminaire or the target could
// not be had, 2 for bad arguments.
#include <iostream>
#include <memory>

#include "app/core/layout_rating.h"
#include "app/core/layout_tools.h"
#include "app/core/project_commands.h"
#include "app/core/project_tree_model.h"
#include "document/document.h"
#include "model/project_file.h"
#include "platform/format.h"
#include "tools/console_host.h"
#include "tools/tool_command.h"

namespace orvia::tool {
namespace {

struct LayoutArgs : ProjectRunArgs {
    int mode = 0;  // 1 optimise, 2 alternatives
};

bool ParseArgs(const std::vector<std::string>& args, LayoutArgs& a) {
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (args[k] == "--optimize" || args[k] == "--alternatives") {
            if (a.mode != 0) return false;
            a.mode = args[k] == "--optimize" ? 1 : 2;
        } else if (!TakeProjectRunArg(args, k, a)) {
            return false;
        }
    }
    return !a.file.empty() && !a.data.empty() && a.mode != 0;
}

int RunLayout(const std::vector<std::string>& args) {
    LayoutArgs a;
    if (!ParseArgs(args, a)) {
        std::cerr << "usage: orvia-tool layout FILE.orv --data DIR --optimize|--alternatives [--room N] "
                     "[--threads N] [--ldt DIR]\n";
        return 2;
    }
    if (a.room < 0) a.room = 0;
    ToolProject project;
    if (!project.Open(a)) return 1;
    document::COrviaDoc& doc = project.Doc();
    ConsoleHost& console = project.console;
    if (a.room >= static_cast<int>(doc.Rooms().size())) return RoomOutOfRange(a.room, doc.Rooms().size());
    project.window.current = a.room;
    shell::ProjectTreeModel tree;
    tree.Rebuild(doc.Rooms());
    tree.SetCaret(tree.RoomItem(a.room));
    shell::ProjectUi ui;
    shell::ProjectContext ctx{doc, tree, ui};

    shell::LayoutTarget target;
    shell::DirectRater rater;
    Status ready = shell::FindLayoutTarget(ctx, target);
    if (ready) ready = shell::MakeDirectRater(doc, target, static_cast<unsigned>(a.threads), rater);
    if (!ready) {
        std::cerr << ready.Message() << "\n";
        return 1;
    }
    InstallInterruptHandler();
    model::CRoom& room = doc.Rooms()[static_cast<std::size_t>(a.room)];
    if (a.mode == 1) {
        double sx0 = 0, sy0 = 0;
        shell::StartSpacings(room.LampSystems[static_cast<std::size_t>(target.system)], rater.luminaireLength,
                             rater.luminaireWidth, sx0, sy0);
        shell::OptimizeResult result;
        const Status run = shell::OptimizeLayout(room, target, sx0, sy0, doc.Settings.DimIncrement, rater.rate,
                                                 &console, result);
        std::cout << "\n";
        if (!run) {
            std::cerr << run.Message() << "\n";
            return 1;
        }
        std::cout << Format("layouts %d  best R %1.3f  sx %1.3f  sy %1.3f\n", result.tried, result.bestR,
                            result.bestSx, result.bestSy);
        return result.stopped ? 1 : 0;
    }
    std::vector<shell::AlternativeRow> rows;
    bool stopped = false;
    const Status run = shell::LayoutAlternatives(room, target, rater.rate, &console, rows, stopped);
    std::cout << "\n";
    if (!run) {
        std::cerr << run.Message() << "\n";
        return 1;
    }
    auto print = [](const std::vector<std::string>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) std::cout << (c ? "\t" : "") << cells[c];
        std::cout << "\n";
    };
    print(shell::AlternativesHeader());
    for (const auto& row : rows) print(shell::AlternativeCells(row));
    return stopped ? 1 : 0;
}

}  // namespace

std::vector<ToolCommand> LayoutCommands() {
    return {{"layout", "layout FILE.orv --data DIR --optimize|--alternatives [--room N] [--threads N] [--ldt DIR]",
             "try regular layouts of a room's first luminaire system, rated by the uniformity on its first task area",
             RunLayout}};
}

}  // namespace orvia::tool
