#pragma once
// The undo history as the user sees it: one entry per action or group
// with its description, the present-state marker among them, the summary
// of a choice ("3 changes back") and the steps that bring the table there.
#include <string>
#include <vector>

#include "tableeditor/core/table_view.h"

namespace tabulo {

// The text of an action in the history (pack strings 1096 to 1112).
std::string DescribeAction(const UndoAction& action, const std::string& styleMarker);

struct HistoryEntries {
    std::vector<std::string> texts;
    std::vector<int> actions;  // the action each entry stands for; -1: the present state
    int present = 0;           // the entry of the present state
};

HistoryEntries BuildHistory(const TableView& view, const std::string& styleMarker);

// What the history dialog shows for a chosen entry.
struct HistoryChoice {
    bool okEnabled = false;
    bool toFirstEnabled = false;
    bool toLastEnabled = false;
    bool redo = false;
    int steps = 0;  // entries between the choice and the present state
    std::string summary;
};
HistoryChoice DescribeChoice(int chosen, int present, int entryCount, int actionCount);

// Undoes or redoes until the chosen entry is the present state; returns
// the number of single actions stepped (group brackets included).
int StepToEntry(TableView& view, const HistoryEntries& entries, int chosen);

}  // namespace tabulo
