/*
 * Opens and reads regular files through an owning wrapper around a POSIX descriptor, in which -1
 * stands for none. OpenInputFile examines the descriptor it has opened rather than the path, and
 * moves it to the caller after the last check. ReadFileHead builds on that and leaves closing to
 * the wrapper on every return.
 */
#include "platform/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvia {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        Close();
        // Release empties the source, so its destructor does not close the same descriptor again.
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
    // Forgotten even when close fails: Linux has freed the number by then, and another open may
    // reuse it.
    fd_ = -1;
    return result == 0;
}

Status OpenInputFile(const std::string& path, FileDescriptor& fd) {
    // O_NONBLOCK: opening a FIFO or device must not wait; anything but a
    // regular file is refused below.
    FileDescriptor opened(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    fd = FileDescriptor();
    if (!opened.Valid()) return Status::Error("Cannot open '" + path + "': " + std::strerror(errno));
    struct stat info {};
    if (::fstat(opened.Get(), &info) != 0) {
        return Status::Error("Cannot read '" + path + "': " + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) return Status::Error("Not a regular file '" + path + "'");
    // Regular files ignore the flag, but the stdio and stream layers above
    // should see an ordinary descriptor.
    const int flags = ::fcntl(opened.Get(), F_GETFL);
    if (flags >= 0) ::fcntl(opened.Get(), F_SETFL, flags & ~O_NONBLOCK);
    fd = std::move(opened);
    return Status::Ok();
}

Status ReadFileHead(const std::string& path, std::size_t maxBytes, std::string& out) {
    out.clear();
    FileDescriptor fd;
    if (Status s = OpenInputFile(path, fd); !s) return s;
    out.resize(maxBytes);
    std::size_t got = 0;
    while (got < maxBytes) {
        const ssize_t n = ::read(fd.Get(), out.data() + got, maxBytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because the calls that follow may change errno.
            const int err = errno;
            out.clear();
            return Status::Error("Cannot read '" + path + "': " + std::strerror(err));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // A file shorter than maxBytes ended the loop early; the unused tail is cut off.
    out.resize(got);
    return Status::Ok();
}

bool IsNeitherFileNorFolder(const std::string& path) {
    struct stat info {};
    // Follows links; a path that stat cannot examine, such as a missing one, gives false.
    if (::stat(path.c_str(), &info) != 0) return false;
    return !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

}  // namespace orvia
