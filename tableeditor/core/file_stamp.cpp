/*
 * Stamps a file by the size and hash of its content, not its date; an unreadable file gives a
 * default stamp.
 */
#include "tableeditor/core/file_stamp.h"

#include <functional>
#include <string_view>
#include <vector>

#include "platform/archive.h"

namespace tabulo {

FileStamp FileStamp::Of(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!orvia::ReadFileBytes(path, bytes)) return {};
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return {true, bytes.size(), static_cast<std::uint64_t>(std::hash<std::string_view>{}(view))};
}

}  // namespace tabulo
