#pragma once
// The edit lock: while a table editor window edits a file, the file's
// owner write bit is cleared, which every instance takes as "open for
// writing elsewhere" (and other programs respect too). The paths of locked
// files are listed in a small settings file of their own, so that the next
// first instance can lift the locks that a crashed run left behind.
#include <string>
#include <vector>

namespace tabulo {

// Whether the file exists and its owner write bit is clear.
bool IsFileReadOnly(const std::string& path);
// Sets (on) or lifts the lock; a missing file is left alone. Returns false
// when the mode cannot be changed.
bool SetReadOnlyAttribute(const std::string& path, bool on);

// The list of files open for writing: section "WritingFiles" of its own
// INI file (values "file1", "file2", ...). Every change re-reads the file
// under an flock, so that several instances keep one list.
class WritingFiles {
public:
    explicit WritingFiles(std::string iniPath);

    // <config>/Korvel/Tabulo-WritingFiles.ini
    static std::string DefaultPath();

    // Paths are listed by their canonical path (file_path.h), whatever
    // folder the program runs in.
    void Add(const std::string& path);
    void Remove(const std::string& path);
    // Save As: the entry of `from` now names `to`.
    void Move(const std::string& from, const std::string& to);
    std::vector<std::string> List() const;
    // Start of a first instance: lifts the lock of every listed file and
    // empties the list.
    void Repair();
    // Exit of the last instance: the list is dropped.
    void Clear();

private:
    std::string path_;
};

}  // namespace tabulo
