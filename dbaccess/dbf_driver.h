#pragma once
// The driver of dBASE tables, connect strings "dBASE III" (also "dBASE IV"
// and "dBASE 5.0"), optionally followed by ";" and parameters, which are
// ignored. The database is a folder and each .dbf file in it a table named
// after the file without its extension; a path naming one .dbf file gives a
// database of that one table. Read-only: nothing in the suite writes dBASE
// files, and writing them half-way would corrupt what other programs share.
#include "dbaccess/db_driver.h"

namespace korvel {

class DbfDriver : public DbDriver {
public:
    // True for a connect string of one of the dBASE formats.
    static bool IsDbaseConnect(const std::string& connect);

    bool Accepts(const std::string& path, const std::string& connect, std::string_view header) const override;
    std::unique_ptr<DbDatabase> Open(const OpenRequest& request, DbError& error) override;
    bool CanCreate(const std::string&, const std::string&) const override { return false; }
    std::unique_ptr<DbDatabase> Create(const std::string& path, const std::string& connect, DbError& error) override;
};

}  // namespace korvel
