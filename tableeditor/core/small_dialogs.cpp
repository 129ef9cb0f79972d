/*
 * Computes the state of each dialog as plain values, so that a window only has to show them and
 * pass clicks and typing back. The dialogs share nothing with one another. Paste options and
 * column order keep a state between calls: the Open function fills it, the click or step function
 * changes it, and for paste options AcceptPasteOptions writes it to the options.
 */
#include "tableeditor/core/small_dialogs.h"

#include <algorithm>
#include <utility>

#include "tableeditor/core/language_pack.h"

namespace tabulo {

void OrderFindRanges(FindValues& v) {
    if (v.numberFrom > v.numberTo) std::swap(v.numberFrom, v.numberTo);
    if (v.dateFrom > v.dateTo) std::swap(v.dateFrom, v.dateTo);
}

FindEnabling FindDialogEnabling(int mode, int numberType, int dateType, bool hasNumericColumn, bool hasDateColumn) {
    FindEnabling e;
    e.numberModeAllowed = hasNumericColumn;
    e.dateModeAllowed = hasDateColumn;
    // A mode without a matching column falls back to text before the fields are worked out, so the
    // text part is enabled instead.
    if (mode == 1 && !hasNumericColumn) mode = 0;
    if (mode == 2 && !hasDateColumn) mode = 0;
    e.text = mode == 0;
    // Number type 0 enables both number fields, type 1 only the first, and higher types neither.
    e.number = mode == 1 && numberType <= 1;
    e.numberTo = mode == 1 && numberType == 0;
    e.date = mode == 2;
    e.dateTo = mode == 2 && dateType == 0;
    return e;
}

TableNameState TableNameRule(const std::string& typed, int caret, const std::string& nameAtOpening) {
    TableNameState s;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] == '$') {
            // Until the loop ends s.caret is an offset of 0 or below. Typing "a$b$" with the caret
            // at 3 removes one "$" before it, which gives the name "ab" and the caret 2.
            if (static_cast<int>(i) < caret) --s.caret;
            continue;
        }
        s.name += typed[i];
    }
    s.caret = std::clamp(caret + s.caret, 0, static_cast<int>(s.name.size()));
    s.okEnabled = !s.name.empty() && s.name != nameAtOpening;
    return s;
}

TableChoiceList TableChoice(const std::vector<std::string>& tables, const std::string& marker) {
    TableChoiceList list;
    list.entries.assign(tables.rbegin(), tables.rend());
    // An empty marker would be found in every entry, so the search is left out and the top entry
    // stays selected.
    if (!marker.empty()) {
        for (std::size_t i = 0; i < list.entries.size(); ++i) {
            if (list.entries[i].find(marker) == std::string::npos) {
                list.selected = static_cast<int>(i);
                return list;
            }
        }
    }
    return list;
}

PasteOptionsState OpenPasteOptions(const COptions& options, int producerNumber, bool canInsertRows) {
    PasteOptionsState s;
    s.insertRowsEnabled = canInsertRows;
    s.insertRows = canInsertRows && options.clipboardPasteAddRow != 0;
    s.compareNames = options.clipboardPasteCheckColName != 0;
    s.producer = producerNumber > 0 && options.clipboardPasteAddProducerNumberToIndex != 0;
    s.producerEnabled = producerNumber > 0;
    return s;
}

void PasteOptionsClicked(PasteOptionsState& s, int producerNumber) {
    s.producerEnabled = producerNumber > 0 && s.compareNames;
    // The producer box depends on the comparison of names, so its tick goes when that is switched
    // off.
    if (!s.compareNames) s.producer = false;
}

void AcceptPasteOptions(const PasteOptionsState& s, COptions& options) {
    options.clipboardPasteCheckColName = s.compareNames ? 1 : 0;
    // A disabled box says nothing about the user's wish, so its stored option is left alone.
    if (s.insertRowsEnabled) options.clipboardPasteAddRow = s.insertRows ? 1 : 0;
    if (s.producerEnabled) options.clipboardPasteAddProducerNumberToIndex = s.producer ? 1 : 0;
}

ColumnOrderState OpenColumnOrder(std::vector<std::string> names, int index) {
    ColumnOrderState s;
    s.names = std::move(names);
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs bounds in
    // order.
    s.selected = s.original = std::clamp(index, 0, std::max(0, static_cast<int>(s.names.size()) - 1));
    return s;
}

void ColumnOrderStep(ColumnOrderState& s, int direction) {
    const int p = s.selected;
    // A direction of 0 counts as a step down the list.
    const int to = p + (direction < 0 ? -1 : 1);
    if (to < 0 || to >= static_cast<int>(s.names.size())) return;
    std::string moved = std::move(s.names[static_cast<std::size_t>(p)]);
    s.names.erase(s.names.begin() + p);
    // The index holds in both directions, although the erase has shifted the entries: moving A
    // from 0 to 1 in A, B, C leaves B, C and then gives B, A, C.
    s.names.insert(s.names.begin() + to, std::move(moved));
    s.selected = to;
    // Stepping back to the starting place disables OK again.
    s.okEnabled = to != s.original;
}

std::string RowColumnPaneText(int focusRow, int dataRows, int focusColumn, int dataColumns) {
    if (dataRows <= 0) return {};
    return Text(1222, {std::to_string(std::max(focusRow, 0)), std::to_string(dataRows),
                       std::to_string(std::max(focusColumn, 0)), std::to_string(dataColumns)});
}

KeyLocks KeyLocksFromX11State(unsigned state) {
    // The bit positions are those of the X11 protocol, so a state of 0x12 means both locks are on.
    constexpr unsigned kLockMask = 1u << 1;
    constexpr unsigned kMod2Mask = 1u << 4;
    return {(state & kLockMask) != 0, (state & kMod2Mask) != 0};
}

std::string CapsLockPaneText(const KeyLocks& locks) { return locks.caps ? kCapsLockPane : ""; }
std::string NumLockPaneText(const KeyLocks& locks) { return locks.num ? kNumLockPane : ""; }

}  // namespace tabulo
