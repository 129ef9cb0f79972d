/*
 * Turns the view's flat list of actions into the entries of the history, describes a chosen entry
 * and carries the choice out. BuildHistory keeps texts and action indices in parallel and puts the
 * present-state marker among them. DescribeChoice needs only positions in that list, while
 * StepToEntry maps a position back to an action index and steps the view. The entries must be
 * built from the view's current state, because the indices stand for its actions at that moment.
 */
#include "tableeditor/core/undo_history.h"

#include <cstdlib>

#include "tableeditor/core/language_pack.h"

namespace tabulo {

namespace {
std::string N(int v) { return std::to_string(v); }
}  // namespace

std::string DescribeAction(const UndoAction& a, const std::string& styleMarker) {
    switch (a.kind) {
        case kUndoGroupBegin: return a.oldText + Text(1104);
        case kUndoGroupEnd: return {};
        case kUndoCellText:
            return Text(1110, {a.oldText.empty() ? Text(1111) : a.oldText, a.newText.empty() ? Text(1112) : a.newText});
        case kUndoRowInsert: return Text(1106, {N(a.row)});
        case kUndoRowDelete: return Text(1107, {N(a.row)});
        case kUndoRowMove: return Text(1108, {N(a.row), N(a.target)});
        case kUndoColumnInsert:
            return a.newText == styleMarker ? Text(1097) : Text(1096, {N(a.column), a.newText});
        case kUndoColumnDelete: return Text(1098, {N(a.column), a.texts.empty() ? std::string() : a.texts[0]});
        case kUndoColumnMove: return Text(1099, {N(a.column), N(a.target)});
        case kUndoColumnDefinition: return Text(1100, {N(a.column)});
        case kUndoSort: return Text(1109, {N(a.previousSortColumn >= 0 ? a.previousSortColumn : a.column)});
        case kUndoTableRename: return Text(1105, {a.oldText, a.newText});
        case kUndoRowStyle:
            // The empty side picks the text: no old style gives 1101, no new one 1103, and two
            // filled names give 1102, which mentions the row alone.
            if (a.oldText.empty()) return Text(1101, {a.newText, N(a.row)});
            if (a.newText.empty()) return Text(1103, {a.oldText, a.newText, N(a.row)});
            return Text(1102, {N(a.row)});
        default: return {};
    }
}

HistoryEntries BuildHistory(const TableView& view, const std::string& styleMarker) {
    HistoryEntries h;
    const auto& actions = view.Actions();
    const int current = view.CurrentIndex();
    auto marker = [&] {
        h.present = static_cast<int>(h.texts.size());
        h.texts.push_back(Text(1190));
        h.actions.push_back(-1);
    };
    // At -1 the loop below meets no index equal to current, so the marker has to go in first.
    if (current == -1) marker();
    bool inGroup = false;
    for (int i = 0; i < static_cast<int>(actions.size()); ++i) {
        const UndoAction& a = actions[static_cast<std::size_t>(i)];
        // Only the opening bracket of a group gets an entry. The closing one still finds inGroup
        // set here and adds none.
        if (!inGroup) {
            h.texts.push_back(DescribeAction(a, styleMarker));
            h.actions.push_back(i);
        }
        if (a.kind == kUndoGroupBegin) inGroup = true;
        if (a.kind == kUndoGroupEnd) {
            inGroup = false;
            // A group in the redo part is redone up to its end.
            if (current < i) h.actions.back() = i;
        }
        // The marker follows the last action in force. For a cell text, then a group at indices 1
        // to 3, the action list is {0, 1, -1} with current 3, and {0, -1, 3} with current 0.
        if (i == current) marker();
    }
    return h;
}

HistoryChoice DescribeChoice(int chosen, int present, int entryCount, int actionCount) {
    HistoryChoice c;
    c.okEnabled = chosen != present;
    c.toFirstEnabled = chosen != 0;
    c.toLastEnabled = chosen != entryCount - 1;
    int d = chosen - present;
    c.redo = d > 0;
    if (d < 0) d = -d;
    c.steps = d;
    if (d == 0) {
        c.summary = Text(1386, {N(actionCount)});
    } else {
        // The word changes with the count: 1 takes 1388, 2 to 4 take 1389, and 5 or more take
        // 1390.
        const int word = d == 1 ? 1388 : (d <= 4 ? 1389 : 1390);
        c.summary = Text(1387, {N(d), Text(word), Text(c.redo ? 1384 : 1385)});
    }
    return c;
}

int StepToEntry(TableView& view, const HistoryEntries& entries, int chosen) {
    if (chosen < 0 || chosen >= static_cast<int>(entries.actions.size()) || chosen == entries.present) return 0;
    const bool redo = chosen > entries.present;
    int target = entries.actions[static_cast<std::size_t>(chosen)];
    // Undoing to an entry leaves the action before it in force.
    if (!redo) {
        if (target < 0) return 0;
        // Undoing the first action gives -1, the state before all actions. A group's entry holds
        // its opening bracket here, so the whole group is undone.
        target -= 1;
    }
    int steps = 0;
    while (view.CurrentIndex() != target) {
        const int before = view.CurrentIndex();
        if (redo) {
            if (!view.CanRedo()) break;
            view.Redo();
        } else {
            if (!view.CanUndo()) break;
            view.Undo();
        }
        // One call may move the index by more than one, so the distance is added rather than the
        // call counted.
        steps += std::abs(view.CurrentIndex() - before);
        if (redo ? view.CurrentIndex() > target : view.CurrentIndex() < target) break;
    }
    return steps;
}

}  // namespace tabulo
