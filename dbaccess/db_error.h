#pragma once
// An error of the table engine, as CData reports it: an engine code and a
// description. Errors never travel as exceptions between the engine and
// CData, nor out of the library.
#include <string>

namespace korvel {

struct DbError {
    int code = 0;              // 0: no error
    std::string description;   // UTF-8

    bool IsSet() const { return code != 0 || !description.empty(); }
    void Set(int errorCode, std::string text) { code = errorCode; description = std::move(text); }
};

// Codes of the errors the engine raises itself (engine drivers may add the
// codes of the store they wrap).
enum DbErrorCode : int {
    kErrGeneral = 3000,
    kErrFileNotFound = 3024,
    kErrNoCurrentRow = 3021,
    kErrTableExists = 3010,
    kErrTableNotFound = 3078,
    kErrFieldTooSmall = 3163,
    kErrDuplicateName = 3191,
    kErrNotUpdatable = 3027,
    kErrUnknownFormat = 3343,
    kErrInstallableFormat = 3170,
    kErrDatabaseExists = 3204,
    kErrOverflow = 3349,
    kErrTypeConversion = 3421,
    kErrQuerySyntax = 3075,
    kErrColumnNotFound = 3265,
    kErrReadOnly = 3051,
    kErrFileInUse = 3045,  // another writer holds the file
};

}  // namespace korvel
