/*
 * Wraps SQLite's C interface: a Statement owns one prepared statement from construction to
 * destruction, Exec runs one for its effect, and Fail turns the connection's last error into a
 * DbError. Callers check Ok, bind from index 1, step, and reset before binding again.
 */
#include "dbaccess/sqlite_handle.h"

namespace korvel::sqlite {

std::string QuoteIdentifier(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        // Doubling keeps a quote inside the name: a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

bool Fail(sqlite3* db, DbError& error) {
    // Keeps the code's last three digits: 2067 adds 67.
    error.Set(kErrGeneral + sqlite3_extended_errcode(db) % 1000, sqlite3_errmsg(db));
    return false;
}

Statement::Statement(sqlite3* db, std::string_view sql) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go.
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
void Statement::BindInt(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
void Statement::BindDouble(int index, double value) { sqlite3_bind_double(stmt_, index, value); }
void Statement::BindNull(int index) { sqlite3_bind_null(stmt_, index); }

int Statement::Step() { return sqlite3_step(stmt_); }
void Statement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // NULL reads as an empty string.
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

bool Exec(sqlite3* db, std::string_view sql, DbError& error) {
    Statement st(db, sql);
    if (!st.Ok()) return Fail(db, error);
    const int rc = st.Step();
    // A first row counts as success; further rows are not fetched.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) return Fail(db, error);
    return true;
}

}  // namespace korvel::sqlite
