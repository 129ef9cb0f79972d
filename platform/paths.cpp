#include "platform/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/text.h"

namespace orvia {

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string EnvValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeFolder() {
    std::string home = EnvValue("HOME");
    if (!home.empty()) return home;
    // No HOME (a service or a stripped environment): ask the user database.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "/tmp";
}

// XDG only honours absolute paths; a relative one is treated as unset.
std::string XdgFolder(const char* variable, const char* homeRelative) {
    std::string value = EnvValue(variable);
    if (!value.empty() && value.front() == '/') return value;
    return JoinPath(HomeFolder(), homeRelative);
}

bool IsDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool IsRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Marks the data folder of a source tree, so that a program run from a
// build folder finds the shipped files without being installed.
constexpr const char* kDataMarker = ".orvia-data";

std::optional<std::string> FindDataFolderAbove(const fs::path& start) {
    for (fs::path dir = start; !dir.empty(); dir = dir.parent_path()) {
        const fs::path candidate = dir / "data";
        if (IsRegularFile(candidate / kDataMarker)) return candidate.string();
        if (dir == dir.parent_path()) break;
    }
    return std::nullopt;
}

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::size_t end = folder.size();
    while (end > 0 && IsSeparator(folder[end - 1])) --end;
    std::string joined(folder.substr(0, end));
    joined += '/';
    joined += name;
    return joined;
}

std::optional<std::string> FindFileNoCase(const std::string& folder, const std::string& name) {
    if (name.empty()) return std::nullopt;
    const std::string exact = JoinPath(folder, name);
    if (IsRegularFile(exact)) return exact;

    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    if (ec) return std::nullopt;
    // Several entries may differ only in case; the smallest name wins so
    // the choice does not depend on the order the folder lists them in.
    std::optional<std::string> best;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string entry = it->path().filename().string();
        if (!EqualsNoCase(entry, name) || !IsRegularFile(it->path())) continue;
        if (!best || entry < *best) best = entry;
    }
    if (!best) return std::nullopt;
    return JoinPath(folder, *best);
}

DefaultFolders GetDefaultFolders() {
    DefaultFolders folders;
    folders.data = ShippedDataFolder();
    folders.program = ProgramFolder();
    folders.documents = JoinPath(XdgFolder("XDG_DOCUMENTS_DIR", "Documents"), "Orvia");
    // The luminaire pictures ship with the manufacturers' workbooks.
    folders.pictures = JoinPath(folders.data, "pict");
    return folders;
}

std::string ProgramFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.empty()) return exe.parent_path().string();
    const fs::path current = fs::current_path(ec);
    return ec ? std::string(".") : current.string();
}

std::string ShippedDataFolder() {
    std::string fromEnv = EnvValue("ORVIA_DATA_DIR");
    if (!fromEnv.empty()) return fromEnv;

    const fs::path program = ProgramFolder();
    const fs::path installed = (program / ".." / "share" / "orvia" / "data").lexically_normal();
    if (IsDirectory(installed)) return installed.string();
    if (auto sourceTree = FindDataFolderAbove(program)) return *sourceTree;
    // Nothing found: the installed location still makes the "file not
    // found" messages point where the files belong.
    return installed.string();
}

std::string UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

}  // namespace orvia
