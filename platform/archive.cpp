#include "platform/archive.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/cp1250.h"
#include "platform/input_file.h"
#include "platform/temp_files.h"

namespace orvia {

namespace {

// Text length prefix: a byte below 0xFF is the length itself; 0xFF escapes
// to a 16-bit length, and the 16-bit value 0xFFFF escapes to a 32-bit one.
// 0xFFFE after 0xFF is the writer's marker for a UTF-16 text, which our
// files never hold.
constexpr std::uint8_t kLongTextByte = 0xFF;
constexpr std::uint16_t kUnicodeMarker = 0xFFFE;
constexpr std::uint16_t kLongTextWord = 0xFFFF;
constexpr std::uint16_t kLongCountWord = 0xFFFF;

// A project file is a few megabytes; anything this large is not ours and
// would only exhaust memory.
constexpr std::uint64_t kMaxFileBytes = 1ull << 30;

std::string ErrnoText(const char* what, const std::string& path, int err) {
    return std::string(what) + " '" + path + "': " + std::strerror(err);
}

}  // namespace

const char* ArchiveStatusText(ArchiveStatus status) {
    switch (status) {
        case ArchiveStatus::Ok: return "ok";
        case ArchiveStatus::Truncated: return "the data ends inside a value";
        case ArchiveStatus::BadLength: return "a length or count exceeds the data left";
        case ArchiveStatus::BadValue: return "a value is out of range";
    }
    return "unknown archive status";
}

// ---------------------------------------------------------------- writer

void ArchiveWriter::WriteUInt(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) data_.push_back(static_cast<std::uint8_t>(value >> shift));
}

void ArchiveWriter::WriteInt(std::int32_t value) { WriteUInt(static_cast<std::uint32_t>(value)); }

void ArchiveWriter::WriteWord(std::uint16_t value) {
    data_.push_back(static_cast<std::uint8_t>(value));
    data_.push_back(static_cast<std::uint8_t>(value >> 8));
}

void ArchiveWriter::WriteByte(std::uint8_t value) { data_.push_back(value); }

void ArchiveWriter::WriteDouble(double value) {
    static_assert(std::numeric_limits<double>::is_iec559, "binary64 doubles required");
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int shift = 0; shift < 64; shift += 8) data_.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void ArchiveWriter::WriteText(std::string_view utf8) { WriteTextBytes(Utf8ToCp1250(utf8)); }

void ArchiveWriter::WriteTextBytes(std::string_view bytes) {
    // The format cannot say more than 32 bits of length; a longer text is
    // cut rather than written with a length that lies about its bytes.
    const std::size_t length = std::min<std::size_t>(bytes.size(), std::numeric_limits<std::uint32_t>::max());
    if (length < kLongTextByte) {
        WriteByte(static_cast<std::uint8_t>(length));
    } else if (length < kUnicodeMarker) {
        WriteByte(kLongTextByte);
        WriteWord(static_cast<std::uint16_t>(length));
    } else {
        WriteByte(kLongTextByte);
        WriteWord(kLongTextWord);
        WriteUInt(static_cast<std::uint32_t>(length));
    }
    WriteBytes(bytes.data(), length);
}

void ArchiveWriter::WriteTimeSpan(std::uint32_t seconds) { WriteUInt(seconds); }

void ArchiveWriter::WriteCount(std::uint32_t count) {
    if (count < kLongCountWord) {
        WriteWord(static_cast<std::uint16_t>(count));
    } else {
        WriteWord(kLongCountWord);
        WriteUInt(count);
    }
}

void ArchiveWriter::WriteBytes(const void* data, std::size_t size) {
    if (size == 0) return;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    data_.insert(data_.end(), bytes, bytes + size);
}

void ArchiveWriter::WriteZeros(std::size_t size) { data_.insert(data_.end(), size, 0); }

// ---------------------------------------------------------------- reader

void ArchiveReader::Fail(ArchiveStatus status) {
    if (status_ == ArchiveStatus::Ok) status_ = status;
}

bool ArchiveReader::Need(std::size_t n) {
    if (!Ok()) return false;
    if (Remaining() < n) {
        Fail(ArchiveStatus::Truncated);
        return false;
    }
    return true;
}

std::uint32_t ArchiveReader::ReadUInt() {
    if (!Need(4)) return 0;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(data_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return value;
}

std::int32_t ArchiveReader::ReadInt() { return static_cast<std::int32_t>(ReadUInt()); }

std::uint16_t ArchiveReader::ReadWord() {
    if (!Need(2)) return 0;
    const auto value = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return value;
}

std::uint8_t ArchiveReader::ReadByte() {
    if (!Need(1)) return 0;
    return data_[pos_++];
}

double ArchiveReader::ReadDouble() {
    if (!Need(8)) return 0.0;
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += 8;
    return std::bit_cast<double>(bits);
}

std::string ArchiveReader::ReadText() {
    std::string bytes = ReadTextBytes();
    return bytes.empty() ? bytes : Cp1250ToUtf8(bytes);
}

std::string ArchiveReader::ReadTextBytes() {
    std::uint32_t length = ReadByte();
    if (length == kLongTextByte) {
        const std::uint16_t word = ReadWord();
        if (word == kUnicodeMarker) {
            Fail(ArchiveStatus::BadValue);
            return {};
        }
        length = (word == kLongTextWord) ? ReadUInt() : word;
    }
    if (!Ok()) return {};
    // Checked before allocating: a damaged length must not reserve memory.
    if (length > Remaining()) {
        Fail(ArchiveStatus::BadLength);
        return {};
    }
    std::string text(reinterpret_cast<const char*>(data_ + pos_), length);
    pos_ += length;
    return text;
}

namespace {

void AppendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16LE units to UTF-8; a lone surrogate becomes U+FFFD rather than
// invalid UTF-8.
std::string Utf16ToUtf8(const std::uint8_t* data, std::size_t units) {
    constexpr std::uint32_t kReplacement = 0xFFFD;
    std::string out;
    out.reserve(units);
    auto unit = [data](std::size_t i) { return static_cast<std::uint32_t>(data[2 * i] | (data[2 * i + 1] << 8)); };
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint32_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) < 0xE000) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u < 0xE000) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

}  // namespace

std::string ArchiveReader::ReadTextAnyWidth() {
    // Peek at the prefix: only 0xFF 0xFFFE differs from ReadText.
    if (Ok() && Remaining() >= 3 && data_[pos_] == kLongTextByte &&
        (data_[pos_ + 1] | (data_[pos_ + 2] << 8)) == kUnicodeMarker) {
        pos_ += 3;
        std::uint32_t units = ReadByte();
        if (units == kLongTextByte) {
            const std::uint16_t word = ReadWord();
            units = (word == kLongTextWord) ? ReadUInt() : word;
        }
        if (!Ok()) return {};
        if (units > Remaining() / 2) {
            Fail(ArchiveStatus::BadLength);
            return {};
        }
        std::string text = Utf16ToUtf8(data_ + pos_, units);
        pos_ += static_cast<std::size_t>(units) * 2;
        return text;
    }
    return ReadText();
}

std::uint32_t ArchiveReader::ReadTimeSpan() { return ReadUInt(); }

std::uint32_t ArchiveReader::ReadCount(std::size_t minElementSize) {
    std::uint32_t count = ReadWord();
    if (count == kLongCountWord) count = ReadUInt();
    if (!Ok()) return 0;
    // Every element takes at least one byte, so even a caller that passes 0
    // gets a count the data can hold.
    const std::size_t elementSize = std::max<std::size_t>(minElementSize, 1);
    if (count > Remaining() / elementSize) {
        Fail(ArchiveStatus::BadLength);
        return 0;
    }
    return count;
}

std::int32_t ArchiveReader::ReadIntCount(std::size_t minRecordSize) {
    const std::int32_t count = ReadInt();
    if (!Ok()) return 0;
    if (count < 0) {
        Fail(ArchiveStatus::BadValue);
        return 0;
    }
    const std::size_t recordSize = std::max<std::size_t>(minRecordSize, 1);
    if (static_cast<std::size_t>(count) > Remaining() / recordSize) {
        Fail(ArchiveStatus::BadLength);
        return 0;
    }
    return count;
}

bool ArchiveReader::ReadBytes(void* out, std::size_t size) {
    if (!Need(size)) {
        // The caller gets zeros, not stale memory, after a failure.
        if (size) std::memset(out, 0, size);
        return false;
    }
    if (size) std::memcpy(out, data_ + pos_, size);
    pos_ += size;
    return true;
}

bool ArchiveReader::Skip(std::size_t size) {
    if (!Need(size)) return false;
    pos_ += size;
    return true;
}

// ---------------------------------------------------------------- files

namespace {

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

Status ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& out) {
    out.clear();
    FileDescriptor fd;
    if (Status s = OpenInputFile(path, fd); !s) return s;
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        return Status::Error(ErrnoText("Cannot read", path, errno));
    }
    if (static_cast<std::uint64_t>(info.st_size) > kMaxFileBytes) {
        return Status::Error("File too large '" + path + "'");
    }
    out.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            out.clear();
            return Status::Error(ErrnoText("Cannot read", path, err));
        }
        if (got == 0) break;
        // The file may grow while being read; the limit holds regardless.
        if (out.size() + static_cast<std::size_t>(got) > kMaxFileBytes) {
            out.clear();
            return Status::Error("File too large '" + path + "'");
        }
        out.insert(out.end(), buffer, buffer + got);
    }
    return Status::Ok();
}

namespace {

// The file a save must replace: a symbolic link is followed, so that the
// link stays and its target gets the new contents.
Status ResolveSaveTarget(const std::string& given, std::string& path) {
    path = given;
    struct stat link {};
    if (::lstat(given.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return Status::Ok();
    char resolved[PATH_MAX];
    if (::realpath(given.c_str(), resolved) == nullptr) {
        return Status::Error(ErrnoText("Cannot follow the link", given, errno));
    }
    path = resolved;
    return Status::Ok();
}

}  // namespace

namespace {

Status WriteAtomic(const std::string& givenPath, const std::vector<std::uint8_t>& data, int* lockedFd) {
    if (givenPath.empty()) {
        return Status::Error("Cannot write a file without a name");
    }
    std::string path;
    if (Status s = ResolveSaveTarget(givenPath, path); !s) return s;
    struct stat target {};
    const bool targetExists = ::stat(path.c_str(), &target) == 0;
    if (targetExists && S_ISDIR(target.st_mode)) {
        return Status::Error("Cannot write '" + path + "': it is a folder");
    }
    // Renaming over a FIFO or a device (or a link to one) would put a file
    // where the user keeps something else, and report a save that went
    // nowhere the user meant.
    if (targetExists && !S_ISREG(target.st_mode)) {
        return Status::Error("Cannot write '" + path + "': it is not a regular file");
    }
    // Replacing needs only a writable folder; a file the user made
    // read-only is still respected. The attribute itself is looked at: for
    // root access() grants every write, and the attribute is the edit lock
    // the table editor sets on the workbook it holds.
    if (targetExists && (target.st_mode & S_IWUSR) == 0) {
        return Status::Error("Cannot write '" + path + "': the file is read-only");
    }
    if (targetExists && ::access(path.c_str(), W_OK) != 0) {
        return Status::Error(ErrnoText("Cannot write", path, errno));
    }

    // What a killed save left beside the file goes before this one adds its own.
    RemoveStaleTemporaries(FolderOf(path));
    std::string tempPath;
    int rawFd = -1;
    // A name beside the target that no other writer uses at the same moment;
    // O_EXCL makes a collision fail instead of sharing a file.
    for (unsigned attempt = 0; attempt < 16 && rawFd < 0; ++attempt) {
        tempPath = TempNameFor(path, attempt);
        // 0666 lets the umask decide, as for any newly created file.
        rawFd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (rawFd < 0 && errno != EEXIST) break;
    }
    FileDescriptor fd(rawFd);
    if (!fd.Valid()) {
        return Status::Error(ErrnoText("Cannot create a file in", FolderOf(path), errno));
    }

    auto fail = [&](const char* what) {
        const int err = errno;
        fd.Close();
        ::unlink(tempPath.c_str());
        return Status::Error(ErrnoText(what, path, err));
    };
    // A replaced file keeps its permissions.
    if (targetExists && ::fchmod(fd.Get(), target.st_mode & 07777) != 0) return fail("Cannot write");
    if (!WriteAll(fd.Get(), data.data(), data.size())) return fail("Cannot write");
    if (::fsync(fd.Get()) != 0) return fail("Cannot write");
    if (lockedFd && ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return fail("Cannot lock");
    if (!lockedFd && !fd.Close()) return fail("Cannot write");
    if (::rename(tempPath.c_str(), path.c_str()) != 0) return fail("Cannot replace");
    if (lockedFd) *lockedFd = fd.Release();

    // Makes the rename itself durable; a failure here cannot undo the save.
    FileDescriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Valid()) ::fsync(folder.Get());
    return Status::Ok();
}

}  // namespace

Status WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& data) {
    return WriteAtomic(path, data, nullptr);
}

Status WriteFileAtomicLocked(const std::string& path, const std::vector<std::uint8_t>& data, int& lockedFd) {
    return WriteAtomic(path, data, &lockedFd);
}

}  // namespace orvia
