// orvia-tool: command-line helper for tests and maintainers (not a user
// feature). Each subcommand lives in its subsystem's *_commands.cpp.
#include <iostream>
#include <string>
#include <vector>

#include "tools/tool_command.h"

namespace {

void PrintHelp(const std::vector<orvia::tool::ToolCommand>& commands) {
    std::cout << "usage: orvia-tool COMMAND [ARGS...]\n\n"
                 "Maintenance and test tool of the Orvia suite.\n\ncommands:\n";
    for (const auto& c : commands) {
        std::cout << "  " << c.usage;
        for (std::size_t i = c.usage.size(); i < 34; ++i) std::cout << ' ';
        std::cout << " " << c.summary << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto commands = orvia::tool::AllToolCommands();
    if (argc < 2) {
        PrintHelp(commands);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintHelp(commands);
        return 0;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const auto& c : commands) {
        if (c.name == name) return c.run(args);
    }
    std::cerr << "orvia-tool: unknown command '" << name << "' (see orvia-tool --help)\n";
    return 2;
}
