/*
 * Opens calculation data files, reports failures in a message box and turns text lines into
 * numbers. OpenDataFile fills the caller's reader, whose lines can then go to the parsing
 * functions. Those show no message: a short list or an empty result is the only sign of bad input,
 * so the caller must check it. Nothing is kept between calls.
 */
#include "calc/data/data_file.h"

#include <cmath>
#include <limits>

#include "calc/data/calc_data_strings.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/string_table.h"

namespace orvia::calc {

std::optional<std::string> OpenDataFile(const std::string& dataFolder, const std::string& name,
                                        LineReader& reader, MessageHost& messages) {
    // The message names the file as the program looked for it when it is missing.
    const std::optional<std::string> found = FindFileNoCase(dataFolder, name);
    const std::string path = found ? *found : JoinPath(dataFolder, name);
    if (!found || !reader.Open(path)) {
        ShowDataError(messages, kIdsCannotOpenFile, path);
        return std::nullopt;
    }
    return path;
}

void ShowDataError(MessageHost& messages, int stringId) {
    messages.ShowMessage(LoadString(stringId), MsgIcon::Error, MsgButtons::Ok);
}

void ShowDataError(MessageHost& messages, int stringId, const std::string& path) {
    messages.ShowMessage(Format(LoadString(stringId).c_str(), path.c_str()), MsgIcon::Error, MsgButtons::Ok);
}

std::vector<double> ReadNumberFields(std::string_view line, char separator, std::size_t maxCount) {
    std::vector<double> numbers;
    while (numbers.size() < maxCount) {
        const std::size_t end = line.find(separator);
        double value = 0.0;
        // When no separator is left, end is npos and substr takes the whole rest. With ';' as
        // separator, "1;2;x;4" gives 1 and 2; the 4 is never reached.
        if (!ParseDouble(line.substr(0, end), value) || !std::isfinite(value)) break;
        numbers.push_back(value);
        if (end == std::string_view::npos) break;
        line.remove_prefix(end + 1);
    }
    return numbers;
}

std::optional<long> LeadingWholeNumber(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    bool negative = false;
    // The sign is consumed here, so a digit must follow directly: "-12ab" gives -12, "- 12" gives
    // nothing.
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
    if (i >= line.size() || line[i] < '0' || line[i] > '9') return std::nullopt;
    long value = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        // A number too large for a class is no class at all.
        if (value > (std::numeric_limits<long>::max() - 9) / 10) return std::nullopt;
        // The check above keeps value * 10 + 9 within long, so neither this step nor the final
        // negation can overflow.
        value = value * 10 + (line[i] - '0');
    }
    return negative ? -value : value;
}

bool NearlyEqual(double value, double expected, double tolerance) {
    // The bounds are inclusive.
    return std::isfinite(value) && std::fabs(value - expected) <= tolerance;
}

}  // namespace orvia::calc
