/*
 * Turns the options into a style sheet, one switch for both line directions and a font; an empty
 * or unreadable font text leaves the table's font alone.
 */
#include "tableeditor/grid_options.h"

#include <QFont>
#include <QTableView>

#include "tableeditor/core/options_follow_up.h"

void ApplyGridOptions(QTableView* table, const tabulo::COptions& options) {
    if (!table) return;
    table->setStyleSheet(QString::fromStdString(tabulo::GridStyleSheet(options)));
    table->setShowGrid(options.gridLineHorizontal && options.gridLineVertical);
    if (!options.gridFont.empty()) {
        QFont font;
        if (font.fromString(QString::fromStdString(options.gridFont))) table->setFont(font);
    }
}
