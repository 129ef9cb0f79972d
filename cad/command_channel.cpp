/*
 * Sends the commands in order and stops at the first failure, without taking back those already
 * sent.
 */
#include "cad/command_channel.h"

namespace orvia::cad {

Status TypeCommands(CommandChannel& channel, const std::vector<std::string>& commands) {
    for (std::size_t k = 0; k < commands.size(); ++k) {
        if (Status s = channel.SendCommand(commands[k]); !s) return s;
        if (k > 0) continue;
        if (Status s = channel.WaitUntilIdle(); !s) return s;
    }
    return Status::Ok();
}

}  // namespace orvia::cad
