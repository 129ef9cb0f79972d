#pragma once
// Subcommands of orvia-tool. Each subsystem adds its commands in its own
// source file and lists them in AllToolCommands() (tool_commands.cpp).
#include <functional>
#include <string>
#include <vector>

namespace orvia::tool {

struct ToolCommand {
    std::string name;      // e.g. "dump"
    std::string usage;     // e.g. "dump FILE.orv"
    std::string summary;   // one line for --help
    // Receives the arguments after the command name; returns the exit code.
    std::function<int(const std::vector<std::string>& args)> run;
};

std::vector<ToolCommand> AllToolCommands();

}  // namespace orvia::tool
