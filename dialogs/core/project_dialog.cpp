/*
 * Writes dates as text and builds the command line that opens a drawing.
 */
#include "dialogs/core/project_dialog.h"

#include <algorithm>
#include <ctime>

#include "dialogs/core/cad_link.h"
#include "platform/format.h"

namespace orvia::dialogs {

std::string DateText(int day, int month, int year) { return Format("%d.%d.%d", day, month, year); }

std::string TodayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts months from 0 and years from 1900: tm_mon 2 and tm_year 100 give month 3 and year
    // 2000.
    return DateText(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

std::string OpenDrawingCommand(const std::string& path) {
    std::string quoted = CadText(path);
    // A quote inside the path would end the quoted argument early.
    std::replace(quoted.begin(), quoted.end(), '"', ' ');
    return "_open \"" + quoted + "\"\n";
}

}  // namespace orvia::dialogs
