/*
 * Answers whether a file is a manufacturer workbook that matches its stored verification text. The
 * name is tested first, then the manufacturers' table in the same folder is searched, and only
 * then is the serial worked out from the file. A failure at any step gives false.
 */
#include "tableeditor/core/verified_workbook.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "luminaires/manufacturers_table.h"
#include "luminaires/verification.h"
#include "luminaires/workbook_names.h"

namespace tabulo {
namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The manufacturer number of a file named in one of the two forms; 0 otherwise.
long ManufacturerOfName(const std::string& name) {
    const long number = orvia::luminaires::WorkbookNumberOfName(name);
    if (number <= 0) return 0;
    // The number alone is not enough: both accepted names are rebuilt from it and compared without
    // regard to case, so "KVX-012.xls" gives 0.
    const std::string lower = Lower(name);
    const std::string prefix = orvia::luminaires::kDataFilePrefix;
    if (lower == Lower(orvia::luminaires::PaddedWorkbookName(prefix, number)) ||
        lower == Lower(orvia::luminaires::PlainWorkbookName(prefix, number)))
        return number;
    return 0;
}

}  // namespace

bool IsVerifiedManufacturerWorkbook(const std::string& path, const std::string& key) {
    const std::filesystem::path file(path);
    const long number = ManufacturerOfName(file.filename().string());
    if (number == 0) return false;
    // A bare file name has no parent path, so the current folder is searched.
    orvia::luminaires::DataLocation where;
    where.folder = file.has_parent_path() ? file.parent_path().string() : std::string(".");
    orvia::luminaires::ManufacturersTable table;
    if (!table.Open(where) || !table.Find(number)) return false;
    // Serial takes no number, so the Find above must have come first.
    const auto stored = table.Serial();
    if (!stored || stored->empty()) return false;
    const auto serial = orvia::luminaires::SerialOfFile(path, key);
    return serial && !serial->empty() && *serial == *stored;
}

}  // namespace tabulo
