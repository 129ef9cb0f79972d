// In-memory databases. With a connect string that names a workbook the
// tables behave like sheets: a created table gets the "$" of a sheet name,
// and a sheet whose name holds characters other than letters, digits and
// "_" is listed in apostrophes, as the workbook engine lists it.
#include "dbaccess/memory_driver.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace korvel {
namespace {

// rows and ids are parallel: ids[k] belongs to rows[k], so both must grow together. Each row has
// one cell per column.
struct MemoryTable {
    std::string name;
    std::vector<DbColumn> columns;
    std::vector<std::vector<DbValue>> rows;
    std::vector<std::int64_t> ids;
    // Only counts up, so an id is not given twice within a table.
    std::int64_t nextId = 1;
};

// Shared by every database object opened under the same name. The map in Stores keeps a reference
// too, so the tables outlive the objects that use them.
struct MemoryStore {
    std::mutex mutex;
    std::vector<MemoryTable> tables;  // in creation order
};

// Guards the map of stores only; the tables in a store are guarded by that store's own mutex.
std::mutex g_storesMutex;
// The caller must hold g_storesMutex for as long as it uses the map.
std::map<std::string, std::shared_ptr<MemoryStore>>& Stores() {
    static std::map<std::string, std::shared_ptr<MemoryStore>> stores;
    return stores;
}

bool IsWorkbook(const std::string& connect) { return connect.find("Excel") != std::string::npos; }

// The cast matters because isalnum is undefined for negative char values. Each byte of a non-ASCII
// letter is 0x80 or more, so "Ceník$" needs apostrophes and "List1$" does not.
bool NeedsQuotes(const std::string& sheet) {
    return std::any_of(sheet.begin(), sheet.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return !(u < 0x80 && (std::isalnum(u) || c == '_' || c == '$'));
    });
}

// One opened view of a store. The workbook and read-only settings belong to the view, not to the
// store, so a read-only view still sees what a writable one changes. Public methods that touch the
// tables lock the store first; the private helpers rely on that lock and must not take it again,
// as the mutex is not recursive.
class MemoryDatabase : public DbDatabase {
public:
    MemoryDatabase(std::shared_ptr<MemoryStore> store, std::string connect, bool readOnly)
        : store_(std::move(store)), workbook_(IsWorkbook(connect)), readOnly_(readOnly) {}

    bool ListTables(std::vector<std::string>& names, DbError&) override {
        std::lock_guard lock(store_->mutex);
        for (const auto& t : store_->tables) {
            // The apostrophes are put on the listed name only; the stored name, which FindIndex
            // compares, is left as it is.
            names.push_back(workbook_ && NeedsQuotes(t.name) ? "'" + t.name + "'" : t.name);
        }
        return true;
    }

    bool ReadColumns(const std::string& table, std::vector<DbColumn>& columns, DbError& error) override {
        std::lock_guard lock(store_->mutex);
        const MemoryTable* t = Find(table, error);
        if (!t) return false;
        columns = t->columns;
        return true;
    }

    bool LoadTable(const std::string& table, LoadedTable& out, DbError& error) override {
        std::lock_guard lock(store_->mutex);
        const MemoryTable* t = Find(table, error);
        if (!t) return false;
        // Copies are taken under the lock, so the caller can work on them afterwards without it.
        // Later writes find their row by id.
        out.table.columns = t->columns;
        out.table.rows = t->rows;
        out.rowIds = t->ids;
        return true;
    }

    bool UpdateCell(const std::string& table, std::int64_t rowId, int column, const DbValue& value,
                    DbError& error) override {
        std::lock_guard lock(store_->mutex);
        MemoryTable* t = FindWritable(table, error);
        if (!t) return false;
        // The position of the id is also the index of the row: with ids 1, 2, 3 the id 3 leads to
        // rows[2].
        const auto it = std::find(t->ids.begin(), t->ids.end(), rowId);
        if (it == t->ids.end() || column < 0 || column >= static_cast<int>(t->columns.size())) {
            error.Set(kErrNoCurrentRow, "No current record.");
            return false;
        }
        t->rows[static_cast<std::size_t>(it - t->ids.begin())][static_cast<std::size_t>(column)] = value;
        return true;
    }

    bool AppendRow(const std::string& table, std::int64_t& rowId, DbError& error) override {
        std::lock_guard lock(store_->mutex);
        MemoryTable* t = FindWritable(table, error);
        if (!t) return false;
        // The first row of a table gets id 1, the next one 2.
        rowId = t->nextId++;
        t->rows.emplace_back(t->columns.size(), DbValue::Null());
        t->ids.push_back(rowId);
        return true;
    }

    bool CreateTable(const std::string& table, const std::vector<DbColumn>& columns, DbError& error) override {
        std::lock_guard lock(store_->mutex);
        if (readOnly_) return ReadOnlyError(error);
        std::string name = table;
        // Done before the lookup, so in a workbook "List1" and "List1$" are the same table and the
        // second is refused. The empty test keeps back() off an empty string.
        if (workbook_ && (name.empty() || name.back() != '$')) name += '$';
        // Tests table rather than name, because in a workbook an empty name has become "$" by now.
        if (table.empty() || FindIndex(name) >= 0) {
            error.Set(kErrTableExists, "Table '" + table + "' already exists.");
            return false;
        }
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // Compares each column with those before it, so every pair is checked once, by exact
            // bytes.
            for (std::size_t j = 0; j < i; ++j) {
                if (columns[i].storedName == columns[j].storedName) {
                    error.Set(kErrDuplicateName, "Field '" + columns[i].storedName + "' already exists.");
                    return false;
                }
            }
        }
        store_->tables.push_back(MemoryTable{name, columns, {}, {}, 1});
        return true;
    }

    bool DeleteTable(const std::string& table, DbError& error) override {
        std::lock_guard lock(store_->mutex);
        if (readOnly_) return ReadOnlyError(error);
        const int i = FindIndex(table);
        if (i < 0) return NotFound(table, error);
        // Later tables move up one place, which keeps the creation order but makes indexes and
        // pointers taken earlier invalid.
        store_->tables.erase(store_->tables.begin() + i);
        return true;
    }

    bool RenameTable(const std::string& oldName, const std::string& newName, DbError& error) override {
        std::lock_guard lock(store_->mutex);
        if (readOnly_) return ReadOnlyError(error);
        const int i = FindIndex(oldName);
        if (i < 0) return NotFound(oldName, error);
        if (FindIndex(newName) >= 0) {
            error.Set(kErrTableExists, "Table '" + newName + "' already exists.");
            return false;
        }
        // Only the name changes; the table keeps its place, rows and ids.
        store_->tables[static_cast<std::size_t>(i)].name = newName;
        return true;
    }

    // Changes go straight into the store, so nothing is pending.
    bool Flush(DbError&) override { return true; }

private:
    int FindIndex(const std::string& name) const {
        for (std::size_t i = 0; i < store_->tables.size(); ++i) {
            if (store_->tables[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }
    // Returns false, as ReadOnlyError does, so that a caller can set the error and leave in one
    // statement.
    static bool NotFound(const std::string& name, DbError& error) {
        error.Set(kErrTableNotFound, "Could not find table or query '" + name + "'.");
        return false;
    }
    static bool ReadOnlyError(DbError& error) {
        error.Set(kErrReadOnly, "The database is opened read-only.");
        return false;
    }
    // The pointer leads into the vector of tables: use it only under the lock and before a table
    // is added or removed.
    MemoryTable* Find(const std::string& name, DbError& error) {
        const int i = FindIndex(name);
        if (i < 0) {
            NotFound(name, error);
            return nullptr;
        }
        return &store_->tables[static_cast<std::size_t>(i)];
    }
    MemoryTable* FindWritable(const std::string& name, DbError& error) {
        // Checked before the lookup, so a read-only view reports kErrReadOnly even for a table
        // that does not exist.
        if (readOnly_) {
            ReadOnlyError(error);
            return nullptr;
        }
        return Find(name, error);
    }

    std::shared_ptr<MemoryStore> store_;
    bool workbook_;
    bool readOnly_;
};

// Cuts off the length of the scheme without checking it, so the path must already be known as a
// memory path.
std::string StoreName(const std::string& path) { return path.substr(MemoryDriver::kScheme.size()); }

}  // namespace

bool MemoryDriver::Accepts(const std::string& path, const std::string&, std::string_view) const {
    return IsMemoryPath(path);
}

std::unique_ptr<DbDatabase> MemoryDriver::Open(const OpenRequest& request, DbError& error) {
    // Held from the lookup to the insertion, so two threads opening the same new workbook get one
    // store between them.
    std::lock_guard lock(g_storesMutex);
    const auto it = Stores().find(StoreName(request.path));
    if (it == Stores().end()) {
        // A workbook "file" comes into being when it is opened, as the
        // workbook engine makes a missing workbook on first write.
        if (!IsWorkbook(request.connect)) {
            error.Set(kErrFileNotFound, "Could not find file '" + request.path + "'.");
            return nullptr;
        }
        auto store = std::make_shared<MemoryStore>();
        Stores()[StoreName(request.path)] = store;
        return std::make_unique<MemoryDatabase>(store, request.connect, request.readOnly);
    }
    return std::make_unique<MemoryDatabase>(it->second, request.connect, request.readOnly);
}

bool MemoryDriver::CanCreate(const std::string& path, const std::string&) const { return IsMemoryPath(path); }

std::unique_ptr<DbDatabase> MemoryDriver::Create(const std::string& path, const std::string& connect,
                                                 DbError& error) {
    std::lock_guard lock(g_storesMutex);
    // For a new name operator[] adds a null pointer, which tells it from an existing store. It is
    // filled below under the same lock, before Open can look it up.
    auto& slot = Stores()[StoreName(path)];
    if (slot) {
        error.Set(kErrDatabaseExists, "Database '" + path + "' already exists.");
        return nullptr;
    }
    slot = std::make_shared<MemoryStore>();
    return std::make_unique<MemoryDatabase>(slot, connect, false);
}

}  // namespace korvel
