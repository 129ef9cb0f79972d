#pragma once
// Where command texts go: the command line of a CAD program, typed into its
// command window or sent by automation.
#include <string>
#include <vector>

#include "platform/status.h"

namespace orvia::cad {

class CommandChannel {
public:
    virtual ~CommandChannel() = default;
    // Types one command text; it does not wait for the program to finish.
    virtual Status SendCommand(const std::string& text) = 0;
    // Returns when the program has done what it was sent (the command
    // window's idle prompt); at once where sending itself waits.
    virtual Status WaitUntilIdle() = 0;
};

// A table typed into the program (a title block, a legend): the first
// command (its layer) is waited for, the rest follow at once.
Status TypeCommands(CommandChannel& channel, const std::vector<std::string>& commands);

}  // namespace orvia::cad
