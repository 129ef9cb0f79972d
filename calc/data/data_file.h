#pragma once
// What the readers of the calculation data files share: finding and opening
// a file of the data folder, reporting a failure, and reading the number
// fields of a line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/line_reader.h"

namespace orvia::calc {

// Opens the data file `name` of `dataFolder`, whatever the letter case of its
// name on disk. Returns the full path of the opened file; when the file is
// missing or unreadable, shows "Nelze otevřít soubor %s ! (existuje ?)" with
// the full path and returns nothing.
std::optional<std::string> OpenDataFile(const std::string& dataFolder, const std::string& name,
                                        LineReader& reader, MessageHost& messages);

// Error box with a string-table text, formatted with a path where it has "%s".
void ShowDataError(MessageHost& messages, int stringId);
void ShowDataError(MessageHost& messages, int stringId, const std::string& path);

// The numbers of a line whose fields are separated by `separator`, read from
// the first field on, as many as are whole finite numbers in a row (at most
// `maxCount`). A field that is not a number ends the list, so a short or
// garbled line gives fewer numbers than its layout needs.
std::vector<double> ReadNumberFields(std::string_view line, char separator, std::size_t maxCount);

// The whole number a line starts with (blanks first allowed), as "%d" reads
// it; nothing when the line does not start with one.
std::optional<long> LeadingWholeNumber(std::string_view line);

// True when the value is finite and `value` lies within `tolerance` of `expected`.
bool NearlyEqual(double value, double expected, double tolerance);

}  // namespace orvia::calc
