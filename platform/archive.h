#pragma once
// Object archive primitives: the byte encodings of the project file, the
// copy-and-paste file and named views. Little-endian on every host.
//
// Reading never throws and never trusts a length: every read is bounded by
// the bytes left. The first failure sticks: later reads return zero values
// and the caller checks Ok() once at the end of a record or file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace orvia {

enum class ArchiveStatus {
    Ok = 0,
    Truncated,      // the data ended inside a value
    BadLength,      // a text length or count larger than the bytes left
    BadValue,       // a value outside what the reader accepts (set by callers)
};

const char* ArchiveStatusText(ArchiveStatus status);

class ArchiveWriter {
public:
    void WriteInt(std::int32_t value);
    void WriteUInt(std::uint32_t value);
    void WriteWord(std::uint16_t value);
    void WriteByte(std::uint8_t value);
    void WriteDouble(double value);
    // UTF-8 text, stored as Windows-1250 bytes with a 1-, 3- or 7-byte
    // length prefix (below 255: one byte; below 0xFFFE: 0xFF + 16-bit;
    // longer: 0xFF, 0xFFFF, 32-bit).
    void WriteText(std::string_view utf8);
    // Bytes written as they stand, with the same prefix as WriteText.
    void WriteTextBytes(std::string_view bytes);
    // Time span in whole seconds.
    void WriteTimeSpan(std::uint32_t seconds);
    // Compact element count: 16-bit below 0xFFFF, else 0xFFFF + 32-bit.
    void WriteCount(std::uint32_t count);
    void WriteBytes(const void* data, std::size_t size);
    void WriteZeros(std::size_t size);

    const std::vector<std::uint8_t>& Data() const { return data_; }
    std::vector<std::uint8_t> Take() { return std::move(data_); }
    std::size_t Size() const { return data_.size(); }

private:
    std::vector<std::uint8_t> data_;
};

class ArchiveReader {
public:
    ArchiveReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    explicit ArchiveReader(const std::vector<std::uint8_t>& data)
        : data_(data.data()), size_(data.size()) {}

    std::int32_t ReadInt();
    std::uint32_t ReadUInt();
    std::uint16_t ReadWord();
    std::uint8_t ReadByte();
    double ReadDouble();
    // Reads a prefixed text and converts it from Windows-1250 to UTF-8.
    std::string ReadText();
    // Reads a prefixed text and returns its bytes unconverted.
    std::string ReadTextBytes();
    // Reads a text as other programs' archives hold it: a Windows-1250
    // text as ReadText does, or, after the prefix 0xFF 0xFFFE, a UTF-16
    // text whose length (in 16-bit units, prefixed the same way) follows.
    // Both come back as UTF-8.
    std::string ReadTextAnyWidth();
    std::uint32_t ReadTimeSpan();
    // Reads a compact count and checks that count * minElementSize bytes
    // are left (BadLength otherwise, and 0 is returned).
    std::uint32_t ReadCount(std::size_t minElementSize);
    // Reads an int count of owned records, each at least minRecordSize
    // bytes; a negative count or one the bytes left cannot hold fails.
    std::int32_t ReadIntCount(std::size_t minRecordSize);
    bool ReadBytes(void* out, std::size_t size);
    bool Skip(std::size_t size);

    bool Ok() const { return status_ == ArchiveStatus::Ok; }
    ArchiveStatus Status() const { return status_; }
    // Marks the archive failed (first failure wins).
    void Fail(ArchiveStatus status);
    std::size_t Remaining() const { return size_ - pos_; }
    std::size_t Position() const { return pos_; }
    bool AtEnd() const { return pos_ == size_; }

private:
    bool Need(std::size_t n);
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    ArchiveStatus status_ = ArchiveStatus::Ok;
};

// Whole-file helpers. ReadFileBytes reads regular files only (see
// input_file.h). WriteFileAtomic writes to a temporary file beside the
// target and renames it over, so a failed save leaves the old file intact;
// it refuses a target that exists and is not a regular file (a link is
// followed: a link to a regular file keeps the link and replaces its target).
// A failure's text names the file and the system's reason.
Status ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& out);
Status WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& data);
// As WriteFileAtomic, and the new file is locked (flock, exclusive) before
// it takes the target's name; its open descriptor is handed to lockedFd
// (the caller closes it). A writer that holds the lock of the file it
// replaces so keeps the lock over the replace: a writer waiting for the old
// file's lock finds it replaced and waits for the new one.
Status WriteFileAtomicLocked(const std::string& path, const std::vector<std::uint8_t>& data, int& lockedFd);

}  // namespace orvia
