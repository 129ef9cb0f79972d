#pragma once
// The pictures of Tabulo's commands, for the toolbars (any menu command may
// sit on one) and the menus: for a standard action the desktop theme's icon
// with our own picture as its fallback, for Tabulo's own commands our own
// picture (SVG, resource folder ":/tabulo-toolbar", files in
// tableeditor/icons and app/icons), and a lettered tile for a command
// without a picture.
#include <QIcon>
#include <QString>

// The picture of `command`; `caption` is its menu text ("&New"), whose first
// letter the tile shows.
QIcon TabuloCommandIcon(int command, const QString& caption);

// The resource path of the command's own picture; empty when it has none.
QString TabuloPictureFile(int command);
