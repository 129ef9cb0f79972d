/*
 * Works out from a snapshot of the view whether a command is known, enabled and checked. A first
 * gate switches off whatever needs a table when there is none; the switch then decides command by
 * command. An id that neither a case nor the range of user toolbars matches comes back as not
 * known, so the caller must look at that flag before the other two.
 */
#include "tableeditor/core/view_commands.h"

namespace tabulo {

// The list also holds commands that ViewCommandState has no case for, such as kCmdOpen and
// kCmdExit. Being listed here lets them come back as not known instead of disabled.
bool WorksWithoutTable(int id) {
    switch (id) {
        case kCmdNew:
        case kCmdOpen:
        case kCmdImportTable:
        case kCmdPrintSetup:
        case kCmdExit:
        case kCmdLanguage:
        case kCmdOptions:
        case kCmdResetToolbars:
        case kCmdCustomize:
        case kCmdStandardToolbar:
        case kCmdTableToolbar:
        case kCmdVersionCheck:
        case kCmdNamedStyles:
        case kCmdAbout: return true;
        default: return id >= kCmdFirstUserToolbar && id < kCmdFirstUserToolbar + kUserToolbarSlots;
    }
}

CommandState ViewCommandState(int id, const ViewState& s) {
    CommandState c;
    c.known = true;
    // Without a table every command of a table is off, also those whose
    // state the window decides from the table (clipboard, export, styles).
    if (!s.hasView && !WorksWithoutTable(id)) return c;
    const bool edit = s.hasView && !s.readOnly;
    // Rows count from 1. With rows 2 to 4 selected and 4 the last row, they can move up but not
    // down. A selection starting above row 1 moves neither way.
    const bool moveUp = edit && s.SelectionValid() && s.r1 > 1;
    const bool moveDown = edit && s.SelectionValid() && s.r1 >= 1 && s.r2 < s.LastRow();
    switch (id) {
        case kCmdInsertColumn: c.enabled = edit; break;
        case kCmdDeleteColumns: c.enabled = edit && s.dataColumns > 0 && s.FocusValid(); break;
        case kCmdColumnProperties: c.enabled = edit && s.dataColumns > 0 && s.FocusValid(); break;
        case kCmdColumnOrder:
            c.enabled = edit && s.SelectionValid() && s.c1 == s.c2 && s.dataColumns > 1;
            break;
        case kCmdFixedColumns:
            // Once columns are fixed, any valid selection will do. Otherwise the selection must
            // start at column 1 and leave a column free: 1 to 3 of 5 works, 1 to 5 does not.
            c.enabled = s.hasView && s.SelectionValid() &&
                        (s.fixedColumns || (s.c1 == 1 && s.c2 < s.LastColumn()));
            c.checked = s.fixedColumns;
            break;
        case kCmdInsertRow: c.enabled = edit && s.dataColumns > 0; break;
        // At least two data rows are needed, so the command is off for a table with a single one.
        case kCmdDeleteRows: c.enabled = edit && s.dataRows >= 2 && s.FocusValid(); break;
        case kCmdFind: c.enabled = s.hasView && (s.dataRows > 1 || s.dataColumns > 1); break;
        case kCmdResetFormats: c.enabled = s.hasView && s.foundCells; break;
        case kCmdListMode:
            c.enabled = s.hasView && s.dataRows > 1;
            c.checked = s.listMode;
            break;
        case kCmdComputeColumn: c.enabled = edit && s.numericInRange; break;
        case kCmdUndo: c.enabled = s.hasView && s.canUndo; break;
        case kCmdRedo: c.enabled = s.hasView && s.canRedo; break;
        case kCmdUndoHistory: c.enabled = s.hasView && s.hasActions; break;
        case kCmdRowsUp:
        case kCmdRowsToTop: c.enabled = moveUp; break;
        case kCmdRowsDown:
        case kCmdRowsToBottom: c.enabled = moveDown; break;
        // Unlike kCmdComputeColumn, this needs no editable table, only numbers in the range.
        case kCmdColumnSums: c.enabled = s.hasView && s.numericInRange; break;
        case kCmdLanguage: c.enabled = s.languages > 1; break;
        case kCmdTableToolbar:
            // Off only for a read-only table, where SecondToolbarOnActivation hides the bar;
            // without a table it can be toggled.
            c.enabled = !s.hasView || !s.readOnly;
            c.checked = s.tableToolbarShown;
            break;
        case kCmdStandardToolbar:
            c.enabled = true;
            c.checked = s.standardToolbarShown;
            break;
        case kCmdPrint:
        case kCmdPrintPreview: c.enabled = s.hasView && s.dataColumns > 0; break;
        case kCmdSave: c.enabled = edit && s.modified && s.dataColumns > 0; break;
        case kCmdSaveAs: c.enabled = s.hasView; break;
        case kCmdRenameTable: c.enabled = edit && s.dataColumns > 0; break;
        case kCmdDeleteTable: c.enabled = edit && s.backedByFile; break;
        case kCmdOpenAnotherTable: c.enabled = s.hasView && s.backedByFile && s.tableCount > 1; break;
        case kCmdNew:
        case kCmdAbout:
        case kCmdWindowList:
        case kCmdPrintSetup:
        case kCmdOptions:
        case kCmdResetToolbars:
        case kCmdCustomize: c.enabled = true; break;
        default:
            if (id >= kCmdFirstUserToolbar && id < kCmdFirstUserToolbar + kUserToolbarSlots) {
                // The fourth user bar, at offset 3, has bit 8. A shown bit counts only when the
                // bar is also present.
                const unsigned bit = 1u << (id - kCmdFirstUserToolbar);
                c.enabled = (s.userToolbars & bit) != 0;
                c.checked = c.enabled && (s.userToolbarsShown & bit) != 0;
            } else {
                c.known = false;
            }
            break;
    }
    return c;
}

}  // namespace tabulo
