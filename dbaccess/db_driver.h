#pragma once
// The table engine's driver interface. A driver opens or creates one kind of
// database file; CData keeps the dynaset (current row, edits, appended rows)
// on top of it and talks to the file only through these calls. Nothing here
// is exported from the library.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbaccess/db_error.h"
#include "dbaccess/db_value.h"

namespace korvel {

// A table as loaded for a dynaset: its columns and rows, with the id under
// which the driver finds each row again when it is written back.
struct LoadedTable {
    DbTable table;
    std::vector<std::int64_t> rowIds;  // parallel to table.rows
};

// One open database file.
class DbDatabase {
public:
    virtual ~DbDatabase() = default;

    // Table names in the store's own order.
    virtual bool ListTables(std::vector<std::string>& names, DbError& error) = 0;
    // Column descriptions only (cheaper than loading the rows).
    virtual bool ReadColumns(const std::string& table, std::vector<DbColumn>& columns, DbError& error) = 0;
    virtual bool LoadTable(const std::string& table, LoadedTable& out, DbError& error) = 0;

    // Writes one cell; the value already has the column's value type (or is null).
    virtual bool UpdateCell(const std::string& table, std::int64_t rowId, int column, const DbValue& value,
                            DbError& error) = 0;
    // Appends a row whose cells are all null and gives its id.
    virtual bool AppendRow(const std::string& table, std::int64_t& rowId, DbError& error) = 0;
    // Removes a row. Stores that cannot remove rows refuse (the default).
    virtual bool DeleteRow(const std::string& table, std::int64_t rowId, DbError& error);
    // Whether row ids are positions, which a removal moves up.
    virtual bool RowIdsArePositions() const { return false; }

    virtual bool CreateTable(const std::string& table, const std::vector<DbColumn>& columns, DbError& error) = 0;
    // Adds an empty column after the last one of a table and gives its
    // index; the rows keep their cells. Stores that cannot refuse (the
    // default).
    virtual bool AddColumn(const std::string& table, const DbColumn& column, int& index, DbError& error);
    virtual bool DeleteTable(const std::string& table, DbError& error) = 0;
    // Replaces a table by an empty one with these columns. Where tables have
    // an order (the sheets of a workbook) it keeps its place; the default
    // deletes it and creates the new one.
    virtual bool ReplaceTable(const std::string& table, const std::vector<DbColumn>& columns, DbError& error);
    // How the columns of a table look; stores that keep no look ignore it.
    virtual bool SetColumnLooks(const std::string& table, const std::vector<DbColumnLook>& looks, DbError& error);
    // Which records of a table are hidden where the store shows its tables
    // (the rows of a workbook sheet); `records` are row positions, 0 the
    // first record. Stores that keep no look ignore it.
    virtual bool SetHiddenRows(const std::string& table, const std::vector<std::size_t>& records, DbError& error);
    virtual bool RenameTable(const std::string& oldName, const std::string& newName, DbError& error) = 0;

    // Makes pending writes durable. Drivers may group writes between calls;
    // CData flushes when a table or the database is closed.
    virtual bool Flush(DbError& error) = 0;

    // True when every change is refused whatever the caller asked for (files
    // that are only read), so that CData can refuse before it closes a table.
    virtual bool ReadOnly() const { return false; }
};

// What the caller asked for when opening.
struct OpenRequest {
    std::string path;
    std::string connect;   // empty for a Jet database, else e.g. "Excel 8.0"
    bool exclusive = false;
    bool readOnly = false;
};

// One kind of database file.
class DbDriver {
public:
    virtual ~DbDriver() = default;
    // header holds the file's first bytes (empty when it cannot be read).
    virtual bool Accepts(const std::string& path, const std::string& connect, std::string_view header) const = 0;
    virtual std::unique_ptr<DbDatabase> Open(const OpenRequest& request, DbError& error) = 0;
    // Whether this driver makes new files of the path and connect string.
    virtual bool CanCreate(const std::string& path, const std::string& connect) const = 0;
    virtual std::unique_ptr<DbDatabase> Create(const std::string& path, const std::string& connect,
                                               DbError& error) = 0;
};

// Bytes a driver may look at to recognise a file.
inline constexpr std::size_t kHeaderBytes = 128;

// Opens a database through the first driver that accepts it.
std::unique_ptr<DbDatabase> OpenDatabase(const OpenRequest& request, DbError& error);
std::unique_ptr<DbDatabase> CreateDatabase(const std::string& path, const std::string& connect, DbError& error);

// The first bytes of a file; empty when it cannot be read.
std::string ReadFileHeader(const std::string& path);

// The driver factories the library is built with, in the order asked.
std::vector<std::shared_ptr<DbDriver>> MakeBuiltInDrivers();

}  // namespace korvel
