/*
 * Makes a path absolute and then resolves its links; if resolving fails, the absolute path is
 * merely tidied as text.
 */
#include "tableeditor/core/file_path.h"

#include <filesystem>

namespace tabulo {

std::string CanonicalPath(const std::string& path) {
    if (path.empty()) return path;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) return path;
    const fs::path resolved = fs::weakly_canonical(absolute, ec);
    return (ec ? absolute.lexically_normal() : resolved).string();
}

}  // namespace tabulo
