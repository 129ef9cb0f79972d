/*
 * Marks files as being edited by clearing their owner write bit, and records their paths in a
 * shared INI list. Changes to the list run through one helper that takes a file lock, loads the
 * list, alters it and writes it back before the lock goes. The mode bits and the list are
 * separate: adding or removing an entry does not touch the file itself, while the repair does
 * both.
 */
#include "tableeditor/core/edit_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/settings_store.h"
#include "tableeditor/core/file_path.h"

namespace tabulo {

bool IsFileReadOnly(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return (st.st_mode & S_IWUSR) == 0;
}

// A file that cannot be examined counts as success, and so does one already in the wanted state.
// Locking mode 0644 gives 0444; lifting the lock gives 0644 again.
bool SetReadOnlyAttribute(const std::string& path, bool on) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return true;
    const mode_t mode = on ? (st.st_mode & ~static_cast<mode_t>(S_IWUSR)) : (st.st_mode | S_IWUSR);
    if (mode == st.st_mode) return true;
    // The mask drops the file type bits that stat delivers along with the permissions.
    return ::chmod(path.c_str(), mode & 07777) == 0;
}

namespace {

constexpr const char* kSection = "WritingFiles";

// Holds an exclusive flock on "<ini>.lock" for its lifetime.
class ListLock {
public:
    explicit ListLock(const std::string& ini) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(ini).parent_path(), ec);
        // Without O_CLOEXEC a started child program would inherit the descriptor and keep the lock
        // after it is closed here.
        fd_ = ::open((ini + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~ListLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;

private:
    int fd_ = -1;
};

// The lock is declared before the store, so it is taken first and released last. `change` must not
// call Change or List on the same list: a second flock through another descriptor would wait for
// this one forever.
void Change(const std::string& ini, const std::function<void(orvia::IniSettingsStore&)>& change) {
    ListLock lock(ini);
    orvia::IniSettingsStore store(ini);
    change(store);
    store.Flush();
}

// "file12" gives 12; a name of another form gives 0 and so does not affect the next number.
int NumberOf(const std::string& name) {
    int n = 0;
    return std::sscanf(name.c_str(), "file%d", &n) == 1 ? n : 0;
}

}  // namespace

WritingFiles::WritingFiles(std::string iniPath) : path_(std::move(iniPath)) {}

std::string WritingFiles::DefaultPath() {
    return orvia::IniSettingsStore::PathFor("Korvel", "Tabulo-WritingFiles");
}

// The list outlives the working folder of the run that wrote it: a later
// start from another folder must find the same file.
void WritingFiles::Add(const std::string& given) {
    const std::string path = CanonicalPath(given);
    Change(path_, [&](orvia::IniSettingsStore& store) {
        int largest = 0;
        for (const std::string& name : store.Names(kSection)) {
            if (store.GetString(kSection, name, "") == path) return;
            // Numbering goes on from the largest, leaving gaps: after file1 and file3 comes file4,
            // so no existing entry is overwritten.
            largest = std::max(largest, NumberOf(name));
        }
        store.SetString(kSection, "file" + std::to_string(largest + 1), path);
    });
}

void WritingFiles::Remove(const std::string& given) {
    const std::string path = CanonicalPath(given);
    Change(path_, [&](orvia::IniSettingsStore& store) {
        for (const std::string& name : store.Names(kSection)) {
            if (store.GetString(kSection, name, "") == path) {
                store.Remove(kSection, name);
                return;
            }
        }
    });
}

// Two locked changes one after the other, since nesting them would block.
void WritingFiles::Move(const std::string& from, const std::string& to) {
    Remove(from);
    Add(to);
}

std::vector<std::string> WritingFiles::List() const {
    ListLock lock(path_);
    orvia::IniSettingsStore store(path_);
    std::vector<std::string> paths;
    for (const std::string& name : store.Names(kSection)) paths.push_back(store.GetString(kSection, name, ""));
    return paths;
}

// Must not run while another instance is editing, because it would make that instance's files
// writable again.
void WritingFiles::Repair() {
    Change(path_, [](orvia::IniSettingsStore& store) {
        for (const std::string& name : store.Names(kSection)) {
            SetReadOnlyAttribute(store.GetString(kSection, name, ""), false);
        }
        store.RemoveSection(kSection);
    });
}

// Unlike Repair, leaves the modes of the listed files alone.
void WritingFiles::Clear() {
    Change(path_, [](orvia::IniSettingsStore& store) { store.RemoveSection(kSection); });
}

}  // namespace tabulo
