// What both export files share: the proposed name, and the one-piece write.
#include "cad/cad_string_ids.h"
#include "cad/room_export.h"
#include "platform/archive.h"
#include "platform/format.h"

namespace orvia::cad {
namespace {

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The text is copied byte for byte and written in one call; when that fails, the returned message
// carries the full path.
Status WriteExportFile(const std::string& path, const std::string& bytes) {
    if (WriteFileAtomic(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()))) return Status::Ok();
    return Status::Error(kIdsCannotWrite, Format(LoadString(kIdsCannotWrite).c_str(), path.c_str()));
}

// The last slash is dropped, and a path without one gives an empty string.
std::string ProjectFolder(const std::string& projectPath) {
    const std::size_t slash = projectPath.find_last_of('/');
    return slash == std::string::npos ? std::string() : projectPath.substr(0, slash);
}

std::string ProposedExportName(const std::string& projectPath, const std::string& extension) {
    std::string name = FileName(projectPath);
    // Searching the bare name keeps a dot in a folder out of it: "/v1.2/hall" stays "hall". Only
    // the last ending goes, and `extension` must bring its own dot.
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return name + extension;
}

}  // namespace orvia::cad
