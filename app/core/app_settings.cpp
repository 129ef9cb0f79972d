#include "app/core/app_settings.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace orvia::shell {

std::string WithTrailingSeparator(std::string folder) {
    // A doubled separator is harmless but makes paths that compare unequal;
    // only a missing one is added.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string WithoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

AppSettings LoadAppSettings(const SettingsStore& store, const DefaultFolders& defaults) {
    AppSettings s;
    s.PathData = WithTrailingSeparator(store.GetString(kSectionMain, "PathData", defaults.data));
    s.PathExe = WithTrailingSeparator(store.GetString(kSectionMain, "PathExe", defaults.program));
    s.PathDoc = WithTrailingSeparator(store.GetString(kSectionMain, "PathDoc", defaults.documents));
    s.PathPict = WithTrailingSeparator(store.GetString(kSectionMain, "PathPict", defaults.pictures));
    s.Footer = store.GetString(kSectionMain, "Footer", "");
    s.CalcMemoryMB = std::max(0, store.GetInt(kSectionMain, "CalcMemoryMB", s.CalcMemoryMB));
    return s;
}

std::string CanonicalFilePath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // No current folder to resolve against: the name as given, tidied.
    if (ec) return std::filesystem::path(path).lexically_normal().string();
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, ec);
    return (ec ? absolute.lexically_normal() : canonical).string();
}

void RecentFileList::Load(const SettingsStore& store) {
    files_.clear();
    for (int i = 1; i <= capacity_; ++i) {
        const std::string file = CanonicalFilePath(store.GetString(kSection, "File" + std::to_string(i), ""));
        if (!file.empty() && std::find(files_.begin(), files_.end(), file) == files_.end())
            files_.push_back(file);
    }
}

void RecentFileList::Save(SettingsStore& store) const {
    for (int i = 1; i <= capacity_; ++i) {
        const std::string key = "File" + std::to_string(i);
        if (i <= static_cast<int>(files_.size()))
            store.SetString(kSection, key, files_[i - 1]);
        else
            store.Remove(kSection, key);
    }
}

void RecentFileList::Add(const std::string& given) {
    const std::string path = CanonicalFilePath(given);
    if (path.empty()) return;
    Remove(path);
    files_.insert(files_.begin(), path);
    if (static_cast<int>(files_.size()) > capacity_) files_.resize(capacity_);
}

void RecentFileList::Remove(const std::string& given) {
    const std::string path = CanonicalFilePath(given);
    files_.erase(std::remove(files_.begin(), files_.end(), path), files_.end());
}

}  // namespace orvia::shell
