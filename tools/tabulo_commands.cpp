// orvia-tool commands of the table editor's core: evaluating a formula and
// listing, dumping and importing tables through the table document.
#include <iostream>
#include <string>

#include "platform/format.h"
#include "tableeditor/core/formula_parser.h"
#include "tools/tool_command.h"

namespace orvia::tool {
namespace {

int RunFormula(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) {
        std::cerr << "usage: orvia-tool formula \"FORMULA\" [X]\n";
        return 2;
    }
    double x = 0;
    if (args.size() == 2 && !ParseDouble(args[1], x)) {
        std::cerr << "X is no number: " << args[1] << "\n";
        return 2;
    }
    tabulo::CFormulaParser parser;
    int position = 0;
    std::string text;
    const double value = parser.Evaluate(args[0], x, position, text);
    if (position > 0) {
        std::cerr << text << "\n";
        return 1;
    }
    std::cout << Format("%.15g", value) << text << "\n";
    return 0;
}

}  // namespace

std::vector<ToolCommand> TabuloCommands() {
    return {
        {"formula", "formula \"FORMULA\" [X]", "evaluate a table-editor formula with X (default 0)", RunFormula},
    };
}

}  // namespace orvia::tool
