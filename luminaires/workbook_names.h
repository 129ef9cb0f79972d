#pragma once
// Names of the manufacturer database files in the data folder, and the one
// rule by which a manufacturer's number becomes its workbook's file.
//
// A manufacturer's workbook has been named both with the number padded to
// four digits ("KVX-0012.xls") and without ("KVX-12.xls"). Every reader
// (loaders, verification, index rebuild, the table editor's start) goes
// through ResolveWorkbook so that they all open the same file: the padded
// name first, the plain one when only that exists. When both exist the
// padded one is used and the caller is told, because the other file is then
// silently ignored by everything.
//
// Files are found regardless of letter case: the shipped data files are
// named in mixed case.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvia::luminaires {

inline constexpr const char* kDataFilePrefix = "KVX-";
inline constexpr const char* kWorkbookConnect = "Excel 8.0";

// Where the manufacturer databases lie.
struct DataLocation {
    std::string folder;                    // the data folder
    std::string prefix = kDataFilePrefix;  // every data file's name starts with it
};

// "KVX-0012.xls" and "KVX-12.xls" (equal from 1000 up).
std::string PaddedWorkbookName(std::string_view prefix, long number);
std::string PlainWorkbookName(std::string_view prefix, long number);

// A manufacturer number resolved to its workbook.
struct WorkbookFile {
    long number = 0;
    std::string path;       // the file to use; empty when there is none
    std::string otherPath;  // the unpadded file left unused when both exist
    std::string padded;     // full path of the padded name: what messages name when there is no file,
                            // and where a new workbook goes

    bool Found() const { return !path.empty(); }
    bool Ambiguous() const { return !otherPath.empty(); }
    // The file to use, else the padded path.
    const std::string& PathOrPadded() const { return Found() ? path : padded; }
};

WorkbookFile ResolveWorkbook(const DataLocation& where, long number);

// The report of a workbook present under both names (string 4520, UTF-8);
// empty when it is not ambiguous.
std::string AmbiguityNote(const WorkbookFile& file);

// The number in a manufacturer workbook's file name: the leading integer of
// the text after the last hyphen of the name without its extension; 0 when
// there is none ("KVX-VYROBCI.xls", "KVX-SKUPINY.xls").
long WorkbookNumberOfName(std::string_view fileName);

// Every manufacturer workbook of the folder: files whose name starts with
// the prefix and ends in ".xls" (any case) and carries a number above 0,
// one entry per number in increasing order, each resolved as
// ResolveWorkbook does. A name that gives a number but is neither of the
// two forms ("KVX-12a.xls") is left out: no loader would open it.
std::vector<WorkbookFile> ListManufacturerWorkbooks(const DataLocation& where);

// The fixed files, found regardless of case; when absent, the path with
// the name as written (for messages).
std::string ManufacturersWorkbookPath(const DataLocation& where);  // "KVX-VYROBCI.xls"
std::string GroupsWorkbookPath(const DataLocation& where);         // "KVX-SKUPINY.xls"
std::string IndexDatabaseFile(const DataLocation& where);          // "KVX-Odkazy.mdb"

}  // namespace orvia::luminaires
