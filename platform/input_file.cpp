#include "platform/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvia {
namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.Release();
    }
    return *this;
}

int FileDescriptor::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

bool FileDescriptor::Close() {
    if (fd_ < 0) return true;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0;
}

FileDescriptor OpenInputFile(const std::string& path, std::string* error) {
    // O_NONBLOCK: opening a FIFO or device must not wait; anything but a
    // regular file is refused below.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.Valid()) {
        SetError(error, "Cannot open '" + path + "': " + std::strerror(errno));
        return fd;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        SetError(error, "Cannot read '" + path + "': " + std::strerror(errno));
        return FileDescriptor();
    }
    if (!S_ISREG(info.st_mode)) {
        SetError(error, "Not a regular file '" + path + "'");
        return FileDescriptor();
    }
    // Regular files ignore the flag, but the stdio and stream layers above
    // should see an ordinary descriptor.
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

bool ReadFileHead(const std::string& path, std::size_t maxBytes, std::string& out, std::string* error) {
    out.clear();
    FileDescriptor fd = OpenInputFile(path, error);
    if (!fd.Valid()) return false;
    out.resize(maxBytes);
    std::size_t got = 0;
    while (got < maxBytes) {
        const ssize_t n = ::read(fd.Get(), out.data() + got, maxBytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            SetError(error, "Cannot read '" + path + "': " + std::strerror(errno));
            out.clear();
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return true;
}

bool IsSpecialFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    return !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

}  // namespace orvia
