#include "app/command_icons.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>

#include "app/core/command_table.h"

namespace {

// A toolbar picture: the desktop theme's icon of that name where the
// command is a standard one (empty `theme` otherwise), and our own picture
// in the resource folder ":/toolbar" as the fallback or as the picture
// itself.
struct CommandPicture {
    int id;
    const char* theme;
    const char* file;
};

constexpr CommandPicture kPictures[] = {
    // Standard actions.
    {57600, "document-new", "document-new"},
    {57601, "document-open", "document-open"},
    {57603, "document-save", "document-save"},
    {57607, "document-print", "document-print"},
    {57609, "document-print-preview", "document-print-preview"},
    {57634, "edit-copy", "edit-copy"},
    {57664, "help-about", "help-about"},
    {57670, "help-contents", "help-contents"},
    {32822, "document-properties", "properties"},
    {32823, "edit-delete", "edit-delete"},
    {32852, "process-stop", "process-stop"},
    // The project.
    {32818, "", "new-room"},
    {32819, "", "new-luminaires"},
    {32900, "", "new-derived-luminaires"},
    {32820, "", "new-task-area"},
    {32821, "", "new-obstacles"},
    {32901, "", "new-raster"},
    {32882, "", "new-road"},
    {32887, "", "new-surround"},
    {32913, "", "cancel-link"},
    {32864, "", "corner-obstacle-l1"},
    {32865, "", "corner-obstacle-l2"},
    {32866, "", "corner-obstacle-l3"},
    {32867, "", "corner-obstacle-l4"},
    {32868, "", "distribute-rows"},
    {32869, "", "distribute-columns"},
    {32877, "", "obstacle-wall-row"},
    {32889, "", "copy-luminaires"},
    {32890, "", "paste-luminaires"},
    {32839, "", "print-and-data"},
    // The view.
    {32826, "", "view-floor"},
    {32825, "", "view-ceiling"},
    {32830, "", "view-wall1"},
    {32827, "", "view-wall2"},
    {32831, "", "view-wall3"},
    {32829, "", "view-wall4"},
    {32835, "", "view-properties"},
    {32837, "", "displayed-values"},
    {32870, "", "depth-view"},
    {32899, "", "gl-picture"},
    {32918, "", "load-named-view"},
    {32919, "", "save-named-view"},
    // The calculation.
    {32834, "", "start-calculation"},
    {32836, "", "calculation-settings"},
    // Tools, import and export.
    {32816, "", "recognise-databases"},
    {32914, "", "luminaire-legend"},
    {32921, "", "room-legend"},
    {32924, "", "sort-rooms"},
    {32925, "", "title-block"},
    {32860, "", "cad-export"},
    {32861, "", "cad-import-luminaires"},
    {32862, "", "html-export"},
    {32878, "", "import-old-project"},
};

const CommandPicture* FindPicture(int id) {
    for (const CommandPicture& p : kPictures)
        if (p.id == id) return &p;
    return nullptr;
}

QString ShortText(const orvia::shell::CommandInfo& command) {
    if (*command.glyph != '\0') return QString::fromUtf8(command.glyph);
    const QString plain = QString::fromStdString(orvia::shell::PlainCaption(command.caption));
    return plain.left(1);
}

// The last resort of a command without a picture: its short text on a tile.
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

QString CommandPictureFile(int id) {
    const CommandPicture* picture = FindPicture(id);
    return picture ? QStringLiteral(":/toolbar/%1.svg").arg(QLatin1String(picture->file)) : QString();
}

QIcon CommandIcon(const orvia::shell::CommandInfo& command) {
    const QString file = CommandPictureFile(command.id);
    if (!file.isEmpty() && QFile::exists(file)) {
        const QIcon own(file);
        const char* theme = FindPicture(command.id)->theme;
        return *theme != '\0' ? QIcon::fromTheme(QLatin1String(theme), own) : own;
    }
    QIcon icon;
    for (int size : {16, 24, 32}) icon.addPixmap(Tile(ShortText(command), size));
    return icon;
}
