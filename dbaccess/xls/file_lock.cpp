/*
 * Takes an exclusive flock on whatever regular file a path names, trying again every 10 ms until
 * the deadline. Each try opens the path afresh, so a file renamed over the old one is picked up.
 * The lock lives as long as the descriptor in fd_, which Acquire or Adopt sets and Release closes.
 */
#include "dbaccess/xls/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace korvel::xls {

namespace {

bool SameFile(int fd, const std::string& path) {
    struct stat open {}, named {};
    // Device and inode together identify a file; after a rename over the path, the descriptor
    // still refers to the old inode.
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

}  // namespace

std::chrono::milliseconds WriterLockWait() {
    // Read at every open, so that tests and scripts can set it at any time.
    const char* text = std::getenv("KORVEL_WRITER_LOCK_WAIT_MS");
    long long ms = 5000;
    if (text && *text) {
        char* end = nullptr;
        const long long value = std::strtoll(text, &end, 10);
        // Trailing text, negative numbers and values over ten minutes leave the default: "200ms"
        // gives 5000, "200" gives 200.
        if (end && *end == 0 && value >= 0 && value <= 600000) ms = value;
    }
    return std::chrono::milliseconds(ms);
}

FileLock::Result FileLock::Acquire(const std::string& path, std::chrono::milliseconds wait, std::string& error) {
    // A lock still held here on the same file would block the new descriptor as another writer's
    // would.
    Release();
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (true) {
        // Read access is enough for a lock, and a read-only file still gets one.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            error = "Cannot open '" + path + "': " + std::strerror(errno);
            return Result::kFailed;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            error = "'" + path + "' is not a regular file";
            return Result::kFailed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The file we locked may have been replaced while we waited.
            if (SameFile(fd, path)) {
                fd_ = fd;
                return Result::kLocked;
            }
            ::close(fd);
            continue;
        }
        // Saved first, since close may change errno.
        const int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK && err != EINTR) {
            error = "Cannot lock '" + path + "': " + std::strerror(err);
            return Result::kFailed;
        }
        // Tested after a try, so a wait of 0 still makes one attempt.
        if (std::chrono::steady_clock::now() >= deadline) return Result::kBusy;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void FileLock::Adopt(int fd) {
    Release();
    fd_ = fd;
}

void FileLock::Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace korvel::xls
