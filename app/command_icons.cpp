#include "app/command_icons.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include "app/core/command_table.h"

namespace {

bool StandardPicture(int id, QStyle::StandardPixmap& out) {
    switch (id) {
        case 57600: out = QStyle::SP_FileIcon; return true;
        case 57601: out = QStyle::SP_DialogOpenButton; return true;
        case 57603: out = QStyle::SP_DialogSaveButton; return true;
        case 57664: out = QStyle::SP_MessageBoxInformation; return true;
        case 57670: out = QStyle::SP_DialogHelpButton; return true;
        case 32834: out = QStyle::SP_MediaPlay; return true;
        case 32852: out = QStyle::SP_MediaStop; return true;
        case 32823: out = QStyle::SP_TrashIcon; return true;
        default: return false;
    }
}

QString ShortText(const orvia::shell::CommandInfo& command) {
    if (*command.glyph != '\0') return QString::fromUtf8(command.glyph);
    const QString plain = QString::fromStdString(orvia::shell::PlainCaption(command.caption));
    return plain.left(1);
}

QPixmap Tile(const QString& text, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(60, 60, 110));
    p.setBrush(QColor(225, 232, 250));
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 3, 3);
    QFont font = p.font();
    font.setPixelSize(text.size() <= 1 ? size * 11 / 16 : text.size() == 2 ? size / 2 : size * 3 / 8);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(30, 30, 80));
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text);
    return pixmap;
}

}  // namespace

QIcon CommandIcon(const orvia::shell::CommandInfo& command) {
    QStyle::StandardPixmap standard;
    if (StandardPicture(command.id, standard)) return QApplication::style()->standardIcon(standard);
    QIcon icon;
    for (int size : {16, 24, 32}) icon.addPixmap(Tile(ShortText(command), size));
    return icon;
}
