#pragma once
// The run in the window that "orvia FILE [--select PATH] [--calculate]
// [--command ID ...] [--screenshot OUT.png]" starts, once the project is open
// and the --select item current: calculates the current room, runs each
// command as its menu entry would (a disabled command only prints that it
// is disabled), saves the window the last command opened (a dialog, else
// the main window) into OUT.png, cancels every dialog it opened and quits.
// A modal dialog is caught while it runs, so nothing waits for a user.
// Without a command or a picture the window stays open for the user.
#include <string>
#include <vector>

class CMainFrame;
class QWidget;

struct CommandRun {
    bool calculate = false;             // the current room calculated first
    std::vector<std::string> commands;  // command ids, as numbers
    std::string screenshotFile;         // empty: no picture
};

void ScheduleCommandRun(CMainFrame& frame, CommandRun run);

// Closes a window a command opened as its Cancel would: "Storno" for our
// sheets, reject for the other dialogs (message boxes too), close for the
// rest.
void CancelCommandWindow(QWidget* window);
