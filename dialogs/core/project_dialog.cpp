#include "dialogs/core/project_dialog.h"

#include <ctime>

#include "platform/format.h"

namespace orvia::dialogs {

std::string DateText(int day, int month, int year) { return Format("%d.%d.%d", day, month, year); }

std::string TodayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateText(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

std::string OpenDrawingCommand(const std::string& path) {
    std::string quoted;
    for (char c : path) quoted += (static_cast<unsigned char>(c) < 0x20 || c == '"') ? ' ' : c;
    return "_open \"" + quoted + "\"\n";
}

}  // namespace orvia::dialogs
