#pragma once
// Start scripts: at a normal start the editor reads "Start-<code>.ini"
// beside the program and may start another program with it, after a
// question, waiting for it, or only once. The main file may instead be an
// index ("<Include>" in its first line) naming further scripts. A script
// has eight tagged lines:
//   <Run>n  <RunOnce>n  <WaitForExit>n  <Dialog>n  <DialogMessage>text
//   <DialogButtonsYesNo>n  <AppPath>program  <AppCommandLine>arguments
// The program is started directly with its arguments, never through a
// shell.
#include <functional>
#include <string>
#include <vector>

namespace tabulo {

struct StartScript {
    int run = 0;
    int runOnce = 0;
    int waitForExit = 0;
    int dialog = 0;
    std::string message;  // as written, "\n" (backslash, n) not yet a line break
    int yesNo = 0;
    std::string appPath;
    std::string commandLine;
};

// Parses the eight lines; false when a line is missing or lacks its tag
// (a script whose first line says <Run>0 also gives false).
bool ParseStartScript(const std::vector<std::string>& lines, StartScript& script);
// The text a run-once script is rewritten to (lines end with `eol`).
std::string DisabledScriptText(const StartScript& script, const std::string& eol);
// The arguments: the program, then the command line split at blanks, with
// double quotes grouping and the placeholders replaced.
std::vector<std::string> ScriptArguments(const StartScript& script, const std::string& programFolder);

struct StartScriptHost {
    // The question of a script; returns whether to go on (Yes or OK).
    std::function<bool(const std::string& message, bool yesNo)> ask;
    // Starts the program; waits when asked. Returns whether it started.
    std::function<bool(const std::vector<std::string>& argv, bool wait)> start;
};

// Starts a program without a shell (posix_spawnp); waits for it when asked.
bool SpawnProgram(const std::vector<std::string>& argv, bool wait);

// Runs "Start-<language>.ini" of the program folder (with its trailing
// "/"). Scripts that cannot be opened for writing (or whose owner write
// bit is clear) are not run.
void RunStartScripts(const std::string& programFolder, const std::string& language, const StartScriptHost& host);

}  // namespace tabulo
