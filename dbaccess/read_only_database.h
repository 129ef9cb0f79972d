#pragma once
// Base of the databases that are only read (Access files of the original
// engine, dBASE tables): every change is refused with the engine's
// read-only error, and a table read for its columns is kept until the rows
// are loaded, since the readers cannot read the columns alone and CData asks
// for both when it opens a table.
#include "dbaccess/db_driver.h"

namespace korvel {

class ReadOnlyDatabase : public DbDatabase {
public:
    bool ReadColumns(const std::string& table, std::vector<DbColumn>& columns, DbError& error) override;
    // The rows are read afresh on every load except the one that follows
    // ReadColumns of the same table.
    bool LoadTable(const std::string& table, LoadedTable& out, DbError& error) override;

    bool UpdateCell(const std::string&, std::int64_t, int, const DbValue&, DbError& error) override;
    bool AppendRow(const std::string&, std::int64_t&, DbError& error) override;
    bool CreateTable(const std::string&, const std::vector<DbColumn>&, DbError& error) override;
    bool DeleteTable(const std::string&, DbError& error) override;
    bool RenameTable(const std::string&, const std::string&, DbError& error) override;
    bool Flush(DbError&) override { return true; }
    bool ReadOnly() const override { return true; }

    static bool Refuse(DbError& error);

protected:
    // Reads the columns and all rows of one table.
    virtual bool ReadTable(const std::string& table, DbTable& out, DbError& error) = 0;

private:
    std::string cachedName_;
    DbTable cached_;
    bool hasCache_ = false;
};

}  // namespace korvel
