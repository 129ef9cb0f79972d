/*
 * Sorts the arguments in one pass into the file, the table, the smoke-test flag and a list of
 * ignored ones.
 */
#include "tableeditor/core/command_line.h"

namespace tabulo {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    static const std::string kTablePrefix = "tabulka:";
    CommandLine line;
    for (const std::string& arg : args) {
        std::string param = arg;
        const bool isSwitch = !param.empty() && param[0] == '-';
        if (isSwitch) param.erase(0, param.rfind("--", 0) == 0 ? 2 : 1);
        // Without a dash the argument sets the table and is then also treated as a file. A later
        // table replaces an earlier one.
        if (param.rfind(kTablePrefix, 0) == 0) {
            line.table = param.substr(kTablePrefix.size());
            if (isSwitch) continue;
        }
        if (isSwitch) {
            if (param == "smoke-test") {
                line.smokeTest = true;
            } else {
                // Keeps the argument as typed, dashes included.
                line.ignored.push_back(arg);
            }
        } else if (line.file.empty()) {
            line.file = arg;
        } else {
            line.ignored.push_back(arg);
        }
    }
    return line;
}

}  // namespace tabulo
