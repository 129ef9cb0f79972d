#include "dbaccess/xls_driver.h"

#include <algorithm>
#include <filesystem>

#include "dbaccess/memory_driver.h"
#include "dbaccess/xls/biff8_reader.h"
#include "dbaccess/xls_database.h"
#include "platform/archive.h"
#include "platform/text.h"

namespace korvel {
namespace {

// "HDR=NO" asks for sheets whose first row is data. Every table of the
// suite has its column names in the first row, and reading such a sheet as
// if it had them would turn its first row into names, so it is refused.
bool CheckParameters(const std::string& connect, DbError& error) {
    std::string params = orvia::AsciiUpper(connect);
    params.erase(std::remove_if(params.begin(), params.end(), [](char c) { return c == ' '; }), params.end());
    if (params.find(";HDR=NO") == std::string::npos) return true;
    error.Set(kErrInstallableFormat, "Workbooks without a header row (HDR=NO) are not supported.");
    return false;
}

}  // namespace

bool XlsDriver::IsWorkbookConnect(const std::string& connect) { return connect.find("Excel") != std::string::npos; }

bool XlsDriver::Accepts(const std::string& path, const std::string& connect, std::string_view) const {
    return IsWorkbookConnect(connect) && !MemoryDriver::IsMemoryPath(path);
}

std::unique_ptr<DbDatabase> XlsDriver::Open(const OpenRequest& request, DbError& error) {
    if (!CheckParameters(request.connect, error)) return nullptr;
    std::error_code ec;
    const bool exists = std::filesystem::exists(request.path, ec);
    // A file whose state cannot be learned is not a new workbook: taking it
    // for one would replace whatever is there on the first save.
    if (ec) {
        error.Set(kErrGeneral, "Could not check file '" + request.path + "': " + ec.message() + ".");
        return nullptr;
    }
    if (!exists) {
        if (request.readOnly) {
            error.Set(kErrFileNotFound, "Could not find file '" + request.path + "'.");
            return nullptr;
        }
        return std::make_unique<XlsDatabase>(request.path, xls::XlsWorkbook{}, FileFingerprint{}, false, false);
    }
    // A writer locks the file before it reads it: what it writes later
    // depends on what it read now.
    std::unique_ptr<xls::FileLock> lock;
    if (!request.readOnly) {
        lock = std::make_unique<xls::FileLock>();
        std::string message;
        switch (lock->Acquire(request.path, xls::WriterLockWait(), message)) {
            case xls::FileLock::Result::kLocked:
                break;
            case xls::FileLock::Result::kBusy:
                error.Set(kErrFileInUse, "The workbook '" + request.path +
                                             "' is being changed by another writer (an import or a save that has "
                                             "not finished); it was not opened for writing.");
                return nullptr;
            case xls::FileLock::Result::kFailed:
                error.Set(kErrFileNotFound, message);
                return nullptr;
        }
    }
    // The file is read whole into memory and closed: nothing of the opening
    // can change its bytes.
    std::vector<std::uint8_t> bytes;
    if (const orvia::Status s = orvia::ReadFileBytes(request.path, bytes); !s) {
        error.Set(kErrFileNotFound, s.Text());
        return nullptr;
    }
    const FileFingerprint read = FileFingerprint::Of(bytes);
    xls::XlsWorkbook workbook;
    // A writer keeps the bytes: a cell-by-cell write copies what it does not change.
    std::vector<std::uint8_t> kept;
    if (!request.readOnly) kept = bytes;
    std::string message;
    if (!xls::ReadXlsBytes(std::move(bytes), workbook, message)) {
        error.Set(kErrUnknownFormat, "'" + request.path + "' is not a readable Excel 8.0 workbook: " + message);
        return nullptr;
    }
    return std::make_unique<XlsDatabase>(request.path, std::move(workbook), read, true, request.readOnly,
                                         std::move(kept), std::move(lock));
}

bool XlsDriver::CanCreate(const std::string& path, const std::string& connect) const {
    return Accepts(path, connect, {});
}

std::unique_ptr<DbDatabase> XlsDriver::Create(const std::string& path, const std::string& connect, DbError& error) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        error.Set(kErrDatabaseExists, "Database '" + path + "' already exists.");
        return nullptr;
    }
    return Open({path, connect, false, false}, error);
}

}  // namespace korvel
