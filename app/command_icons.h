#pragma once
// Toolbar pictures of the commands: the style's standard pictures where one
// fits, else a small tile with the command's short text.
#include <QIcon>

namespace orvia::shell {
struct CommandInfo;
}

QIcon CommandIcon(const orvia::shell::CommandInfo& command);
