#pragma once
// Versions of the project archive.
namespace orvia::model {

// The version this program writes. 1023 appends a room's WallsCalc and
// MinDimArray, which 1022 lost on every save.
inline constexpr int kCurrentFileVersion = 1023;
// The last layout without them.
inline constexpr int kFileVersion1022 = 1022;
// The oldest layout the record readers know; smaller numbers are not ours.
inline constexpr int kOldestFileVersion = 1000;
// The highest version a later Orvia may plausibly write: it counts up by one
// per layout change. Larger numbers are not a version at all (a text file
// read as a number, for one), so the file is "not a project", not "newer".
inline constexpr int kNewestPlausibleFileVersion = 1099;

// Version of the archive being read; kCurrentFileVersion at all other
// times, so that files without a version (copy and paste, named views) are
// read with the current layout. The record readers take the version from
// their RecordIO; this global mirrors it for code that reads it directly.
extern int g_nFileVersion;

// Sets g_nFileVersion for the life of the object and restores the current
// version afterwards, whatever way the read ends.
class FileVersionScope {
public:
    explicit FileVersionScope(int version) { g_nFileVersion = version; }
    ~FileVersionScope() { g_nFileVersion = kCurrentFileVersion; }
    FileVersionScope(const FileVersionScope&) = delete;
    FileVersionScope& operator=(const FileVersionScope&) = delete;
};

}  // namespace orvia::model
