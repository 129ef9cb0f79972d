#pragma once
// The driver of Access databases written by the original database engine
// (recognised by their "Standard Jet DB" / "Standard ACE DB" signature). They
// are read through libmdb and never written: libmdb cannot write them safely,
// so every change of such a file is refused. The Jet databases the suite
// creates itself are SQLite files and go to the SQLite driver.
#include "dbaccess/db_driver.h"

namespace korvel {

class MdbDriver : public DbDriver {
public:
    bool Accepts(const std::string& path, const std::string& connect, std::string_view header) const override;
    std::unique_ptr<DbDatabase> Open(const OpenRequest& request, DbError& error) override;
    // New Jet databases are made by the SQLite driver.
    bool CanCreate(const std::string&, const std::string&) const override { return false; }
    std::unique_ptr<DbDatabase> Create(const std::string& path, const std::string& connect, DbError& error) override;
};

}  // namespace korvel
