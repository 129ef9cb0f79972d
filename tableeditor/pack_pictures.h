#pragma once
// The pictures of the language pack as pixmaps: the language's flag and the
// picture a table view without columns shows in its middle.
#include <QPixmap>

#include "tableeditor/core/language_pack.h"

class QTableView;

// The pack's bitmap `id`; null when the pack has none or it does not read.
QPixmap PackPicture(const tabulo::LanguagePack& pack, int id);

// While `table` has no column, its empty area shows the picture of the
// pack in use, centred, in its own size.
void ShowPictureWhenEmpty(QTableView* table);
