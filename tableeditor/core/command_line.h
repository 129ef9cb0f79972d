#pragma once
// The table editor's command line: the file to open and "-tabulka:NAME",
// the table to show (Orvia starts the editor with "PATH -tabulka:Lamps$").
#include <string>
#include <vector>

namespace tabulo {

struct CommandLine {
    std::string file;                  // the first argument that is no switch
    std::string table;                 // from "-tabulka:" (case-sensitive)
    bool smokeTest = false;            // --smoke-test: start, then quit
    std::vector<std::string> ignored;  // unknown switches and further files
};

// A switch starts with "-" (or "--"). A leading "/" is a path on this
// system, never a switch. The prefix "tabulka:" is looked for after the
// dashes are removed; the argument then still counts as a switch or a file
// as it stood.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace tabulo
