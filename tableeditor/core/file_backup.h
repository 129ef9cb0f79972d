#pragma once
// The ".bak" copy kept of a file that a save replaces. The new copy is made
// beside the old backup under a temporary name and takes the backup's name
// only once the file's new version is written: a save that fails, on a full
// disk say, leaves the previous backup whole.
#include <string>

namespace tabulo {

class FileSteps;

class PendingBackup {
public:
    PendingBackup() = default;
    // A copy that was not kept is removed.
    ~PendingBackup();
    PendingBackup(const PendingBackup&) = delete;
    PendingBackup& operator=(const PendingBackup&) = delete;

    // Copies `file` beside "`file`.bak"; false when the copy cannot be
    // made complete (nothing of it is left).
    bool Prepare(FileSteps& files, const std::string& file);
    // The copy replaces the old backup in one rename; false when it cannot
    // (the old backup then stays as it was).
    bool Keep();

    // "`file`.bak".
    static std::string NameFor(const std::string& file) { return file + ".bak"; }

private:
    void Drop();

    FileSteps* files_ = nullptr;
    std::string copy_;
    std::string backup_;
};

}  // namespace tabulo
