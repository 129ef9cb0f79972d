/*
 * Lets one running instance be the first and receive texts from later ones over a Unix socket. Two
 * lock files in a private folder carry the state: one is held exclusively by the first instance,
 * the other is shared by those that have called BecomeFirst. BecomeFirst has to succeed before
 * Listen opens the socket, and AcceptOne then takes one connection at a time. An instance that is
 * not first uses Send, which ends its text by closing its writing side and waits for "OK". The
 * kernel drops the locks when a process ends, even after a crash.
 */
#include "tableeditor/core/instance_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace tabulo {

namespace {

constexpr std::size_t kMaxText = 64 * 1024;
// Applies to each wait for more bytes, not to the whole text.
constexpr int kReadTimeoutMs = 1000;

bool FillAddress(const std::string& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    // One byte must remain for the closing zero, which the copy below includes.
    if (path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Reads until the peer closes its side, within the time-out.
bool ReadAll(int fd, std::string& text) {
    char buffer[4096];
    while (text.size() <= kMaxText) {
        pollfd p{fd, POLLIN, 0};
        // A time-out (0) and an error (-1) both give up.
        if (::poll(&p, 1, kReadTimeoutMs) <= 0) return false;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // Zero bytes mean that the peer has closed its writing side: the text is complete.
        if (n == 0) return true;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    // Reached when the text has grown beyond kMaxText; exactly 64 KiB is still accepted.
    return false;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // MSG_NOSIGNAL turns a vanished peer into an error return; otherwise SIGPIPE could end the
        // process. A send may take only part of the text, hence the loop.
        const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string FormatHandOver(const HandOver& h) { return h.path + "\t" + h.table + "\t" + h.extra; }

// The path must not be empty, the table may be. Everything after the second tab, further tabs
// included, goes to `extra`. On failure `h` is left as it was.
bool ParseHandOver(const std::string& text, HandOver& h) {
    const std::size_t b = text.find('\t');
    if (b == std::string::npos || b == 0) return false;
    const std::size_t c = text.find('\t', b + 1);
    if (c == std::string::npos) return false;
    h.path = text.substr(0, b);
    h.table = text.substr(b + 1, c - b - 1);
    h.extra = text.substr(c + 1);
    return true;
}

InstanceChannel::InstanceChannel(std::string base) {
    if (base.empty()) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        // With the error code temp_directory_path does not throw; it gives an empty path, and the
        // next line falls back to /tmp.
        std::error_code ec;
        base = (runtime && *runtime) ? runtime : std::filesystem::temp_directory_path(ec).string();
        if (base.empty()) base = "/tmp";
    }
    // The user id keeps users who share a temporary folder apart.
    folder_ = base + "/Tabulo-" + kInstanceId + "-" + std::to_string(::getuid());
    // A socket path has to fit its address; a deep runtime folder falls
    // back to the temporary one.
    if (SocketPath().size() >= sizeof(sockaddr_un::sun_path)) {
        folder_ = std::string("/tmp/Tabulo-") + kInstanceId + "-" + std::to_string(::getuid());
    }
}

InstanceChannel::~InstanceChannel() {
    // Only an instance that listens removes the socket file; another one would take it away from
    // the first. It goes before the lock is released, so that a successor's new socket is not hit.
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        ::unlink(SocketPath().c_str());
    }
    if (lockFd_ >= 0) ::close(lockFd_);
    if (aliveFd_ >= 0) ::close(aliveFd_);
}

std::string InstanceChannel::SocketPath() const { return folder_ + "/handover"; }

bool InstanceChannel::PrepareFolder() {
    // An existing folder is fine at this point; the checks below decide whether it may be used.
    if (::mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST) {
        problem_ = folder_ + ": " + std::strerror(errno);
        return false;
    }
    // lstat does not follow a symbolic link, so a link in place of the folder fails the directory
    // test.
    struct stat st {};
    // Another user's folder, or one others may enter, is not trusted.
    if (::lstat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 0077) != 0) {
        problem_ = folder_ + ": not a private folder of this user";
        return false;
    }
    return true;
}

bool InstanceChannel::BecomeFirst() {
    if (lockFd_ >= 0) return true;
    if (!PrepareFolder()) return false;
    // Taken before the contest for the first place, so that instances which lose it are counted by
    // ReleaseAndCheckOthers too.
    if (aliveFd_ < 0) {
        aliveFd_ = ::open((folder_ + "/alive.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (aliveFd_ >= 0) ::flock(aliveFd_, LOCK_SH);
    }
    const int fd = ::open((folder_ + "/instance.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        problem_ = std::strerror(errno);
        return false;
    }
    // Does not wait. When another instance holds the lock the result is false and problem_ is not
    // set, unlike in the failures above.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // The lock lasts as long as this descriptor is open.
    lockFd_ = fd;
    return true;
}

int InstanceChannel::Listen() {
    if (listenFd_ >= 0) return listenFd_;
    if (!IsFirst()) return -1;
    sockaddr_un addr{};
    if (!FillAddress(SocketPath(), addr)) return -1;
    ::unlink(SocketPath().c_str());  // left by a crashed first instance; we hold the lock
    // Non-blocking, so that AcceptOne returns false at once when nobody is waiting.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return -1;
    }
    listenFd_ = fd;
    return fd;
}

// True means that a connection was taken, even if its text was refused; false that there was none
// or that accepting failed.
bool InstanceChannel::AcceptOne(const std::function<void(const std::string&)>& handler) {
    if (listenFd_ < 0) return false;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return false;
    ucred peer{};
    socklen_t len = sizeof peer;
    std::string text;
    // The kernel supplies the peer's user id. A connection from another user is closed without
    // being read.
    const bool sameUser = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) == 0 && peer.uid == ::getuid();
    if (sameUser && ReadAll(fd, text)) {
        // The text is copied before the sender is answered.
        WriteAll(fd, "OK");
        ::close(fd);
        // Called after the answer has been sent and the connection closed, so a slow handler does
        // not keep the sender waiting.
        if (handler) handler(text);
        return true;
    }
    ::close(fd);
    return true;
}

// Tries at least once, even with a time of 0. Retrying covers a first instance that holds the lock
// but does not listen yet.
bool InstanceChannel::Send(const std::string& text, double retrySeconds) const {
    sockaddr_un addr{};
    if (!FillAddress(SocketPath(), addr)) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(retrySeconds);
    do {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        bool answered = false;
        // Closing only the writing side marks the end of the text for the receiver and leaves the
        // way open for its answer.
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && WriteAll(fd, text) &&
            ::shutdown(fd, SHUT_WR) == 0) {
            std::string reply;
            answered = ReadAll(fd, reply) && reply == "OK";
        }
        ::close(fd);
        if (answered) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

bool InstanceChannel::ReleaseAndCheckOthers() {
    // The socket goes first, while the lock still keeps another instance from becoming the first.
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        ::unlink(SocketPath().c_str());
        listenFd_ = -1;
    }
    if (lockFd_ >= 0) {
        ::close(lockFd_);
        lockFd_ = -1;
    }
    // Must be closed before the test: flock treats separately opened descriptors as separate
    // holders, so our own shared lock would look like another instance.
    if (aliveFd_ >= 0) {
        ::close(aliveFd_);
        aliveFd_ = -1;
    }
    if (!PrepareFolder()) return false;
    const int fd = ::open((folder_ + "/alive.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    // An exclusive lock is refused while any other instance holds its shared one. When the file
    // cannot be opened, the answer above is that there are no others.
    const bool others = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return others;
}

}  // namespace tabulo
