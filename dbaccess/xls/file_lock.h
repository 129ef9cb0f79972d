#pragma once
// An advisory lock (flock) on a workbook file, held by a writer from the
// read its changes depend on until its last write has replaced the file.
// Writers that replace the file (a new file renamed over it) hand the lock
// on to the new file (WriteFileAtomicLocked); a writer that was waiting on
// the old file notices the replace and waits on the new one.
#include <chrono>
#include <string>

namespace korvel::xls {

class FileLock {
public:
    FileLock() = default;
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    enum class Result { kLocked, kBusy, kFailed };
    // Waits up to `wait` for the lock of the file at path. kBusy: another
    // writer held it all that time; kFailed: the file cannot be opened
    // (error says why).
    Result Acquire(const std::string& path, std::chrono::milliseconds wait, std::string& error);
    // Takes over the locked descriptor of the file that replaced the locked one.
    void Adopt(int fd);
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// How long a writer waits for another writer's lock: long enough for an
// import or a save to finish, short enough not to look hung (5 s, or the
// milliseconds in the environment variable KORVEL_WRITER_LOCK_WAIT_MS).
std::chrono::milliseconds WriterLockWait();

}  // namespace korvel::xls
