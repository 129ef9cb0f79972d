#pragma once
// When the table view's commands are enabled and checked: the update rules
// of the row, column, undo, find and view commands as one table of data.
#include <string>

namespace tabulo {

// Command ids of the table view and the frame.
enum ViewCommand : int {
    kCmdInsertColumn = 49074,
    kCmdDeleteColumns = 49075,
    kCmdFixedColumns = 49076,
    kCmdColumnOrder = 49077,
    kCmdColumnProperties = 49078,
    kCmdResetFormats = 49081,
    kCmdComputeColumn = 49082,
    kCmdLanguage = 49083,
    kCmdOptions = 49084,
    kCmdFind = 49085,
    kCmdMarkPageBreakRows = 49086,
    kCmdListMode = 49087,
    kCmdUndoHistory = 49089,
    kCmdColumnSums = 49090,
    kCmdResetToolbars = 49105,
    kCmdInsertRow = 49106,
    kCmdDeleteRows = 49109,
    kCmdRowsToBottom = 49110,
    kCmdRowsDown = 49111,
    kCmdRowsToTop = 49112,
    kCmdRowsUp = 49113,
    kCmdCustomize = 49129,
    kCmdTableToolbar = 49132,
    kCmdFirstUserToolbar = 49134,  // … 49143: the user's toolbars
    kCmdPrintSetup = 57606,
    kCmdPrint = 57607,
    kCmdPrintPreview = 57609,
    kCmdUndo = 57643,
    kCmdRedo = 57644,
    kCmdStandardToolbar = 59392,
    kCmdDeleteTable = 49091,
    kCmdOpenAnotherTable = 49094,
    kCmdRenameTable = 49096,
    kCmdWindowList = 49173,
    kCmdNew = 57600,
    kCmdSave = 57603,
    kCmdSaveAs = 57604,
    kCmdAbout = 57664,
    kCmdOpen = 57601,
    kCmdImportTable = 49093,
    kCmdExport = 49092,
    kCmdExit = 57665,
    kCmdCut = 57635,
    kCmdCopy = 57634,
    kCmdPaste = 57637,
    kCmdPasteWithOptions = 57639,
    kCmdFillSelection = 49117,
    kCmdCopyRowStyle = 49148,
    kCmdInsertStyleColumn = 49151,
    kCmdClearRowStyle = 49153,
    kCmdNamedStyles = 49154,
    kCmdApplyRowStyle = 49158,
    kCmdRestyleRows = 49161,
    kCmdStyleSelectedRows = 49162,
    kCmdShowHiddenColumns = 49164,
    kCmdHideStyleColumn = 49116,  // no menu offers it
    kCmdCascade = 57650,
    kCmdTile = 57651,
    kCmdVersionCheck = 49097,
};

// The user's own toolbars, toggled by kCmdFirstUserToolbar + their number.
inline constexpr int kUserToolbarSlots = 10;

// The state of the active table view that the rules read. Rows and columns
// are grid indices (row 0 headers, column 0 row numbers); a selection bound
// of -1 means none.
struct ViewState {
    bool hasView = false;
    bool readOnly = false;
    int dataRows = 0;
    int dataColumns = 0;
    int focusRow = -1;
    int focusColumn = -1;
    int r1 = -1, c1 = -1, r2 = -1, c2 = -1;
    bool foundCells = false;
    bool listMode = false;
    bool fixedColumns = false;    // the fixed-columns toggle of the view
    bool canUndo = false;
    bool canRedo = false;
    bool hasActions = false;
    bool numericInRange = false;  // a numeric column in the range the formula would take
    int languages = 1;            // language packs found
    bool tableToolbarShown = true;
    bool standardToolbarShown = true;
    bool modified = false;      // the active document has unsaved edits
    bool backedByFile = false;  // the active document was read from or saved to its file
    int tableCount = 0;         // tables its file offers
    unsigned userToolbars = 0;       // bit n: the user's toolbar n exists
    unsigned userToolbarsShown = 0;  // bit n: and is shown

    bool FocusValid() const { return focusRow >= 0 && focusColumn >= 0; }
    bool SelectionValid() const { return r1 >= 0 && c1 >= 0 && r2 >= r1 && c2 >= c1; }
    int LastRow() const { return dataRows; }        // the grid's last row
    int LastColumn() const { return dataColumns; }  // the grid's last column
};

struct CommandState {
    bool known = false;  // a command these rules decide
    bool enabled = false;
    bool checked = false;
};

// The rules of a command. Without a table (`hasView` false) every command
// but those of WorksWithoutTable is known and disabled.
CommandState ViewCommandState(int id, const ViewState& s);

// The commands of a window without any table: files, settings, the named
// styles, the bars, the version check and the about box.
bool WorksWithoutTable(int id);

}  // namespace tabulo
