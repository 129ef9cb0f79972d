#pragma once
// Toolbar pictures of the commands: for the standard actions the desktop
// theme's icon, with our own picture as the fallback; for the lighting
// commands our own pictures (SVG, resource folder ":/toolbar", files in
// app/icons); a tile with the command's short text for any other.
#include <QIcon>
#include <QString>

namespace orvia::shell {
struct CommandInfo;
}

QIcon CommandIcon(const orvia::shell::CommandInfo& command);
// The resource path of a command's own picture; empty when it has none.
QString CommandPictureFile(int id);
