#include "app/core/copy_paste_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/archive_record_io.h"
#include "model/model_strings.h"
#include "model/project_repair.h"
#include "platform/archive.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/string_table.h"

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

namespace {

// The counts of a system: 0 to the editors' 1023 along each direction.
bool CountsInRange(std::int32_t count1, std::int32_t count2) {
    return count1 >= 0 && count2 >= 0 && count1 <= model::kMaxPointsPerEdge && count2 <= model::kMaxPointsPerEdge;
}

// A regular system's list is its grid, one luminaire per position (or
// none yet: the program lays it out from the counts), and the grid stays
// within the luminaires a system may have: the first change of the pasted
// system would otherwise lay out the whole grid.
Status CheckRegularList(const model::CLampSystem& system, const model::CRoom& room, const std::string& path) {
    if (system.Irregular != 0) return Status::Ok();
    const auto positions = static_cast<std::int64_t>(system.Count1) * system.Count2;
    const auto listed = static_cast<std::int64_t>(system.Luminaires.size());
    if (positions > static_cast<std::int64_t>(model::kMaxLuminairesPerSystem)) {
        return Status::Error(model::kIdsFileTooManyLuminaires,
                             Format(LoadString(model::kIdsFileTooManyLuminaires).c_str(), path.c_str(),
                                    system.Name.c_str(), room.Name.c_str(), static_cast<long>(positions),
                                    static_cast<long>(model::kMaxLuminairesPerSystem)));
    }
    if (listed == 0 || listed == positions) return Status::Ok();
    return Status::Error(kIdsCopiedListDisagrees,
                         Format(LoadString(kIdsCopiedListDisagrees).c_str(), path.c_str(), system.Name.c_str(),
                                static_cast<long>(system.Count1), static_cast<long>(system.Count2),
                                static_cast<long>(listed)));
}

// The limits the project loader applies to a room holding the element, so
// that a pasted element never makes a project that cannot be opened again.
Status CheckElement(const CopiedElement& element, const std::string& path, std::size_t fileBytes) {
    const Status badValue =
        Status::Error(model::kIdsFileBadValue, Format(LoadString(model::kIdsFileBadValue).c_str(), path.c_str()));
    std::vector<model::CRoom> rooms(1);
    model::CRoom& room = rooms.front();
    room.LampSystems.clear();
    room.WorkSystems.clear();
    room.XSystems.clear();
    switch (element.kind) {
        case kLampSystemKind:
            if (!CountsInRange(element.lampSystem.Count1, element.lampSystem.Count2)) return badValue;
            if (Status s = CheckRegularList(element.lampSystem, room, path); !s) return s;
            room.LampSystems.push_back(element.lampSystem);
            break;
        case kWorkSystemKind: room.WorkSystems.push_back(element.workSystem); break;
        default:
            if (!CountsInRange(element.xSystem.Count1, element.xSystem.Count2)) return badValue;
            room.XSystems.push_back(element.xSystem);
            break;
    }
    return model::CheckProject(rooms, path, fileBytes);
}

}  // namespace

Status ReadCopyFile(const std::string& path, CopiedElement& element) {
    std::vector<std::uint8_t> bytes;
    if (path.empty()) return Status::Error("No folder for the copy file");
    if (Status s = ReadFileBytes(path, bytes); !s) return s;
    ArchiveReader reader(bytes);
    CopiedElement read;
    read.kind = reader.ReadInt();
    const Status damaged =
        Status::Error(model::kIdsFileTruncated, Format(LoadString(model::kIdsFileTruncated).c_str(), path.c_str()));
    if (!reader.Ok() || !KnownKind(read.kind)) return damaged;
    switch (read.kind) {
        case kLampSystemKind: model::LoadRecord(read.lampSystem, reader); break;
        case kWorkSystemKind: model::LoadRecord(read.workSystem, reader); break;
        default: model::LoadRecord(read.xSystem, reader); break;
    }
    if (!reader.Ok()) return damaged;
    if (Status s = CheckElement(read, path, bytes.size()); !s) return s;
    element = std::move(read);
    return Status::Ok();
}

}  // namespace orvia::shell
