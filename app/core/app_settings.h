#pragma once
// The program-wide settings read at start-up: the folders (section "Main"),
// the database constants and the footer, and the list of recent projects.
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/settings_store.h"

namespace orvia::shell {

inline constexpr const char* kSectionMain = "Main";
// Bar layout of the main window.
inline constexpr const char* kSectionBars = "Settings";

struct AppSettings {
    std::string PathData;   // manufacturer databases and data files
    std::string PathExe;    // program folder
    std::string PathDoc;    // projects
    std::string PathPict;   // luminaire pictures
    std::string DataPrefix = "KVX-";
    std::string ExcelConnect = "Excel 8.0";
    std::string Footer;     // empty: the document keeps its own
    // Memory the calculation may keep the reflection passes' transfer
    // factors in, in MB ("CalcMemoryMB"); larger rooms compute their rays
    // pass by pass instead.
    int CalcMemoryMB = 1024;
};

// Makes a folder end in exactly one '/' (an empty folder stays empty, so
// that it still means "not set").
std::string WithTrailingSeparator(std::string folder);
// A folder as the folder dialog shows it: without its trailing separators
// ("/data/" → "/data"); the root stays "/".
std::string WithoutTrailingSeparator(std::string folder);

// Reads PathData, PathExe, PathDoc and PathPict from "Main" with the
// defaults where a value is missing, each ending in '/', "Footer" and
// "CalcMemoryMB" (a negative value counts as 0).
AppSettings LoadAppSettings(const SettingsStore& store, const DefaultFolders& defaults);

// A file's one name: absolute, without "." and "..", links resolved as
// far as the path exists ("p.orv" in /home/u is "/home/u/p.orv"); empty
// stays empty.
std::string CanonicalFilePath(const std::string& path);

// The most recently used project files, newest first, at most `capacity`;
// stored as "File1".."FileN" in section "Recent File List". Each file is
// listed once, by its canonical path, however it was named.
class RecentFileList {
public:
    static constexpr int kCapacity = 4;
    static constexpr const char* kSection = "Recent File List";

    explicit RecentFileList(int capacity = kCapacity) : capacity_(capacity) {}
    void Load(const SettingsStore& store);
    void Save(SettingsStore& store) const;
    // Puts the file first, removing an older entry of the same path.
    void Add(const std::string& path);
    void Remove(const std::string& path);
    const std::vector<std::string>& Files() const { return files_; }

private:
    int capacity_;
    std::vector<std::string> files_;
};

}  // namespace orvia::shell
