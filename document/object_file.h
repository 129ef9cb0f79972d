#pragma once
// One model object alone in a file, without a version (named views): the
// record is written and read with the current layout.
#include <string>
#include <vector>

#include "model/archive_record_io.h"
#include "platform/archive.h"

namespace orvia::document {

// Writes atomically; a failure says why in its text.
template <class T>
Status StoreObjectToFile(const std::string& path, const T& object) {
    ArchiveWriter writer;
    model::StoreRecord(object, writer);
    return WriteFileAtomic(path, writer.Take());
}

// Reads into a copy and assigns it only when the whole record was read, so
// a short or damaged file leaves the object as it was.
template <class T>
Status LoadObjectFromFile(const std::string& path, T& object) {
    std::vector<std::uint8_t> bytes;
    if (Status s = ReadFileBytes(path, bytes); !s) return s;
    ArchiveReader reader(bytes);
    T loaded = object;
    model::LoadRecord(loaded, reader);
    if (!reader.Ok()) return Status::Error("'" + path + "': " + ArchiveStatusText(reader.Status()));
    object = std::move(loaded);
    return Status::Ok();
}

}  // namespace orvia::document
