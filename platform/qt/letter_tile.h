#pragma once
// The last-resort picture of a command without one of its own: its short
// text (a letter or up to three characters) on a light tile, in the sizes
// of menus and toolbars.
#include <QIcon>
#include <QString>

QIcon LetterTileIcon(const QString& text);
