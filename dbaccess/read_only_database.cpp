/*
 * Serves a table from a full read by ReadTable and answers each change with one shared error.
 * ReadColumns has to read the rows as well, so it keeps the result, and the next LoadTable of the
 * same name takes it over instead of reading again.
 */
#include "dbaccess/read_only_database.h"

#include <numeric>

namespace korvel {

bool ReadOnlyDatabase::Refuse(DbError& error) {
    error.Set(kErrNotUpdatable, "Cannot update. Database or object is read-only.");
    return false;
}

bool ReadOnlyDatabase::ReadColumns(const std::string& table, std::vector<DbColumn>& columns, DbError& error) {
    if (!hasCache_ || cachedName_ != table) {
        // Lowered before the read, so that a failed ReadTable cannot leave a half-filled table
        // passing for the previous one.
        hasCache_ = false;
        cached_ = DbTable{};
        if (!ReadTable(table, cached_, error)) return false;
        cachedName_ = table;
        hasCache_ = true;
    }
    columns = cached_.columns;
    return true;
}

bool ReadOnlyDatabase::LoadTable(const std::string& table, LoadedTable& out, DbError& error) {
    if (hasCache_ && cachedName_ == table) {
        // The rows are moved, not copied, which empties the cache; the flag must drop with it, or
        // ReadColumns would answer from the moved-out table.
        out.table = std::move(cached_);
        hasCache_ = false;
    } else {
        out.table = DbTable{};
        if (!ReadTable(table, out.table, error)) return false;
    }
    // Rows are never written back, so their position serves as their id.
    out.rowIds.resize(out.table.rows.size());
    std::iota(out.rowIds.begin(), out.rowIds.end(), std::int64_t{0});
    return true;
}

bool ReadOnlyDatabase::UpdateCell(const std::string&, std::int64_t, int, const DbValue&, DbError& error) {
    return Refuse(error);
}
bool ReadOnlyDatabase::AppendRow(const std::string&, std::int64_t&, DbError& error) { return Refuse(error); }
bool ReadOnlyDatabase::CreateTable(const std::string&, const std::vector<DbColumn>&, DbError& error) {
    return Refuse(error);
}
bool ReadOnlyDatabase::DeleteTable(const std::string&, DbError& error) { return Refuse(error); }
bool ReadOnlyDatabase::RenameTable(const std::string&, const std::string&, DbError& error) { return Refuse(error); }

}  // namespace korvel
