// The list of orvia-tool's subcommands.
#include "tools/tool_command.h"

namespace orvia::tool {

// Joins the command lists of the groups into one vector, in the order of the list in
// AllToolCommands. A group needs both a declaration here and an entry in that list before its
// commands appear in the result.
std::vector<ToolCommand> PlatformCommands();
std::vector<ToolCommand> ModelCommands();
std::vector<ToolCommand> CipherCommands();
std::vector<ToolCommand> DbaccessCommands();
std::vector<ToolCommand> CalcCommands();
std::vector<ToolCommand> LayoutCommands();
std::vector<ToolCommand> LuminaireCommands();
std::vector<ToolCommand> ExampleCommands();
std::vector<ToolCommand> TabuloCommands();
std::vector<ToolCommand> ImportCommands();
std::vector<ToolCommand> ReportCommands();
std::vector<ToolCommand> CadCommands();

std::vector<ToolCommand> AllToolCommands() {
    std::vector<ToolCommand> all;
    for (auto* group : {&PlatformCommands, &ModelCommands, &CipherCommands, &DbaccessCommands, &CalcCommands,
                         &LayoutCommands, &LuminaireCommands, &ExampleCommands, &TabuloCommands, &ImportCommands,
                         &ReportCommands, &CadCommands}) {
        // The vector returned by the call lives until the loop ends, so its commands can be moved
        // out.
        for (auto& c : (*group)()) all.push_back(std::move(c));
    }
    return all;
}

}  // namespace orvia::tool
