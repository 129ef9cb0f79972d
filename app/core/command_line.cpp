/*
 * Turns the program's argument list into a CommandLine record and answers the start-up questions
 * asked of it. ParseCommandLine walks the arguments once from left to right, tries the exact long
 * options first and then decides between a file and a short switch; what fits nowhere is kept in
 * ignored rather than failing the parse. StartRunOf, CheckStartSwitches and RenderedRoom only read
 * the finished record. The last two go through ParseTreePath, whose rows count from 0 while rooms
 * count from 1.
 */
#include "app/core/command_line.h"

#include "app/core/shell_string_ids.h"
#include "app/core/tree_path.h"
#include "platform/format.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace orvia::shell {
namespace {

bool IsSwitchPrefix(char c) { return c == '/' || c == '-'; }

// "/opt/x.orv" is a path, "/o" and "/iIcad.Application" are switches.
bool LooksLikePath(const std::string& arg) {
    return arg[0] == '/' && arg.find('/', 1) != std::string::npos;
}

// Files fill their places by position and by the options seen so far: the first is the project,
// and an output is taken only when its option stood before it. "a.orv --render-3d out.png" gives
// out.png to the render, while in "a.orv out.png --render-3d" it lands in ignored.
void TakeFile(CommandLine& line, const std::string& arg) {
    if (line.fileToOpen.empty())
        line.fileToOpen = arg;
    else if (line.render3d && line.render3dOutput.empty())
        line.render3dOutput = arg;
    else if (line.printPdf && line.printPdfOutput.empty())
        line.printPdfOutput = arg;
    else
        line.ignored.push_back(arg);
}

// The whole argument as a number; none for "12a" or an empty text.
std::optional<int> WholeNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::size_t used = 0;
    try {
        // stoi throws on text that starts with no number and on values outside int; both end as no
        // value. It stops at the first foreign character, so "12a" leaves used at 2 against a size
        // of 3. A sign is accepted and no range is checked: "-1" gives -1.
        const int v = std::stoi(text, &used);
        if (used == text.size()) return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

bool PathExistsOnDisk(const std::string& path) {
    std::error_code ec;
    // The error_code overload answers false when the path cannot be examined, where the other one
    // would throw.
    return std::filesystem::exists(path, ec);
}

CommandLine ParseCommandLine(const std::vector<std::string>& args, const PathExists& exists) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument would otherwise count as a file, since its first character is no
        // switch prefix.
        if (arg.empty()) continue;
        if (arg == "--help" || arg == "-h") {
            line.showHelp = true;
            continue;
        }
        if (arg == "--version") {
            line.showVersion = true;
            continue;
        }
        if (arg == "--smoke-test") {
            line.smokeTest = true;
            continue;
        }
        if (arg == "--calculate") {
            line.calculateFirst = true;
            continue;
        }
        if (arg == "--command" || arg == "--select") {
            // The next argument is taken whatever it looks like, even another option, and ++i
            // keeps the loop from reading it again. Commands gather in order; a repeated --select
            // keeps the last path.
            if (i + 1 < args.size()) {
                if (arg == "--command")
                    line.commands.push_back(args[++i]);
                else
                    line.selectPath = args[++i];
            } else {
                line.ignored.push_back(arg);
            }
            continue;
        }
        if (arg == "--render-3d") {
            line.render3d = true;
            continue;
        }
        if (arg == "--print-pdf") {
            line.printPdf = true;
            continue;
        }
        // The value is consumed only when it is a whole number. With "--room abc" the option falls
        // through to the tests below, and abc is then read as an argument of its own.
        if ((arg == "--room" || arg == "--view") && i + 1 < args.size()) {
            if (const std::optional<int> v = WholeNumber(args[i + 1])) {
                if (arg == "--room")
                    line.render3dRoom = *v;
                else
                    line.render3dView = *v;
                ++i;
                continue;
            }
        }
        if (arg == "--screenshot") {
            if (i + 1 < args.size())
                line.screenshotFile = args[++i];
            else
                line.ignored.push_back(arg);
            continue;
        }
        if (!IsSwitchPrefix(arg[0]) || exists(arg) || LooksLikePath(arg)) {
            TakeFile(line, arg);
            continue;
        }
        // A lone "-" has no second character; '\0' matches neither switch and sends it to ignored.
        const char kind = arg.size() >= 2 ? arg[1] : '\0';
        if (kind == 'o') {
            line.registerAutomation = true;
        } else if (kind == 'i') {
            // "/iIcad.Application" gives "Icad.Application". A bare "-i" gives a key that is
            // present but empty, which is not the same as no key.
            line.icadKey = arg.substr(2);
        } else {
            line.ignored.push_back(arg);
        }
    }
    return line;
}

StartRun StartRunOf(const CommandLine& line) {
    if (line.printPdf) return StartRun::PrintPdf;
    if (line.render3d) return StartRun::Render3d;
    // A project file alone starts no run: "office.orv" gives None, "office.orv --calculate" gives
    // Window.
    if (!line.selectPath.empty() || line.calculateFirst || !line.commands.empty() || !line.screenshotFile.empty())
        return StartRun::Window;
    return StartRun::None;
}

Status CheckStartSwitches(const CommandLine& line) {
    if (line.selectPath.empty()) return Status::Ok();
    if (line.printPdf) return Status::Error(kIdsSelectWithPrintPdf);
    std::vector<int> rows;
    if (Status parsed = ParseTreePath(line.selectPath, rows); !parsed) return parsed;
    // Path "1/0" starts in row 1, which is room 2, so --room 2 agrees with it and --room 1 is
    // refused. front() relies on a successful parse leaving at least one row.
    const int selectedRoom = rows.front() + 1;
    if (line.render3d && line.render3dRoom && *line.render3dRoom != selectedRoom)
        return Status::Error(kIdsSelectOtherRoom, Format(LoadString(kIdsSelectOtherRoom).c_str(),
                                                         line.selectPath.c_str(), selectedRoom, *line.render3dRoom));
    return Status::Ok();
}

int RenderedRoom(const CommandLine& line) {
    if (line.render3dRoom) return *line.render3dRoom;
    std::vector<int> rows;
    // A path that does not parse gives room 1 here without an error; reporting it is left to
    // CheckStartSwitches.
    return ParseTreePath(line.selectPath, rows).ok() ? rows.front() + 1 : 1;
}

// Kept by hand beside ParseCommandLine, so a new switch needs its entry here too. The 32822 of the
// examples is cmd::kProperties and has to follow that id.
std::string CommandLineUsage() {
    return "usage: orvia [FILE.orv] [OPTIONS]\n"
           "\n"
           "Opens the project FILE.orv (or a new project) in the Orvia window.\n"
           "Rooms are numbered from 1, as the project tree shows them (orvia-tool counts from 0).\n"
           "\n"
           "options:\n"
           "  --help, -h           this text, then exit\n"
           "  --version            the program's version, then exit\n"
           "  --calculate          calculate the current room once the project is open (the --select\n"
           "                       item's room; before --command and --screenshot)\n"
           "                         orvia office.orv --calculate --screenshot calculated.png\n"
           "                         orvia office.orv --select 1 --calculate --screenshot second-room.png\n"
           "  --select PATH        make a project-tree item current first (rows from 0 from the top,\n"
           "                       room first); with --render-3d it names the room drawn; not with\n"
           "                       --print-pdf; a path that names nothing ends the program\n"
           "                         orvia office.orv --select 0/0/1 --command 32822 --screenshot dialog.png\n"
           "                         orvia office.orv --select 0/1/0 --screenshot task-area.png\n"
           "  --command ID         run a menu command by its number (repeatable, in order); with\n"
           "                       --screenshot the dialog the last one opened is saved and cancelled\n"
           "                         orvia office.orv --command 32822 --screenshot dialog.png\n"
           "  --screenshot OUT.png save the window (or the last dialog) as a PNG and quit\n"
           "                         orvia office.orv --screenshot window.png\n"
           "  --render-3d FILE.orv [--room N] [--view CODE] OUT.png\n"
           "                       the 3D picture of room N (from 1; default: the --select room,\n"
           "                       else 1) from view CODE (0: the room's own) into OUT.png, without\n"
           "                       a window; with --calculate room N is calculated first\n"
           "                         orvia --render-3d office.orv --room 1 --calculate room.png\n"
           "  --print-pdf FILE.orv OUT.pdf\n"
           "                       the whole report into OUT.pdf, without a window (with\n"
           "                       --calculate the rooms are calculated first)\n"
           "                         orvia --print-pdf office.orv --calculate report.pdf\n"
           "  --smoke-test         open, then quit after a moment (for tests)\n"
           "                         orvia office.orv --smoke-test\n"
           "  -o, /o               register the automation server (not available on Linux)\n"
           "                         orvia -o\n"
           "  -iPROGID, /iPROGID   the CAD program's automation id to use by default\n"
           "                         orvia -iIcad.Application office.orv\n"
           "\n"
           "Without a display the window cannot open; run under xvfb-run -a.\n";
}

std::string VersionText() { return std::string("orvia ") + ORVIA_VERSION + "\n"; }

// The format comes from the string table, so its placeholders must take the room first and the
// count second.
std::string RoomOutOfRangeText(int room, int roomCount) {
    return Format(LoadString(kIdsRoomOutOfRange).c_str(), room, roomCount);
}

}  // namespace orvia::shell
