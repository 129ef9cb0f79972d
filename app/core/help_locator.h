#pragma once
// Where the program's HTML help is looked for.
#include <optional>
#include <string>
#include <vector>

#include "app/core/command_line.h"

namespace orvia::shell {

// The places of the help's start page, in the order they are tried: the
// program folder's "help", the installed share folder, then the data
// folder's "help".
std::vector<std::string> HelpCandidates(const std::string& programFolder,
                                        const std::string& dataFolder);

// The first candidate that exists.
std::optional<std::string> FindHelp(const std::vector<std::string>& candidates,
                                    const PathExists& exists);

}  // namespace orvia::shell
