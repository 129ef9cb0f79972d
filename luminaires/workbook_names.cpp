/*
 * Turns a manufacturer's number into the path of its workbook, and the names in a folder back into
 * numbers. Listing first collects numbers, then sends each through the resolver that single
 * lookups use, so both pick the same file. No state is kept between calls.
 */
#include "luminaires/workbook_names.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "luminaires/text_fields.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/string_table.h"
#include "platform/text.h"

namespace orvia::luminaires {
namespace {

namespace fs = std::filesystem;

constexpr int kIdsWorkbookTwoNames = 4520;

std::string FixedFile(const DataLocation& where, const char* name) {
    const std::string full = where.prefix + name;
    return FindFileNoCase(where.folder, full).value_or(JoinPath(where.folder, full));
}

}  // namespace

std::string PaddedWorkbookName(std::string_view prefix, long number) {
    return std::string(prefix) + Format("%04ld.xls", number);
}

std::string PlainWorkbookName(std::string_view prefix, long number) {
    return std::string(prefix) + Format("%ld.xls", number);
}

WorkbookFile ResolveWorkbook(const DataLocation& where, long number) {
    WorkbookFile file;
    file.number = number;
    const std::string paddedName = PaddedWorkbookName(where.prefix, number);
    const std::string plainName = PlainWorkbookName(where.prefix, number);
    file.padded = JoinPath(where.folder, paddedName);
    const auto padded = FindFileNoCase(where.folder, paddedName);
    // From 1000 up both names are the same text; a second lookup would find the padded file again
    // and make it look ambiguous with itself.
    const auto plain = paddedName == plainName ? std::nullopt : FindFileNoCase(where.folder, plainName);
    if (padded) {
        file.path = *padded;
        if (plain) file.otherPath = *plain;
    } else if (plain) {
        file.path = *plain;
    }
    return file;
}

std::string AmbiguityNote(const WorkbookFile& file) {
    if (!file.Ambiguous()) return {};
    // The arguments are number, used path, ignored path and used path again, so the placeholders
    // of the string must keep that order.
    return Format(LoadString(kIdsWorkbookTwoNames).c_str(), file.number, file.path.c_str(), file.otherPath.c_str(),
                  file.path.c_str());
}

// "KVX-0012.xls" is cut to "KVX-0012", then to "0012", and gives 12.
long WorkbookNumberOfName(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    const std::string_view stem = dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
    const std::size_t hyphen = stem.rfind('-');
    if (hyphen == std::string_view::npos) return 0;
    return ParseLeadingInt(stem.substr(hyphen + 1));
}

std::vector<WorkbookFile> ListManufacturerWorkbooks(const DataLocation& where) {
    // "KVX-0012.xls" and "KVX-12.xls" both insert 12, so the set leaves one entry and also
    // provides the increasing order.
    std::set<long> numbers;
    std::error_code ec;
    fs::directory_iterator it(where.folder.empty() ? fs::path(".") : fs::path(where.folder), ec);
    // A folder that cannot be read ends the loop through ec instead of throwing, which leaves the
    // list empty or shorter.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!StartsWithNoCase(name, where.prefix) || !EndsWithNoCase(name, ".xls")) continue;
        const long number = WorkbookNumberOfName(name);
        if (number > 0) numbers.insert(number);
    }
    std::vector<WorkbookFile> files;
    for (const long number : numbers) {
        WorkbookFile file = ResolveWorkbook(where, number);
        // "KVX-007.xls" gives 7, but the resolver tries only "KVX-0007.xls" and "KVX-7.xls";
        // without either of them the number is dropped here.
        if (file.Found()) files.push_back(std::move(file));
    }
    return files;
}

std::string ManufacturersWorkbookPath(const DataLocation& where) { return FixedFile(where, "VYROBCI.xls"); }

std::string GroupsWorkbookPath(const DataLocation& where) { return FixedFile(where, "SKUPINY.xls"); }

std::string IndexDatabaseFile(const DataLocation& where) { return FixedFile(where, "Odkazy.mdb"); }

}  // namespace orvia::luminaires
