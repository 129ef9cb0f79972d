/*
 * Builds a priority list of help page paths and returns the first that the caller's existence test
 * accepts, so the order of the list decides which help is opened.
 */
#include "app/core/help_locator.h"

#include "platform/paths.h"

namespace orvia::shell {

std::vector<std::string> HelpCandidates(const std::string& programFolder,
                                        const std::string& dataFolder) {
    std::vector<std::string> candidates = {
        JoinPath(programFolder, "help/index.html"),
        JoinPath(programFolder, "../share/orvia/help/index.html"),
    };
    // An empty data folder adds no candidate, which leaves the two paths based on the program
    // folder.
    if (!dataFolder.empty()) candidates.push_back(JoinPath(dataFolder, "help/index.html"));
    return candidates;
}

std::optional<std::string> FindHelp(const std::vector<std::string>& candidates,
                                    const PathExists& exists) {
    for (const auto& candidate : candidates)
        if (exists(candidate)) return candidate;
    return std::nullopt;
}

}  // namespace orvia::shell
