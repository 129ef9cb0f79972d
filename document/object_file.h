#pragma once
// One model object alone in a file, without a version (named views): the
// record is written and read with the current layout.
#include <string>
#include <vector>

#include "model/archive_record_io.h"
#include "platform/archive.h"

namespace orvia::document {

// Writes atomically; false with the reason in error when it failed.
template <class T>
bool StoreObjectToFile(const std::string& path, const T& object, std::string* error = nullptr) {
    ArchiveWriter writer;
    model::StoreRecord(object, writer);
    const Status written = WriteFileAtomic(path, writer.Take());
    if (!written && error) *error = written.Text();
    return written.ok();
}

// Reads into a copy and assigns it only when the whole record was read, so
// a short or damaged file leaves the object as it was.
template <class T>
bool LoadObjectFromFile(const std::string& path, T& object, std::string* error = nullptr) {
    std::vector<std::uint8_t> bytes;
    if (const Status read = ReadFileBytes(path, bytes); !read) {
        if (error) *error = read.Text();
        return false;
    }
    ArchiveReader reader(bytes);
    T loaded = object;
    model::LoadRecord(loaded, reader);
    if (!reader.Ok()) return false;
    object = std::move(loaded);
    return true;
}

}  // namespace orvia::document
