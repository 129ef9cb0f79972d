// CData: lifetime, databases, tables, searching and error reporting.
#include "dbaccess/cdata.h"

#include <unistd.h>

#include <filesystem>

#include "dbaccess/cdata_recordset.h"
#include "dbaccess/sql_eval.h"
#include "dbaccess/sql_query.h"
#include "platform/format.h"
#include "platform/host.h"

using korvel::DbError;

namespace {

// Live objects of the process. Objects are used from the GUI thread only.
int g_instances = 0;

// The folder part of a path ("" when it has none).
std::string FolderOf(const std::string& path) {
    // Either separator ends the folder part, so "data\\a.mdb" and "data/a.mdb" both give "data".
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A Jet database in a folder the user cannot write is opened exclusively:
// nobody else can share it through a lock file there.
bool IsReadOnlyFolder(const std::string& folder) {
    // The error code overload makes a missing or unreadable folder answer false instead of
    // throwing. A bare file name has no folder part and also counts as writable.
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder, ec) && access(folder.c_str(), W_OK) != 0;
}

}  // namespace

// The instance count is raised last: if anything above throws, the destructor does not run, and
// the count must not have been raised.
CData::CData() {
    Clear(0);
    m_dExponentLimit = 1e12;
    m_bShowErrors = 0;
    m_bExponent = 1;
    m_cColSeparator = ';';
    m_cDecimalPoint = GetDecimalPoint();
    m_nDecimalDigits = GetDecimalDigits();
    m_nMoneyDecimalDigits = GetMoneyDecimalDigits();
    m_strTrue = "Ano";
    m_strFalse = "Ne";
    ++g_instances;
}

// Closing flushes pending writes, so destroying an object still saves them; call Discard first to
// skip that flush.
CData::~CData() {
    try {
        Close();
    } catch (...) {
        // Nothing may leave a destructor; the database is gone either way.
    }
    --g_instances;
}

int CData::GetInstanceCount() { return g_instances; }

// Returns 0, the failure result of the int methods, so that callers can record, report and leave
// with a single return. The error is stored even when messages are switched off.
int CData::Fail(const DbError& error) {
    m_lastError = error;
    DisplayDaoException(error);
    return 0;
}

int CData::FailWith(int code, const std::string& text) {
    DbError error;
    error.Set(code, text);
    return Fail(error);
}

void CData::DisplayDaoException(const DbError& error) {
    if (!m_bShowErrors || !m_pMessageHost) return;
    if (!error.description.empty()) {
        // The engine's help topics do not exist here, so the answer changes nothing.
        m_pMessageHost->ShowMessage(
            orvia::Format("Nastala chyba při práci s databází...\n%s   (%d)\n\nChcete si prohlédnout nápovědu?",
                          error.description.c_str(), error.code),
            orvia::MsgIcon::None, orvia::MsgButtons::YesNo);
        return;
    }
    // The code is split like a Windows result code: low 16 bits, 13 facility bits, and the sign
    // bit as severity. For example 0x800A0005 shows as code 5, facility 10, severity 1.
    const int code = error.code;
    m_pMessageHost->ShowMessage(
        orvia::Format("Nastala chyba při práci s databází:\n\nSCODE_CODE      =%d\nSCODE_FACILITY  =%d\n"
                      "SCODE_SEVERITY  =%d\nResultFromScode =%d",
                      code & 0xFFFF, (code >> 16) & 0x1FFF, code < 0 ? 1 : 0, code),
        orvia::MsgIcon::None, orvia::MsgButtons::Ok);
}

// Resets everything that describes the open table. The table list belongs to the database, so
// closing a table passes 1 to keep it, and closing the database passes 0.
void CData::Clear(int keepTables) {
    m_nRowCount = 0;
    m_nColCount = 0;
    m_nCurrentRow = -1;
    m_nOpenTable = -1;
    m_strOpenTable.clear();
    m_saColNames.clear();
    m_saStoredColNames.clear();
    m_aColTypes.clear();
    m_aColSizes.clear();
    m_aColDecimals.clear();
    if (!keepTables) {
        m_nTableCount = 0;
        m_saTables.clear();
    }
}

bool CData::IsWorkbook() const { return m_strConnect.find("Excel") != std::string::npos; }

// --- Databases ---

int CData::Open(std::string fileName, std::string type, int exclusive, int readOnly) {
    return Guarded([&] {
        // An object holds one database; opening another replaces it rather
        // than leaving the first one open behind the object's back.
        if (IsOpen()) Close();
        // "Access" and an empty type mean the same and are stored as an empty connect string,
        // which GetFileType then returns.
        const std::string connect = (type.empty() || type == "Access") ? std::string() : type;
        if (connect.empty() && IsReadOnlyFolder(FolderOf(fileName))) exclusive = 1;
        DbError error;
        auto db = korvel::OpenDatabase({fileName, connect, exclusive != 0, readOnly != 0}, error);
        if (!db) return Fail(error);
        // Members change only once the database has opened. After a failed open the object is
        // therefore closed, because any earlier database was already closed above.
        m_database = std::move(db);
        m_strFileName = fileName;
        m_strConnect = connect;
        return SetTablesInfo();
    });
}

int CData::IsOpen() { return m_database ? 1 : 0; }

// With no database there is nothing to write, which counts as success.
int CData::CommitPendingWrites() {
    if (!m_database) return 1;
    DbError error;
    return m_database->Flush(error) ? 1 : Fail(error);
}

int CData::Close() {
    return Guarded([&] {
        // The flush needs the database, so it comes before the resets. Its result is kept and
        // returned at the end: a failed flush gives 0, but the object is closed all the same.
        const int committed = CommitPendingWrites();
        m_recordset.reset();
        m_database.reset();
        m_strFileName.clear();
        m_strConnect.clear();
        Clear(0);
        return committed;
    });
}

// The same teardown as Close but without the flush, so it reports success without trying to save.
int CData::Discard() {
    m_recordset.reset();
    m_database.reset();
    m_strFileName.clear();
    m_strConnect.clear();
    Clear(0);
    return 1;
}

int CData::ReOpen() {
    if (!IsOpen()) return 0;
    // Name and type are copied before Close, which clears both. The file is opened again as shared
    // and writable, whatever flags the first Open had, though Open may still choose exclusive
    // access for a read-only folder.
    const std::string file = GetFileName();
    const std::string type = GetFileType();
    if (file == "?" || type == "?") return 0;
    Close();
    return Open(file, type, 0, 0);
}

std::string CData::GetFileName() { return IsOpen() ? m_strFileName : "?"; }

std::string CData::GetFileType() { return IsOpen() ? m_strConnect : "?"; }

int CData::SetTablesInfo() {
    if (!IsOpen()) return 0;
    return Guarded([&] {
        std::vector<std::string> names;
        DbError error;
        if (!m_database->ListTables(names, error)) return Fail(error);
        for (auto& name : names) {
            // The workbook engine quotes sheet names that hold special characters.
            if (!name.empty() && name.front() == '\'') name = name.size() >= 2 ? name.substr(1, name.size() - 2) : "";
            m_saTables.push_back(std::move(name));
        }
        m_nTableCount = static_cast<int>(m_saTables.size());
        return 1;
    });
}

int CData::IsTable(std::string table) { return GetTableIndex(table) >= 0 ? 1 : 0; }

// The comparison is exact, including case, and the first match wins. The index is the one the int
// overloads of OpenTable and SetColumnsInfo take.
int CData::GetTableIndex(std::string table) {
    for (std::size_t i = 0; i < m_saTables.size(); ++i) {
        if (m_saTables[i] == table) return static_cast<int>(i);
    }
    return -1;
}

// --- Tables ---

int CData::IsOpenTable(std::string table) { return m_nOpenTable >= 0 && table == m_strOpenTable ? 1 : 0; }

int CData::IsOpenTable(int table) { return m_nOpenTable >= 0 && table == m_nOpenTable ? 1 : 0; }

int CData::OpenTable(int table, std::string sql, int sqlUsesStoredNames) {
    if (table < 0 || table >= m_nTableCount || table >= static_cast<int>(m_saTables.size())) return 0;
    return OpenTable(m_saTables[static_cast<std::size_t>(table)], std::move(sql), sqlUsesStoredNames);
}

// A table that is already open gives 0 even when the query differs, so close it before opening it
// with another one.
int CData::OpenTable(std::string table, std::string sql, int sqlUsesStoredNames) {
    if (!IsTable(table) || IsOpenTable(table)) return 0;
    return Guarded([&] {
        // Another open table is closed first, so that the column information
        // always describes the rows that are read.
        if (m_nOpenTable >= 0 && !CloseTable()) return 0;
        if (!sqlUsesStoredNames && !sql.empty()) {
            // Translating display names needs the column lists of the whole table, so these are
            // read first, without a query.
            if (m_nColCount == 0 && !SetColumnsInfo(table, "", 0)) return 0;
            const int translated = TranslateSQLColNamesToOriginal(table, sql);
            // The whole-table columns have served their purpose. Clearing them makes the count 0,
            // so the next step reads the columns the query yields; it runs before the result is
            // tested so that a failed translation leaves none behind.
            Clear(1);
            if (!translated) return 0;
        }
        if (m_nColCount == 0 && !SetColumnsInfo(table, sql, 1)) return 0;
        m_strOpenTable = table;
        m_nOpenTable = GetTableIndex(table);
        // The name and index are set before loading, so a failure must take them back; otherwise
        // IsOpenTable would report a table with no rows behind it.
        if (!LoadRecordset(table, sql)) {
            m_strOpenTable.clear();
            m_nOpenTable = -1;
            return 0;
        }
        m_nRowCount = static_cast<int>(m_recordset->table.rows.size());
        // Rows count from 0, and -1 means there is no current row, as in an empty result.
        m_nCurrentRow = m_nRowCount > 0 ? 0 : -1;
        return 1;
    });
}

// Without a query the whole of the given table is loaded; with one, the table named inside the
// query is loaded instead. The member is replaced only after the query has run, so a failure
// leaves it untouched.
int CData::LoadRecordset(const std::string& table, const std::string& sql) {
    DbError error;
    if (sql.empty()) {
        korvel::LoadedTable loaded;
        if (!m_database->LoadTable(table, loaded, error)) return Fail(error);
        m_recordset = std::make_unique<korvel::Recordset>(korvel::WholeTable(table, std::move(loaded)));
        return 1;
    }
    korvel::SelectQuery query;
    std::string message;
    if (!korvel::ParseSelect(sql, query, message)) return FailWith(korvel::kErrQuerySyntax, message);
    korvel::LoadedTable loaded;
    if (!m_database->LoadTable(query.table, loaded, error)) return Fail(error);
    auto rs = std::make_unique<korvel::Recordset>();
    if (!korvel::RunQuery(query, std::move(loaded), *rs, error)) return Fail(error);
    m_recordset = std::move(rs);
    return 1;
}

int CData::CloseTable() {
    return Guarded([&] {
        // Whether a table was open has to be noted before the reset. Writes are flushed only if
        // one was and they are not being held; a failed flush returns 0 although the table is
        // closed by then.
        const bool hadTable = m_recordset != nullptr;
        m_recordset.reset();
        Clear(1);
        return hadTable && !m_bHoldWrites ? CommitPendingWrites() : 1;
    });
}

int CData::SetColumnsInfo(int table, std::string sql, int sqlUsesStoredNames) {
    if (table < 0 || table >= m_nTableCount || table >= static_cast<int>(m_saTables.size())) return 0;
    return SetColumnsInfo(m_saTables[static_cast<std::size_t>(table)], std::move(sql), sqlUsesStoredNames);
}

int CData::SetColumnsInfo(std::string table, std::string sql, int sqlUsesStoredNames) {
    if (!IsOpen()) return 0;
    return Guarded([&] {
        // The query was passed by value, so the translation rewrites this copy and not the
        // caller's text.
        if (!sql.empty() && !sqlUsesStoredNames && !TranslateSQLColNamesToOriginal(table, sql)) return 0;
        return ReadColumnsOf(table, sql);
    });
}

int CData::ReadColumnsOf(const std::string& table, const std::string& sql) {
    DbError error;
    std::vector<korvel::DbColumn> columns;
    if (sql.empty()) {
        if (!m_database->ReadColumns(table, columns, error)) return Fail(error);
    } else {
        korvel::SelectQuery query;
        std::string message;
        if (!korvel::ParseSelect(sql, query, message)) return FailWith(korvel::kErrQuerySyntax, message);
        std::vector<korvel::DbColumn> source;
        std::vector<int> origins;
        // The query's columns are worked out from those of its source table, without loading rows.
        if (!m_database->ReadColumns(query.table, source, error) ||
            !korvel::QueryColumns(query, source, columns, origins, error))
            return Fail(error);
    }
    // The lists are replaced, not appended to, so they always describe one
    // table even when a caller reads column information twice.
    m_saColNames.clear();
    m_saStoredColNames.clear();
    m_aColTypes.clear();
    m_aColSizes.clear();
    m_aColDecimals.clear();
    // The five lists run in parallel: the same index in each describes the same column, so they
    // must be filled and cleared together.
    for (const auto& column : columns) {
        std::string display;
        int decimals = -2;
        SplitStoredColName(column.storedName, m_cColSeparator, display, decimals);
        m_saStoredColNames.push_back(column.storedName);
        m_saColNames.push_back(display);
        m_aColTypes.push_back(column.type);
        m_aColSizes.push_back(column.size);
        m_aColDecimals.push_back(decimals);
    }
    m_nColCount = static_cast<int>(columns.size());
    return 1;
}

int CData::Find(int mode, std::string criteria, int criteriaUsesStoredNames) {
    if (!m_recordset || criteria.empty()) return 0;
    // 10 searches from the first row, 20 from the last, 30 after the current row and 40 before it.
    if (mode != 10 && mode != 20 && mode != 30 && mode != 40) return 0;
    return Guarded([&] {
        if (!criteriaUsesStoredNames && !TranslateSQLColNamesToOriginal("", criteria)) return 0;
        korvel::Condition condition;
        std::string message;
        if (!korvel::ParseCriteria(criteria, condition, message)) return FailWith(korvel::kErrQuerySyntax, message);
        const auto& table = m_recordset->table;
        // Unknown columns are rejected up front, so the error appears even when the table has no
        // rows.
        if (!korvel::CheckConditionColumns(condition, table.columns, message))
            return FailWith(korvel::kErrColumnNotFound, message);
        const int count = static_cast<int>(table.rows.size());
        const bool forward = mode == 10 || mode == 30;
        // With 5 rows and current row 2, the modes 10, 20, 30 and 40 start at 0, 4, 3 and 1. With
        // no current row (-1), 30 starts at 0, while 40 starts at -2 and the loop ends at once.
        int row = mode == 10 ? 0 : mode == 20 ? count - 1 : mode == 30 ? m_nCurrentRow + 1 : m_nCurrentRow - 1;
        for (; row >= 0 && row < count; row += forward ? 1 : -1) {
            if (korvel::Matches(condition, table.columns, table.rows[static_cast<std::size_t>(row)], message)) {
                m_nCurrentRow = row;
                return 1;
            }
            // A row that does not match leaves the message empty; a filled one means the condition
            // could not be evaluated, so the search stops with an error instead of reporting no
            // match.
            if (!message.empty()) return FailWith(korvel::kErrQuerySyntax, message);
        }
        // No match: the current row stays where it was.
        return 0;
    });
}
