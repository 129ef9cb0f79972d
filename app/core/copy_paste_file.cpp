#include "app/core/copy_paste_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/archive_record_io.h"
#include "platform/archive.h"
#include "platform/paths.h"

namespace orvia::shell {
namespace {

constexpr int kLampSystemKind = -101;
constexpr int kWorkSystemKind = -102;
constexpr int kXSystemKind = -103;

bool KnownKind(int kind) {
    return kind == kLampSystemKind || kind == kWorkSystemKind || kind == kXSystemKind;
}

// An environment folder that is set and absolute; relative values are
// ignored, as the XDG rules ask.
std::string EnvFolder(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return {};
    return value;
}

}  // namespace

std::string CopyFileFolder() {
    // The runtime folder is private to the user and emptied at log-out,
    // which suits a clipboard; the cache folder is the fallback.
    if (std::string runtime = EnvFolder("XDG_RUNTIME_DIR"); !runtime.empty()) {
        return JoinPath(runtime, "orvia");
    }
    if (std::string cache = EnvFolder("XDG_CACHE_HOME"); !cache.empty()) return JoinPath(cache, "orvia");
    if (std::string home = EnvFolder("HOME"); !home.empty()) return JoinPath(JoinPath(home, ".cache"), "orvia");
    return {};
}

std::string DefaultCopyFilePath() {
    const std::string folder = CopyFileFolder();
    return folder.empty() ? std::string() : JoinPath(folder, kCopyFileName);
}

Status PrepareCopyFileFolder(const std::string& folder) {
    if (folder.empty()) {
        return Status::Error("No folder for the copy file (neither XDG_RUNTIME_DIR nor HOME is set)");
    }
    // The parent of a cache folder may not exist yet either.
    const auto slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
        const std::string parent = folder.substr(0, slash);
        struct stat ps {};
        if (::stat(parent.c_str(), &ps) != 0 && ::mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) {
            return Status::Error("Cannot create " + parent + ": " + std::strerror(errno));
        }
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return Status::Error("Cannot create " + folder + ": " + std::strerror(errno));
    }
    // lstat: a symbolic link planted in place of the folder is refused.
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        return Status::Error("Cannot read " + folder + ": " + std::strerror(errno));
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return Status::Error(folder + " is not a private folder of this user");
    }
    return Status::Ok();
}

Status WriteCopyFile(const std::string& path, const CopiedElement& element) {
    if (!KnownKind(element.kind)) {
        return Status::Error("Nothing to copy");
    }
    if (path.empty()) {
        return Status::Error("No folder for the copy file");
    }
    const auto slash = path.find_last_of('/');
    if (slash != std::string::npos) {
        if (Status s = PrepareCopyFileFolder(path.substr(0, slash)); !s) return s;
    }

    ArchiveWriter writer;
    writer.WriteInt(element.kind);
    switch (element.kind) {
        case kLampSystemKind: model::StoreRecord(element.lampSystem, writer); break;
        case kWorkSystemKind: model::StoreRecord(element.workSystem, writer); break;
        default: model::StoreRecord(element.xSystem, writer); break;
    }
    return WriteFileAtomic(path, writer.Take());
}

int PeekCopyFileKind(const std::string& path, bool* readable) {
    if (readable) *readable = false;
    if (path.empty()) return 0;
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, bytes)) return 0;
    if (readable) *readable = true;
    ArchiveReader reader(bytes);
    const int kind = reader.ReadInt();
    return reader.Ok() && KnownKind(kind) ? kind : 0;
}

bool ReadCopyFile(const std::string& path, CopiedElement& element) {
    std::vector<std::uint8_t> bytes;
    if (path.empty() || !ReadFileBytes(path, bytes)) return false;
    ArchiveReader reader(bytes);
    CopiedElement read;
    read.kind = reader.ReadInt();
    if (!reader.Ok() || !KnownKind(read.kind)) return false;
    switch (read.kind) {
        case kLampSystemKind: model::LoadRecord(read.lampSystem, reader); break;
        case kWorkSystemKind: model::LoadRecord(read.workSystem, reader); break;
        default: model::LoadRecord(read.xSystem, reader); break;
    }
    if (!reader.Ok()) return false;
    element = std::move(read);
    return true;
}

}  // namespace orvia::shell
