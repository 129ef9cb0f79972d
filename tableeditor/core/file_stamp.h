#pragma once
// What a file held when a document read or wrote it: a save that finds
// the file changed since (another program's save) asks before it writes.
#include <cstdint>
#include <string>

namespace tabulo {

struct FileStamp {
    bool known = false;  // false: not taken (or the file could not be read)
    std::uint64_t size = 0;
    std::uint64_t hash = 0;  // of the bytes, compared within one run only

    static FileStamp Of(const std::string& path);
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

}  // namespace tabulo
