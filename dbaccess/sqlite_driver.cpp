// Jet-database tables kept in a SQLite file.
//
// SQLite knows storage classes, not the column types callers rely on (the
// field type code and size they read back, the decimals in the stored name),
// so every table created here also records its columns in the side table
// korvel_columns. Tables without such a record (a file made by another
// program) get types guessed from their declared SQLite types.
//
// Writes are grouped into one transaction that is committed when CData
// flushes (closing a table or the database) or before a change of
// structure: appending thousands of rows one statement at a time would
// otherwise wait for the disk after every cell.
#include "dbaccess/sqlite_driver.h"

#include <filesystem>
#include <map>

#include "dbaccess/memory_driver.h"
#include "dbaccess/sqlite_handle.h"

namespace korvel {
namespace {

using sqlite::Exec;
using sqlite::Fail;
using sqlite::QuoteIdentifier;
using sqlite::Statement;

// Bound as a value where sqlite_master is searched, but spelled out in the other statements, so a
// new name has to be changed there too.
constexpr const char* kSideTable = "korvel_columns";
constexpr const char* kCreateSideTable =
    "CREATE TABLE IF NOT EXISTS korvel_columns (tbl TEXT NOT NULL, pos INTEGER NOT NULL, "
    "name TEXT NOT NULL, type INTEGER NOT NULL, size INTEGER NOT NULL, PRIMARY KEY (tbl, pos))";

// The declared type sets SQLite's affinity, which may convert a value when it is stored. TEXT
// keeps "007" as text, and currency is INTEGER because its value is bound and read as an integer.
// An empty type leaves values in the class they were bound with.
const char* DeclaredType(int dbType) {
    switch (dbType) {
        case kDbBoolean: case kDbByte: case kDbInteger: case kDbLong: case kDbCurrency: return "INTEGER";
        case kDbSingle: case kDbDouble: case kDbDate: return "REAL";
        case kDbText: case kDbMemo: return "TEXT";
        default: return "";
    }
}

// Column type of a table this driver did not create, from SQLite's rules of
// type affinity.
DbColumn GuessColumn(const std::string& name, std::string declared) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 can be.
    for (char& c : declared) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The order of the tests matters, as in SQLite: a declared type with INT in it is an integer
    // whatever else it contains, so "CHARINT" becomes a long.
    if (declared.find("INT") != std::string::npos) return {name, kDbLong, 4};
    if (declared.find("CHAR") != std::string::npos || declared.find("CLOB") != std::string::npos ||
        declared.find("TEXT") != std::string::npos)
        return {name, kDbMemo, 0};
    if (declared.find("REAL") != std::string::npos || declared.find("FLOA") != std::string::npos ||
        declared.find("DOUB") != std::string::npos)
        return {name, kDbDouble, 8};
    return {name, kDbMemo, 0};
}

DbValue ReadCell(const Statement& st, int column, int dbType) {
    // NULL has to be caught first, because SQLite's integer and real reads return 0 for it and a
    // missing value would look like zero.
    if (st.Type(column) == SQLITE_NULL) return DbValue::Null();
    switch (dbType) {
        case kDbBoolean: return DbValue::Bool(st.Int(column) != 0);
        case kDbByte: return DbValue::Int(st.Int(column), kVtUi1);
        case kDbInteger: return DbValue::Int(st.Int(column), kVtI2);
        case kDbLong: return DbValue::Int(st.Int(column), kVtI4);
        case kDbCurrency: return DbValue::Currency(st.Int(column));
        // SQLite stores reals as doubles, so the cast brings the value back to single precision.
        case kDbSingle: return DbValue::Real(static_cast<float>(st.Double(column)), kVtR4);
        case kDbDouble: return DbValue::Real(st.Double(column));
        case kDbDate: return DbValue::Date(st.Double(column));
        case kDbText: case kDbMemo: return DbValue::Text(st.Text(column));
        default:
            // For other column types each cell decides by its own storage class, so one column can
            // yield values of different types.
            if (st.Type(column) == SQLITE_INTEGER) return DbValue::Int(st.Int(column));
            if (st.Type(column) == SQLITE_FLOAT) return DbValue::Real(st.Double(column));
            return DbValue::Text(st.Text(column));
    }
}

// The value's own type picks the binding, not the column's; the column's affinity may convert it
// afterwards. Types not listed are stored as NULL.
void BindValue(Statement& st, int index, const DbValue& value) {
    switch (value.type) {
        case kVtBool: case kVtUi1: case kVtI2: case kVtI4: case kVtCy: st.BindInt(index, value.i); break;
        case kVtR4: case kVtR8: case kVtDate: st.BindDouble(index, value.d); break;
        case kVtBstr: st.BindText(index, value.s); break;
        default: st.BindNull(index); break;
    }
}

// One open database. Cell updates and appended rows share a transaction that BeginWrite opens and
// Flush commits, while changes of structure run in a transaction of their own. Prepared statements
// and column lists are cached between calls and dropped before each change of structure, since
// they describe the old one.
class SqliteDatabase : public DbDatabase {
public:
    explicit SqliteDatabase(sqlite::Connection db) : db_(std::move(db)) {}
    // Commits what is still pending. A failure cannot be reported from here, so a caller that
    // needs to know the outcome has to call Flush first.
    ~SqliteDatabase() override {
        DbError ignored;
        Flush(ignored);
    }

    bool ListTables(std::vector<std::string>& names, DbError& error) override {
        // In LIKE an underscore matches any character, so it is escaped; otherwise a user table
        // called "sqliteXdata" would be hidden too. The side table is left out by name.
        Statement st(db_.get(),
                     "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                     "AND name <> ?1 ORDER BY rowid");
        if (!st.Ok()) return Fail(db_.get(), error);
        st.BindText(1, kSideTable);
        int rc;
        while ((rc = st.Step()) == SQLITE_ROW) names.push_back(st.Text(0));
        // Step returns SQLITE_DONE only after the last row, so any other code ending the loop is
        // an error and not a short list.
        return rc == SQLITE_DONE || Fail(db_.get(), error);
    }

    bool ReadColumns(const std::string& table, std::vector<DbColumn>& columns, DbError& error) override {
        // Only successful reads are cached, so a table that was not found is looked up again next
        // time.
        const auto cached = columns_.find(table);
        if (cached != columns_.end()) {
            columns = cached->second;
            return true;
        }
        std::vector<DbColumn> found;
        if (!ReadTableInfo(table, found, error)) return false;
        columns_[table] = found;
        columns = std::move(found);
        return true;
    }

    bool LoadTable(const std::string& table, LoadedTable& out, DbError& error) override {
        if (!ReadColumns(table, out.table.columns, error)) return false;
        // The rowid comes first, which shifts the table's columns by one: column c is read from
        // result column c + 1. Writes not yet committed are included, because they were made on
        // this same connection.
        Statement st(db_.get(), "SELECT rowid, * FROM " + QuoteIdentifier(table) + " ORDER BY rowid");
        if (!st.Ok()) return Fail(db_.get(), error);
        const auto& cols = out.table.columns;
        int rc;
        while ((rc = st.Step()) == SQLITE_ROW) {
            std::vector<DbValue> row;
            row.reserve(cols.size());
            for (std::size_t c = 0; c < cols.size(); ++c) row.push_back(ReadCell(st, static_cast<int>(c) + 1, cols[c].type));
            out.table.rows.push_back(std::move(row));
            // Rows and rowIds grow together, so rowIds[i] belongs to rows[i] and is the id
            // UpdateCell expects.
            out.rowIds.push_back(st.Int(0));
        }
        return rc == SQLITE_DONE || Fail(db_.get(), error);
    }

    bool UpdateCell(const std::string& table, std::int64_t rowId, int column, const DbValue& value,
                    DbError& error) override {
        std::vector<DbColumn> cols;
        if (!ReadColumns(table, cols, error)) return false;
        // The index counts in the order ReadColumns returns, starting at 0. It is checked before
        // BeginWrite, so a bad index opens no transaction.
        if (column < 0 || column >= static_cast<int>(cols.size())) {
            error.Set(kErrColumnNotFound, "Item not found in this collection.");
            return false;
        }
        if (!BeginWrite(error)) return false;
        // The SQL text is the cache key and differs only by table and column, so filling one
        // column over many rows prepares a single statement.
        Statement& st = Cached("UPDATE " + QuoteIdentifier(table) + " SET " +
                               QuoteIdentifier(cols[static_cast<std::size_t>(column)].storedName) +
                               " = ?1 WHERE rowid = ?2");
        if (!st.Ok()) return Fail(db_.get(), error);
        BindValue(st, 1, value);
        st.BindInt(2, rowId);
        const int rc = st.Step();
        // Has to be read before another write on this connection replaces the count.
        const bool changed = sqlite3_changes(db_.get()) == 1;
        st.Reset();
        // Checked before the count, because a failed step may leave the count of an earlier
        // statement.
        if (rc != SQLITE_DONE) return Fail(db_.get(), error);
        // An UPDATE that matches no row still succeeds in SQLite; the count is the only sign that
        // the row is gone.
        if (!changed) {
            error.Set(kErrNoCurrentRow, "The record was deleted.");
            return false;
        }
        return true;
    }

    bool AppendRow(const std::string& table, std::int64_t& rowId, DbError& error) override {
        if (!BeginWrite(error)) return false;
        // Adds a row without naming a value. In tables made by CreateTable its cells are NULL, as
        // no defaults are declared, and the returned rowId lets UpdateCell fill them one by one.
        Statement& st = Cached("INSERT INTO " + QuoteIdentifier(table) + " DEFAULT VALUES");
        if (!st.Ok()) return Fail(db_.get(), error);
        const int rc = st.Step();
        st.Reset();
        if (rc != SQLITE_DONE) return Fail(db_.get(), error);
        rowId = sqlite3_last_insert_rowid(db_.get());
        return true;
    }

    bool CreateTable(const std::string& table, const std::vector<DbColumn>& columns, DbError& error) override {
        if (table.empty() || columns.empty()) {
            error.Set(kErrGeneral, "A table needs a name and at least one field.");
            return false;
        }
        std::string sql = "CREATE TABLE " + QuoteIdentifier(table) + " (";
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i) sql += ", ";
            sql += QuoteIdentifier(columns[i].storedName) + " " + DeclaredType(columns[i].type);
        }
        sql += ")";
        // The table and its type records are committed together, so a failure halfway leaves
        // neither.
        return InStructureTransaction(error, [&] {
            if (!Exec(db_.get(), sql, error) || !Exec(db_.get(), kCreateSideTable, error)) return false;
            // Prepared only now because SQLite resolves table names while preparing, and the side
            // table may have been created just above.
            Statement st(db_.get(), "INSERT INTO korvel_columns (tbl, pos, name, type, size) VALUES (?1, ?2, ?3, ?4, ?5)");
            if (!st.Ok()) return Fail(db_.get(), error);
            for (std::size_t i = 0; i < columns.size(); ++i) {
                st.BindText(1, table);
                // The position counts from 0, since ReadTableInfo uses it directly as an index
                // into the columns.
                st.BindInt(2, static_cast<std::int64_t>(i));
                st.BindText(3, columns[i].storedName);
                st.BindInt(4, columns[i].type);
                st.BindInt(5, columns[i].size);
                const int rc = st.Step();
                // SQLite refuses new bindings on a statement that has been stepped and not reset,
                // so the next column depends on this.
                st.Reset();
                if (rc != SQLITE_DONE) return Fail(db_.get(), error);
            }
            return true;
        });
    }

    bool DeleteTable(const std::string& table, DbError& error) override {
        return InStructureTransaction(error, [&] {
            if (!Exec(db_.get(), "DROP TABLE " + QuoteIdentifier(table), error)) return false;
            // Rows left behind would collide on the key (tbl, pos) when a table of the same name
            // is created again.
            return DeleteSideRows(table, error);
        });
    }

    bool RenameTable(const std::string& oldName, const std::string& newName, DbError& error) override {
        return InStructureTransaction(error, [&] {
            if (!Exec(db_.get(), "ALTER TABLE " + QuoteIdentifier(oldName) + " RENAME TO " + QuoteIdentifier(newName),
                      error))
                return false;
            // Without a side table there are no records to move. Where it exists they must follow
            // the new name, or the types would be guessed again: a date column, declared REAL,
            // would come back as a double.
            if (!HasSideTable()) return true;
            Statement st(db_.get(), "UPDATE korvel_columns SET tbl = ?1 WHERE tbl = ?2");
            if (!st.Ok()) return Fail(db_.get(), error);
            st.BindText(1, newName);
            st.BindText(2, oldName);
            return st.Step() == SQLITE_DONE || Fail(db_.get(), error);
        });
    }

    bool Flush(DbError& error) override {
        if (!inTransaction_) return true;
        // When the commit fails, every write since BEGIN is rolled back and lost, and the next
        // write opens a new transaction. The commit's message remains unless the rollback fails as
        // well.
        if (!Exec(db_.get(), "COMMIT", error)) {
            Exec(db_.get(), "ROLLBACK", error);
            inTransaction_ = false;
            return false;
        }
        inTransaction_ = false;
        return true;
    }

private:
    // Opens the shared transaction at the first write; later writes join it until Flush.
    bool BeginWrite(DbError& error) {
        if (inTransaction_) return true;
        if (!Exec(db_.get(), "BEGIN", error)) return false;
        inTransaction_ = true;
        return true;
    }

    // Runs a change of structure atomically, after the pending writes.
    template <class Body>
    bool InStructureTransaction(DbError& error, Body body) {
        // SQLite does not nest transactions, so the pending one must end before BEGIN below.
        if (!Flush(error)) return false;
        columns_.clear();
        // Destroys the cached statements, so a reference obtained from Cached must not be kept
        // across a change of structure.
        statements_.clear();
        if (!Exec(db_.get(), "BEGIN", error)) return false;
        // inTransaction_ stays false while the body runs, so the body must not call BeginWrite,
        // which would issue a second BEGIN.
        if (!body()) {
            // The rollback gets its own error object so that the message set by the body survives.
            DbError ignored;
            Exec(db_.get(), "ROLLBACK", ignored);
            return false;
        }
        return Exec(db_.get(), "COMMIT", error);
    }

    // Prepares each distinct SQL text once. Callers test Ok after every call and reset the
    // statement after use, so the next user finds it ready to bind.
    Statement& Cached(const std::string& sql) {
        auto& slot = statements_[sql];
        if (!slot) slot = std::make_unique<Statement>(db_.get(), sql);
        return *slot;
    }

    bool HasSideTable() {
        Statement st(db_.get(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
        if (!st.Ok()) return false;
        st.BindText(1, kSideTable);
        return st.Step() == SQLITE_ROW;
    }

    bool DeleteSideRows(const std::string& table, DbError& error) {
        if (!HasSideTable()) return true;
        Statement st(db_.get(), "DELETE FROM korvel_columns WHERE tbl = ?1");
        if (!st.Ok()) return Fail(db_.get(), error);
        st.BindText(1, table);
        return st.Step() == SQLITE_DONE || Fail(db_.get(), error);
    }

    // Works in two passes: every column first gets a type guessed from its declaration, then the
    // side table replaces type and size where it has a matching record.
    bool ReadTableInfo(const std::string& table, std::vector<DbColumn>& columns, DbError& error) {
        // pragma_table_info takes the table name as a bound value.
        Statement info(db_.get(), "SELECT name, type FROM pragma_table_info(?1) ORDER BY cid");
        if (!info.Ok()) return Fail(db_.get(), error);
        info.BindText(1, table);
        int rc;
        while ((rc = info.Step()) == SQLITE_ROW) columns.push_back(GuessColumn(info.Text(0), info.Text(1)));
        if (rc != SQLITE_DONE) return Fail(db_.get(), error);
        if (columns.empty()) {
            error.Set(kErrTableNotFound, "Could not find table or query '" + table + "'.");
            return false;
        }
        if (!HasSideTable()) return true;
        Statement side(db_.get(), "SELECT pos, name, type, size FROM korvel_columns WHERE tbl = ?1 ORDER BY pos");
        if (!side.Ok()) return Fail(db_.get(), error);
        side.BindText(1, table);
        while ((rc = side.Step()) == SQLITE_ROW) {
            // A negative position turns into a huge unsigned number and fails the range check
            // below.
            const auto pos = static_cast<std::size_t>(side.Int(0));
            // The record only counts while it still describes the same column.
            if (pos < columns.size() && columns[pos].storedName == side.Text(1)) {
                columns[pos].type = static_cast<int>(side.Int(2));
                columns[pos].size = static_cast<int>(side.Int(3));
            }
        }
        return rc == SQLITE_DONE || Fail(db_.get(), error);
    }

    sqlite::Connection db_;  // declared first: destroyed after the statements
    std::map<std::string, std::unique_ptr<Statement>> statements_;
    std::map<std::string, std::vector<DbColumn>> columns_;
    // True from a successful BeginWrite until Flush ends that transaction.
    bool inTransaction_ = false;
};

sqlite::Connection Connect(const std::string& path, int flags, DbError& error) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // Wrapped before the result is checked, because SQLite usually returns a handle even when
    // opening fails, and that handle still has to be closed.
    sqlite::Connection db(raw);
    if (rc != SQLITE_OK) {
        if (raw) Fail(raw, error);
        else error.Set(kErrGeneral, "Out of memory.");
        return nullptr;
    }
    // Waits up to 2000 ms for a lock held by another connection before reporting the database as
    // busy.
    sqlite3_busy_timeout(raw, 2000);
    sqlite3_extended_result_codes(raw, 1);
    return db;
}

}  // namespace

bool SqliteDriver::Accepts(const std::string& path, const std::string& connect, std::string_view header) const {
    // The signature is 16 bytes including its final zero. A shorter header gives a shorter substr
    // and simply does not match.
    return connect.empty() && !MemoryDriver::IsMemoryPath(path) && header.substr(0, kSignature.size()) == kSignature;
}

std::unique_ptr<DbDatabase> SqliteDriver::Open(const OpenRequest& request, DbError& error) {
    // Neither mode includes the create flag, so a missing file is an error and no empty database
    // appears in its place.
    const int flags = request.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    sqlite::Connection db = Connect(request.path, flags, error);
    if (!db) return nullptr;
    // The mode takes no lock by itself. The locks are taken by later reads and writes and then
    // kept instead of released.
    if (request.exclusive && !Exec(db.get(), "PRAGMA locking_mode = EXCLUSIVE", error)) return nullptr;
    // Reading the schema here turns a damaged file into an error now rather
    // than at the first table.
    if (!Exec(db.get(), "SELECT count(*) FROM sqlite_master", error)) return nullptr;
    return std::make_unique<SqliteDatabase>(std::move(db));
}

// There is no file to inspect yet, so only the path and the connect string decide; Create checks
// whether the file exists.
bool SqliteDriver::CanCreate(const std::string& path, const std::string& connect) const {
    return connect.empty() && !MemoryDriver::IsMemoryPath(path);
}

std::unique_ptr<DbDatabase> SqliteDriver::Create(const std::string& path, const std::string&, DbError& error) {
    std::error_code ec;
    // Needed because the create flag would open an existing file without complaint. The error_code
    // overload keeps exists from throwing.
    if (std::filesystem::exists(path, ec)) {
        error.Set(kErrDatabaseExists, "Database '" + path + "' already exists.");
        return nullptr;
    }
    sqlite::Connection db = Connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!db) return nullptr;
    // Writing the side table now gives the new file its signature, so it is
    // recognised when opened again even before it holds a table.
    if (!Exec(db.get(), kCreateSideTable, error)) return nullptr;
    return std::make_unique<SqliteDatabase>(std::move(db));
}

}  // namespace korvel
