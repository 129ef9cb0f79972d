#include "app/command_icons.h"

#include <QFile>

#include "app/core/command_table.h"
#include "platform/qt/letter_tile.h"

namespace {

namespace cmd = orvia::shell::cmd;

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
    {cmd::kFileNew, "document-new", "document-new"},
    {cmd::kFileOpen, "document-open", "document-open"},
    {cmd::kFileSave, "document-save", "document-save"},
    {cmd::kPrint, "document-print", "document-print"},
    {cmd::kPrintPreview, "document-print-preview", "document-print-preview"},
    {cmd::kCopyDisplay, "edit-copy", "edit-copy"},
    {cmd::kAbout, "help-about", "help-about"},
    {cmd::kHelp, "help-contents", "help-contents"},
    {cmd::kProperties, "document-properties", "properties"},
    {cmd::kDelete, "edit-delete", "edit-delete"},
    {cmd::kStopCalc, "process-stop", "process-stop"},
    // The project.
    {cmd::kNewRoom, "", "new-room"},
    {cmd::kNewLampSystem, "", "new-luminaires"},
    {cmd::kNewDerivedSystem, "", "new-derived-luminaires"},
    {cmd::kNewWorkSystem, "", "new-task-area"},
    {cmd::kNewXSystem, "", "new-obstacles"},
    {cmd::kNewRaster, "", "new-raster"},
    {cmd::kNewRoad, "", "new-road"},
    {cmd::kNewSurroundings, "", "new-surround"},
    {cmd::kCancelLink, "", "cancel-link"},
    {cmd::kCornerObstacleL1, "", "corner-obstacle-l1"},
    {cmd::kCornerObstacleL2, "", "corner-obstacle-l2"},
    {cmd::kCornerObstacleL3, "", "corner-obstacle-l3"},
    {cmd::kCornerObstacleL4, "", "corner-obstacle-l4"},
    {cmd::kSplitRows, "", "distribute-rows"},
    {cmd::kSplitColumns, "", "distribute-columns"},
    {cmd::kObstacleWallRow, "", "obstacle-wall-row"},
    {cmd::kCopySystem, "", "copy-luminaires"},
    {cmd::kPasteSystem, "", "paste-luminaires"},
    {cmd::kPrintDataProperties, "", "print-and-data"},
    // The view.
    {cmd::kViewFloor, "", "view-floor"},
    {cmd::kViewCeiling, "", "view-ceiling"},
    {cmd::kViewWall1, "", "view-wall1"},
    {cmd::kViewWall2, "", "view-wall2"},
    {cmd::kViewWall3, "", "view-wall3"},
    {cmd::kViewWall4, "", "view-wall4"},
    {cmd::kViewProperties, "", "view-properties"},
    {cmd::kShownValues, "", "displayed-values"},
    {cmd::kDraw3D, "", "depth-view"},
    {cmd::kToggleOpenGL, "", "gl-picture"},
    {cmd::kLoadNamedView, "", "load-named-view"},
    {cmd::kSaveNamedView, "", "save-named-view"},
    // The calculation.
    {cmd::kStartCalc, "", "start-calculation"},
    {cmd::kCalcSettings, "", "calculation-settings"},
    // Tools, import and export.
    {cmd::kRebuildIndex, "", "recognise-databases"},
    {cmd::kLuminaireLegend, "", "luminaire-legend"},
    {cmd::kRoomLegend, "", "room-legend"},
    {cmd::kSortRooms, "", "sort-rooms"},
    {cmd::kTitleBlock, "", "title-block"},
    {cmd::kDrawInCad, "", "cad-export"},
    {cmd::kImportCadLuminaires, "", "cad-import-luminaires"},
    {cmd::kExportHtml, "", "html-export"},
    {cmd::kImportBelvan4, "", "import-old-project"},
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
    return LetterTileIcon(ShortText(command));
}
