#pragma once
// The review tool "orvia FILE [--select PATH] --command ID [--command ID ...]
// --screenshot OUT.png": once the project is open, makes the tree item
// current, runs each command as its menu entry would (a disabled command
// only prints that it is disabled), saves the window the last command
// opened (a dialog, else the main window) into OUT.png, cancels every
// dialog it opened and quits. A modal dialog is caught while it runs, so
// nothing waits for a user. Without a command the picture shows the main
// window with the item current; with neither a command nor a picture the
// window stays open on the item.
#include <string>
#include <vector>

class CMainFrame;
class QWidget;

struct CommandRun {
    std::string selectPath;             // "room/folder/item" indices; empty: leave the tree alone
    std::vector<std::string> commands;  // command ids, as numbers
    std::string screenshotFile;         // empty: no picture
};

void ScheduleCommandRun(CMainFrame& frame, CommandRun run);

// Closes a window a command opened as its Cancel would: "Storno" for our
// sheets, reject for the other dialogs (message boxes too), close for the
// rest.
void CancelCommandWindow(QWidget* window);
