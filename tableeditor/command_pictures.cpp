/*
 * Finds the icon for a command number through one table. TabuloCommandIcon asks TabuloPictureFile
 * for the resource path, then uses that picture alone or as the fallback of the desktop theme's
 * icon. When the table has no row or the resource is absent, it makes a tile from the caption
 * instead. Nothing is cached here, so each call searches the table again.
 */
#include "tableeditor/command_pictures.h"

#include <QFile>

#include "platform/qt/letter_tile.h"
#include "tableeditor/core/view_commands.h"

namespace {

using namespace tabulo;

// A command's picture: the desktop theme's icon of that name where the
// command is a standard action (empty `theme` otherwise), and our own
// picture in ":/tabulo-toolbar" as the fallback or as the picture itself.
struct CommandPicture {
    int id;
    // Must not be null: TabuloCommandIcon reads its first character to tell an empty name from a
    // real one.
    const char* theme;
    // The name without folder or extension; TabuloPictureFile adds both.
    const char* file;
};

// The order of the rows does not matter while each id occurs once; with a duplicate the first row
// would win.
constexpr CommandPicture kPictures[] = {
    // The file.
    {kCmdNew, "document-new", "document-new"},
    {kCmdOpen, "document-open", "document-open"},
    {kCmdImportTable, "", "import-table"},
    {kCmdOpenAnotherTable, "", "open-another-table"},
    {kCmdSave, "document-save", "document-save"},
    {kCmdSaveAs, "document-save-as", "document-save-as"},
    {kCmdExport, "", "export-table"},
    {kCmdRenameTable, "", "rename-table"},
    {kCmdDeleteTable, "edit-delete", "edit-delete"},
    {kCmdPrintSetup, "document-page-setup", "document-page-setup"},
    {kCmdPrintPreview, "document-print-preview", "document-print-preview"},
    {kCmdPrint, "document-print", "document-print"},
    {kCmdExit, "application-exit", "application-exit"},
    // Editing.
    {kCmdUndo, "edit-undo", "edit-undo"},
    {kCmdRedo, "edit-redo", "edit-redo"},
    {kCmdUndoHistory, "", "undo-history"},
    {kCmdCut, "edit-cut", "edit-cut"},
    {kCmdCopy, "edit-copy", "edit-copy"},
    {kCmdPaste, "edit-paste", "edit-paste"},
    {kCmdPasteWithOptions, "", "paste-with-options"},
    {kCmdFillSelection, "", "fill-selection"},
    {kCmdFind, "edit-find-replace", "edit-find-replace"},
    {kCmdResetFormats, "", "clear-found-marks"},
    // Rows and columns.
    {kCmdInsertRow, "", "insert-row"},
    {kCmdDeleteRows, "", "delete-rows"},
    {kCmdRowsUp, "", "rows-up"},
    {kCmdRowsDown, "", "rows-down"},
    {kCmdRowsToTop, "", "rows-top"},
    {kCmdRowsToBottom, "", "rows-bottom"},
    {kCmdInsertColumn, "", "insert-column"},
    {kCmdDeleteColumns, "", "delete-columns"},
    {kCmdColumnProperties, "", "column-properties"},
    {kCmdColumnOrder, "", "column-order"},
    {kCmdFixedColumns, "", "fixed-columns"},
    {kCmdComputeColumn, "", "computed-column"},
    {kCmdColumnSums, "", "column-sums"},
    // Row styles.
    {kCmdInsertStyleColumn, "", "insert-style-column"},
    {kCmdStyleSelectedRows, "", "style-selected-rows"},
    {kCmdRestyleRows, "", "restyle-rows"},
    {kCmdClearRowStyle, "", "clear-row-style"},
    {kCmdCopyRowStyle, "", "copy-row-style"},
    {kCmdApplyRowStyle, "", "apply-row-style"},
    {kCmdMarkPageBreakRows, "", "page-break-rows"},
    {kCmdShowHiddenColumns, "", "hidden-columns"},
    {kCmdNamedStyles, "", "named-styles"},
    // The view, the tools and the windows.
    {kCmdListMode, "", "list-mode"},
    {kCmdStandardToolbar, "", "standard-toolbar"},
    {kCmdTableToolbar, "", "table-toolbar"},
    {kCmdOptions, "", "options"},
    {kCmdLanguage, "", "language"},
    {kCmdResetToolbars, "", "reset-toolbars"},
    {kCmdCustomize, "", "customize"},
    {kCmdCascade, "", "window-cascade"},
    {kCmdTile, "", "window-tile"},
    {kCmdWindowList, "", "window-list"},
    // Help.
    {kCmdVersionCheck, "", "version-check"},
    {kCmdAbout, "help-about", "help-about"},
};

const CommandPicture* FindPicture(int id) {
    for (const CommandPicture& p : kPictures)
        if (p.id == id) return &p;
    // A command without a row is a normal case: its path comes out empty and its icon is a tile.
    return nullptr;
}

// The first letter or digit of the caption, its "&" marks left out.
QString TileLetter(const QString& caption) {
    // The "&" is neither a letter nor a digit, so "&open" gives "O".
    for (const QChar c : caption)
        if (c.isLetterOrNumber()) return QString(c.toUpper());
    // An empty caption, or one made of signs alone, ends here.
    return QStringLiteral("?");
}

}  // namespace

QString TabuloPictureFile(int command) {
    const CommandPicture* picture = FindPicture(command);
    return picture ? QStringLiteral(":/tabulo-toolbar/%1.svg").arg(QLatin1String(picture->file)) : QString();
}

QIcon TabuloCommandIcon(int command, const QString& caption) {
    const QString file = TabuloPictureFile(command);
    // Our own file decides first: without it even a command with a theme name gets the tile.
    if (!file.isEmpty() && QFile::exists(file)) {
        const QIcon own(file);
        // Never null here, since a path that is not empty means FindPicture found the row.
        const char* theme = FindPicture(command)->theme;
        // fromTheme gives back our own picture when the theme lacks the name.
        return *theme != '\0' ? QIcon::fromTheme(QLatin1String(theme), own) : own;
    }
    return LetterTileIcon(TileLetter(caption));
}
