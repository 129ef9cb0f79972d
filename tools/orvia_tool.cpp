// orvia-tool: command-line helper for tests and maintainers (not a user
// feature). Each subcommand lives in its subsystem's *_commands.cpp.
#include <iostream>
#include <string>
#include <vector>

#include "tools/tool_command.h"

namespace {

void PrintHelp(const std::vector<orvia::tool::ToolCommand>& commands, std::ostream& out) {
    out << "usage: orvia-tool COMMAND [ARGS...]\n\n"
           "Maintenance and test tool of the Orvia suite. Rooms are numbered from 0 (the program\n"
           "counts them from 1, as its project tree shows them). Exit status: 0 done, 1 failed\n"
           "(the reason on stderr, no output file written), 2 a usage error.\n\ncommands:\n";
    for (const auto& c : commands) {
        out << "  " << c.usage;
        for (std::size_t i = c.usage.size(); i < 34; ++i) out << ' ';
        out << " " << c.summary << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto commands = orvia::tool::AllToolCommands();
    if (argc < 2) {
        // A usage error: the help goes where errors go.
        PrintHelp(commands, std::cerr);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintHelp(commands, std::cout);
        return 0;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const auto& c : commands) {
        if (c.name == name) return c.run(args);
    }
    std::cerr << "orvia-tool: unknown command '" << name << "' (see orvia-tool --help)\n";
    return 2;
}
