#pragma once
// The rules of Tabulo's small dialogs, without windows: what each dialog
// enables, corrects and hands back. The Qt dialogs show these fields.
#include <string>
#include <vector>

#include "tableeditor/core/options.h"

namespace tabulo {

// --- Find: the values handed back when the dialog closes.
struct FindValues {
    double numberFrom = 0;
    double numberTo = 0;
    long dateFrom = 0;  // day numbers
    long dateTo = 0;
};
// Ranges entered backwards are exchanged (10..5 -> 5..10).
void OrderFindRanges(FindValues& values);

// Which parts of the find dialog are enabled for a mode (0 text, 1 number,
// 2 date) and the number and date types.
struct FindEnabling {
    bool text = false;
    bool number = false;
    bool numberTo = false;
    bool date = false;
    bool dateTo = false;
    bool numberModeAllowed = true;
    bool dateModeAllowed = true;
};
FindEnabling FindDialogEnabling(int mode, int numberType, int dateType, bool hasNumericColumn, bool hasDateColumn);

// --- Table name: every "$" is removed as it is typed; OK needs a name that
// differs from the one at opening. `caret` follows the removed characters.
struct TableNameState {
    std::string name;
    int caret = 0;
    bool okEnabled = false;
};
TableNameState TableNameRule(const std::string& typed, int caret, const std::string& nameAtOpening);

// --- Table choice: the list shows the tables last first; the first entry
// (in list order) without the marker text is selected, else the top one.
struct TableChoiceList {
    std::vector<std::string> entries;
    int selected = 0;
};
TableChoiceList TableChoice(const std::vector<std::string>& tables, const std::string& marker);

// --- Paste options: the boxes at opening and what OK writes back.
struct PasteOptionsState {
    bool insertRows = false;
    bool insertRowsEnabled = false;
    bool compareNames = false;
    bool producer = false;
    bool producerEnabled = false;
};
PasteOptionsState OpenPasteOptions(const COptions& options, int producerNumber, bool canInsertRows);
// After a click on the compare-names or producer box.
void PasteOptionsClicked(PasteOptionsState& state, int producerNumber);
void AcceptPasteOptions(const PasteOptionsState& state, COptions& options);

// --- Column order: one step of the spin control moves the selected entry.
struct ColumnOrderState {
    std::vector<std::string> names;
    int selected = 0;
    int original = 0;
    bool okEnabled = false;
};
ColumnOrderState OpenColumnOrder(std::vector<std::string> names, int index);
void ColumnOrderStep(ColumnOrderState& state, int direction);

// --- Status pane 49114: "row r of n, column c of m" (string 1222); empty
// when the table has no data rows.
std::string RowColumnPaneText(int focusRow, int dataRows, int focusColumn, int dataColumns);

// --- The caps-lock and num-lock panes: "CAP" and "NUM" while the lock is
// on, empty while it is off.
struct KeyLocks {
    bool caps = false;
    bool num = false;
};
// The locks in an X11 key event's modifier state: Lock is caps lock, Mod2
// is num lock on every usual keyboard map.
KeyLocks KeyLocksFromX11State(unsigned state);
inline constexpr const char* kCapsLockPane = "CAP";
inline constexpr const char* kNumLockPane = "NUM";
std::string CapsLockPaneText(const KeyLocks& locks);
std::string NumLockPaneText(const KeyLocks& locks);

}  // namespace tabulo
