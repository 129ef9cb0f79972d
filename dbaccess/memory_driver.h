#pragma once
// A driver whose databases live in the process's memory, under paths of the
// form "mem://name". They outlive the objects that open them, like files, so
// tests can create, reopen and copy them without touching the disk.
#include "dbaccess/db_driver.h"

namespace korvel {

class MemoryDriver : public DbDriver {
public:
    static constexpr std::string_view kScheme = "mem://";
    static bool IsMemoryPath(std::string_view path) { return path.substr(0, kScheme.size()) == kScheme; }

    bool Accepts(const std::string& path, const std::string& connect, std::string_view header) const override;
    std::unique_ptr<DbDatabase> Open(const OpenRequest& request, DbError& error) override;
    bool CanCreate(const std::string& path, const std::string& connect) const override;
    std::unique_ptr<DbDatabase> Create(const std::string& path, const std::string& connect, DbError& error) override;
};

}  // namespace korvel
