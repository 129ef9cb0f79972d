#pragma once
// The program's command line: a project file to open, the Windows-era
// switches "/o" (write the automation registration) and "/i<ProgID>" (CAD
// ProgID), their Linux spellings "-o" and "-i<ProgID>", and the options of
// the screenshot and smoke-test tools.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/status.h"

namespace orvia::shell {

struct CommandLine {
    std::string fileToOpen;               // empty: start with a new project
    bool registerAutomation = false;      // "/o" or "-o" was given
    std::optional<std::string> icadKey;   // "/i<ProgID>": the CAD ProgID default
    bool smokeTest = false;               // --smoke-test
    bool showHelp = false;                // --help, -h: the usage, no window
    bool showVersion = false;             // --version: the version, no window
    std::string screenshotFile;           // --screenshot FILE
    bool calculateFirst = false;          // --calculate: the screenshot after a calculation
    // --command ID (repeatable): run as from the menu once the project is
    // open, in order; the screenshot then shows the dialog the last opened.
    std::vector<std::string> commands;
    // --select PATH: the project-tree item made current before the
    // commands run and the screenshot is taken, as item indices from the top ("0/0/1": room 0, its
    // first folder, that folder's second item).
    std::string selectPath;
    // --render-3d FILE.orv [--room N] [--view CODE] OUT.png: the 3D picture
    // of room N (1 = the first) from view CODE (0: the room's own) off
    // screen into OUT.png, without showing the window.
    bool render3d = false;
    std::string render3dOutput;
    std::optional<int> render3dRoom;  // --room N; none: see RenderedRoom
    int render3dView = 0;
    // --print-pdf FILE.orv OUT.pdf: the whole report of the project into
    // OUT.pdf, without showing the window.
    bool printPdf = false;
    std::string printPdfOutput;
    std::vector<std::string> ignored;     // further files and unknown options
};

// Whether a path names an existing file or folder.
using PathExists = std::function<bool(const std::string&)>;

// Parses the arguments after the program name. An argument that names an
// existing path is always a file, so that absolute paths are never taken
// for switches. A "/" or "-" switch is recognised by its first two
// characters; an argument that starts with "/" and holds another "/" is a
// path even when it does not exist (no switch or ProgID contains one), so
// that a mistyped project path is reported as such. The first file wins.
CommandLine ParseCommandLine(const std::vector<std::string>& args, const PathExists& exists);

// What the program does once its window is up, by the switches given.
enum class StartRun { None, PrintPdf, Render3d, Window };

// One run wins: --print-pdf, then --render-3d, then the run in the window
// that any of --select, --calculate, --command and --screenshot starts. The
// window run goes in this order: the --select item made current, the
// current room (so the selected item's room) calculated, the commands run,
// the picture taken. --render-3d makes its room current before it
// calculates (RenderedRoom); --print-pdf calculates every printed room.
StartRun StartRunOf(const CommandLine& line);

// Refuses, before any project is read, what the switches cannot mean: a
// --select path that is no path, --select with --print-pdf (the report
// prints every checked room, there is nothing to select), and --select with
// --render-3d naming another room than --room. The message names the
// switches; whether the path's item exists is FindTreeItem's (tree_path.h)
// once the project is open.
Status CheckStartSwitches(const CommandLine& line);

// The room --render-3d draws and, with --calculate, calculates, counted from
// 1: --room N, else the room the --select path starts in, else the first.
int RenderedRoom(const CommandLine& line);

// The usage text of `orvia --help`: every switch with an example.
std::string CommandLineUsage();

// The text of `orvia --version`.
std::string VersionText();

// The message for a room number outside the project's rooms, counted as
// the program counts them (from 1, as the project tree shows them).
std::string RoomOutOfRangeText(int room, int roomCount);

// std::filesystem-based PathExists.
bool PathExistsOnDisk(const std::string& path);

}  // namespace orvia::shell
