#pragma once
// The driver of the Jet databases the suite creates itself (the index
// database and Tabulo's own databases): SQLite files. A file is recognised
// by SQLite's signature, never by its name, so an ".mdb" name may hold it.
#include "dbaccess/db_driver.h"

namespace korvel {

class SqliteDriver : public DbDriver {
public:
    static constexpr std::string_view kSignature{"SQLite format 3\0", 16};

    bool Accepts(const std::string& path, const std::string& connect, std::string_view header) const override;
    std::unique_ptr<DbDatabase> Open(const OpenRequest& request, DbError& error) override;
    bool CanCreate(const std::string& path, const std::string& connect) const override;
    std::unique_ptr<DbDatabase> Create(const std::string& path, const std::string& connect, DbError& error) override;
};

}  // namespace korvel
