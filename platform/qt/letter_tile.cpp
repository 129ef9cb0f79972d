/*
 * Draws a short text on a rounded tile with transparent corners, once each at 16, 24 and 32
 * pixels, and gathers the pixmaps into one icon.
 */
#include "platform/qt/letter_tile.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {

QPixmap Tile(const QString& text, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(60, 60, 110));
    p.setBrush(QColor(225, 232, 250));
    // Inset by half a pixel so that the one-pixel outline stays inside the pixmap.
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 3, 3);
    // At size 16 the letters get 11, 8 or 6 pixels.
    QFont font = p.font();
    // Longer texts in smaller letters, so that three still fit the tile.
    font.setPixelSize(text.size() <= 1 ? size * 11 / 16 : text.size() == 2 ? size / 2 : size * 3 / 8);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(30, 30, 80));
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text);
    return pixmap;
}

}  // namespace

QIcon LetterTileIcon(const QString& text) {
    QIcon icon;
    for (int size : {16, 24, 32}) icon.addPixmap(Tile(text, size));
    return icon;
}
