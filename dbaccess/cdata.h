#pragma once
// CData: one database file with at most one open table and a current row.
// Both programs reach every database through it. Operations return 1 for
// success and 0 for failure; name getters give "?" when no database is open.
// No exception leaves the library: errors are caught inside and shown only
// when m_bShowErrors is set and a message host is given.
//
// Locale values (decimal point, decimal digits, currency digits) come from
// the process's C locale at construction: LC_NUMERIC's decimal point and
// LC_MONETARY's frac_digits (POSIX has no separate count of decimal digits
// for plain numbers, so the monetary count serves both; 2 when the locale
// leaves it unset, as the "C" locale does). SetLocaleValues fixes them for
// every object made afterwards, e.g. in tests.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dbaccess/db_error.h"
#include "dbaccess/db_value.h"

#define KORVELDATA_API __attribute__((visibility("default")))

namespace orvia {
class MessageHost;
}

namespace korvel {
class DbDatabase;
struct Recordset;
}  // namespace korvel

class KORVELDATA_API CData {
public:
    CData();
    virtual ~CData();
    CData(const CData&) = delete;
    CData& operator=(const CData&) = delete;

    // --- Switches and state (read and set directly by callers) ---
    int m_bExponent;
    double m_dExponentLimit;
    std::string m_strFalse;
    std::string m_strTrue;
    char m_cDecimalPoint;
    int m_nDecimalDigits;
    int m_nMoneyDecimalDigits;
    int m_bShowErrors;
    int m_nCurrentRow;
    int m_nRowCount;
    int m_nColCount;
    std::vector<std::string> m_saColNames;        // display names
    std::vector<std::string> m_saStoredColNames;  // names as stored
    std::vector<std::string> m_saTables;
    std::string m_strOpenTable;
    int m_nOpenTable;
    int m_nTableCount;
    char m_cColSeparator;
    std::vector<int> m_aColTypes;     // field type codes (korvel::DbType)
    std::vector<int> m_aColSizes;
    std::vector<int> m_aColDecimals;  // -2 when the stored name carries none
    std::unique_ptr<korvel::DbDatabase> m_database;
    std::unique_ptr<korvel::Recordset> m_recordset;
    // Where errors are shown when m_bShowErrors is set; not owned.
    orvia::MessageHost* m_pMessageHost = nullptr;
    // The engine's last error (callers that explain a failure in their own
    // words read its code).
    korvel::DbError m_lastError;

    void SetMessageHost(orvia::MessageHost* host) { m_pMessageHost = host; }

    // --- Databases ---
    int Open(std::string fileName, std::string type = "", int exclusive = 0, int readOnly = 0);
    int IsOpen();
    int Close();
    // Closes the database and drops the changes not written yet: the file
    // stays as the last write left it.
    int Discard();
    // While held, closing a table writes nothing: every change waits for
    // Close, which writes them all at once (a change of several tables that
    // must reach the file together or not at all).
    void HoldWrites(bool hold) { m_bHoldWrites = hold; }
    int ReOpen();
    std::string GetFileName();
    std::string GetFileType();
    int SetTablesInfo();
    int IsTable(std::string table);
    int GetTableIndex(std::string table);

    // --- Tables ---
    int OpenTable(std::string table, std::string sql = "", int sqlUsesStoredNames = 0);
    int OpenTable(int table, std::string sql = "", int sqlUsesStoredNames = 0);
    int IsOpenTable(std::string table);
    int IsOpenTable(int table);
    int CloseTable();
    int SetColumnsInfo(std::string table, std::string sql = "", int sqlUsesStoredNames = 0);
    int SetColumnsInfo(int table, std::string sql = "", int sqlUsesStoredNames = 0);
    void Clear(int keepTables = 0);
    // Modes: 10 first, 20 last, 30 next, 40 previous matching row.
    int Find(int mode, std::string criteria, int criteriaUsesStoredNames = 0);

    // --- Cells; row -1 is the current row ---
    int GetValue(int col, korvel::DbValue& value, int row = -1);
    int GetValue(std::string col, korvel::DbValue& value, int row = -1, int nameIsStored = 0);
    int SetValue(int col, korvel::DbValue value, int row = -1);
    int SetValue(std::string col, korvel::DbValue value, int row = -1, int nameIsStored = 0);
    int GetStringValue(int col, std::string& text, int row = -1, int decimals = -1);
    int GetStringValue(std::string col, std::string& text, int row = -1, int decimals = -1, int nameIsStored = 0);
    int SetStringValue(int col, std::string text, int row = -1);
    int SetStringValue(std::string col, std::string text, int row = -1, int nameIsStored = 0);

    // --- Values and names ---
    std::string VariantToString(korvel::DbValue value, int decimals, int col);
    korvel::DbValue StringToVariant(std::string text, int dbType);
    static std::uint16_t DbTypeToVarType(int dbType);
    static int VarTypeToDbType(int varType);
    int GetColIndex(std::string name, int nameIsStored = 0);
    int TranslateSQLColNamesToOriginal(std::string table, std::string& sql);
    std::string GetColNameFromOriginal(std::string storedName);
    std::string GetOriginalFromColName(std::string displayName);
    // The column-name convention: "display;decimals" for numeric columns.
    static void SplitStoredColName(const std::string& storedName, char separator, std::string& displayName,
                                   int& decimals);
    static std::string MakeStoredColName(const std::string& displayName, char separator, int dbType, int decimals);

    static char GetDecimalPoint();
    static int GetDecimalDigits();
    static int GetMoneyDecimalDigits();
    // Fixes the locale values for objects made afterwards; ResetLocaleValues
    // goes back to reading the process's locale.
    static void SetLocaleValues(char decimalPoint, int decimalDigits, int moneyDecimalDigits);
    static void ResetLocaleValues();
    static int IsNumberType(int dbType, int withIntegers, int withCurrency);
    // Number of live objects in the process.
    static int GetInstanceCount();

    // --- Structure ---
    int Create(std::string fileName, std::string type = "");
    void AddColBeforeCreateTable(std::string name, int dbType, int size, int decimals);
    int CreateTable(std::string table);
    // As CreateTable, in place of the table of that name: its rows go, and a
    // workbook's sheet keeps its place among the others. Opens the new table.
    int ReplaceTable(std::string table);
    // The widths (1/256 of a character, 0 hides) and decimals of the open
    // table's columns, for a workbook sheet created or replaced here; other
    // stores keep no look and ignore them.
    int SetColumnLooks(const std::vector<korvel::DbColumnLook>& looks);
    // Adds an empty column after the last one of the open table (a table
    // opened without a query, in a store that can: a workbook's sheet gets
    // the name in its header row). The rows keep their cells; nothing is
    // written before the table or the database is closed.
    int AddColumn(std::string name, int dbType, int size, int decimals);
    // The records (0 the first) of the open table that a workbook sheet
    // created or replaced here shows hidden; other stores ignore them.
    int SetHiddenRows(const std::vector<std::size_t>& records);
    int AddRow();
    // Removes a row of the open table (-1: the current one); the rows after
    // it move up. Refused by stores that cannot remove rows.
    int DeleteRow(int row = -1);
    int RenameTable(std::string newName, std::string oldName = "");
    int DeleteTable(std::string table = "");
    int Copy(std::string newFileName, int skipTable = -1);
    int CopyTable(std::string targetFileName, int table, CData* target = nullptr);

protected:
    void DisplayDaoException(const korvel::DbError& error);
    int MakeTable(std::string table, bool replace);
    int CopyWorkbookFile(const std::string& newFileName, int skipTable);

private:
    std::string m_strFileName;  // as given to Open or Create
    std::string m_strConnect;   // empty for a Jet database
    bool m_bHoldWrites = false;

    // Runs an operation; an exception (out of memory) becomes a reported 0.
    // A template, not a std::function: a cell read runs through here, and
    // wrapping its lambda would allocate on every call.
    template <class Body>
    int Guarded(Body&& body) {
        try {
            return body();
        } catch (const std::exception& e) {
            return FailWith(korvel::kErrGeneral, e.what());
        } catch (...) {
            return FailWith(korvel::kErrGeneral, "Unexpected error.");
        }
    }
    int Fail(const korvel::DbError& error);
    int FailWith(int code, const std::string& text);
    int MoveTo(int row);
    int ReadColumnsOf(const std::string& table, const std::string& sql);
    int LoadRecordset(const std::string& table, const std::string& sql);
    int CommitPendingWrites();
    bool IsWorkbook() const;
};
