/*
 * Resolves a picture name to a path, checking the disk only for the workbook's own copy; the
 * fallback path is returned unchecked.
 */
#include "luminaires/picture_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/paths.h"

namespace orvia::luminaires {

std::string LuminairePicturePath(const std::string& picturesFolder, long workbook, const std::string& picture) {
    if (picture.empty()) return {};
    std::string name = picture;
    std::replace(name.begin(), name.end(), '\\', '/');
    const std::string own = JoinPath(JoinPath(picturesFolder, std::to_string(workbook)), name);
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(own, ec)) return own;
    return JoinPath(picturesFolder, name);
}

}  // namespace orvia::luminaires
