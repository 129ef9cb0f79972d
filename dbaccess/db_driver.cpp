// Choosing the driver of a database file.
#include "dbaccess/db_driver.h"

#include "dbaccess/dbf_driver.h"
#include "dbaccess/mdb_driver.h"
#include "dbaccess/memory_driver.h"
#include "dbaccess/sqlite_driver.h"
#include "dbaccess/xls_driver.h"
#include "platform/input_file.h"

namespace korvel {
namespace {

// Made once (thread-safely) and never changed afterwards.
const std::vector<std::shared_ptr<DbDriver>>& AllDrivers() {
    static const std::vector<std::shared_ptr<DbDriver>> drivers = MakeBuiltInDrivers();
    return drivers;
}

}  // namespace

std::vector<std::shared_ptr<DbDriver>> MakeBuiltInDrivers() {
    // The memory driver comes first: it takes "mem://" paths whatever the
    // connect string. The others are chosen by connect string ("Excel",
    // "dBASE") or, for Jet databases, by the file's signature, so their order
    // does not matter.
    return {std::make_shared<MemoryDriver>(), std::make_shared<SqliteDriver>(), std::make_shared<MdbDriver>(),
            std::make_shared<DbfDriver>(), std::make_shared<XlsDriver>()};
}

std::string ReadFileHeader(const std::string& path) {
    // An unreadable file has no header; the driver that opens it says why.
    std::string header;
    (void)orvia::ReadFileHead(path, kHeaderBytes, header);
    return header;
}

std::unique_ptr<DbDatabase> OpenDatabase(const OpenRequest& request, DbError& error) {
    const bool memory = MemoryDriver::IsMemoryPath(request.path);
    // A FIFO or device would hang the driver that opens it; a folder stays
    // allowed (a dBASE database is one).
    if (!memory && orvia::IsNeitherFileNorFolder(request.path)) {
        error.Set(kErrFileNotFound, "Could not find file '" + request.path + "'.");
        return nullptr;
    }
    const std::string header = memory ? std::string() : ReadFileHeader(request.path);
    for (auto& driver : AllDrivers()) {
        if (driver->Accepts(request.path, request.connect, header)) return driver->Open(request, error);
    }
    if (!MemoryDriver::IsMemoryPath(request.path) && header.empty()) {
        error.Set(kErrFileNotFound, "Could not find file '" + request.path + "'.");
    } else if (request.connect.empty()) {
        error.Set(kErrUnknownFormat, "Unrecognized database format '" + request.path + "'.");
    } else {
        error.Set(kErrInstallableFormat, "Could not find installable format '" + request.connect + "'.");
    }
    return nullptr;
}

std::unique_ptr<DbDatabase> CreateDatabase(const std::string& path, const std::string& connect, DbError& error) {
    for (auto& driver : AllDrivers()) {
        if (driver->CanCreate(path, connect)) return driver->Create(path, connect, error);
    }
    error.Set(kErrInstallableFormat, "Could not find installable format '" + connect + "'.");
    return nullptr;
}

bool DbDatabase::ReplaceTable(const std::string& table, const std::vector<DbColumn>& columns, DbError& error) {
    return DeleteTable(table, error) && CreateTable(table, columns, error);
}

bool DbDatabase::SetColumnLooks(const std::string&, const std::vector<DbColumnLook>&, DbError&) { return true; }

bool DbDatabase::AddColumn(const std::string&, const DbColumn&, int&, DbError& error) {
    error.Set(kErrNotUpdatable, "Columns cannot be added to this kind of table.");
    return false;
}

bool DbDatabase::SetHiddenRows(const std::string&, const std::vector<std::size_t>&, DbError&) { return true; }

bool DbDatabase::DeleteRow(const std::string&, std::int64_t, DbError& error) {
    error.Set(kErrNotUpdatable, "Rows cannot be removed from this kind of table.");
    return false;
}

}  // namespace korvel
