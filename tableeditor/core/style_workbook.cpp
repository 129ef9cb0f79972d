/*
 * Reads and writes a table of style names and style texts in an Excel workbook that may exist as a
 * shipped and a user copy. StyleWorkbookPaths::For builds both paths and ToRead picks one.
 * LoadStyleTable fills the two maps of a StyleTable, and SaveStyleTable decides which copy
 * WriteStyles changes. The row numbers taken at loading are what lets a later save keep the order
 * of the names.
 */
#include "tableeditor/core/style_workbook.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "dbaccess/cdata.h"
#include "platform/paths.h"
#include "tableeditor/core/language_pack.h"

namespace tabulo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kWorkbookType = "Excel 8.0";

// The error_code form keeps exists() from throwing; a path that cannot be queried counts as
// absent.
bool Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

// Whether the file can be replaced in place: it and its folder are
// writable for us (the owner write bit counts as the editor's lock).
bool Writable(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    // access() grants root writing whatever the mode bits say, so the owner bit is looked at
    // separately.
    auto ownerWrite = [](const std::string& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) != 0;
    };
    return Exists(path) && ::access(path.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0 &&
           ownerWrite(path) && ownerWrite(folder);
}

// Packs the names into rows from 0 up, in the order of their old rows. Names from rows 0, 3 and 5
// of a six-row table go to rows 0, 1 and 2, and rows 3 to 5 are blanked.
orvia::Status WriteStyles(const std::string& path, const StyleTable& table) {
    CData data;
    if (!data.Open(path, kWorkbookType, 0, 0)) return Failure(1125, {path});
    if (!data.OpenTable(Text(1276), "", 0) || data.m_nColCount < 2) return Failure(1125, {path});
    // Taken before any row is added: only rows that were there already can be left over.
    const int oldRows = data.m_nRowCount;
    std::vector<std::pair<int, std::string>> order;
    for (const auto& [name, row] : table.rows) order.emplace_back(row, name);
    std::sort(order.begin(), order.end());
    int i = 0;
    for (const auto& [row, name] : order) {
        if (i >= data.m_nRowCount && !data.AddRow()) return Failure(1125, {path});
        // A name without a style text is written with an empty one, and the next load then skips
        // it.
        const auto style = table.styles.find(name);
        if (!data.SetStringValue(0, name, i) ||
            !data.SetStringValue(1, style == table.styles.end() ? std::string() : style->second, i)) {
            return Failure(1125, {path});
        }
        ++i;
    }
    for (; i < oldRows; ++i) {
        if (!data.SetStringValue(0, "", i) || !data.SetStringValue(1, "", i)) return Failure(1125, {path});
    }
    return data.Close() ? orvia::Status() : Failure(1125, {path});
}

}  // namespace

// Only composes the two paths and touches no file; an empty `userFolder` means the configuration
// folder.
StyleWorkbookPaths StyleWorkbookPaths::For(const std::string& programFolder, const std::string& language,
                                           const std::string& userFolder) {
    const std::string name = "tabulo-" + language + ".xls";
    StyleWorkbookPaths paths;
    paths.shipped = orvia::JoinPath(programFolder, name);
    const std::string user = userFolder.empty() ? orvia::JoinPath(orvia::UserConfigFolder(), "Korvel") : userFolder;
    paths.user = orvia::JoinPath(user, name);
    return paths;
}

std::string StyleWorkbookPaths::ToRead() const { return Exists(user) ? user : shipped; }

orvia::Status LoadStyleTable(const StyleWorkbookPaths& paths, StyleTable& table) {
    const std::string path = paths.ToRead();
    // Reached only when neither copy exists, so the message names the shipped one.
    if (!Exists(path)) return Failure(1278, {paths.shipped});
    CData data;
    if (!data.Open(path, kWorkbookType, 0, 0) || !data.OpenTable(Text(1276), "", 0)) return Failure(1285, {path});
    // Cleared only after the workbook has opened, so a failed load leaves the caller's table as it
    // was.
    table.styles.clear();
    table.rows.clear();
    table.changed = false;
    for (int r = 0; r < data.m_nRowCount; ++r) {
        std::string name;
        std::string style;
        // When a name occurs twice, the later row wins in both maps, and a save then writes it
        // once.
        if (data.GetStringValue(0, name, r, -1) && data.GetStringValue(1, style, r, -1) && !name.empty() &&
            !style.empty()) {
            table.styles[name] = style;
            table.rows[name] = r;
        }
    }
    return {};
}

orvia::Status SaveStyleTable(const StyleWorkbookPaths& paths, const StyleTable& table) {
    // Without any rows nothing is written, so an empty table does not blank the workbook.
    if (!table.changed || table.rows.empty()) return {};
    // The user's copy, once it exists, is the one in use.
    if (!Exists(paths.user) && Writable(paths.shipped)) return WriteStyles(paths.shipped, table);
    // The user's copy starts as the whole shipped workbook, because WriteStyles needs an existing
    // table to write into.
    if (!Exists(paths.user)) {
        std::error_code ec;
        fs::create_directories(fs::path(paths.user).parent_path(), ec);
        if (!fs::copy_file(paths.shipped, paths.user, ec) || ec) return Failure(1125, {paths.user});
        // The copy takes over the mode of the shipped file, which may be read-only, so the owner's
        // rights are added before writing.
        fs::permissions(paths.user, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    }
    return WriteStyles(paths.user, table);
}

orvia::Status CreateStyleWorkbook(const std::string& path, const std::map<std::string, std::string>& styles) {
    CData data;
    if (!data.Create(path, kWorkbookType)) return Failure(1125, {path});
    // Name first, style second: loading and saving address these columns as 0 and 1.
    data.AddColBeforeCreateTable("Název", 10, 255, -2);
    data.AddColBeforeCreateTable("Styl", 10, 255, -2);
    if (!data.CreateTable(Text(1276))) return Failure(1125, {path});
    for (const auto& [name, style] : styles) {
        if (!data.AddRow() || !data.SetStringValue(0, name, -1) || !data.SetStringValue(1, style, -1)) {
            return Failure(1125, {path});
        }
    }
    return data.Close() ? orvia::Status() : Failure(1125, {path});
}

}  // namespace tabulo
