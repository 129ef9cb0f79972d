#pragma once
// Path helpers and the program's default folders.
#include <optional>
#include <string>
#include <string_view>

namespace orvia {

// Joins a folder and a name with exactly one '/' between them, whether or
// not the folder ends in a separator ('/' or '\\'). An empty folder gives
// the name alone.
std::string JoinPath(std::string_view folder, std::string_view name);

// Finds a file in a folder regardless of letter case (the shipped data
// files are named in mixed case). An exact match is preferred. Returns the
// full path of the file found.
std::optional<std::string> FindFileNoCase(const std::string& folder, const std::string& name);

// The folders the programs use by default.
struct DefaultFolders {
    std::string data;       // shipped data files (the source tree's data/ or the installed copy)
    std::string program;    // folder of the running program
    std::string documents;  // projects
    std::string pictures;   // luminaire pictures: the data folder's "pict"
};

// XDG-based defaults: documents under XDG_DOCUMENTS_DIR or ~/Documents,
// "Orvia" below it; data is the shipped data folder, pictures its "pict".
DefaultFolders GetDefaultFolders();

// Folder of the running executable (from /proc/self/exe).
std::string ProgramFolder();

// The shipped data/ folder: ORVIA_DATA_DIR from the environment when set,
// else <program>/../share/orvia/data when present, else the source tree's.
std::string ShippedDataFolder();

// The user's configuration folder: XDG_CONFIG_HOME or ~/.config.
std::string UserConfigFolder();

}  // namespace orvia
