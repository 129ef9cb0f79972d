#pragma once
// Rules of the project dialog and the folder dialog: the "Dnešní" date text,
// and the command that opens the project's drawing in the CAD program.
#include <string>

namespace orvia::dialogs {

// String-table texts of the two dialogs.
inline constexpr int kIdsCadNotRegistered = 61856;  // "Grafický editor není na Vašem počítači registrován !"
inline constexpr int kIdsCadNoDocument = 61858;     // "Není otevřen potřebný dokument,\notevřete si ho!"
inline constexpr int kIdsDwgFilter = 62016;         // the open-file filter of drawings

// "%d.%d.%d": day, month, four-digit year without leading zeros.
std::string DateText(int day, int month, int year);
// Today's local date as DateText writes it.
std::string TodayText();

// The command that makes the CAD program open a drawing: the path in
// quotes (control characters and quotes in it as blanks), a line feed
// to end it.
std::string OpenDrawingCommand(const std::string& path);

}  // namespace orvia::dialogs
