#pragma once
// Small RAII wrappers over the SQLite C interface. Every value goes in as a
// bound parameter and every identifier through QuoteIdentifier, so no text
// from a caller or a file is ever read as SQL.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dbaccess/db_error.h"

namespace korvel::sqlite {

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// "name" with every inner quote doubled.
std::string QuoteIdentifier(std::string_view name);

// Sets the error from the connection's last message.
bool Fail(sqlite3* db, DbError& error);

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* Get() const { return stmt_; }

    void BindText(int index, std::string_view text);
    void BindInt(int index, std::int64_t value);
    void BindDouble(int index, double value);
    void BindNull(int index);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    void Reset();

    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    double Double(int column) const { return sqlite3_column_double(stmt_, column); }
    std::string Text(int column) const;
    int Type(int column) const { return sqlite3_column_type(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs a statement without parameters or results; false with the error set.
bool Exec(sqlite3* db, std::string_view sql, DbError& error);

}  // namespace korvel::sqlite
