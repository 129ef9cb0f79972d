#pragma once
// Opening files the suite reads. Every input is opened without waiting
// (a FIFO or a device given as a file name must not hang the program) and
// only a regular file is accepted; the caller gets a descriptor in blocking
// mode, or the reason in the words of the open's message.
#include <cstddef>
#include <string>

#include "platform/status.h"

namespace orvia {

// Owns an open descriptor; closes it on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Hands the descriptor over (to fdopen, say); this object forgets it.
    int Release();
    // Returns false when close reports an error (a delayed write failure).
    bool Close();

private:
    int fd_;
};

// Opens `path` for reading into `fd`. Fails, saying why in its text and
// leaving `fd` closed, when it cannot be opened or is not a regular file (a
// folder, FIFO, socket or device).
Status OpenInputFile(const std::string& path, FileDescriptor& fd);

// The first `maxBytes` bytes of a regular file (fewer when it is shorter).
Status ReadFileHead(const std::string& path, std::size_t maxBytes, std::string& out);

// True when `path` names something that exists but is neither a regular
// file nor a folder (nothing the suite could read or write as a file).
bool IsNeitherFileNorFolder(const std::string& path);

}  // namespace orvia
